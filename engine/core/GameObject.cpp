// GameObject: components, activation and scene-wide finds.
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

// Keeps an object's component lists and active state, and searches the scenes by name, path or
// tag. SetActive records the object's own flag and passes a changed hierarchy state to
// ApplyActiveInHierarchy, which refreshes components first and then recurses into children. Both
// ways of adding a component end in AttachComponent. The name and tag finds share Walk and
// WalkAll; the path form of Find has its own loop.
GameObject::GameObject() {
    m_Transform.m_GameObject = this;
    // The transform is a member, not in m_Owned, and takes index 0; loops over the other
    // components start at 1.
    m_Components.push_back(&m_Transform);
    m_ComponentHooks.push_back(m_Transform.m_Hooks);
}

// Members are destroyed in reverse order of declaration, so the owned components go while the
// transform still exists.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    return Application::Current().NewGameObject(name, parent);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " is outside 0..31", m_Name);
        return;
    }
    if (m_Layer == layer) return;
    m_Layer = layer;
    if (auto* app = Application::CurrentOrNull()) app->NotifyLayerChanged(this);
}

// Only the root's m_Scene is read, so moving a root's scene moves its whole tree.
Scene* GameObject::GetScene() const {
    const Transform* t = &m_Transform;
    while (t->GetParent()) t = t->GetParent();
    return t->GetGameObject()->m_Scene;
}

// The own flag is stored even if nothing changes in the hierarchy: activating a child under an
// inactive parent sets m_ActiveSelf, but inHierarchy stays false and no component is refreshed.
// The child then follows when its parent is activated.
void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    Transform* parent = m_Transform.GetParent();
    bool inHierarchy = active && (!parent || parent->GetGameObject()->m_ActiveInHierarchy);
    if (inHierarchy != m_ActiveInHierarchy) ApplyActiveInHierarchy(inHierarchy);
}

void GameObject::ApplyActiveInHierarchy(bool active) {
    m_ActiveInHierarchy = active;
    Application& app = Application::Current();
    // Index loop: a hook may add components to this object.
    for (size_t i = 1; i < m_Components.size(); ++i) {
        Component* c = m_Components[i];
        // Read before the refresh, which may change it: the extra stop notice below is only for
        // components that were not live beforehand.
        bool wasLive = c->m_Live;
        app.RefreshComponent(c);
        // A disabled component still owns routines that must end with its object.
        if (!active && !wasLive && c->m_WatchBits && c->IsAlive())
            app.NotifyStopped(c, StopReason::Deactivated);
    }
    // The flag may have been changed again by a hook; children follow the current state.
    if (m_ActiveInHierarchy != active) return;
    for (size_t i = 0; i < m_Transform.m_Children.size(); ++i) {
        GameObject* child = m_Transform.m_Children[i]->GetGameObject();
        // A child switched off by its own flag is skipped with its subtree, and so is one already
        // in the wanted state.
        if (child->m_ActiveSelf && child->m_ActiveInHierarchy != active)
            child->ApplyActiveInHierarchy(active);
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, uint16_t hooks,
                                       const std::string* className) {
    Component* raw = c.get();
    raw->m_GameObject = this;
    raw->m_Hooks = hooks;
    m_HookUnion |= hooks;
    raw->m_ClassName = className;
    m_Owned.push_back(std::move(c));
    m_Components.push_back(raw);
    m_ComponentHooks.push_back(hooks);
    // Comes last, so code run by the refresh finds the component owned, listed and with its hooks
    // at the matching index.
    Application::Current().RefreshComponent(raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view className) {
    const ComponentRegistry::Entry* e = ComponentRegistry::Find(className);
    if (!e) {
        Log::Error("unknown component class \"" + std::string(className) + "\"", m_Name);
        return nullptr;
    }
    // The component keeps a pointer to the entry's name, so the registry entry must outlive it.
    return AttachComponent(e->create(), e->hooks, &e->name);
}

namespace {
// Returns true once f accepts an object, which stops the callers too. An inactive or pending
// object cuts off its whole subtree.
template <class F>
bool Walk(GameObject* go, bool includeInactive, F&& f) {
    if (!includeInactive && !go->ActiveInHierarchy()) return false;
    if (go->IsDestroyRequested()) return false;
    if (f(go)) return true;
    for (Transform* c : go->GetTransform()->GetChildren()) {
        if (Walk(c->GetGameObject(), includeInactive, f)) return true;
    }
    return false;
}

template <class F>
void WalkAll(bool includeInactive, F&& f) {
    Application& app = Application::Current();
    app.CountSceneSearch();
    for (auto& scene : app.GetScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (Walk(root, includeInactive, f)) return;
        }
    }
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    if (name.find('/') != std::string_view::npos) {
        // A path: the first part names a root object.
        size_t slash = name.find('/');
        // "A/B/C" gives the root name "A" and the rest "B/C". When the rest is missing under one
        // matching root, the loop goes on to further roots of the same name.
        std::string_view rootName = name.substr(0, slash);
        std::string_view rest = name.substr(slash + 1);
        for (auto& scene : Application::Current().GetScenes()) {
            for (GameObject* root : scene->GetRootGameObjects()) {
                if (root->GetName() != rootName || !root->ActiveInHierarchy()) continue;
                Transform* t = root->GetTransform()->Find(rest);
                if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
            }
        }
        return nullptr;
    }
    WalkAll(false, [&](GameObject* go) {
        if (go->GetName() == name) {
            found = go;
            return true;
        }
        return false;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    WalkAll(false, [&](GameObject* go) {
        if (go->CompareTag(tag)) {
            found = go;
            return true;
        }
        return false;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    WalkAll(false, [&](GameObject* go) {
        if (go->CompareTag(tag)) out.push_back(go);
        return false;
    });
    return out;
}

// Erasing keeps the order of the other roots, which the finds follow; an object that is not a root
// changes nothing.
void Scene::RemoveRoot(GameObject* go) {
    auto it = std::find(m_Roots.begin(), m_Roots.end(), go);
    if (it != m_Roots.end()) m_Roots.erase(it);
}

}  // namespace engine

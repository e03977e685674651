// Instantiate: template trees and live object copies, created inside one Awake batch.
#include "engine/core/Instantiate.h"

#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Builds object trees inside one application batch, either from the nodes of an ObjectTree or by
// copying a live object. Objects are made parents first, and links between them are set only when
// all of them exist. For a live source, CopyObjects creates the objects and components and records
// each pair, then CopyTree copies the fields through the finished map. InstantiateTree copies
// fields as it creates components and binds references in a second pass. PlaceRoot runs last
// before the batch ends, so a position or rotation from the options overrides the source's.
constexpr const char* kCloneSuffix = " (Clone)";

void PlaceRoot(GameObject* root, const InstantiateOptions& o) {
    if (o.position) root->GetTransform()->SetPosition(*o.position);
    if (o.rotation) root->GetTransform()->SetRotation(*o.rotation);
}

class MapOfCopies final : public CloneMap {
public:
    // Null means the source has no copy, either because it lies outside the tree or because it was
    // left out.
    Object* Find(const Object* source) const override {
        auto it = m_Map.find(source);
        return it == m_Map.end() ? nullptr : it->second;
    }
    void Add(const Object* source, Object* copy) { m_Map.emplace(source, copy); }

private:
    std::unordered_map<const Object*, Object*> m_Map;
};

// One created component waiting for its fields, with the class entry whose field table CopyTree
// walks.
struct ComponentCopy {
    const Component* source;
    Component* copy;
    const ComponentRegistry::Entry* cls;
};

// The source tree in pre-order with parent indices, taken before anything is created, so a copy
// placed inside its own source is never copied again.
void Collect(const GameObject* go, int parent, std::vector<std::pair<const GameObject*, int>>& out) {
    int index = static_cast<int>(out.size());
    out.emplace_back(go, parent);
    for (const Transform* child : go->GetTransform()->GetChildren()) {
        if (!child->GetGameObject()->IsDestroyRequested()) Collect(child->GetGameObject(), index, out);
    }
}

GameObject* CopyObjects(const GameObject* source, const InstantiateOptions& o, MapOfCopies& map,
                        std::vector<ComponentCopy>& copies) {
    std::vector<std::pair<const GameObject*, int>> order;
    Collect(source, -1, order);
    std::vector<GameObject*> created(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const auto [src, parentIndex] = order[i];
        const bool isRoot = parentIndex < 0;
        // Pre-order guarantees that the parent exists by now: a root R with children A and B, and
        // C under A, is listed as (R,-1), (A,0), (C,1), (B,0).
        Transform* parent = isRoot ? o.parent : created[static_cast<size_t>(parentIndex)]->GetTransform();
        GameObject* go = GameObject::Create(isRoot ? src->GetName() + kCloneSuffix : src->GetName(), parent);
        created[i] = go;
        go->SetTag(src->GetTag());
        go->SetLayer(src->GetLayer());
        bool active = isRoot && o.active ? *o.active : src->ActiveSelf();
        if (!active) go->SetActive(false);
        const Transform* st = src->GetTransform();
        Transform* t = go->GetTransform();
        // A child copied to the top level loses its parent's transform, so its world values become
        // the local ones: a source at local x 2 under an unrotated, unscaled parent at x 5 is
        // placed at 7, not 2. Scale is still taken from the local value.
        if (isRoot && !parent && st->GetParent()) {
            t->SetLocalPosition(st->GetPosition());
            t->SetLocalRotation(st->GetRotation());
        } else {
            t->SetLocalPosition(st->GetLocalPosition());
            t->SetLocalRotation(st->GetLocalRotation());
        }
        t->SetLocalScale(st->GetLocalScale());
        map.Add(src, go);
        // The component loop below starts after the transform, so the transform pair is added here
        // for references to it.
        map.Add(st, t);
        const auto& components = src->GetComponentList();
        for (size_t k = 1; k < components.size(); ++k) {
            const Component* c = components[k];
            if (c->IsDestroyRequested()) continue;
            // Dereferencing makes typeid yield the component's actual class, not Component.
            const ComponentRegistry::Entry* cls = ComponentRegistry::FindByType(typeid(*c));
            if (!cls) {
                Log::Warning(std::string("Instantiate: a component of unregistered class ") +
                                 typeid(*c).name() + " is not copied",
                             src->GetName());
                continue;
            }
            Component* copy = go->AddComponent(cls->name);
            if (!copy) continue;
            map.Add(c, copy);
            copies.push_back({c, copy, cls});
        }
    }
    return created.front();
}
}  // namespace

std::vector<GameObject*> InstantiateTree(const ObjectTree& tree, const InstantiateOptions& options,
                                         bool cloneSuffix) {
    std::vector<GameObject*> roots;
    // Leaves before BeginBatch, so no batch is left open.
    if (tree.nodes.empty()) return roots;
    Application& app = Application::Current();
    app.BeginBatch();
    std::vector<GameObject*> created(tree.nodes.size());
    std::vector<Component*> components;
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const ObjectTree::Node& n = tree.nodes[i];
        const bool isRoot = n.parent < 0;
        Transform* parent = isRoot ? options.parent : created[static_cast<size_t>(n.parent)]->GetTransform();
        GameObject* go = GameObject::Create(isRoot && cloneSuffix ? n.name + kCloneSuffix : n.name, parent);
        created[i] = go;
        if (isRoot) roots.push_back(go);
        // Only values that differ from those of a new object are set, here and for the layer and
        // transform below.
        if (n.tag != "Untagged") go->SetTag(n.tag);
        if (n.layer != 0) go->SetLayer(n.layer);
        bool active = isRoot && options.active ? *options.active : n.active;
        if (!active) go->SetActive(false);
        Transform* t = go->GetTransform();
        if (n.position != Vector3::zero()) t->SetLocalPosition(n.position);
        if (n.rotation != 0.0f) t->SetLocalRotation(n.rotation);
        if (n.scale != Vector3::one()) t->SetLocalScale(n.scale);
        for (const ObjectTree::ComponentSpec& spec : n.components) {
            Component* c = go->AddComponent(spec.cls->name);
            // A null is stored too: the second pass walks the specs in the same order with one
            // running index, and a gap would pair later specs with the wrong components.
            components.push_back(c);
            if (!c) continue;
            for (const FieldInfo* f : spec.fields) f->Copy(c, spec.prototype.get(), nullptr);
            if (!spec.enabled) c->SetEnabled(false);
        }
    }
    size_t k = 0;
    // A reference may point to a node later in the list, so binding waits until every entry of
    // created is filled.
    for (const ObjectTree::Node& n : tree.nodes) {
        for (const ObjectTree::ComponentSpec& spec : n.components) {
            Component* c = components[k++];
            if (!c) continue;
            for (const ObjectTree::Binding& b : spec.references)
                b.field->Bind(c, b.index, created[static_cast<size_t>(b.target)]);
        }
    }
    for (GameObject* root : roots) PlaceRoot(root, options);
    app.EndBatch();
    return roots;
}

GameObject* Instantiate(const Template* source, const InstantiateOptions& options) {
    if (!source) {
        Log::Error("Instantiate: the template is null");
        return nullptr;
    }
    auto roots = InstantiateTree(source->GetTree(), options, true);
    // A tree with several roots is created in full, but only the first root is returned.
    return roots.empty() ? nullptr : roots.front();
}

namespace {
GameObject* CopyTree(const GameObject* source, const InstantiateOptions& options, MapOfCopies& map) {
    Application& app = Application::Current();
    app.BeginBatch();
    std::vector<ComponentCopy> copies;
    GameObject* root = CopyObjects(source, options, map, copies);
    for (const ComponentCopy& cc : copies) {
        // The map is complete here, so a field of the first object can already be redirected to
        // the copy of the last one.
        for (const auto& f : cc.cls->Fields().All()) f->Copy(cc.copy, cc.source, &map);
        // The enabled state is carried over separately from the field table.
        if (!cc.source->IsEnabled()) cc.copy->SetEnabled(false);
    }
    PlaceRoot(root, options);
    app.EndBatch();
    return root;
}
}  // namespace

GameObject* Instantiate(const GameObject* source, const InstantiateOptions& options) {
    if (!source || !source->IsAlive()) {
        Log::Error("Instantiate: the object is null or destroyed");
        return nullptr;
    }
    MapOfCopies map;
    return CopyTree(source, options, map);
}

Component* InstantiateComponent(const Component* source, const InstantiateOptions& options) {
    if (!source || !source->IsAlive()) {
        Log::Error("Instantiate: the component is null or destroyed");
        return nullptr;
    }
    MapOfCopies map;
    // The returned root is not needed, as the map leads from the source component to its copy. The
    // result is null when that component was skipped, for example because its class is not
    // registered.
    CopyTree(source->GetGameObject(), options, map);
    return static_cast<Component*>(map.Find(source));
}

}  // namespace engine

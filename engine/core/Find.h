// Scene-wide finds by component type, in hierarchy order.
#pragma once

#include <vector>

#include "engine/core/Application.h"

namespace engine {

namespace detail {
// Walks the scenes' objects depth first and hands components that cast to T to a callback.
// VisitComponents covers one subtree, an object's own components before its children, and returns
// true as soon as the callback does; that unwinds the recursion and ends ForEachObjectOfType.
// FindObjectOfType uses this to stop at the first match, while FindObjectsOfType keeps returning
// false to collect them all.
template <class T, class F>
bool VisitComponents(GameObject* go, bool includeInactive, F& f) {
    // A pending destroy hides the whole subtree, even when includeInactive is set.
    if (go->IsDestroyRequested()) return false;
    if (!includeInactive && !go->ActiveInHierarchy()) return false;
    for (Component* c : go->GetComponentList()) {
        // The component is checked separately, since it can be pending destruction while its
        // object stays.
        if (T* t = ComponentCast<T>(c); t && !c->IsDestroyRequested()) {
            if (f(t)) return true;
        }
    }
    for (Transform* child : go->GetTransform()->GetChildren()) {
        if (VisitComponents<T>(child->GetGameObject(), includeInactive, f)) return true;
    }
    return false;
}
}  // namespace detail

// Calls f(T*) for each component of type T until f returns true.
template <class T, class F>
void ForEachObjectOfType(F&& f, bool includeInactive = false) {
    Application::Current().CountSceneSearch();
    for (auto& scene : Application::Current().GetScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (detail::VisitComponents<T>(root, includeInactive, f)) return;
        }
    }
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachObjectOfType<T>(
        [&](T* t) {
            found = t;
            return true;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachObjectOfType<T>(
        [&](T* t) {
            out.push_back(t);
            return false;
        },
        includeInactive);
    return out;
}

}  // namespace engine

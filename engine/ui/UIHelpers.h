// Small tools that go with the toolkit.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class UIHelpers {
public:
    // Appends the object's T (its first, when it has one), then that of each descendant, depth
    // first in child order. With activeOnly a component counts only when its object is active in
    // the hierarchy (the walk still goes through inactive objects). Nothing for a null object.
    template <class T>
    static void GetAllComponentsInChildren(GameObject* go, std::vector<T*>& list, bool activeOnly) {
        if (!go) return;
        if (T* c = go->GetComponent<T>(); c && (!activeOnly || go->ActiveInHierarchy())) list.push_back(c);
        for (Transform* child : go->GetTransform()->GetChildren()) {
            GetAllComponentsInChildren<T>(child->GetGameObject(), list, activeOnly);
        }
    }
};

}  // namespace engine

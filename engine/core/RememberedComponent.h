// A component of an object that is asked for again and again: found once, then kept while it is
// still on that object. Answers as GameObject::GetComponent does.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class RememberedComponent {
public:
    T* Of(const GameObject* go) {
        if (!go) return nullptr;
        // Components are only ever added after the others, so a kept one that is alive and not
        // going is still the first of its class.
        T* c = m_Found.Get();
        if (c && c->GetGameObject() == go && !c->IsDestroyRequested()) return c;
        c = go->GetComponent<T>();
        m_Found = c;
        return c;
    }

private:
    Ref<T> m_Found;
};

}  // namespace engine

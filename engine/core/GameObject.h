// A scene object: name, tag, layer, active flag, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object in the active scene, or under parent when one is given.
    static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string_view name) { m_Name = name; }
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string_view tag) { m_Tag = tag; }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    // Physics layer, 0..31.
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);

    Transform* GetTransform() { return &m_Transform; }
    const Transform* GetTransform() const { return &m_Transform; }
    Scene* GetScene() const;

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    template <class T>
    T* AddComponent();
    // By registered class name; null (and an error logged) for an unknown name.
    Component* AddComponent(std::string_view className);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<Component*>& GetComponentList() const { return m_Components; }
    // Each listed component's hooks (HookBits and kind bits), at the same index: scanned without
    // touching the components themselves.
    const std::vector<uint16_t>& GetComponentHooks() const { return m_ComponentHooks; }
    // Whether some component it has had overrides any of the hooks (HookBits): false means none
    // of its components wants them.
    bool AnyComponentHasHooks(uint16_t bits) const { return (m_HookUnion & bits) != 0; }

    // First active object with that name, in hierarchy order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Application;
    friend class Transform;
    friend class Component;
    friend class Scene;

    GameObject();
    Component* AttachComponent(std::unique_ptr<Component> c, uint16_t hooks, const std::string* className);
    void ApplyActiveInHierarchy(bool active);

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    uint16_t m_HookUnion = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    Scene* m_Scene = nullptr;
    Transform m_Transform;
    std::vector<Component*> m_Components;    // [0] is the transform
    std::vector<uint16_t> m_ComponentHooks;  // m_Components[i]->m_Hooks
    std::vector<std::unique_ptr<Component>> m_Owned;
    int m_Slot = -1;  // index in the application's object table
};

const std::string& UnregisteredClassName();

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component class");
    static_assert(!std::is_same_v<T, Transform>, "every object already has a transform");
    return static_cast<T*>(AttachComponent(std::make_unique<T>(), HookMaskOf<T>(), &UnregisteredClassName()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (size_t i = 0; i < m_Components.size(); ++i) {
        // A class of an engine kind is found among the components of that kind only.
        if constexpr (KindBitsOf<T>() != 0) {
            if (!(m_ComponentHooks[i] & KindBitsOf<T>())) continue;
        }
        Component* c = m_Components[i];
        if (T* t = ComponentCast<T>(c); t && !c->IsDestroyRequested()) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (size_t i = 0; i < m_Components.size(); ++i) {
        if constexpr (KindBitsOf<T>() != 0) {
            if (!(m_ComponentHooks[i] & KindBitsOf<T>())) continue;
        }
        Component* c = m_Components[i];
        if (T* t = ComponentCast<T>(c); t && !c->IsDestroyRequested()) out.push_back(t);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : m_Transform.GetChildren()) {
        if (T* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) return;
    GetComponents<T>(out);
    for (Transform* child : m_Transform.GetChildren()) {
        child->GetGameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_Transform; t; t = t->GetParent()) {
        if (T* c = t->GetGameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_GameObject->GetComponentInParent<T>();
}

}  // namespace engine

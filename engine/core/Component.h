// Base of every component: the hook set the frame loop calls and access to the owning object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Routine;
class RoutineHandle;

// Which per-phase and contact hooks a component class overrides, and which engine classes it is
// (worked out from its static type): the modules' per-move and per-contact walks over an object's
// components test these bits instead of casting each component.
enum HookBits : uint16_t {
    kHookFixedUpdate = 1 << 0,
    kHookUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kHookTriggerEnterExit = 1 << 3,
    kHookTriggerStay = 1 << 4,
    kHookCollisionEnterExit = 1 << 5,
    kHookCollisionStay = 1 << 6,
    kKindRenderer = 1 << 8,
    kKindCollider = 1 << 9,
    kKindBody = 1 << 10,
    kKindUIRect = 1 << 11,
};

// Bits of Component::m_WatchBits, one per module that watches components.
enum WatchBits : uint8_t {
    kWatchRoutines = 1 << 0,
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;
    const std::string& GetName() const;

    // A disabled component gets no per-frame hooks; OnDisable / OnEnable follow the flag.
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_Started; }
    bool HasAwoken() const { return m_Awoken; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;

    // Routines (see Routine.h and RoutineModule.h): they run until they end, are stopped, or
    // the object is deactivated or destroyed; disabling the component does not stop them.
    // Starting one on an inactive object is refused. StopCoroutine ignores handles of routines
    // another component started.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    // Delayed call of a method registered with ENGINE_REGISTER_MESSAGE, after scaled seconds;
    // stops with the object like routines. Several calls may be pending.
    void Invoke(std::string_view method, float seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;
    // Named messages (see Messages.h) to this object, or to it and its descendants.
    void SendMessage(std::string_view name, const std::string& text = {});
    void BroadcastMessage(std::string_view name, const std::string& text = {}, bool includeInactive = false);

    // The class name it was registered under ("" for unregistered classes).
    const std::string& GetClassName() const { return *m_ClassName; }
    // Whether its class overrides any of the hooks, or is any of the kinds (HookBits).
    bool HasHooks(uint16_t bits) const { return (m_Hooks & bits) != 0; }
    // The engine class kinds a class is: a class of those kinds declares its own (HookBits).
    static constexpr uint16_t kKindBits = 0;

    // Hooks, called by the engine only. Start runs once, before the first per-frame hook,
    // after every Awake of the batch that created the component.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact hooks, called after the fixed step's FixedUpdate.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    // Bits other engine modules set to be told when this component stops (see Module).
    uint8_t m_WatchBits = 0;

private:
    friend class GameObject;
    friend class Application;
    friend class PhaseList;

    GameObject* m_GameObject = nullptr;
    const std::string* m_ClassName;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_BatchQueued = false;
    bool m_DestroyHandled = false;
    // Enabled-and-active as last applied, so OnEnable / OnDisable pair up exactly.
    bool m_Live = false;
    uint16_t m_Hooks = 0;
    // Where the component stands in each of the application's phase lists (PhaseList), by slot:
    // 0 FixedUpdate, 1 Update, 2 LateUpdate. -1: not in that list. i >= 0: at position i of the
    // list's running order. -2 - j (so -2, -3, ...): added since the last pass, waiting at
    // position j of the list's pending adds until the next PhaseList::Prepare. One int tells a
    // removal in constant time which vector to blank.
    int m_PhaseIndex[3] = {-1, -1, -1};
};

// The engine kinds of a class (0 for an interface that is no component).
template <class T>
constexpr uint16_t KindBitsOf() {
    if constexpr (requires { T::kKindBits; }) {
        return T::kKindBits;
    } else {
        return 0;
    }
}

// Works out the hook bits of a concrete component class from its members' types.
template <class T>
constexpr uint16_t HookMaskOf() {
    using Trigger = void (Component::*)(Collider2D*);
    using Collision = void (Component::*)(const Collision2D&);
    uint16_t m = T::kKindBits;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>)
        m |= kHookTriggerEnterExit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger>) m |= kHookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), Collision> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit2D), Collision>)
        m |= kHookCollisionEnterExit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), Collision>) m |= kHookCollisionStay;
    return m;
}

}  // namespace engine

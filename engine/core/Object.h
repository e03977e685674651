// Base of every engine-owned thing (objects and components) and the weak handle Ref<T>.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is really destroyed.
struct Liveness {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_InstanceID; }
    // Increasing with creation; decides the order of calls inside a frame phase.
    uint64_t GetSerial() const { return m_Serial; }
    // False once destroyed (the end of the frame after Destroy, or DestroyImmediate).
    bool IsAlive() const { return m_Life->alive; }
    // True from the moment Destroy was called.
    bool IsDestroyRequested() const { return m_DestroyRequested; }

    const std::shared_ptr<detail::Liveness>& LifeHandle() const { return m_Life; }

protected:
    friend class Application;
    void MarkDead() { m_Life->alive = false; }

    bool m_DestroyRequested = false;

private:
    std::shared_ptr<detail::Liveness> m_Life;
    int m_InstanceID;
    uint64_t m_Serial;
};

// Weak handle to an engine object: reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : m_Ptr(p) {  // NOLINT: a raw pointer converts like in the game code
        if (p) m_Life = p->LifeHandle();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_Ptr(o.Raw()), m_Life(o.Life()) {}  // NOLINT

    T* Get() const { return (m_Life && m_Life->alive) ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT
    void Reset() {
        m_Ptr = nullptr;
        m_Life.reset();
    }

    // The pointer as stored, even after destruction; for identity comparisons only.
    T* Raw() const { return m_Ptr; }
    const std::shared_ptr<detail::Liveness>& Life() const { return m_Life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* m_Ptr = nullptr;
    std::shared_ptr<detail::Liveness> m_Life;
};

// Destroys at the end of the current frame (children and components included);
// with a delay, at the end of the first frame after that many scaled seconds.
void Destroy(Object* obj, float delaySeconds = 0.0f);
// Destroys now. Prefer Destroy; this is for the few places that need the object gone at once.
void DestroyImmediate(Object* obj);

}  // namespace engine

// One stored callback of AI movement that knows which handler it is.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

// Either empty, a member handler (object, method), or a plain callable. Two member callbacks are
// the same handler when object and method are equal; a callable is the same only as its own copies.
// A member handler of an engine object that has been destroyed reads as empty. Storing a member
// handler allocates nothing.
template <class... Args>
class MovementCallback {
public:
    MovementCallback() = default;
    MovementCallback(std::nullptr_t) {}  // NOLINT: clears like a null pointer

    template <class T, class C>
    MovementCallback(T* obj, void (C::*method)(Args...)) {  // NOLINT
        static_assert(std::is_base_of_v<C, T>, "the handler's object must be of the method's class");
        static_assert(sizeof(method) <= kMethodBytes, "member pointer larger than expected");
        if (!obj) return;
        m_Target = static_cast<C*>(obj);
        std::memcpy(m_Method, &method, sizeof(method));
        m_Invoke = &CallMember<C, decltype(method)>;
        m_Kind = &Kind<decltype(method)>::id;
        if constexpr (std::is_base_of_v<engine::Object, T>) m_Life = obj->LifeHandle();
    }

    template <class F, class = std::enable_if_t<std::is_invocable_v<std::decay_t<F>&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, MovementCallback> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    MovementCallback(F&& fn)
        : m_Function(std::make_shared<std::function<void(Args...)>>(std::forward<F>(fn))) {}  // NOLINT

    explicit operator bool() const { return Live(); }

    // Nothing when empty or when the handler's object is gone.
    void operator()(Args... args) const {
        if (!Live()) return;
        if (m_Function) {
            (*m_Function)(args...);
        } else {
            m_Invoke(m_Target, m_Method, args...);
        }
    }

    bool SameHandler(const MovementCallback& o) const {
        if (!Live() || !o.Live()) return !Live() && !o.Live();
        if (m_Function || o.m_Function) return m_Function == o.m_Function;
        return m_Target == o.m_Target && m_Kind == o.m_Kind &&
               std::memcmp(m_Method, o.m_Method, kMethodBytes) == 0;
    }

private:
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);
    using Invoker = void (*)(void* target, const unsigned char* method, Args... args);
    template <class M>
    struct Kind {
        static constexpr char id = 0;
    };
    template <class C, class M>
    static void CallMember(void* target, const unsigned char* method, Args... args) {
        M m;
        std::memcpy(&m, method, sizeof(M));
        (static_cast<C*>(target)->*m)(args...);
    }
    bool Live() const {
        if (m_Function) return true;
        return m_Invoke && (!m_Life || m_Life->alive);
    }

    void* m_Target = nullptr;
    unsigned char m_Method[kMethodBytes] = {};
    const void* m_Kind = nullptr;
    Invoker m_Invoke = nullptr;
    std::shared_ptr<engine::detail::Liveness> m_Life;
    std::shared_ptr<std::function<void(Args...)>> m_Function;
};

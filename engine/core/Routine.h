// Routines: C++20 coroutines owned by a component, resumed by the frame loop, and what they wait on.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Routine;

namespace detail {

enum class WaitKind : uint8_t {
    None,           // running, or not yet started
    NextFrame,      // Routines slot of a later frame
    ScaledSeconds,  // Routines slot, once scaled time reaches `due`
    RealSeconds,    // Routines slot, once real time reaches `due`
    Poll,           // Routines slot, once `ready(waitObject)` holds
    FixedStep,      // FixedRoutines slot of the next fixed step
    EndOfFrame,     // EndOfFrame slot
};

// One started routine with its nested routines: the unit the scheduler resumes.
struct RoutineState {
    Component* owner = nullptr;
    std::shared_ptr<Liveness> ownerLife;
    std::coroutine_handle<> root;  // owned; destroying it destroys the nested frames too
    std::coroutine_handle<> leaf;  // the innermost frame, the one to resume
    uint64_t serial = 0;           // start order
    WaitKind wait = WaitKind::None;
    int suspendFrame = 0;
    uint64_t suspendPass = 0;
    double due = 0.0;
    void* waitObject = nullptr;
    bool (*ready)(void*) = nullptr;
    bool running = false;
    bool ended = false;
    bool stopRequested = false;
    bool faulted = false;
};

// Records what the routine waits for, with the current frame, pass and clock.
void Suspend(RoutineState& state, WaitKind kind, double seconds = 0.0);
void SuspendPoll(RoutineState& state, void* object, bool (*ready)(void*));
void Faulted(RoutineState* state);

template <class T>
inline constexpr bool kAlwaysFalse = false;

}  // namespace detail

// Wait descriptors: co_await one of these inside a routine.
//   co_await NextFrame{};                  the Routines slot (after Update) of the next frame
//   co_await WaitForEndOfFrame{};          the EndOfFrame slot (after Render) of this frame
//   co_await WaitForFixedUpdate{};         after the next fixed step's physics; never at time scale 0
//   co_await WaitForSeconds{1.5f};         scaled seconds; a positive wait never ends at time scale 0
//   co_await WaitForSecondsRealtime{1.5f}; unscaled real seconds
//   co_await WaitUntil{[&] { return x; }}; WaitWhile{...}: checked once a frame after Update
//   co_await Child(args);                  a nested routine; resumes when it ends
//   co_await operation;                    a std::shared_ptr<AsyncOperation> (or derived); until done
// Every wait except a met condition, a done operation or a nested routine that ends without
// waiting lasts at least until the next pass of its slot. Waits of 0 seconds or less last one
// frame, also at time scale 0.
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
// Ends once the predicate returns true; when it already does, the routine goes straight on.
template <class F>
struct WaitUntil {
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    F predicate;
};
// Ends once the predicate returns false; when it already does, the routine goes straight on.
template <class F>
struct WaitWhile {
    explicit WaitWhile(F f) : predicate(std::move(f)) {}
    F predicate;
};

// The return type of a routine function:
//   Routine Door::Open() { co_await WaitForSeconds{0.5f}; ... }
//   StartCoroutine(Open());
// Nothing runs until it is started (or awaited by another routine); a Routine never started
// frees its frame. Parameters are copied into the frame, so take them by value. A lambda
// routine must capture nothing: its captures live in the lambda object, which is gone when
// the call expression ends; pass what it needs as parameters.
// A nested routine belongs to the routine awaiting it: stopping that one stops both.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        detail::WaitKind kind;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept { detail::Suspend(*h.promise().state, kind, seconds); }
        void await_resume() const noexcept {}
    };

    template <class F, bool Until>
    struct ConditionAwaiter {
        F predicate;
        static bool Ready(void* self) {
            return static_cast<bool>(static_cast<ConditionAwaiter*>(self)->predicate()) == Until;
        }
        bool await_ready() { return Ready(this); }
        void await_suspend(Handle h) { detail::SuspendPoll(*h.promise().state, this, &Ready); }
        void await_resume() const noexcept {}
    };

    struct AsyncAwaiter {
        std::shared_ptr<AsyncOperation> operation;
        static bool Ready(void* self) {
            const AsyncOperation* op = static_cast<AsyncAwaiter*>(self)->operation.get();
            return !op || op->IsDone();
        }
        bool await_ready() { return Ready(this); }
        void await_suspend(Handle h) { detail::SuspendPoll(*h.promise().state, this, &Ready); }
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        Handle child;
        NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        explicit NestedAwaiter(Handle c) : child(c) {}
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            parent.promise().state->leaf = child;
            return child;
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the awaiting parent of a nested routine

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { detail::Faulted(state); }

        WaitAwaiter await_transform(NextFrame) { return {detail::WaitKind::NextFrame, 0.0}; }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return {detail::WaitKind::EndOfFrame, 0.0}; }
        WaitAwaiter await_transform(WaitForFixedUpdate) { return {detail::WaitKind::FixedStep, 0.0}; }
        WaitAwaiter await_transform(WaitForSeconds w) { return {detail::WaitKind::ScaledSeconds, w.seconds}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            return {detail::WaitKind::RealSeconds, w.seconds};
        }
        template <class F>
        ConditionAwaiter<F, true> await_transform(WaitUntil<F> w) {
            return {std::move(w.predicate)};
        }
        template <class F>
        ConditionAwaiter<F, false> await_transform(WaitWhile<F> w) {
            return {std::move(w.predicate)};
        }
        template <class T, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, T>>>
        AsyncAwaiter await_transform(std::shared_ptr<T> op) {
            return {std::move(op)};
        }
        NestedAwaiter await_transform(Routine&& child) { return NestedAwaiter(child.Release()); }
        template <class T>
        WaitAwaiter await_transform(T&&) {
            static_assert(detail::kAlwaysFalse<T>,
                          "a routine can only wait on the engine's wait descriptors");
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(m_Handle); }
    // Gives up ownership of the frame (the scheduler takes it).
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    Handle m_Handle;
};

// What StartCoroutine returns: a weak handle for StopCoroutine. Empty when nothing started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // Started and neither ended nor stopped.
    bool IsRunning() const {
        auto s = m_State.lock();
        return s && !s->ended && !s->stopRequested;
    }

private:
    friend class RoutineModule;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : m_State(std::move(s)) {}
    std::weak_ptr<detail::RoutineState> m_State;
};

inline std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && !p.state->faulted) {
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    p.state->ended = true;
    return std::noop_coroutine();
}

}  // namespace engine

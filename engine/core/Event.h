// Ordered multicast callback list: the world-event bus and every callback list are built on it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Identifies one added handler for Event::Remove(EventKey); 0 is never a key.
using EventKey = uint64_t;

// A list of handlers called in the order they were added. Duplicates are allowed and each
// is called. Handlers are member functions (object, method) or any callable with an optional
// owner object.
//
// Raise works on a snapshot: a handler added during a raise is first called by the next
// raise; one removed during a raise is still called by that raise (but not by a raise nested
// inside it that starts after the removal). The exception is liveness: a handler whose owner
// engine object is destroyed (really gone, not merely Destroy-requested) is never called
// again, even later in the raise that destroyed it, and is dropped from the list.
// For member handlers the owner is the object itself when its class derives from Object.
//
// A handler may add, remove, clear, raise again or destroy the event itself (a callable that
// destroys its event must not touch its own captures afterwards: they go with it). Raising
// allocates nothing; adding a callable allocates it once. Main thread only.
template <class... Args>
class Event {
public:
    Event() = default;
    ~Event() {
        for (RaiseFrame* f = m_Frames; f; f = f->outer) f->eventGone = true;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds obj->method; obj may be a class derived from the method's class.
    template <class T, class C>
    EventKey Add(T* obj, void (C::*method)(Args...)) {
        return AddMember<T, C, void (C::*)(Args...)>(obj, method);
    }
    template <class T, class C>
    EventKey Add(T* obj, void (C::*method)(Args...) const) {
        return AddMember<T, C, void (C::*)(Args...) const>(obj, method);
    }

    // Adds a callable (lambda, function pointer). With an owner, the handler is dropped once
    // the owner is destroyed. Remove it again with the returned key.
    template <class F, class = std::enable_if_t<std::is_invocable_v<std::decay_t<F>&, Args&...> &&
                                                !std::is_member_pointer_v<std::decay_t<F>>>>
    EventKey Add(F&& fn, const Object* owner = nullptr) {
        using Fn = std::decay_t<F>;
        Entry e;
        e.target = new Fn(std::forward<F>(fn));
        e.invoke = &CallFunction<Fn>;
        e.destroy = &DeleteFunction<Fn>;
        if (owner) e.life = owner->LifeHandle();
        return Push(std::move(e));
    }

    // Removes one entry added for obj->method: the most recently added one still in the
    // list. Returns false when there is none.
    template <class T, class C>
    bool Remove(T* obj, void (C::*method)(Args...)) {
        return RemoveMember<C, void (C::*)(Args...)>(static_cast<C*>(obj), method);
    }
    template <class T, class C>
    bool Remove(T* obj, void (C::*method)(Args...) const) {
        return RemoveMember<C, void (C::*)(Args...) const>(static_cast<C*>(obj), method);
    }
    bool Remove(EventKey key) {
        for (size_t i = m_Entries.size(); i-- > 0;) {
            Entry& e = m_Entries[i];
            if (e.key == key && e.removed == kNever) {
                Drop(i);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        if (m_Depth == 0) {
            m_Entries.clear();
            return;
        }
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            if (m_Entries[i].removed == kNever) Drop(i);
        }
    }

    // Removes every handler whose owner engine object also owns a handler in `other` (handlers
    // without an owner are kept); returns how many went.
    size_t RemoveOwnersOf(const Event& other) {
        size_t n = 0;
        for (size_t i = m_Entries.size(); i-- > 0;) {
            const Entry& e = m_Entries[i];
            if (e.removed != kNever || !e.life) continue;
            bool shared = false;
            for (const Entry& o : other.m_Entries)
                shared = shared || (o.removed == kNever && o.life == e.life);
            if (!shared) continue;
            Drop(i);
            ++n;
        }
        return n;
    }

    // Handlers a raise started now would call.
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : m_Entries) n += e.removed == kNever && e.Live();
        return n;
    }

    void Raise(Args... args) {
        RaiseFrame frame{m_Frames};
        m_Frames = &frame;
        ++m_Depth;
        const uint64_t stamp = ++m_Clock;
        const size_t n = m_Entries.size();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = m_Entries[i];
            if (e.key > stamp || e.removed < stamp) continue;
            if (!e.Live()) {
                if (e.removed == kNever) Drop(i);
                continue;
            }
            e.invoke(e.target, e.method, args...);
            if (frame.eventGone) return;
        }
        m_Frames = frame.outer;
        if (--m_Depth == 0 && m_Tombstones) Compact();
    }

private:
    static constexpr uint64_t kNever = ~uint64_t{0};
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);
    using Invoker = void (*)(void* target, const unsigned char* method, Args&... args);

    struct Entry {
        Entry() = default;
        Entry(Entry&& o) noexcept { *this = std::move(o); }
        Entry& operator=(Entry&& o) noexcept {
            if (this != &o) {
                Release();
                target = std::exchange(o.target, nullptr);
                std::memcpy(method, o.method, kMethodBytes);
                kind = o.kind;
                invoke = o.invoke;
                destroy = std::exchange(o.destroy, nullptr);
                life = std::move(o.life);
                key = o.key;
                removed = o.removed;
            }
            return *this;
        }
        ~Entry() { Release(); }
        void Release() {
            if (destroy) destroy(target);
            destroy = nullptr;
        }
        bool Live() const { return !life || life->alive; }

        void* target = nullptr;  // the object of a member handler, or the owned callable
        unsigned char method[kMethodBytes] = {};
        const void* kind = nullptr;  // identifies the member-pointer type; null for callables
        Invoker invoke = nullptr;
        void (*destroy)(void*) = nullptr;
        std::shared_ptr<detail::Liveness> life;
        EventKey key = 0;  // the clock when added
        uint64_t removed = kNever;
    };

    struct RaiseFrame {
        RaiseFrame* outer;
        bool eventGone = false;
    };

    template <class M>
    struct Kind {
        static constexpr char id = 0;
    };

    template <class C, class M>
    static void CallMember(void* target, const unsigned char* method, Args&... args) {
        M m;
        std::memcpy(&m, method, sizeof(M));
        (static_cast<C*>(target)->*m)(args...);
    }
    template <class Fn>
    static void CallFunction(void* target, const unsigned char*, Args&... args) {
        (*static_cast<Fn*>(target))(args...);
    }
    template <class Fn>
    static void DeleteFunction(void* target) {
        delete static_cast<Fn*>(target);
    }

    template <class T, class C, class M>
    EventKey AddMember(T* obj, M method) {
        static_assert(std::is_base_of_v<C, T>, "the handler's object must be of the method's class");
        static_assert(sizeof(M) <= kMethodBytes, "member pointer larger than expected");
        Entry e;
        e.target = static_cast<C*>(obj);
        std::memcpy(e.method, &method, sizeof(M));
        e.kind = &Kind<M>::id;
        e.invoke = &CallMember<C, M>;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (obj) e.life = obj->LifeHandle();
        }
        return Push(std::move(e));
    }

    template <class C, class M>
    bool RemoveMember(C* obj, M method) {
        unsigned char bytes[kMethodBytes] = {};
        std::memcpy(bytes, &method, sizeof(M));
        for (size_t i = m_Entries.size(); i-- > 0;) {
            Entry& e = m_Entries[i];
            if (e.removed != kNever) continue;
            if (!e.Live()) {
                // A stale entry of a destroyed object whose address may since have been reused.
                Drop(i);
                continue;
            }
            if (e.target == obj && e.kind == &Kind<M>::id &&
                std::memcmp(e.method, bytes, kMethodBytes) == 0) {
                Drop(i);
                return true;
            }
        }
        return false;
    }

    EventKey Push(Entry&& e) {
        e.key = ++m_Clock;
        m_Entries.push_back(std::move(e));
        return m_Entries.back().key;
    }

    // During a raise entries only become tombstones, so indices stay valid for every raise.
    void Drop(size_t i) {
        if (m_Depth == 0) {
            m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            m_Entries[i].removed = ++m_Clock;
            m_Tombstones = true;
        }
    }

    void Compact() {
        m_Tombstones = false;
        std::erase_if(m_Entries, [](const Entry& e) { return e.removed != kNever || !e.Live(); });
    }

    std::vector<Entry> m_Entries;
    uint64_t m_Clock = 0;
    RaiseFrame* m_Frames = nullptr;
    int m_Depth = 0;
    bool m_Tombstones = false;
};

}  // namespace engine

// Routine and delayed-call scheduling, and the Component members that use it.
#include "engine/core/RoutineModule.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Runs coroutines and named delayed calls from three frame slots. Start runs a routine at once up
// to its first wait, whose awaiter reports back through the detail hooks to record what is
// awaited; a later Pass over the matching slot resumes the routine once that is met. Kill destroys
// the coroutine frames but leaves the state in m_States until Compact, so loops further up the
// call stack keep valid indexes. Delayed calls wait in m_Calls and move to m_Firing when due. The
// hooks and the Component members reach the module through s_Module.
ENGINE_BUILTIN_MODULE(RoutineModule, 500)

namespace {
RoutineModule* s_Module = nullptr;

std::string OwnerName(const Component* c) {
    return c && c->IsAlive() && c->GetGameObject() ? c->GetName() : std::string();
}

// Rethrows the exception being handled to learn its type, so it may only be called while one is
// being handled; otherwise the bare throw terminates the program.
std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown exception";
    }
}
}  // namespace

// ---------------------------------------------------------------- hooks of the wait descriptors

namespace detail {
void Suspend(RoutineState& state, WaitKind kind, double seconds) {
    if (RoutineModule* m = RoutineModule::Get()) m->Suspend(state, kind, seconds);
}
void SuspendPoll(RoutineState& state, void* object, bool (*ready)(void*)) {
    if (RoutineModule* m = RoutineModule::Get()) m->SuspendPoll(state, object, ready);
}
void Faulted(RoutineState* state) {
    if (!state) return;
    // FinalAwaiter reads this flag: a faulted nested routine does not hand control back to its
    // parent, so the whole chain ends rather than continuing after the co_await.
    state->faulted = true;
    Log::Error("routine threw: " + CurrentExceptionText(),
               OwnerName(state->ownerLife->alive ? state->owner : nullptr));
}
}  // namespace detail

// ---------------------------------------------------------------- module

RoutineModule::RoutineModule() {
    s_Module = this;
}

RoutineModule::~RoutineModule() {
    // The pointer is cleared only if it is still this module's, so destroying an older module does
    // not unhook a newer one.
    if (s_Module == this) s_Module = nullptr;
    // Destructors of routine locals run here; with the module gone they cannot start more.
    auto states = std::move(m_States);
    for (auto& s : states) {
        if (auto root = std::exchange(s->root, {})) {
            s->ended = true;
            root.destroy();
        }
    }
}

RoutineModule* RoutineModule::Get() {
    return s_Module;
}

void RoutineModule::Watch(Component* owner) {
    owner->m_WatchBits |= kWatchRoutines;
}

RoutineHandle RoutineModule::Start(Component* owner, Routine routine) {
    if (!routine.IsValid()) {
        Log::Error("StartCoroutine: empty routine", OwnerName(owner));
        return {};
    }
    if (!owner || !owner->IsAlive()) {
        Log::Error("StartCoroutine: the owner is destroyed");
        return {};
    }
    if (!owner->GetGameObject()->ActiveInHierarchy()) {
        Log::Error("StartCoroutine: routine not started because the object is inactive", owner->GetName());
        return {};
    }
    if (owner->IsDestroyRequested()) {
        Log::Warning("StartCoroutine: routine not started because the component is being destroyed",
                     owner->GetName());
        return {};
    }
    auto s = std::make_shared<detail::RoutineState>();
    Routine::Handle h = routine.Release();
    // Must be set before the first resume, because the awaiters and FinalAwaiter reach the state
    // through the promise.
    h.promise().state = s.get();
    s->owner = owner;
    s->ownerLife = owner->LifeHandle();
    s->root = h;
    s->leaf = h;
    s->serial = m_NextSerial++;
    Watch(owner);
    m_States.push_back(s);
    // The body runs here, before the caller has its handle. The state is already listed, so
    // StopAll called from inside the body finds it. A routine that never waits has ended by the
    // time Start returns.
    Resume(s.get());
    return RoutineHandle(s);
}

void RoutineModule::Stop(Component* owner, const RoutineHandle& handle) {
    auto s = handle.m_State.lock();
    // An expired handle, or one for a routine of another component, is ignored.
    if (s && s->owner == owner) Kill(s.get());
}

void RoutineModule::StopAll(Component* owner) {
    // Indexes and a fresh size() are used because destroying a frame runs destructors of its
    // locals, which may start routines and reallocate the vector.
    for (size_t i = 0; i < m_States.size(); ++i) {
        detail::RoutineState* s = m_States[i].get();
        if (s->owner == owner && s->root) Kill(s);
    }
}

void RoutineModule::Suspend(detail::RoutineState& s, detail::WaitKind kind, double seconds) {
    const TimeState& t = Application::Current().GetTime();
    if (!(seconds > 0.0)) seconds = 0.0;  // negative and NaN waits last one frame
    ClearWait(&s);
    s.wait = kind;
    // The per-slot count lets Pass skip its scan when nothing waits there, so each recorded wait
    // must be matched by one ClearWait.
    ++m_Waiting[SlotOf(kind)];
    s.suspendFrame = t.frameCount;
    s.suspendPass = m_Pass;
    s.waitObject = nullptr;
    s.ready = nullptr;
    // With scaled time at 10.0, a wait of 1.5 seconds is due at 11.5.
    if (kind == detail::WaitKind::ScaledSeconds) s.due = t.scaledTime + seconds;
    if (kind == detail::WaitKind::RealSeconds) s.due = t.realtime + seconds;
}

void RoutineModule::SuspendPoll(detail::RoutineState& s, void* object, bool (*ready)(void*)) {
    Suspend(s, detail::WaitKind::Poll, 0.0);
    // Set after Suspend, which nulls both fields. The object is the awaiter inside the suspended
    // coroutine frame, so the pointer is good as long as that frame exists.
    s.waitObject = object;
    s.ready = ready;
}

int RoutineModule::SlotOf(detail::WaitKind kind) {
    switch (kind) {
        case detail::WaitKind::FixedStep:
            return kFixedSlot;
        case detail::WaitKind::EndOfFrame:
            return kEndSlot;
        default:
            return kFrameSlot;
    }
}

void RoutineModule::ClearWait(detail::RoutineState* s) {
    if (s->wait == detail::WaitKind::None) return;
    --m_Waiting[SlotOf(s->wait)];
    s->wait = detail::WaitKind::None;
}

void RoutineModule::Resume(detail::RoutineState* s) {
    // The old wait is cleared first because the body records its next one while it runs.
    ClearWait(s);
    s->running = true;
    // A counter rather than a flag, since a running routine can start another and so nest Resume
    // calls.
    ++m_Running;
    // Resumes the innermost frame. If that one finishes, FinalAwaiter makes its parent the leaf
    // and continues it within this same call.
    s->leaf.resume();
    --m_Running;
    s->running = false;
    if (s->ended || s->stopRequested) Kill(s);
}

void RoutineModule::Kill(detail::RoutineState* s) {
    // A coroutine frame must not be destroyed while it executes. The request is only noted, the
    // body runs on to its next suspension, and Resume then calls Kill again.
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    // Emptying root first makes a repeated Kill harmless, for instance when a local's destructor
    // calls StopAll. destroy() comes last, after the bookkeeping, because it runs such
    // destructors.
    auto root = std::exchange(s->root, {});
    if (!root) return;
    s->leaf = {};
    s->ended = true;
    ClearWait(s);
    m_HasEnded = true;
    root.destroy();
}

bool RoutineModule::OwnerGone(const detail::RoutineState* s) const {
    // The life flag is tested first; the owner pointer may be followed only while it is set.
    return !s->ownerLife->alive || !s->owner->GetGameObject()->ActiveInHierarchy();
}

void RoutineModule::Compact() {
    // Erasing shifts indexes and frees states, so it waits until no routine is running. The order
    // of the remaining states is kept, so they continue to be resumed in start order.
    if (!m_HasEnded || m_Running > 0) return;
    m_HasEnded = false;
    std::erase_if(m_States, [](const auto& s) { return !s->root; });
}

template <class Ready>
void RoutineModule::Pass(int slot, detail::WaitKind first, detail::WaitKind last, Ready&& ready) {
    const uint64_t pass = ++m_Pass;
    if (m_Waiting[slot] == 0) return;
    // Routines started during the pass are appended and wait for a later pass.
    const size_t n = m_States.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineState* s = m_States[i].get();
        // The range test relies on the order of WaitKind, where NextFrame to Poll are adjacent and
        // None lies below them. A wait recorded in pass 7 fails 7 >= 7 and is first eligible in
        // pass 8.
        if (!s->root || s->running || s->wait < first || s->wait > last || s->suspendPass >= pass) continue;
        if (!ready(*s)) continue;
        // Asked only once the wait is over, so this check ends a routine when it comes due, not at
        // the moment its object turns inactive.
        if (OwnerGone(s)) {
            Kill(s);
            continue;
        }
        Resume(s);
    }
}

void RoutineModule::FixedRoutines() {
    Pass(kFixedSlot, detail::WaitKind::FixedStep, detail::WaitKind::FixedStep,
         [](detail::RoutineState&) { return true; });
    Compact();
}

void RoutineModule::Routines() {
    const TimeState& t = Application::Current().GetTime();
    Pass(kFrameSlot, detail::WaitKind::NextFrame, detail::WaitKind::Poll, [&](detail::RoutineState& s) {
        // A wait of 0 seconds begun in frame 10 is already due, but this holds it until frame 11.
        if (t.frameCount <= s.suspendFrame) return false;
        switch (s.wait) {
            case detail::WaitKind::NextFrame:
                return true;
            case detail::WaitKind::ScaledSeconds:
                return t.scaledTime >= s.due;
            case detail::WaitKind::RealSeconds:
                return t.realtime >= s.due;
            case detail::WaitKind::Poll:
                if (OwnerGone(&s)) return true;  // ended below, without running the check
                try {
                    return s.ready(s.waitObject);
                } catch (...) {
                    Log::Error("routine wait condition threw: " + CurrentExceptionText(), OwnerName(s.owner));
                    // This check runs outside the coroutine, so a try block in the routine cannot
                    // catch the exception. The routine is ended here, and false keeps Pass from
                    // resuming the destroyed frame.
                    Kill(&s);
                    return false;
                }
            default:
                return false;
        }
    });
    // Runs after the routines, so a zero-delay Invoke made by a routine in this pass still fires
    // in the same frame.
    RunCalls();
    Compact();
}

void RoutineModule::EndOfFrame() {
    Pass(kEndSlot, detail::WaitKind::EndOfFrame, detail::WaitKind::EndOfFrame,
         [](detail::RoutineState&) { return true; });
    Compact();
}

void RoutineModule::ComponentStopped(Component* c, StopReason why) {
    // Disabling a component keeps its routines and pending calls; the other stop reasons drop
    // both.
    if (why == StopReason::Disabled) return;
    StopAll(c);
    CancelInvoke(c, {});
}

// ---------------------------------------------------------------- delayed calls

void RoutineModule::Invoke(Component* owner, std::string_view name, float seconds) {
    if (!owner || !owner->IsAlive() || owner->IsDestroyRequested()) return;
    const MessageRegistry::Handler* h = MessageRegistry::Find(owner, name);
    if (!h) {
        Log::Error("Invoke: no method \"" + std::string(name) + "\" is registered for this class",
                   owner->GetName());
        return;
    }
    if (!owner->GetGameObject()->ActiveInHierarchy()) {
        Log::Error("Invoke: \"" + std::string(name) + "\" not scheduled because the object is inactive",
                   owner->GetName());
        return;
    }
    Watch(owner);
    const double delay = seconds > 0.0f ? seconds : 0.0;
    // The handler found now is stored by pointer and used when the call fires. The running order
    // number breaks ties between equal due times.
    m_Calls.push_back({owner, owner->LifeHandle(), h, Application::Current().GetTime().scaledTime + delay,
                       m_NextCallOrder++});
}

void RoutineModule::CancelInvoke(Component* owner, std::string_view name) {
    auto matches = [&](const PendingCall& c) {
        return c.owner == owner && (name.empty() || c.handler->name == name);
    };
    std::erase_if(m_Calls, matches);
    // RunCalls may be walking m_Firing by index, so its entries are marked instead of erased.
    for (PendingCall& c : m_Firing) {
        if (matches(c)) c.cancelled = true;
    }
}

bool RoutineModule::IsInvoking(const Component* owner, std::string_view name) const {
    auto pending = [&](const PendingCall& c) {
        return !c.cancelled && c.owner == owner && c.ownerLife->alive &&
               (name.empty() || c.handler->name == name);
    };
    return std::any_of(m_Calls.begin(), m_Calls.end(), pending) ||
           std::any_of(m_Firing.begin(), m_Firing.end(), pending);
}

void RoutineModule::RunCalls() {
    if (m_Calls.empty()) return;
    const double now = Application::Current().GetTime().scaledTime;
    for (PendingCall& c : m_Calls) {
        if (c.due <= now) m_Firing.push_back(c);
    }
    if (m_Firing.empty()) return;
    // Uses the same time and test as the copy loop above, so each due call leaves m_Calls exactly
    // when it has entered m_Firing.
    std::erase_if(m_Calls, [now](const PendingCall& c) { return c.due <= now; });
    // std::sort is not stable, hence the order number: calls due at 2.0 with orders 5 and 7 run as
    // 5, 7, after one due at 1.5.
    std::sort(m_Firing.begin(), m_Firing.end(), [](const PendingCall& a, const PendingCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    static const std::string kNoText;
    // Handlers may invoke again (into m_Calls, for a later pass) or cancel (marks here).
    for (size_t i = 0; i < m_Firing.size(); ++i) {
        PendingCall& c = m_Firing[i];
        if (c.cancelled) continue;
        // Marked before the handler runs, so IsInvoking no longer counts this call from inside its
        // own handler.
        c.cancelled = true;
        // A call whose object is inactive when it comes due is dropped, not postponed.
        if (!c.ownerLife->alive || !c.owner->GetGameObject()->ActiveInHierarchy()) continue;
        MessageRegistry::Call(c.owner, *c.handler, kNoText);
    }
    m_Firing.clear();
}

// ---------------------------------------------------------------- Component members

RoutineHandle Component::StartCoroutine(Routine routine) {
    RoutineModule* m = RoutineModule::Get();
    if (!m) {
        Log::Error("StartCoroutine: no routine module is running", OwnerName(this));
        return {};
    }
    return m->Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (RoutineModule* m = RoutineModule::Get()) m->Stop(this, handle);
}

void Component::StopAllCoroutines() {
    if (RoutineModule* m = RoutineModule::Get()) m->StopAll(this);
}

void Component::Invoke(std::string_view method, float seconds) {
    if (RoutineModule* m = RoutineModule::Get()) m->Invoke(this, method, seconds);
}

void Component::CancelInvoke() {
    if (RoutineModule* m = RoutineModule::Get()) m->CancelInvoke(this, {});
}

void Component::CancelInvoke(std::string_view method) {
    // To the module an empty name means every call of the owner, so it is stopped here to keep a
    // blank method name from cancelling them all.
    if (method.empty()) return;
    if (RoutineModule* m = RoutineModule::Get()) m->CancelInvoke(this, method);
}

bool Component::IsInvoking() const {
    RoutineModule* m = RoutineModule::Get();
    return m && m->IsInvoking(this, {});
}

bool Component::IsInvoking(std::string_view method) const {
    // Without this, an empty name would match any pending call of the component.
    if (method.empty()) return false;
    RoutineModule* m = RoutineModule::Get();
    return m && m->IsInvoking(this, method);
}

}  // namespace engine

// The scheduler of routines and delayed calls (Invoke); game code uses the Component members.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Messages.h"
#include "engine/core/Routine.h"

namespace engine {

// Resumes routines in start order: waits for the fixed step in the FixedRoutines slot, next
// frame / seconds / conditions / operations in the Routines slot (after Update) and then due
// delayed calls, end-of-frame waits in the EndOfFrame slot.
//
// Routines and delayed calls of a component stop when its object is deactivated or
// destroyed; merely disabling the component does not stop them (they keep running while it
// is disabled). A routine is ended at its next resumption when its object has become
// inactive in a way the component was not told of (it was disabled at the time).
// A routine that throws is logged and ended together with the routines awaiting it.
class RoutineModule : public Module {
public:
    RoutineModule();
    ~RoutineModule() override;
    // The current application's module; null when there is no application.
    static RoutineModule* Get();

    // Runs the routine now up to its first wait. Refused (logged, empty handle) when the
    // owner's object is inactive, the owner is destroyed or being destroyed (Destroy on the
    // component, or from its OnDestroy), or the routine is empty.
    RoutineHandle Start(Component* owner, Routine routine);
    // Stops one routine of that owner; a routine stopping itself ends at its next wait.
    void Stop(Component* owner, const RoutineHandle& handle);
    void StopAll(Component* owner);

    // Calls owner's registered method `name` after `seconds` of scaled time (in the Routines
    // slot of the first frame at or past that time). Several calls may be pending; calls due
    // in the same pass run in due order, then in the order they were made. A name the
    // owner's class did not register is an error and nothing is scheduled.
    void Invoke(Component* owner, std::string_view name, float seconds);
    // Cancels the owner's pending calls of that name (every name when empty).
    void CancelInvoke(Component* owner, std::string_view name);
    bool IsInvoking(const Component* owner, std::string_view name) const;

    void FixedRoutines() override;
    void Routines() override;
    void EndOfFrame() override;
    void ComponentStopped(Component* c, StopReason why) override;

    // Used by the wait descriptors.
    void Suspend(detail::RoutineState& state, detail::WaitKind kind, double seconds);
    void SuspendPoll(detail::RoutineState& state, void* object, bool (*ready)(void*));

private:
    struct PendingCall {
        Component* owner;
        std::shared_ptr<detail::Liveness> ownerLife;
        const MessageRegistry::Handler* handler;
        double due;
        uint64_t order;
        bool cancelled = false;
    };

    void Resume(detail::RoutineState* s);
    void Kill(detail::RoutineState* s);
    bool OwnerGone(const detail::RoutineState* s) const;
    // Resumes the routines waiting in [first, last] since before this pass for which ready holds.
    template <class Ready>
    void Pass(int slot, detail::WaitKind first, detail::WaitKind last, Ready&& ready);
    static int SlotOf(detail::WaitKind kind);
    void ClearWait(detail::RoutineState* s);
    void Compact();
    void RunCalls();
    static void Watch(Component* owner);

    std::vector<std::shared_ptr<detail::RoutineState>> m_States;  // in start order
    std::vector<PendingCall> m_Calls;
    std::vector<PendingCall> m_Firing;
    uint64_t m_NextSerial = 1;
    uint64_t m_NextCallOrder = 1;
    uint64_t m_Pass = 1;
    int m_Running = 0;
    static constexpr int kFixedSlot = 0, kFrameSlot = 1, kEndSlot = 2;
    int m_Waiting[3] = {0, 0, 0};  // routines waiting for each slot, to skip empty passes
    bool m_HasEnded = false;
};

}  // namespace engine

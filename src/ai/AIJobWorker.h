// What the inmates' job workers (cleaning, delivery, processing) share: taking the shift, the
// phase-return rule, using a job object and leaving at the shift's end.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "jobs/JobCommon.h"

class AIBehaviourController;
class AIMovement;
class Character;
class JobManager;
class JobShift;

// Base of the AI worker components on an inmate. Its OnJobTime is subscribed to JobTime by the
// inmate's job seeker (AIJobHandler), once.
//
// OnJobTime: (1) nothing while the routine slot is already taken; (2) without a job of this
// worker's mechanic the worker unsubscribes and stops; (3) otherwise it takes the routine slot
// with its DoBehaviour, waits for RoutineEnded and takes the job's mechanic; (4) it empties its
// pockets, last to first, of everything but favour items: an item named as one of the job's own
// templates is destroyed, any other is dropped at its feet (kept when the floor refuses it);
// (5) it starts its first phase (StartShift) moving to (0, 0, 0).
//
// Exactly one phase-return handler is on the controller's PrimaryBehaviourfinished: the one
// SetPhaseReturn put there last. RoutineEnded empties the slot and drops it.
class AIJobWorker : public engine::Component {
public:
    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Character> character;
    // The pause at every stop before the worker acts (s).
    float waitTime = 2.0f;
    float waitTimer = 0.0f;
    bool movingToTarget = false;
    engine::Vector3 target;

    // The mechanic this worker works.
    virtual eJobTypeEnum Mechanic() const = 0;

    // Subscribed to JobTime once, however often it is asked.
    void SubscribeJobTime();
    void UnsubscribeJobTime();
    bool IsSubscribed() const { return m_subscribed; }
    void OnJobTime();
    void RoutineEnded();

    // The shift holds the routine slot and the worker stands where its phase wants it.
    bool IsAtPlace() const;
    // The shift holds the routine slot.
    bool InShift() const { return m_inShift; }

    // Uses a job object's transfer times times as the inmate; the change in the number of items
    // held (positive: taken).
    int UseJobObject(engine::GameObject* jobObject, int times);

    static void DescribeFields(engine::FieldTable<AIJobWorker>& f);

    void Start() override;
    void OnDestroy() override;

protected:
    // The handler the controller calls after a fight or primary task, for the current phase.
    void SetPhaseReturn(std::function<void()> handler);
    // The mechanic of the shift's job; null before a shift.
    JobShift* ShiftMechanic() const { return m_mechanic.Get(); }
    JobManager* Jobs() const;
    // Items that are the job's own and go with the shift (destroyed, not dropped).
    virtual bool IsJobItem(const std::string& /*itemName*/) const { return false; }
    // The first phase of a shift, and the own work of each frame while it runs.
    virtual void StartShift() {}
    virtual void WorkStep() {}
    // The own clean-up at the shift's end.
    virtual void ShiftEnded() {}
    // Each frame of the shift in which the worker stands (not walking), waiting or not.
    virtual void StandingStep() {}

    // Set by the phases while the worker stands at its stop.
    bool m_atStop = false;

private:
    void DoBehaviour();
    void EmptyPockets();

    engine::Ref<JobShift> m_mechanic;
    engine::EventKey m_phaseReturn = 0;
    bool m_subscribed = false;
    bool m_inShift = false;
};

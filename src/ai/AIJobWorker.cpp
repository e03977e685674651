// The AI workers' shared shift: slot, pockets, phases, job objects, the shift's end.
#include "ai/AIJobWorker.h"

#include <vector>

#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "items/TransferItems.h"
#include "jobs/JobManager.h"
#include "jobs/JobShift.h"

// Runs the part of a work shift that does not depend on the kind of job. OnJobTime checks the job,
// takes the controller's routine slot, empties the pockets and calls StartShift; from then on
// DoBehaviour drives the derived worker through StandingStep and WorkStep. RoutineEnded undoes
// this and calls ShiftEnded. m_inShift also records the RoutineEnded subscription, and
// m_subscribed the one to JobTime, so each is added and removed once.
void AIJobWorker::DescribeFields(engine::FieldTable<AIJobWorker>& f) {
    ENGINE_FIELD(f, aiMovement);
    ENGINE_FIELD(f, behaviourController);
    ENGINE_FIELD(f, character);
    ENGINE_FIELD(f, waitTime);
}

void AIJobWorker::Start() {
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!character) character = GetComponent<Character>();
    movingToTarget = false;
}

void AIJobWorker::OnDestroy() {
    UnsubscribeJobTime();
    if (m_inShift) AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AIJobWorker::RoutineEnded);
    m_inShift = false;
}

JobManager* AIJobWorker::Jobs() const {
    return JobManager::GetInstance();
}

void AIJobWorker::SubscribeJobTime() {
    if (m_subscribed) return;
    AIWorldEventMan::JobTime.Subscribe(this, &AIJobWorker::OnJobTime);
    m_subscribed = true;
}

void AIJobWorker::UnsubscribeJobTime() {
    if (!m_subscribed) return;
    AIWorldEventMan::JobTime.Unsubscribe(this, &AIJobWorker::OnJobTime);
    m_subscribed = false;
}

void AIJobWorker::OnJobTime() {
    AIBehaviourController* ai =
        behaviourController ? behaviourController.Get() : GetComponent<AIBehaviourController>();
    if (!ai) return;
    behaviourController = ai;
    // The JobTime subscription is kept here, so the worker tries again at the next JobTime.
    if (AIBehaviourController::IsSet(ai->DoBehaviour)) return;
    const JobManager* jobs = Jobs();
    const JobCommon* job = jobs ? jobs->GetCharactersJob(character.Get()) : nullptr;
    if (!job || job->jobType != Mechanic()) {
        // The job is gone or belongs to another mechanic. AIJobHandler subscribes this worker
        // again when it dispatches such a job.
        UnsubscribeJobTime();
        return;
    }
    if (!m_inShift) AIWorldEventMan::RoutineEnded.Subscribe(this, &AIJobWorker::RoutineEnded);
    m_inShift = true;
    AIBehaviourController::Assign(ai->DoBehaviour, this, &AIJobWorker::DoBehaviour);
    m_mechanic = job->mechanic.Get();
    EmptyPockets();
    // Defaults for the shift, set before StartShift so that the first phase can replace them.
    m_atStop = false;
    movingToTarget = true;
    target = engine::Vector3::zero();
    StartShift();
}

void AIJobWorker::EmptyPockets() {
    Character* self = character.Get();
    ItemContainer* pocket = self ? self->inventory.Get() : nullptr;
    if (!pocket) return;
    // A copy, because removing and discarding items changes the pocket during the loop. With three
    // items the indexes run 2, 1, 0, and the test before the decrement ends the loop without the
    // unsigned index being used below zero.
    const std::vector<engine::GameObject*> held = pocket->GetItems();
    for (size_t i = held.size(); i-- > 0;) {
        engine::GameObject* item = held[i];
        const ItemObject* object = item ? item->GetComponent<ItemObject>() : nullptr;
        if (!object || object->IsQuestItem()) continue;
        if (IsJobItem(item->GetName())) {
            pocket->RemoveItem(item, true, false);
            continue;
        }
        // Off the hands onto the floor; a refused drop stays in the pocket rather than be lost.
        if (!self->DiscardItem(item))
            engine::Log::Info(
                item->GetName() + " stays in " + self->characterName + "'s pocket for the shift",
                "AIJobWorker");
    }
}

// Removes the previous phase's handler before adding the new one, so two phases never answer the
// same return. An empty handler leaves none registered, which a key of 0 stands for.
void AIJobWorker::SetPhaseReturn(std::function<void()> handler) {
    AIBehaviourController* ai = behaviourController.Get();
    if (!ai) return;
    if (m_phaseReturn) ai->PrimaryBehaviourfinished.Remove(m_phaseReturn);
    m_phaseReturn = handler ? ai->PrimaryBehaviourfinished.Add(std::move(handler), this) : 0;
}

void AIJobWorker::DoBehaviour() {
    if (!movingToTarget) StandingStep();
    // The frame in which the timer runs out also does the work. With waitTimer at 2.0 and frames
    // of 0.5 s, three frames return early and the fourth reaches 0 and calls WorkStep.
    if (waitTimer > 0.0f) {
        waitTimer -= engine::Time::DeltaTime();
        if (waitTimer > 0.0f) return;
    }
    WorkStep();
}

void AIJobWorker::RoutineEnded() {
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->DoBehaviour.Clear();
        if (m_phaseReturn) ai->PrimaryBehaviourfinished.Remove(m_phaseReturn);
    }
    // The key is forgotten even without a controller, so the next shift does not try to remove a
    // stale handler. ShiftEnded comes last and already sees InShift as false.
    m_phaseReturn = 0;
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AIJobWorker::RoutineEnded);
    m_inShift = false;
    m_atStop = false;
    ShiftEnded();
}

bool AIJobWorker::IsAtPlace() const {
    return m_inShift && m_atStop;
}

int AIJobWorker::UseJobObject(engine::GameObject* jobObject, int times) {
    Character* self = character.Get();
    TransferItems* transfer = jobObject ? jobObject->GetComponent<TransferItems>() : nullptr;
    ItemContainer* pocket = self ? self->inventory.Get() : nullptr;
    if (!transfer || !pocket) return 0;
    // The result is a difference in item count: going from 2 items to 5 gives 3, going from 5 to 3
    // gives -2. A result of 0 can also mean that the object has no transfer or the inmate no
    // pocket.
    const int before = static_cast<int>(pocket->GetItems().size());
    // The handler holds a plain pointer to the transfer, so it is cleared again right after the
    // uses.
    self->SetObjectInteractionHandler(
        jobObject, "", [transfer](Character* user) { transfer->OnCharacterInteraction(user); }, nullptr);
    for (int i = 0; i < times; ++i) self->Interact(false);
    self->ClearObjectInteractionHandler(jobObject);
    return static_cast<int>(pocket->GetItems().size()) - before;
}

// The deliverer: a load from the sack, a chase of each addressee, the hand-over.
#include "ai/AIDeliverItemsJob.h"

#include <cmath>

#include "ai/AIBehaviourController.h"
#include "ai/AIChase.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "jobs/DeliverItemsJob.h"

// Runs a deliverer's shift in two phases that WorkStep steps through. First it walks to a
// dispenser and loads the pocket; then, item by item, it lets AIChase follow the addressee and
// gives the item over on arrival. TargetContainer is set only while collecting, m_chasing only
// while a chase is running, and movingToTarget holds work back until an arrival handler clears it.
// When no addressee can be found for the pocket's items, StartChasing arms the collection again.
ENGINE_REGISTER_COMPONENT(AIDeliverItemsJob)

void AIDeliverItemsJob::DescribeFields(engine::FieldTable<AIDeliverItemsJob>& f) {
    ENGINE_FIELD(f, waitTime);
    ENGINE_FIELD(f, shoutTime);
    ENGINE_FIELD(f, NumberOfItemsToCarry);
}

void AIDeliverItemsJob::Start() {
    AIJobWorker::Start();
    if (!chase) chase = GetComponent<AIChase>();
}

bool AIDeliverItemsJob::IsJobItem(const std::string& itemName) const {
    const auto* job = dynamic_cast<const DeliverItemsJob*>(ShiftMechanic());
    return job && job->IsItemRequired(itemName);
}

void AIDeliverItemsJob::StartShift() {
    jobDeliver = dynamic_cast<DeliverItemsJob*>(ShiftMechanic());
    readyToStartItemCollection = true;
    readyToStartChasing = false;
    TargetCharacter = nullptr;
    TargetContainer = nullptr;
    ItemToDeliver = nullptr;
    m_chasing = false;
    // Forgotten at each shift start, so an unknown addressee is reported afresh in the new shift.
    m_unknownAddressee.clear();
    SetPhaseReturn([this] { ReturnToItemCollection(); });
}

void AIDeliverItemsJob::ReturnToItemCollection() {
    readyToStartItemCollection = true;
    movingToTarget = false;
}

void AIDeliverItemsJob::ReturnToChasing() {
    // TargetCharacter and ItemToDeliver stay as they are, so StartChasing resumes after the same
    // addressee if he still exists.
    readyToStartChasing = true;
    movingToTarget = false;
}

void AIDeliverItemsJob::StartItemCollection() {
    readyToStartItemCollection = false;
    movingToTarget = true;
    m_atStop = false;
    if (!TargetContainer) {
        const DeliverItemsJob* job = jobDeliver.Get();
        const std::vector<ItemContainer*> dispensers =
            job ? job->GetDispensers() : std::vector<ItemContainer*>{};
        // Only the first dispenser in the job's list is used; with an empty list the shift is
        // given up below.
        if (!dispensers.empty()) TargetContainer = dispensers.front();
    }
    ItemContainer* dispenser = TargetContainer.Get();
    if (!dispenser) {
        RoutineEnded();
        return;
    }
    target = dispenser->GetGameObject()->GetTransform()->GetPosition();
    if (AIMovement* walker = aiMovement.Get()) {
        // The reach is 1 unit. Without an AIMovement the branch below counts him as arrived at
        // once.
        walker->TravelToPosition(target, {this, &AIDeliverItemsJob::OnContainerTargetReached}, 1.0f);
    } else {
        OnContainerTargetReached();
    }
}

void AIDeliverItemsJob::OnContainerTargetReached() {
    movingToTarget = false;
    waitTimer = waitTime;
    m_atStop = true;
}

void AIDeliverItemsJob::StartChasing() {
    readyToStartChasing = false;
    movingToTarget = true;
    m_atStop = false;
    Character* self = character.Get();
    // A new item is picked only when nobody is being delivered to; a resumed chase skips the
    // search and keeps its item.
    if (!TargetCharacter) {
        const DeliverItemsJob* job = jobDeliver.Get();
        const ItemContainer* pocket = self ? self->inventory.Get() : nullptr;
        ItemToDeliver = nullptr;
        if (job && pocket) {
            for (engine::GameObject* item : pocket->GetItems()) {
                const auto* object = item->GetComponent<ItemObject>();
                // Items without an addressee and items foreign to the job are passed over, so his
                // own belongings are not given away.
                if (!object || object->characterId.empty() || !job->IsItemRequired(item)) continue;
                ItemToDeliver = item;
                TargetCharacter = Character::GetCharacterFromID(object->characterId);
                // Holds the last id reported, so repeated attempts with the same item do not fill
                // the log, while a different unknown id is still reported.
                if (!TargetCharacter && m_unknownAddressee != object->characterId) {
                    m_unknownAddressee = object->characterId;
                    engine::Log::Warning(item->GetName() + " is addressed to \"" + object->characterId +
                                             "\", whom nobody is; it stays in the pocket",
                                         "AIDeliverItemsJob");
                }
                break;
            }
        }
        if (!TargetCharacter) {
            // movingToTarget is still true here, so the current WorkStep ends without a hand-over
            // and the next one starts collecting.
            readyToStartItemCollection = true;
            return;
        }
    }
    AIBehaviourController* ai = behaviourController.Get();
    AIChase* chaser = chase.Get();
    if (!ai || !chaser) {
        RoutineEnded();
        return;
    }
    // Removing before adding keeps a resumed chase from standing in the slot twice.
    ai->DoBehaviour.Remove(chaser, &AIChase::DoBehaviour);
    chaser->SetTarget(TargetCharacter->GetGameObject());
    // Must follow SetTarget, which clears the arrival listeners; added earlier, the handler would
    // be lost and the worker would never learn of the arrival.
    chaser->TargetReachedCB.Add(this, &AIDeliverItemsJob::OnTargetCharacterReached);
    ai->DoBehaviour.Add(chaser, &AIChase::DoBehaviour);
    ai->DoPassiveBehaviour.Remove(this, &AIDeliverItemsJob::LookForInmate);
    ai->DoPassiveBehaviour.Add(this, &AIDeliverItemsJob::LookForInmate);
    m_chasing = true;
}

void AIDeliverItemsJob::LookForInmate() {
    Character* addressee = TargetCharacter.Get();
    if (!addressee) return;
    // The timer runs on while the addressee is out of sight, so once it has expired he is held as
    // soon as he is seen. After a hold with shoutTime 3, the next can come 3 seconds later at the
    // earliest.
    shoutTimer -= engine::Time::FixedDeltaTime();
    if (shoutTimer > 0.0f) return;
    AIBehaviourController* ai = behaviourController.Get();
    if (!ai || !ai->CanISeeThisObject(addressee->GetGameObject())) return;
    shoutTimer = shoutTime;
    if (auto* walker = addressee->GetComponent<AIMovement>()) walker->pauseTime = shoutTime;
    // With the timer at zero, the next chase step out of reach plans a path at once, to where the
    // addressee now stands.
    if (AIChase* chaser = chase.Get()) chaser->TriggerPathAgain();
}

void AIDeliverItemsJob::StopChase() {
    // Only the arrival listener and the look-out go here. After an arrival the chase step itself
    // stays in DoBehaviour until HandOver removes it.
    if (AIChase* chaser = chase.Get())
        chaser->TargetReachedCB.Remove(this, &AIDeliverItemsJob::OnTargetCharacterReached);
    if (AIBehaviourController* ai = behaviourController.Get())
        ai->DoPassiveBehaviour.Remove(this, &AIDeliverItemsJob::LookForInmate);
    m_chasing = false;
}

void AIDeliverItemsJob::OnTargetCharacterReached() {
    // An addressee who no longer exists skips the distance check, so the worker is freed instead
    // of waiting for an arrival.
    if (Character* addressee = TargetCharacter.Get()) {
        const engine::Vector3 a = GetTransform()->GetPosition();
        const engine::Vector3 b = addressee->GetTransform()->GetPosition();
        // The walk ends at a planned point that the addressee may have left. At 1.5 units the
        // arrival counts; at exactly 2 it is ignored, and the listener stays in place for the next
        // one.
        if (std::hypot(a.x - b.x, a.y - b.y) >= kHandOverDistance) return;
        if (auto* walker = addressee->GetComponent<AIMovement>()) walker->pauseTime = waitTime;
    }
    movingToTarget = false;
    waitTimer = waitTime;
    m_atStop = true;
    StopChase();
}

void AIDeliverItemsJob::HandOver() {
    Character* self = character.Get();
    Character* addressee = TargetCharacter.Get();
    ItemContainer* pocket = self ? self->inventory.Get() : nullptr;
    engine::GameObject* item = ItemToDeliver.Get();
    // The item may have left the pocket during the wait; then nothing is given and the lines below
    // simply move on.
    if (addressee && item && pocket && pocket->GetItemCount(item->GetName()) > 0) {
        // Out of his hands first, so the given item is held by one only.
        pocket->RemoveItem(item, false, false);
        if (!addressee->GiveItem(item, self)) {
            // Nowhere to go: gone, and the job counts it flushed.
            if (ItemObject::itemFlushed.Count() > 0) ItemObject::itemFlushed.Raise(item);
            engine::Destroy(item);
        }
    }
    ItemToDeliver = nullptr;
    if (AIBehaviourController* ai = behaviourController.Get()) {
        if (AIChase* chaser = chase.Get()) ai->DoBehaviour.Remove(chaser, &AIChase::DoBehaviour);
    }
    // The next WorkStep calls StartChasing, which finds TargetCharacter empty and searches the
    // pocket again.
    readyToStartChasing = true;
    TargetCharacter = nullptr;
}

void AIDeliverItemsJob::WorkStep() {
    if (readyToStartItemCollection) {
        StartItemCollection();
    } else if (readyToStartChasing) {
        StartChasing();
    }
    // An addressee gone during the chase ends it as an arrival.
    if (m_chasing && !TargetCharacter) OnTargetCharacterReached();
    // When the addressee has vanished, the call above has cleared this flag, so the same step
    // reaches HandOver, which gives nothing and arms the next search.
    if (movingToTarget) return;
    if (ItemContainer* dispenser = TargetContainer.Get()) {
        const int gained = UseJobObject(dispenser->GetGameObject(), NumberOfItemsToCarry);
        // A dispenser that yields nothing ends the routine, since there would be nothing to carry.
        if (gained <= 0) {
            RoutineEnded();
            return;
        }
        readyToStartChasing = true;
        TargetCharacter = nullptr;
        // An empty TargetContainer marks the end of collecting; left set, WorkStep would use the
        // dispenser again instead of handing over.
        TargetContainer = nullptr;
        SetPhaseReturn([this] { ReturnToChasing(); });
        return;
    }
    if (m_chasing) return;
    HandOver();
}

void AIDeliverItemsJob::ShiftEnded() {
    SetPhaseReturn(nullptr);
    // Takes the worker's handlers off the chase and the controller, so a late arrival does not
    // start a hand-over after the shift.
    StopChase();
    TargetCharacter = nullptr;
    ItemToDeliver = nullptr;
}

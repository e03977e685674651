// The cleaner: desk, tool, mess after mess, banter while standing.
#include "ai/AICleaningJob.h"

#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "jobs/CleaningJob.h"
#include "regime/CleanableItem.h"
#include "regime/CleanablesManager.h"

// Runs a cleaner's shift as a chain of small steps driven by WorkStep. The readyToStart flags ask
// for a walk, movingToTarget blocks work until the arrival handler clears it, and the handler also
// sets the wait. While TargetDesk is set the worker is still after a tool; once TakeTool clears
// it, WorkStep goes from mess to mess. ShiftEnded takes the tool away again.
ENGINE_REGISTER_COMPONENT(AICleaningJob)

void AICleaningJob::DescribeFields(engine::FieldTable<AICleaningJob>& f) {
    ENGINE_FIELD(f, waitTime);
    ENGINE_FIELD(f, MinChatTime);
    ENGINE_FIELD(f, MaxChatTime);
}

void AICleaningJob::Start() {
    AIJobWorker::Start();
    if (!chat) chat = GetComponent<AIChat>();
}

bool AICleaningJob::IsJobItem(const std::string& itemName) const {
    // The cast gives null when the shift's mechanic is not a cleaning job, and then no item counts
    // as a job item.
    const auto* job = dynamic_cast<const CleaningJob*>(ShiftMechanic());
    if (!job) return false;
    for (const engine::Template* t : job->cleaningUtensils)
        if (t && t->GetName() == itemName) return true;
    return false;
}

void AICleaningJob::StartShift() {
    jobClean = dynamic_cast<CleaningJob*>(ShiftMechanic());
    readyToStartToolCollection = true;
    readyToStartCleaning = false;
    TargetDirtyThing = nullptr;
    CleaningTool = nullptr;
    chatTimer = 0.0f;
    // Until a tool is in the pocket, returning to the job means starting again at the desk;
    // TakeTool replaces this handler later.
    SetPhaseReturn([this] { ReturnToToolingUp(); });
}

void AICleaningJob::ReturnToToolingUp() {
    readyToStartToolCollection = true;
    movingToTarget = false;
}

void AICleaningJob::ReturnToCleaning() {
    // TargetDirtyThing is left as it is, so a mess that was already chosen is walked to again
    // instead of a new one being searched.
    readyToStartCleaning = true;
    movingToTarget = false;
}

void AICleaningJob::Walk(engine::Vector3 point, void (AICleaningJob::*arrived)()) {
    // The state is set before the walk is asked for, because without an AIMovement the arrival
    // handler runs right here and has to be the last to write movingToTarget and m_atStop.
    target = point;
    movingToTarget = true;
    m_atStop = false;
    if (AIMovement* walker = aiMovement.Get()) {
        walker->TravelToPosition(point, {this, arrived}, 1.0f);
    } else {
        (this->*arrived)();
    }
}

void AICleaningJob::StartToolingUp() {
    readyToStartToolCollection = false;
    // A desk found earlier in the tooling phase is kept, so the lookup by owner runs again only
    // when the reference is empty.
    if (!TargetDesk) {
        const GenericItemContainerManager* owners = GenericItemContainerManager::GetInstance();
        const CleaningJob* job = jobClean.Get();
        if (owners && job) TargetDesk = owners->GetDeskByOwnerID(job->deskOwnerName);
    }
    // No desk: he stands for the shift.
    if (engine::GameObject* desk = TargetDesk.Get())
        Walk(desk->GetTransform()->GetPosition(), &AICleaningJob::OnDeskTargetReached);
}

void AICleaningJob::OnDeskTargetReached() {
    engine::GameObject* desk = TargetDesk.Get();
    if (!desk) return;
    // The target still holds the point the walk was planned to, so a difference means the desk is
    // no longer where he arrived.
    if (desk->GetTransform()->GetPosition() != target) {
        // Moved (carried off) meanwhile: plan again.
        readyToStartToolCollection = true;
        movingToTarget = true;
        return;
    }
    movingToTarget = false;
    waitTimer = waitTime;
    m_atStop = true;
}

void AICleaningJob::StartCleaning() {
    readyToStartCleaning = false;
    // Set even before a mess is known. If the search finds none, WorkStep stops at its
    // movingToTarget check and does not search again on every step, but waits until
    // readyToStartCleaning is set anew.
    movingToTarget = true;
    m_atStop = false;
    if (!TargetDirtyThing) {
        CleanablesManager* register_ = CleanablesManager::GetInstance();
        const CleaningJob* job = jobClean.Get();
        CleanableItem* mess = register_ && job ? register_->GetClosestCleanable(GetTransform()->GetPosition(),
                                                                                job->messType, nullptr, true)
                                               : nullptr;
        TargetDirtyThing = mess ? mess->GetGameObject() : nullptr;
    }
    // Nothing in reach: he stands with his tool.
    if (engine::GameObject* mess = TargetDirtyThing.Get())
        Walk(mess->GetTransform()->GetPosition(), &AICleaningJob::OnDirtyTargetReached);
}

void AICleaningJob::OnDirtyTargetReached() {
    movingToTarget = false;
    waitTimer = waitTime;
    m_atStop = true;
}

void AICleaningJob::StandingStep() {
    chatTimer -= engine::Time::DeltaTime();
    if (chatTimer >= 0.0f) return;
    if (AIChat* speaker = chat.Get()) {
        const Character* self = character.Get();
        speaker->NewMessage().SaySomethingWithSpecificCheck(
            kBanter, self && self->characterID ? *self->characterID : std::string());
    }
    // With the defaults 8 and 16, the next line comes after a pause drawn from that range in
    // seconds.
    chatTimer = static_cast<float>(engine::Random::Range(MinChatTime, MaxChatTime));
}

void AICleaningJob::TakeTool() {
    engine::GameObject* desk = TargetDesk.Get();
    ItemContainer* stock = desk ? desk->GetComponent<ItemContainer>() : nullptr;
    Character* self = character.Get();
    ItemContainer* pocket = self ? self->inventory.Get() : nullptr;
    const CleaningJob* job = jobClean.Get();
    if (!stock || !job) return;
    CleaningTool = nullptr;
    for (engine::GameObject* item : stock->GetItems()) {
        auto* object = item->GetComponent<ItemObject>();
        // A result of -1 means the item lacks the job's function; the first item in stock order
        // that has it is taken.
        if (object && object->ItemHasFunctionality(job->ItemRequirements) != -1) {
            CleaningTool = object;
            break;
        }
    }
    ItemObject* tool = CleaningTool.Get();
    if (!tool || !pocket) {
        // Nothing to clean with: the shift is given up.
        RoutineEnded();
        return;
    }
    engine::GameObject* toolObject = tool->GetGameObject();
    // The tool leaves the desk before it enters the pocket, so it is not held by both; if the
    // pocket refuses it, it goes back into the desk.
    stock->RemoveItem(toolObject, false, false);
    if (!pocket->AddItem(toolObject, false, true, true)) {
        stock->AddItem(toolObject, true, true, true);
        // ShiftEnded removes whatever CleaningTool refers to, so a tool that went back to the desk
        // must no longer be referenced.
        CleaningTool = nullptr;
        RoutineEnded();
        return;
    }
    readyToStartCleaning = true;
    TargetDirtyThing = nullptr;
    // Clearing the desk is what switches WorkStep from taking a tool to cleaning. If it stayed
    // set, the next step would take another tool.
    TargetDesk = nullptr;
    // From here on an interruption leads back to the mess, not to the desk.
    SetPhaseReturn([this] { ReturnToCleaning(); });
}

void AICleaningJob::WorkStep() {
    if (readyToStartToolCollection) {
        StartToolingUp();
    } else if (readyToStartCleaning) {
        StartCleaning();
    }
    if (movingToTarget) return;
    if (TargetDesk) {
        TakeTool();
        return;
    }
    engine::GameObject* messObject = TargetDirtyThing.Get();
    if (!messObject) return;
    Character* self = character.Get();
    const ItemContainer* pocket = self ? self->inventory.Get() : nullptr;
    ItemObject* tool = CleaningTool.Get();
    // He may have lost the tool since he took it. Then the cleaning is skipped, but the lines
    // below still send him on to look for the next mess.
    if (tool && pocket && pocket->GetItemCount(tool->GetGameObject()->GetName()) > 0) {
        if (auto* mess = messObject->GetComponent<CleanableItem>()) mess->CleanWith(tool, self);
    }
    readyToStartCleaning = true;
    TargetDirtyThing = nullptr;
}

void AICleaningJob::ShiftEnded() {
    SetPhaseReturn(nullptr);
    TargetDirtyThing = nullptr;
    Character* self = character.Get();
    ItemContainer* pocket = self ? self->inventory.Get() : nullptr;
    // The removal needs the reference, so CleaningTool is cleared only afterwards. Without a tool
    // or a pocket there is nothing to remove.
    if (ItemObject* tool = CleaningTool.Get(); tool && pocket)
        pocket->RemoveItem(tool->GetGameObject(), true, false);
    CleaningTool = nullptr;
}

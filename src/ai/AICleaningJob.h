// The inmate's worker of a cleaning job: a tool from the job's desk, then the closest mess of the
// job's kind, again and again, until the shift ends.
#pragma once

#include "ai/AIJobWorker.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIChat;
class CleaningJob;
class ItemObject;

// Tooling up: walk to the desk owned by the job's deskOwnerName (none: stand idle for the shift),
// wait, take the first item with the job's tool function (none: give up the shift). Cleaning: walk
// to the closest active mess of the job's kind within the register's reach, wait, clean it with
// the tool while it is still in the pocket; none in reach: stand. Standing, the worker chats now
// and then (the first line at once). At the shift's end the tool is destroyed.
class AICleaningJob : public AIJobWorker {
public:
    static constexpr const char* kBanter = "Text.Inmates.Banter";

    engine::Ref<AIChat> chat;
    int MinChatTime = 8;
    int MaxChatTime = 16;
    float chatTimer = 0.0f;
    engine::Ref<CleaningJob> jobClean;
    engine::Ref<engine::GameObject> TargetDirtyThing;
    engine::Ref<engine::GameObject> TargetDesk;
    bool readyToStartToolCollection = false;
    bool readyToStartCleaning = false;
    engine::Ref<ItemObject> CleaningTool;

    eJobTypeEnum Mechanic() const override { return eJobTypeEnum::cleaningJob; }

    void ReturnToToolingUp();
    void ReturnToCleaning();
    void OnDeskTargetReached();
    void OnDirtyTargetReached();

    static void DescribeFields(engine::FieldTable<AICleaningJob>& f);

    void Start() override;

protected:
    bool IsJobItem(const std::string& itemName) const override;
    void StartShift() override;
    void WorkStep() override;
    void StandingStep() override;
    void ShiftEnded() override;

private:
    void StartToolingUp();
    void StartCleaning();
    void TakeTool();
    void Walk(engine::Vector3 point, void (AICleaningJob::*arrived)());
};

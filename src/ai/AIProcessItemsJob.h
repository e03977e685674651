// The inmate's worker of a workshop job: fetch raw materials, change them in a machine or by
// crafting, and put the products into a collector.
#pragma once

#include "ai/AIJobWorker.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class ItemContainer;
class ProcessItemsJob;
class TransferItems;

// Collecting: the job's first dispenser is used NumberOfItemsToCarry times; nothing gained ends
// the shift. Changing (skipped when the first collector takes a kind the dispenser gives): with
// machines the shared list is shuffled and a Completed machine, else an Idle one while carrying
// something, is used once from the tile below it; all running: wait. Without machines the first
// collector's product is crafted from the carried items. Dumping: the first collector that takes a
// carried item and is not full is used NumberOfItemsToCarry times; the kitchen's worker stands on
// the side of the tray away from the dining hall ("FoodMainTrigger").
class AIProcessItemsJob : public AIJobWorker {
public:
    enum class JobStates : int {
        StartItemCollecting = 0,
        ItemCollecting = 1,
        StartItemChanging = 2,
        ItemChanging = 3,
        StartItemDumping = 4,
        ItemDumping = 5
    };

    int NumberOfItemsToCarry = 3;
    engine::Ref<ProcessItemsJob> jobProcess;
    engine::Ref<ItemContainer> TargetContainer;
    engine::Ref<TransferItems> TargetChanger;
    bool bNeedsChanging = true;
    int numItemsPickedUp = 0;
    JobStates jobState = JobStates::StartItemCollecting;

    eJobTypeEnum Mechanic() const override { return eJobTypeEnum::processItemsJob; }

    void ReturnToItemCollection();
    void ReturnToItemChanging();
    void ReturnToItemDumping();
    void OnTargetReached();

    // Whether the raw material goes into the first collector as it is.
    static bool NeedsChanging(const ProcessItemsJob* job);

    static void DescribeFields(engine::FieldTable<AIProcessItemsJob>& f);

protected:
    bool IsJobItem(const std::string& itemName) const override;
    void StartShift() override;
    void WorkStep() override;
    void ShiftEnded() override;

private:
    void StartItemCollection();
    void ItemCollect();
    void StartItemChange();
    bool CraftProduct();
    void ItemChange();
    void StartItemDump();
    void ItemDump();
    void WalkTo(engine::Vector3 point);
    // The job's own items in the pocket.
    int Carried() const;
    // Moves to another phase, with its return handler.
    void EnterCollecting();
    void EnterChanging();
    void EnterDumping();

    // The kitchen's dining hall, found once a shift.
    engine::Ref<engine::GameObject> m_diningHall;
};

ENGINE_ENUM_NAMES(AIProcessItemsJob::JobStates, StartItemCollecting, ItemCollecting, StartItemChanging,
                  ItemChanging, StartItemDumping, ItemDumping)

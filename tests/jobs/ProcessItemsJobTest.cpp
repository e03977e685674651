// The kitchen's job on the first prison: the crate's stock, the deposits into the trays, the ovens
// and the cook who works them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "JobLevel.h"
#include "TestApp.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIProcessItemsJob.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/TransferItems.h"
#include "jobs/ItemProcessingMachine.h"
#include "jobs/ProcessItemsJob.h"
#include "regime/FoodTrayInteraction.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

using test::JobLevel;
using Machine = ItemProcessingMachine::MachineState;

ProcessItemsJob* Kitchen() {
    return JobLevel::Job(eJobEnum::Kitchen).GetGameObject()->GetComponent<ProcessItemsJob>();
}

// The kitchen has a single dispenser, so the front one is the crate. The list must not be empty
// when this is called.
ItemContainer* Crate() {
    return Kitchen()->GetDispensers().front();
}

engine::GameObject* NewItem(const char* name) {
    return ItemManager::GetInstance()->InstantiateItemByName(name, true);
}

// Puts n items of that name into the container in one frame, as hands would.
void PutIn(ItemContainer* c, const char* name, int n) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with fewer items in the container.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(c->AddItem(NewItem(name), false, true, true));
}

// Takes n raw foods out of the crate in one frame.
void TakeRaw(int n) {
    for (int i = 0; i < n; ++i) {
        // The item is removed from the crate and then destroyed by the caller, so to the job it is
        // raw food that was carried off and not yet delivered.
        engine::GameObject* item = Crate()->RemoveItemByName("Raw Food", false, false);
        ASSERT_NE(item, nullptr);
        engine::Destroy(item);
    }
}

ProcessItemsJob* Mechanic(eJobEnum id) {
    return JobLevel::Job(id).GetGameObject()->GetComponent<ProcessItemsJob>();
}

// What a workshop is expected to find in the level: how many of each station, the name of the item
// its dispenser hands out, and the object name of its first collector.
struct Workshop {
    eJobEnum id;
    size_t dispensers, collectors, machines;
    const char* raw;
    const char* collector;
};

TEST(ProcessItemsJob, EachWorkshopFindsItsDispensersCollectorsAndMachines) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    for (const Workshop& w : {Workshop{eJobEnum::Kitchen, 1, 3, 2, "Raw Food", "Food_Tray_1"},
                              Workshop{eJobEnum::Laundry, 1, 1, 2, "Dirty Laundry", "LaundryShelf"}}) {
        SCOPED_TRACE(w.raw);
        ProcessItemsJob* job = Mechanic(w.id);
        ASSERT_NE(job, nullptr);
        // The setup reports a problem as text, so comparing with the empty string prints the
        // reason when the test fails.
        EXPECT_EQ(job->SetupError(), "");
        EXPECT_EQ(job->GetDispensers().size(), w.dispensers);
        ASSERT_EQ(job->GetCollectors().size(), w.collectors);
        EXPECT_EQ(job->GetIntermediateObjectChangers().size(), w.machines);
        EXPECT_EQ(job->GetDispensers().front()->GetItemCount(w.raw), 2) << "stocked at start";
        EXPECT_EQ(JobLevel::Job(w.id).jobType, eJobTypeEnum::processItemsJob);
        const engine::GameObject* first = job->GetCollectors().front()->GetGameObject();
        EXPECT_EQ(first->GetName(), w.collector);
        const TransferItems* point = first->GetComponent<TransferItems>();
        ASSERT_NE(point, nullptr);
        // The direction is seen from the station: Take means that it accepts items from whoever
        // uses it. An idle oven is set the same way, and it changes to Give once its output is
        // ready.
        EXPECT_EQ(point->transferType, TransferItems::TransferTypeEnum::Take);
    }
}

// The count of raw foods still out decides the refill. It starts at 0 with 2 in the crate. Taking
// 2 makes it 2, and 2 more are stocked; taking those makes it 4, and the crate stays empty. One
// cooked portion delivered brings it to 3, which leaves room for exactly 1.
TEST(ProcessItemsJob, TheCrateIsRefilledOnlyWhileFewerThanFourAreOut) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    ProcessItemsJob* job = Kitchen();
    TakeRaw(2);
    level.Frames(1);
    EXPECT_EQ(job->outstandingRawMaterials, 2) << "both taken in one frame count";
    EXPECT_EQ(Crate()->GetItemCount("Raw Food"), 2) << "emptied: refilled with 2";
    TakeRaw(2);
    level.Frames(1);
    EXPECT_EQ(job->outstandingRawMaterials, 4);
    EXPECT_EQ(Crate()->GetItemCount("Raw Food"), 0) << "4 out: nothing more";
    PutIn(job->GetCollectors().front(), "Cooked Food", 1);
    level.Frames(1);
    EXPECT_EQ(job->outstandingRawMaterials, 3);
    EXPECT_EQ(Crate()->GetItemCount("Raw Food"), 1) << "a deposit lets one more in";
}

TEST(ProcessItemsJob, DepositsCountEachProductAddAPortionAndOnlyTheShiftsCountPay) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    JobCommon& kitchen = JobLevel::Job(eJobEnum::Kitchen);
    JobLevel::Vacate(eJobEnum::Kitchen);
    // The player is put in directly, without an application or an intellect test. As the holder he
    // also decides the quota: 6 here, where an inmate's full quota is 4.
    kitchen.m_employee = JobLevel::PlayerCharacter();
    ProcessItemsJob* job = Kitchen();
    ItemContainer* tray = job->GetCollectors().front();
    FoodTrayInteraction* portions = tray->GetGameObject()->GetComponent<FoodTrayInteraction>();
    ASSERT_NE(portions, nullptr);
    // The tray may already hold portions from the level's start, and the check below expects
    // exactly the two added here.
    portions->ClearFood();

    // Before the shift: counted, a portion each, no pay; the shift starts at 0.
    PutIn(tray, "Cooked Food", 2);
    level.Frames(1);
    // itemsProcessed counts deposits at any time, while the shift keeps its own count. That is why
    // these 2 are missing from Shift().done once the shift has started.
    EXPECT_EQ(job->itemsProcessed, 2);
    EXPECT_EQ(portions->iFoodQuantity, 2) << "a portion per deposit";
    // The routine is set before the event, so whatever starts on the event already finds job time
    // active.
    RoutineManager::SetActiveRoutineType(RoutineManager::Routines::JobTime);
    AIWorldEventMan::TriggerJobTime();
    EXPECT_EQ(job->Shift().done, 0);
    EXPECT_EQ(job->Shift().quota, 6);
    EXPECT_EQ(job->outstandingRawMaterials, 0);
    EXPECT_EQ(tray->Count(), 0) << "emptied at the shift's start";

    // Two dumped in one frame count 2; the fourth fills the tray, which is emptied at once.
    PutIn(tray, "Cooked Food", 2);
    level.Frames(1);
    EXPECT_EQ(job->Shift().done, 2);
    // The tray was emptied when the shift started, so these two join the two before them and make
    // 4, its limit. Emptying it does not touch the shift's count.
    PutIn(tray, "Cooked Food", 2);
    level.Frames(1);
    EXPECT_EQ(job->Shift().done, 4);
    EXPECT_EQ(tray->Count(), 0) << "full: emptied";
    // Raw food is not a product.
    PutIn(tray, "Raw Food", 1);
    level.Frames(1);
    EXPECT_EQ(job->Shift().done, 4);
    AIWorldEventMan::TriggerRoutineEnded();
}

ItemProcessingMachine* FirstOven() {
    // Looks at the tagged objects in the order the engine returns them and skips those without a
    // machine component; null when none has one.
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(ProcessItemsJob::kChangerTag))
        if (auto* m = go->GetComponent<ItemProcessingMachine>()) return m;
    return nullptr;
}

TEST(ItemProcessingMachine, AnOvenCooksInJobTimeGivesItsOutputAndResets) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    ItemProcessingMachine* oven = FirstOven();
    ASSERT_NE(oven, nullptr);
    EXPECT_FLOAT_EQ(oven->runningTime, 8.0f) << "as authored";
    oven->runningTime = 1.0f;  // 50 frames of the level's 0.02 s
    ItemContainer* inside = oven->container.Get();
    TransferItems* point = oven->transferScript.Get();
    // A machine throws out its contents outside job time, so the routine must be set before
    // anything is put in.
    RoutineManager::SetActiveRoutineType(RoutineManager::Routines::JobTime);

    PutIn(inside, "Raw Food", 1);
    level.Frames(1);
    EXPECT_EQ(oven->state, Machine::Active);
    EXPECT_EQ(point->numberToTransfer, 0) << "nothing goes in or out while it runs";
    // 41 frames have passed by now, 41 x 0.02 = 0.82 s, which is short of the 1 s running time.
    // The 15 that follow make 56 frames or 1.12 s, so the oven must have finished.
    level.Frames(40);
    EXPECT_EQ(oven->state, Machine::Active);
    level.Frames(15);
    EXPECT_EQ(oven->state, Machine::Completed);
    EXPECT_EQ(inside->GetItemCount("Cooked Food"), 1);
    EXPECT_EQ(inside->GetItemCount("Raw Food"), 0);
    // A finished oven hands out instead of accepting, so no more raw food can go in until the
    // output is gone.
    EXPECT_EQ(point->transferType, TransferItems::TransferTypeEnum::Give);

    // Taking the output out: idle again, taking raw food.
    engine::GameObject* out = inside->RemoveItemByName("Cooked Food", false, false);
    ASSERT_NE(out, nullptr);
    engine::Destroy(out);
    // The machine notices the missing output in its own update, so the return to idle and to
    // taking one item needs a frame.
    level.Frames(1);
    EXPECT_EQ(oven->state, Machine::Idle);
    EXPECT_EQ(point->transferType, TransferItems::TransferTypeEnum::Take);
    EXPECT_EQ(point->numberToTransfer, 1);

    // Left inside when job time ends: gone the next frame.
    PutIn(inside, "Raw Food", 1);
    level.Frames(1);
    ASSERT_EQ(oven->state, Machine::Active);
    RoutineManager::SetActiveRoutineType(RoutineManager::Routines::FreeTime);
    level.Frames(1);
    EXPECT_EQ(inside->Count(), 0);
    EXPECT_EQ(oven->state, Machine::Idle);

    // A world reset does the same.
    RoutineManager::SetActiveRoutineType(RoutineManager::Routines::JobTime);
    PutIn(inside, "Raw Food", 1);
    level.Frames(1);
    ASSERT_EQ(oven->state, Machine::Active);
    // Unlike the end of job time, the reset works inside the event call: contents and state are
    // checked with no frame in between.
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_EQ(inside->Count(), 0);
    EXPECT_EQ(oven->state, Machine::Idle);
    EXPECT_EQ(oven->currentPrefabIndex, -1);
}

TEST(AIProcessItemsJob, TheCookCooksAndServesFromTheStrip) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    JobCommon& kitchen = JobLevel::Job(eJobEnum::Kitchen);
    Character* cook = kitchen.employee();
    ASSERT_NE(cook, nullptr);
    auto* worker = cook->GetGameObject()->GetComponent<AIProcessItemsJob>();
    ASSERT_NE(worker, nullptr);
    ProcessItemsJob* job = Kitchen();
    EXPECT_TRUE(AIProcessItemsJob::NeedsChanging(job)) << "a tray takes no raw food";
    float servedFromY = 0.0f;
    int served = 0;
    // The cook walks on after serving, so his position is recorded at the moment of the deposit.
    // With several deposits the last one counts.
    job->finishedProductAddedEvent.Add([&](engine::Template*, ItemContainer*) {
        ++served;
        servedFromY = cook->GetTransform()->GetPosition().y;
    });
    // Into the work period as the clock brings it.
    WorldTime::GetInstance()->SetTime(9, 59);
    for (int i = 0; i < 300 && !worker->InShift(); ++i) level.Frames(1);
    ASSERT_TRUE(worker->InShift()) << "the cook takes his shift at 10:00";
    EXPECT_EQ(worker->NumberOfItemsToCarry, 2) << "one per oven";
    // 6000 frames of 0.02 s are 120 s of play, the upper limit for a whole round of collecting,
    // cooking and serving. The loop stops at the first portion.
    for (int i = 0; i < 6000 && served == 0; ++i) level.Frames(1);
    ASSERT_GT(served, 0) << "a portion within 2 minutes";
    // Each deposit raises the event once and counts one unit, so the listener's own tally must
    // agree with the shift's.
    EXPECT_EQ(job->Shift().done, served);
    const float trayY = job->GetCollectors().front()->GetGameObject()->GetTransform()->GetPosition().y;
    // y grows to the north, so the cook has to stand more than half a unit above the tray.
    EXPECT_GT(servedFromY, trayY + 0.5f) << "from the strip, north of the trays";
    AIWorldEventMan::TriggerRoutineEnded();
}

// The launderer loads the washers from the row below them and puts the washed clothes on the
// laundry's shelf, not on the outfit shelf by the showers.
TEST(AIProcessItemsJob, TheLaundererWashesAndShelvesTheClothes) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    Character* launderer = JobLevel::Job(eJobEnum::Laundry).employee();
    ASSERT_NE(launderer, nullptr) << "an inmate takes the laundry at the level's start";
    auto* worker = launderer->GetGameObject()->GetComponent<AIProcessItemsJob>();
    ASSERT_NE(worker, nullptr);
    ProcessItemsJob* job = Mechanic(eJobEnum::Laundry);
    std::vector<ItemProcessingMachine*> washers;
    // The job lists the transfer points of its machines, not the machines themselves; the machine
    // component sits on the same object.
    for (const auto& point : job->GetIntermediateObjectChangers())
        washers.push_back(point->GetGameObject()->GetComponent<ItemProcessingMachine>());
    ASSERT_EQ(washers.size(), 2u);
    const float washerY = washers.front()->GetGameObject()->GetTransform()->GetPosition().y;
    int shelved = 0;
    job->finishedProductAddedEvent.Add([&](engine::Template*, ItemContainer*) { ++shelved; });
    WorldTime::GetInstance()->SetTime(9, 59);
    for (int i = 0; i < 300 && !worker->InShift(); ++i) level.Frames(1);
    ASSERT_TRUE(worker->InShift()) << "the launderer takes his shift at 10:00";
    EXPECT_EQ(worker->NumberOfItemsToCarry, 2) << "one per washer";
    float loadedFromY = 0.0f;
    bool loaded = false;
    for (int i = 0; i < 6000 && shelved == 0; ++i) {
        level.Frames(1);
        // The washers are checked after each frame, so the launderer's position is read in the
        // frame in which the first one is seen running, before he has walked away. The loaded flag
        // keeps later loads from overwriting it.
        for (const ItemProcessingMachine* w : washers)
            if (!loaded && w->state == Machine::Active) {
                loaded = true;
                loadedFromY = launderer->GetTransform()->GetPosition().y;
            }
    }
    ASSERT_TRUE(loaded) << "a washer runs";
    // One unit below the washer, give or take half a unit: standing level with it or above it
    // would fail.
    EXPECT_NEAR(loadedFromY, washerY - 1.0f, 0.5f) << "loaded from the row below";
    ASSERT_GT(shelved, 0) << "washed clothes on the shelf within 2 minutes";
    EXPECT_EQ(job->Shift().done, shelved);
    // This shelf is looked up by its object name because it is not among the job's collectors. It
    // would be the wrong target for the same clean clothes.
    const ItemContainer* outfits = engine::GameObject::Find("Laundry_Clean")->GetComponent<ItemContainer>();
    EXPECT_EQ(outfits->GetItemCount("Clean Laundry"), 0) << "the showers' shelf is not the job's";
    AIWorldEventMan::TriggerRoutineEnded();
}

// Through the whole work period as the clock brings it: each inmate meets his quota for the
// period's two hours and still holds his job when it ends.
TEST(AIProcessItemsJob, TheCookAndTheLaundererMeetTheirQuotaAndKeepTheirJobs) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    const eJobEnum shops[] = {eJobEnum::Kitchen, eJobEnum::Laundry};
    std::map<eJobEnum, Character*> workers;
    std::map<eJobEnum, int> quota, done;
    // The holders are remembered before the period begins, so the last check notices a replacement
    // as well as an empty post.
    for (eJobEnum id : shops) workers[id] = JobLevel::Job(id).employee();
    WorldTime::GetInstance()->SetTime(9, 59);
    bool started = false;
    // The limit is 9000 x 0.02 = 180 s. The loop normally ends sooner, once at least one shift has
    // started and neither shop is in a shift any longer; without the started flag it would stop in
    // the first minute, before 10:00.
    for (int i = 0; i < 9000; ++i) {
        level.Frames(1);
        bool inShift = false;
        for (eJobEnum id : shops) {
            const JobShift::Progress p = Mechanic(id)->Shift();
            inShift = inShift || p.inShift;
            // Copied only while the shift is open, so the maps keep the last values seen before it
            // ended. A shop that never starts keeps 0 and fails the quota check.
            if (p.inShift) quota[id] = p.quota, done[id] = p.done;
        }
        started = started || inShift;
        if (started && !inShift) break;
    }
    ASSERT_TRUE(started);
    for (eJobEnum id : shops) {
        SCOPED_TRACE(engine::FieldCodec<eJobEnum>::Format(id));
        // The full quota of 4 scaled to two hours is 4 x 2/3 = 2.67, rounded down to 2.
        EXPECT_EQ(quota[id], 2) << "4 a day's shift, 2 in two hours";
        EXPECT_GE(done[id], quota[id]);
        EXPECT_EQ(JobLevel::Job(id).employee(), workers[id]) << "not fired";
    }
}

TEST(AIProcessItemsJob, AnEmptyCrateEndsTheShift) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    Character* cook = JobLevel::Job(eJobEnum::Kitchen).employee();
    auto* worker = cook->GetGameObject()->GetComponent<AIProcessItemsJob>();
    // The cook must have a free behaviour slot, or the job-time event would start no shift for
    // him.
    cook->GetComponent<AIBehaviourController>()->DoBehaviour.Clear();
    RoutineManager::SetActiveRoutineType(RoutineManager::Routines::JobTime);
    AIWorldEventMan::TriggerJobTime();
    ASSERT_TRUE(worker->InShift());
    // Emptied only once the shift is running, so he has already begun when there is nothing left
    // to fetch. No routine end is raised afterwards: leaving the shift has to be the worker's own
    // decision, within 3000 frames or 60 s.
    Kitchen()->EmptyAllDispensers();
    for (int i = 0; i < 3000 && worker->InShift(); ++i) level.Frames(1);
    EXPECT_FALSE(worker->InShift()) << "nothing to collect: he gives up";
}

}  // namespace

// The cleaning jobs on the first prison: the janitor's and the gardener's tool desks, the spots
// that count, pay and firing, the shared arrow, and the inmate who cleans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JobLevel.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "ai/AICleaningJob.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "jobs/CleaningJob.h"
#include "regime/CleanableItem.h"
#include "regime/CleanablesManager.h"
#include "regime/RoutineManager.h"

namespace {

using test::JobLevel;

// The cleaning part sits on the same object as the general job; the result is null for a job
// without one.
CleaningJob* Cleaning(eJobEnum id) {
    return JobLevel::Job(id).GetGameObject()->GetComponent<CleaningJob>();
}

// Gives null when nobody of that name owns a desk, so callers that expect one should check.
ItemContainer* DeskOf(const char* owner) {
    engine::GameObject* desk = GenericItemContainerManager::GetInstance()->GetDeskByOwnerID(owner);
    return desk ? desk->GetComponent<ItemContainer>() : nullptr;
}

// Takes the first spot of the kind and skips empty entries. The tests report this one spot several
// times over, since they call the job directly and do no real cleaning.
CleanableItem* Spot(eCleanable type) {
    for (const auto& r : CleanablesManager::GetInstance()->cleanablesList)
        if (r && r->type == type) return r.Get();
    return nullptr;
}

// The job given to the player, in its shift.
CleaningJob* PlayersShift(eJobEnum id) {
    // The order matters: the old employee leaves, the player takes the job and the routine is set
    // before the event goes out, so whoever listens to the shift's start already finds the player
    // employed.
    JobLevel::Vacate(id);
    JobLevel::Job(id).m_employee = JobLevel::PlayerCharacter();
    RoutineManager::SetActiveRoutineType(RoutineManager::Routines::JobTime);
    AIWorldEventMan::TriggerJobTime();
    return Cleaning(id);
}

// The tests compare differences with an earlier reading, so the starting sum does not matter.
int Money() {
    return JobLevel::PlayerCharacter()->stats->money;
}

TEST(CleaningJob, BothJobsHaveTheirDeskStockedWithTheirOwnTool) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    struct Case {
        eJobEnum id;
        const char* owner;
        const char* tool;
        eCleanable mess;
    };
    // Both jobs run in the same level, one row each; the trace names the row that failed.
    for (const Case& c : {Case{eJobEnum::Janitor, "Janitor", "Floor Mop", eCleanable::DirtyFloor},
                          Case{eJobEnum::Gardener, "Gardener", "Rake", eCleanable::Weeds}}) {
        SCOPED_TRACE(c.owner);
        CleaningJob* job = Cleaning(c.id);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(JobLevel::Job(c.id).jobType, eJobTypeEnum::cleaningJob);
        EXPECT_EQ(job->messType, c.mess);
        ItemContainer* desk = DeskOf(c.owner);
        ASSERT_NE(desk, nullptr) << "a tool desk owned by the job";
        // One item in all and one of the right tool: together they rule out stray items in the
        // desk.
        EXPECT_EQ(desk->Count(), 1);
        EXPECT_EQ(desk->GetItemCount(c.tool), 1);
        EXPECT_NE(JobLevel::Jobs().GetEmployee(c.id), nullptr) << "an inmate holds it";
    }
}

TEST(CleaningJob, ARestockLeavesExactlyOneOfEachTool) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    ItemContainer* desk = DeskOf("Janitor");
    // Room for the additions: the desk starts with one mop and gets three more items, four in all.
    desk->iMaxNumItems = 6;
    ItemManager* items = ItemManager::GetInstance();
    // A duplicate of the tool and two things that do not belong there, so the restock has both
    // kinds of surplus to clear.
    for (const char* name : {"Floor Mop", "Comb", "Sock"})
        ASSERT_TRUE(desk->AddItem(items->InstantiateItemByName(name, false), true, true, true));
    ASSERT_EQ(desk->GetItemCount("Floor Mop"), 2);
    CleaningJob* job = Cleaning(eJobEnum::Janitor);
    // A tool listed twice still gives one.
    job->cleaningUtensils.push_back(job->cleaningUtensils.front());
    // The restock replaces the contents and does not top them up: four items go in and a single
    // mop is left.
    EXPECT_TRUE(job->AddCleaningUtensils());
    EXPECT_EQ(desk->Count(), 1);
    EXPECT_EQ(desk->GetItemCount("Floor Mop"), 1);

    // The desk is looked up by this name at the restock, so changing it is enough to make the desk
    // missing.
    job->deskOwnerName = "Nobody";
    EXPECT_FALSE(job->AddCleaningUtensils()) << "no such desk";
    // The name is put back first, so the empty tool list is the sole reason for the second
    // failure.
    job->deskOwnerName = "Janitor";
    job->cleaningUtensils.clear();
    EXPECT_FALSE(job->AddCleaningUtensils()) << "no tools";
    // Both failures are found before the desk is emptied; otherwise the mop would be gone here.
    EXPECT_EQ(desk->Count(), 1) << "a failed restock changes nothing";
}

TEST(CleaningJob, OnlyTheEmployeesSpotsOfTheJobsKindCountAndTheFifthPays) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    CleaningJob* job = PlayersShift(eJobEnum::Janitor);
    Character* player = JobLevel::PlayerCharacter();
    // The counts below are built on this quota: four spots are short of it, the fifth meets it and
    // the sixth goes beyond.
    ASSERT_EQ(job->Shift().quota, 5);
    CleanableItem* floor = Spot(eCleanable::DirtyFloor);
    CleanableItem* weed = Spot(eCleanable::Weeds);
    ASSERT_TRUE(floor && weed);

    // Wrong kind but right person, then right kind but wrong person: each call fails on one
    // condition alone.
    job->OnCleanedSomething(weed, player);
    job->OnCleanedSomething(floor, JobLevel::JoblessInmate());
    EXPECT_EQ(job->Shift().done, 0) << "weeds and an inmate's mopping do not count";

    const int before = Money();
    for (int i = 0; i < 4; ++i) job->OnCleanedSomething(floor, player);
    EXPECT_EQ(Money(), before);
    job->OnCleanedSomething(floor, player);
    EXPECT_EQ(Money(), before + JobLevel::Job(eJobEnum::Janitor).cashReward) << "paid at the fifth";
    job->OnCleanedSomething(floor, player);
    // Counting goes on after the pay, and the progress is not capped: 6 / 5 = 1.2.
    EXPECT_EQ(job->numThingsCleaned, 6);
    EXPECT_FLOAT_EQ(JobLevel::Job(eJobEnum::Janitor).progress, 1.2f);
    EXPECT_EQ(Money(), before + JobLevel::Job(eJobEnum::Janitor).cashReward) << "the sixth pays nothing";
    // The end of the routine is when the job is judged; until then the employee stays whatever the
    // count.
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(JobLevel::Job(eJobEnum::Janitor).employee(), player) << "quota met: kept";
}

TEST(CleaningJob, FourOfFiveFiresUnlessThePlayerIsInSolitary) {
    // Each round loads a fresh level, because the first one ends with the player fired.
    for (bool solitary : {false, true}) {
        SCOPED_TRACE(solitary ? "in solitary" : "free");
        JobLevel level;
        ASSERT_TRUE(level.Start());
        CleaningJob* job = PlayersShift(eJobEnum::Gardener);
        Character* player = JobLevel::PlayerCharacter();
        for (int i = 0; i < 4; ++i) job->OnCleanedSomething(Spot(eCleanable::Weeds), player);
        // Set after the cleaning and before the routine ends, since it is the judgement that takes
        // it into account.
        player->sentToSolitary = solitary;
        AIWorldEventMan::TriggerRoutineEnded();
        // One line for both rounds: still employed is expected to be true exactly when he was in
        // solitary.
        EXPECT_EQ(JobLevel::Job(eJobEnum::Gardener).employee() == player, solitary);
        player->sentToSolitary = false;
    }
}

TEST(CleaningJob, AnInmatesShortPeriodQuotaIsAtLeastOne) {
    // A period is measured in thirds of the full quota: 6 over 2 gives 6 / 3 x 2 = 4, and 6 over 3
    // gives the whole 6. Without the lower limit, 2 over 1 would come to less than one spot.
    EXPECT_EQ(JobShift::AIQuotaFor(2, 1, true), 1) << "2 / 3 x 1 raised to 1";
    EXPECT_EQ(JobShift::AIQuotaFor(6, 2, true), 4) << "Vulmo's work period";
    EXPECT_EQ(JobShift::AIQuotaFor(6, 3, true), 6);
}

TEST(CleaningJob, OnlyAToolTakenInThePlayersShiftHidesTheArrowTillItEnds) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    engine::GameObject* arrow = engine::GameObject::Find(CleaningJob::kArrowObject);
    ASSERT_NE(arrow, nullptr);
    ItemContainer* desk = DeskOf("Gardener");

    // The inmate's shift: his take leaves the arrow.
    RoutineManager::SetActiveRoutineType(RoutineManager::Routines::JobTime);
    AIWorldEventMan::TriggerJobTime();
    // Taking the tool out of the desk is what the job reacts to; no character has to walk there.
    engine::GameObject* rake = desk->RemoveItemByName("Rake", false, false);
    ASSERT_NE(rake, nullptr);
    engine::Destroy(rake);
    EXPECT_TRUE(arrow->ActiveSelf());
    // The inmate's shift is closed first, so that the player's begins as a new one and restocks
    // the desk.
    AIWorldEventMan::TriggerRoutineEnded();

    CleaningJob* job = PlayersShift(eJobEnum::Gardener);
    ASSERT_EQ(desk->GetItemCount("Rake"), 1) << "restocked at the shift's start";
    // The same take as before, but now the player is the employee, and that alone changes the
    // result.
    rake = desk->RemoveItemByName("Rake", false, false);
    engine::Destroy(rake);
    EXPECT_FALSE(arrow->ActiveSelf()) << "his take hides it";
    EXPECT_TRUE(job->HidArrow());
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_TRUE(arrow->ActiveSelf()) << "back at the shift's end";

    // Hidden by someone else: the shift's end leaves it hidden.
    arrow->SetActive(false);
    // Nothing is taken in this shift, so the job has not hidden the arrow itself and has nothing
    // to bring back at the end.
    PlayersShift(eJobEnum::Gardener);
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_FALSE(arrow->ActiveSelf());
    arrow->SetActive(true);
}

// ---------------------------------------------------------------- the inmate who cleans

class AICleaner : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start());
        // The inmate the level itself gave the job to, so he comes with his working part already
        // attached.
        janitor = JobLevel::Job(eJobEnum::Janitor).employee();
        ASSERT_NE(janitor, nullptr);
        worker = janitor->GetComponent<AICleaningJob>();
        ASSERT_NE(worker, nullptr);
        // Stands where it is: every walk arrives at once.
        worker->aiMovement = nullptr;
        // Drops the listeners of his other behaviour, so that it does not interfere with the work
        // under test.
        janitor->GetComponent<AIBehaviourController>()->DoBehaviour.Clear();
        // The map's own spots hidden, and none comes back.
        for (const auto& r : CleanablesManager::GetInstance()->cleanablesList)
            if (r) r->SetIsEnabled(false);
        // The messes are laid out from here, and as he never moves, their offsets stay their
        // distances.
        origin = janitor->GetTransform()->GetPosition();
    }
    // With a maximum of 0 the manager puts out no new dirty floor, so the messes a test lays out
    // are the ones he can choose from.
    void NoRespawn() { CleanablesManager::GetInstance()->maxActive[eCleanable::DirtyFloor] = 0; }
    CleanableItem* MessAt(float dx) {
        engine::GameObject* go = engine::GameObject::Create("TestMess");
        go->GetTransform()->SetPosition({origin.x + dx, origin.y, origin.z});
        auto* mess = go->AddComponent<CleanableItem>();
        mess->type = eCleanable::DirtyFloor;
        return mess;
    }
    // The routine is set before the event, as in PlayersShift, but the inmate keeps the job.
    void StartShift() {
        RoutineManager::SetActiveRoutineType(RoutineManager::Routines::JobTime);
        AIWorldEventMan::TriggerJobTime();
    }
    // Frames until the condition holds; false after the limit.
    template <class F>
    bool Until(F done, int frames = 1000) {
        // The condition is tested before each frame and again after the last, so a change in the
        // final frame still counts.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            level.Frames(1);
        }
        return done();
    }
    int Mops() const { return janitor->inventory->GetItemCount("Floor Mop"); }

    JobLevel level;
    Character* janitor = nullptr;
    AICleaningJob* worker = nullptr;
    engine::Vector3 origin;
};

TEST_F(AICleaner, TakesTheFirstMopThenCleansTheClosestMessInReachAndDropsTheMopAtTheEnd) {
    // The mess at 5 is made before the one at 3, so choosing simply by age would pick the wrong
    // one and fail below.
    CleanableItem* at5 = MessAt(5.0f);
    CleanableItem* at3 = MessAt(3.0f);
    CleanableItem* at250 = MessAt(250.0f);
    level.Frames(1);
    NoRespawn();
    StartShift();
    ASSERT_TRUE(worker->InShift());
    // A second mop after the shift's restock.
    ItemContainer* desk = DeskOf("Janitor");
    desk->iMaxNumItems = 4;
    ASSERT_TRUE(desk->AddItem(ItemManager::GetInstance()->InstantiateItemByName("Floor Mop", false), true,
                              true, true));
    // Remembered before he takes anything, so the check below compares the object itself; both
    // mops have the same name.
    engine::Ref<engine::GameObject> first = desk->GetItems().front();
    ASSERT_TRUE(Until([&] { return Mops() == 1; }));
    EXPECT_EQ(worker->CleaningTool.Get(), first->GetComponent<ItemObject>()) << "the first mop";
    EXPECT_EQ(desk->GetItemCount("Floor Mop"), 1) << "the second stays";

    // A cleaned mess is disabled, not destroyed, so these pointers can still be asked.
    ASSERT_TRUE(Until([&] { return !at3->isEnabled(); }));
    EXPECT_TRUE(at5->isEnabled()) << "the one at 3 first";
    ASSERT_TRUE(Until([&] { return !at5->isEnabled(); }));
    // Time enough to go for another mess if he wanted one; the empty target shows that he has
    // stopped looking.
    level.Frames(300);
    EXPECT_TRUE(at250->isEnabled()) << "250 is out of reach";
    EXPECT_EQ(worker->TargetDirtyThing.Get(), nullptr);
    // His spots count here because he is the employee, unlike an inmate mopping during the
    // player's shift.
    EXPECT_GE(Cleaning(eJobEnum::Janitor)->Shift().done, 2);

    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(Mops(), 0) << "the tool is gone";
    // This is the second mop, which never left the desk. Had his own been returned, there would be
    // two.
    EXPECT_EQ(desk->GetItemCount("Floor Mop"), 1) << "not back in the desk";
}

TEST_F(AICleaner, SpeaksAtTheFirstStandingFrame) {
    AIChat* chat = janitor->GetComponent<AIChat>();
    ASSERT_NE(chat, nullptr);
    // Emptied so that a line found later was spoken in this shift.
    chat->saidLines.clear();
    StartShift();
    // The walk to the desk arrives at once; the first standing frame speaks.
    level.Frames(2);
    ASSERT_FALSE(chat->saidLines.empty());
    // The key of the line is checked, not its text, so wording and language do not matter.
    EXPECT_NE(chat->saidLines.back().key.find("Banter"), std::string::npos) << chat->saidLines.back().key;
    EXPECT_GT(worker->chatTimer, 0.0f);
}

TEST_F(AICleaner, WithoutAToolHeGivesUpAndWithoutADeskHeIdles) {
    // The desk stays but is empty, which is a different case from the missing desk below.
    DeskOf("Janitor")->RemoveAllItems(true);
    Cleaning(eJobEnum::Janitor)->cleaningUtensils.clear();  // the shift's restock adds nothing
    StartShift();
    ASSERT_TRUE(worker->InShift());
    EXPECT_TRUE(Until([&] { return !worker->InShift(); })) << "no mop: the shift is given up";

    // The name makes a new search fail, and the remembered desk has to be cleared too, or he would
    // still have one to walk to.
    Cleaning(eJobEnum::Janitor)->deskOwnerName = "Nobody";
    worker->TargetDesk = nullptr;
    AIWorldEventMan::TriggerRoutineEnded();
    // Fired for the empty shift: hired again.
    JobLevel::Job(eJobEnum::Janitor).m_employee = janitor;
    // Being hired by hand does not make him listen for the shift's start, so he is subscribed
    // again before it is triggered.
    worker->SubscribeJobTime();
    StartShift();
    ASSERT_TRUE(worker->InShift());
    level.Frames(300);
    EXPECT_TRUE(worker->InShift()) << "no desk: he stands for the shift";
    // With no desk to reach he never arrives, so he stays in the walking state and does not give
    // up as he did at the empty desk.
    EXPECT_TRUE(worker->movingToTarget);
    EXPECT_EQ(Mops(), 0);
    AIWorldEventMan::TriggerRoutineEnded();
}

}  // namespace

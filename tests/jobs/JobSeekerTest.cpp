// The inmates' job seeker and the workers' shared shift on the first prison: which vacant job an
// inmate takes and when, a loaded worker's job, and what a worker does with his pockets.
#include <gtest/gtest.h>

#include "JobLevel.h"
#include "TestApp.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIDeliverItemsJob.h"
#include "ai/AIJobHandler.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace {

using test::JobLevel;

AIJobHandler* Seeker(Character* c) {
    return c->GetComponent<AIJobHandler>();
}

// The inmate's own delivery worker goes, so a test worker of that kind takes its place.
void DropDeliveryWorker(JobLevel& level, Character* c) {
    // Two workers of the same kind on one inmate would both answer to that kind of job. The old
    // one is removed immediately, so it is already gone when the caller adds the test worker.
    engine::DestroyImmediate(c->GetComponent<AIDeliverItemsJob>());
    level.Frames(1);
}

// A new day's set-up for that inmate alone.
void NextDay(JobLevel& level, Character* c) {
    Seeker(c)->ReApplyForAJob();
    level.Frames(1);
}

// Two jobs are vacant when the first new day begins: mail, id 7, and janitor, id 3. The seeker
// skips the job in lastJob, so 3 is passed over, 7 is taken and lastJob is cleared. On the second
// day nothing is excluded, the lowest vacant id wins, and moving to 3 frees 7 again.
TEST(JobSeeker, AnInmateFiredFromAJobTakesAnotherAndComesBackToItNextDay) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    JobCommon* mail = &JobLevel::Job(eJobEnum::MailMan);
    JobLevel::Vacate(eJobEnum::MailMan);
    JobCommon& janitor = JobLevel::Job(eJobEnum::Janitor);
    Character* inmate = janitor.employee();
    ASSERT_NE(inmate, nullptr);
    // JobFailed both empties the post and records it as the inmate's last job. That record is what
    // keeps him away from it on the next application.
    janitor.JobFailed();
    ASSERT_EQ(inmate->lastJob.Get(), &janitor);

    NextDay(level, inmate);
    EXPECT_EQ(mail->employee(), inmate) << "job 7, not the job he was fired from";
    EXPECT_EQ(janitor.employee(), nullptr);
    EXPECT_EQ(inmate->lastJob.Get(), nullptr) << "forgotten";
    EXPECT_EQ(Seeker(inmate)->JobType, eJobTypeEnum::deliverItemJob);

    NextDay(level, inmate);
    EXPECT_EQ(janitor.employee(), inmate) << "job 3, the lowest vacant one";
    EXPECT_EQ(mail->employee(), nullptr);
}

TEST(JobSeeker, ALoadedWorkerKeepsHisJobUntilAVacancyAndHisOldWorkerLetsGo) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    // The pay has to be in the map before MakeJob, which reads the properties at once; a job
    // without pay does not count as present in the level.
    level.SetMapProperty("Job_OutfitMaking_Pay", "20");
    JobCommon* outfits = JobLevel::MakeJob(eJobEnum::OutfitMaking, eJobTypeEnum::deliverItemJob);
    Character* inmate = JobLevel::JoblessInmate();
    ASSERT_NE(inmate, nullptr);
    DropDeliveryWorker(level, inmate);
    auto* worker = inmate->GetGameObject()->AddComponent<test::TestAIJobWorker>();
    worker->kind = eJobTypeEnum::deliverItemJob;
    level.Frames(1);
    // Writing the field bypasses ApplyForJob, so the job has a holder whose seeker knows nothing
    // of it yet. LoadAJob tells the seeker the kind of work and gets the matching worker
    // subscribed to job time.
    outfits->m_employee = inmate;
    Seeker(inmate)->LoadAJob(eJobTypeEnum::deliverItemJob);
    ASSERT_TRUE(worker->IsSubscribed());

    NextDay(level, inmate);
    EXPECT_EQ(outfits->employee(), inmate) << "no vacant job: he keeps his";
    EXPECT_TRUE(worker->IsSubscribed());

    // One vacancy is enough to make him move, and taking the kitchen releases the outfit job. His
    // delivery worker stays subscribed until the next job time, when it finds that the job is no
    // longer of its kind.
    JobLevel::Vacate(eJobEnum::Kitchen);
    NextDay(level, inmate);
    EXPECT_EQ(JobLevel::Jobs().GetEmployee(eJobEnum::Kitchen), inmate);
    EXPECT_EQ(outfits->employee(), nullptr);
    // An occupied behaviour slot would also stop a shift from starting. With the slot cleared, the
    // count of 0 can only come from the worker dropping out.
    inmate->GetComponent<AIBehaviourController>()->DoBehaviour.Clear();
    AIWorldEventMan::TriggerJobTime();
    EXPECT_FALSE(worker->IsSubscribed()) << "the processing worker drops out at job time";
    EXPECT_EQ(worker->shiftsStarted, 0);
}

TEST(JobSeeker, NoJobChangesHandsBeforeLoadingHasFinished) {
    test::TestApp app;
    // The loading state is reached through static calls and may be left over from another test, so
    // it is put back to unfinished before the inmate exists.
    LoadingManager::Reset();
    test::EnsureJobManager();
    JobCommon* job = test::MakeJob("JanitorJob");
    job->jobId = eJobEnum::Janitor;
    // Set by hand because this test loads no level to read the pay from, and a job that is not
    // present turns applicants away.
    job->isPresentInLevel = true;
    engine::GameObject* go = engine::GameObject::Create("Inmate");
    go->AddComponent<CharacterStats>();
    auto* inmate = go->AddComponent<Character>();
    inmate->role = Character::eRole::Inmate;
    go->AddComponent<AIJobHandler>();
    app.Frames(5);
    EXPECT_EQ(job->employee(), nullptr);
    LoadingManager::StartManagers();
    LoadingManager::SetLoadingFinished();
    app.Frames(1);
    EXPECT_EQ(job->employee(), inmate);
    // The character list is static and JobLevel::Inmates() walks it, so the bare inmate made here
    // must not stay in it for the next test.
    Character::ClearAllCharacters();
}

TEST(AIJobWorker, AShiftStartsWithEmptyHandsAndOneReturnHandler) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    JobCommon& kitchen = JobLevel::Job(eJobEnum::Kitchen);
    Character* cook = kitchen.employee();
    ASSERT_NE(cook, nullptr);
    DropDeliveryWorker(level, cook);
    auto* worker = cook->GetGameObject()->AddComponent<test::TestAIJobWorker>();
    worker->kind = eJobTypeEnum::deliverItemJob;
    worker->jobItem = "Sock";
    // The kitchen is a processItemsJob by default. Its type is changed to the test worker's kind,
    // since a worker of another kind drops out at job time and starts no shift.
    kitchen.jobType = eJobTypeEnum::deliverItemJob;
    level.Frames(1);
    ItemContainer* pocket = cook->inventory.Get();
    for (engine::GameObject* held : pocket->GetItems()) pocket->RemoveItem(held, true, true);
    ItemManager* items = ItemManager::GetInstance();
    engine::GameObject* own = items->InstantiateItemByName("Sock", true);
    engine::GameObject* soap = items->InstantiateItemByName("Bar Of Soap", true);
    engine::GameObject* favour = items->InstantiateItemByName("Bar Of Soap", true);
    // The favour item has the same name as the plain soap; only its questId sets it apart, so the
    // test shows that the choice is not made by name.
    favour->GetComponent<ItemObject>()->questId = 3;
    for (engine::GameObject* item : {soap, favour, own})
        ASSERT_TRUE(pocket->AddItem(item, true, false, true));
    AIBehaviourController* ai = cook->GetComponent<AIBehaviourController>();
    ai->DoBehaviour.Clear();
    // Other handlers may already be attached to the event, so the test compares with this count
    // and not with a fixed number.
    const size_t returns = ai->PrimaryBehaviourfinished.Count();

    // The second call is deliberate: a double subscription would start two shifts on the single
    // trigger below.
    worker->SubscribeJobTime();
    worker->SubscribeJobTime();
    AIWorldEventMan::TriggerJobTime();
    EXPECT_EQ(worker->shiftsStarted, 1) << "subscribed once";
    EXPECT_EQ(pocket->GetItems(), (std::vector<engine::GameObject*>{favour})) << "only the favour item stays";
    EXPECT_TRUE(own->IsDestroyRequested()) << "the job's own item goes";
    EXPECT_FALSE(soap->IsDestroyRequested());
    EXPECT_TRUE(soap->GetComponent<ItemObject>()->IsDiscarded()) << "the rest lies at his feet";
    EXPECT_TRUE(AIBehaviourController::IsSet(ai->DoBehaviour));
    EXPECT_EQ(ai->PrimaryBehaviourfinished.Count(), returns + 1) << "one return handler";
    ai->PrimaryBehaviourfinished.Raise();
    EXPECT_EQ(worker->returns, 1) << "the current phase's";
    // The end of the routine takes the return handler off again, so raising the event once more
    // leaves the count at 1. The job-time subscription is separate and survives.
    AIWorldEventMan::TriggerRoutineEnded();
    ai->PrimaryBehaviourfinished.Raise();
    EXPECT_EQ(worker->returns, 1) << "no return handler after the shift";
    EXPECT_FALSE(AIBehaviourController::IsSet(ai->DoBehaviour));
    EXPECT_FALSE(worker->InShift());
    EXPECT_TRUE(worker->IsSubscribed()) << "ready for the next day";
}

}  // namespace

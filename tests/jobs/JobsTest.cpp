// The jobs on the first prison: the map's terms, hiring and quitting, shifts with their quota, pay
// and firing, and the jobs' records.
#include <gtest/gtest.h>

#include <string>

#include "JobLevel.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIDeliverItemsJob.h"
#include "ai/AIJobHandler.h"
#include "engine/core/GameObject.h"
#include "framework/AIWorldEventMan.h"
#include "framework/SaveGame.h"
#include "framework/SaveJob.h"
#include "framework/UILocalize.h"
#include "hud/InformationTicker.h"
#include "hud/UIJobBoardController.h"
#include "hud/UIJobQuotaController.h"
#include "input_ui/UIPanelManager.h"
#include "jobs/JobShift.h"
#include "regime/RoutineManager.h"

namespace {

using test::JobLevel;
using R = RoutineManager::Routines;

TEST(Jobs, TheFirstPrisonOffersItsFiveJobsAndTheInmatesHoldThem) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    JobManager& jobs = JobLevel::Jobs();
    for (eJobEnum id :
         {eJobEnum::Laundry, eJobEnum::Janitor, eJobEnum::Gardener, eJobEnum::Kitchen, eJobEnum::MailMan}) {
        SCOPED_TRACE(engine::FieldCodec<eJobEnum>::Format(id));
        EXPECT_TRUE(jobs.IsJobPresentInLevel(id));
        const Character* holder = jobs.GetEmployee(id);
        ASSERT_NE(holder, nullptr) << "an inmate applied once loading had finished";
        EXPECT_EQ(holder->role, Character::eRole::Inmate);
        EXPECT_EQ(holder->lastJob.Get(), nullptr) << "hiring leaves the last job alone";
    }
    EXPECT_EQ(JobLevel::Job(eJobEnum::Kitchen).cashReward, 30);
    EXPECT_EQ(jobs.NumJobsHeld(), 5);
    // None is a valid id with a name key of its own and an empty description. An id with no job in
    // this level gets the *INVALID* text instead, and for the name the id is appended.
    EXPECT_EQ(jobs.GetJobName(eJobEnum::None), "Text.Jobs.Unemployed");
    EXPECT_EQ(jobs.GetJobName(eJobEnum::MetalShop), "*INVALID* : MetalShop")
        << "no metal shop in this prison";
    EXPECT_EQ(jobs.GetJobDescription(eJobEnum::MetalShop), "*INVALID*");
    EXPECT_EQ(jobs.GetJobDescription(eJobEnum::None), "");
    EXPECT_FALSE(jobs.IsJobAvailable(eJobEnum::MetalShop));
}

TEST(Jobs, TheMapsPropertiesSayWhichJobsAreOfferedAndTheirKeys) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    JobManager& jobs = JobLevel::Jobs();
    // Pay 0, and no pay at all: in the table, but neither present nor available.
    level.SetMapProperty("Job_Janitor_Pay", "0");
    // A changed property has no effect on an existing job until it reads the map again. MakeJob
    // does that reading itself, which is why the metal shop below needs no such call.
    JobLevel::Job(eJobEnum::Janitor).ReadMapProperties();
    JobCommon* metalShop = JobLevel::MakeJob(eJobEnum::MetalShop, eJobTypeEnum::processItemsJob);
    for (eJobEnum id : {eJobEnum::Janitor, eJobEnum::MetalShop}) {
        SCOPED_TRACE(engine::FieldCodec<eJobEnum>::Format(id));
        EXPECT_NE(jobs.GetJobFromJobID(id), nullptr);
        EXPECT_FALSE(jobs.IsJobPresentInLevel(id));
        EXPECT_FALSE(jobs.IsJobAvailable(id));
        EXPECT_FALSE(jobs.ApplyForJob(JobLevel::PlayerCharacter(), id));
    }
    EXPECT_EQ(metalShop->nameKey, "");
    // A name key without a description key: the description key becomes empty.
    level.SetMapProperty("Job_Kitchen_NameKey", "Text.Jobs.Kitchen");
    JobCommon& kitchen = JobLevel::Job(eJobEnum::Kitchen);
    // The key must hold something first; otherwise the empty value expected after the second
    // reading would prove nothing.
    ASSERT_EQ(kitchen.descriptionKey, "Text.Jobs.Kitchen.Desc");
    kitchen.ReadMapProperties();
    EXPECT_EQ(kitchen.nameKey, "Text.Jobs.Kitchen");
    EXPECT_EQ(kitchen.descriptionKey, "");
}

TEST(Jobs, OnlyThePlayersIntellectIsTestedAndASecondJobFreesTheFirst) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    JobManager& jobs = JobLevel::Jobs();
    Character* player = JobLevel::PlayerCharacter();
    JobLevel::Vacate(eJobEnum::Kitchen);
    JobLevel::Vacate(eJobEnum::Janitor);
    JobCommon& kitchen = JobLevel::Job(eJobEnum::Kitchen);
    JobCommon& janitor = JobLevel::Job(eJobEnum::Janitor);
    struct Case {
        const char* what;
        Character* applicant;
        float intellect;
        bool hired;
    };
    Character* inmate = JobLevel::JoblessInmate();
    ASSERT_NE(inmate, nullptr);
    // With 40 required, 39.5 is refused and exactly 40 is accepted, so the limit itself counts as
    // enough. The inmate gets in with 0 because the requirement is not applied to him. The
    // accepted player comes last on purpose: the checks after the loop need him in the kitchen.
    const Case cases[] = {
        {"the player below the intellect needed", player, 39.5f, false},
        {"an inmate without any", inmate, 0.0f, true},
        {"the player with just enough", player, 40.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frees the kitchen from the previous case's winner, so a refusal can only come from the
        // applicant and not from the job being held. On the first pass, and after a refusal, the
        // employee is already null.
        kitchen.QuitJob(kitchen.employee());
        kitchen.intellectRequired = 40;
        c.applicant->stats->intellect(c.intellect);
        EXPECT_EQ(jobs.ApplyForJob(c.applicant, eJobEnum::Kitchen), c.hired);
        EXPECT_EQ(kitchen.employee(), c.hired ? c.applicant : nullptr);
    }
    EXPECT_FALSE(jobs.ApplyForJob(inmate, eJobEnum::Kitchen)) << "a held job is not available";
    // Up to here the player has been refused once and hired once but has left no job, so there is
    // nothing to remember.
    EXPECT_EQ(player->lastJob.Get(), nullptr);
    EXPECT_EQ(InformationTicker::Instance()->JobNameKey(), "Text.Jobs.Kitchen");

    // Applying while employed does the quitting as well: the kitchen is vacated and becomes his
    // last job, and the ticker switches to the new name without a separate QuitMyJob.
    ASSERT_TRUE(jobs.ApplyForJob(player, eJobEnum::Janitor));
    EXPECT_EQ(kitchen.employee(), nullptr) << "the first job is free again";
    EXPECT_EQ(janitor.employee(), player);
    EXPECT_EQ(player->lastJob.Get(), &kitchen);
    EXPECT_EQ(InformationTicker::Instance()->JobNameKey(), "Text.Jobs.Janitor");
    EXPECT_EQ(jobs.GetCharactersJobId(player), eJobEnum::Janitor);
    EXPECT_EQ(jobs.GetCharactersLastJobId(player), eJobEnum::Kitchen);

    jobs.QuitMyJob(player);
    EXPECT_EQ(janitor.employee(), nullptr);
    EXPECT_EQ(player->lastJob.Get(), &janitor);
    EXPECT_EQ(InformationTicker::Instance()->JobNameKey(), "");
    // Compared with the value before the application, because only the change matters here.
    // Quitting writes lastJob for the player but not for an inmate; an inmate gets one by being
    // fired.
    const JobCommon* innmatesLast = inmate->lastJob.Get();
    jobs.ApplyForJob(inmate, eJobEnum::Kitchen);
    jobs.QuitMyJob(inmate);
    EXPECT_EQ(inmate->lastJob.Get(), innmatesLast) << "an inmate who quits keeps his last job";
}

TEST(JobShift, AnInmatesQuotaShrinksInAShortWorkPeriod) {
    struct Case {
        int aiQuota;
        int hours;
        bool atLeastOne;
        int quota;
    };
    // The expected quotas match hours/3 of the full quota, rounded down. 10 over 2 hours is 20/3 =
    // 6.67, so 6; 4 over 1 hour is 1.33, so 1; 3 hours leave the 4 whole. 1 over 2 hours is 0.67
    // and falls to 0, unless atLeastOne lifts it to 1.
    const Case cases[] = {
        {4, 2, false, 2}, {4, 1, false, 1}, {1, 2, false, 0},
        {1, 2, true, 1},  {4, 3, false, 4}, {10, 2, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.aiQuota) + " over " + std::to_string(c.hours) + " h");
        EXPECT_EQ(JobShift::AIQuotaFor(c.aiQuota, c.hours, c.atLeastOne), c.quota);
    }
}

// A shift of the player on a job of his own, with the quota bar.
class PlayersShift : public testing::Test {
protected:
    // The order matters. The pay must be in the map before MakeJob reads it, the job must be
    // present before the player applies, and the routine must be job time before the shift starts,
    // because the pay depends on the active routine. GoogleTest builds a new fixture for each
    // test, so the whole sequence runs again for each one.
    void SetUp() override {
        ASSERT_TRUE(level.Start());
        level.SetMapProperty("Job_Librarian_Pay", "20");
        job = JobLevel::MakeJob(eJobEnum::Librarian, eJobTypeEnum::deliverItemJob);
        shift = job->mechanic.Get();
        level.Frames(1);
        ASSERT_TRUE(job->isPresentInLevel);
        player = JobLevel::PlayerCharacter();
        ASSERT_TRUE(JobLevel::Jobs().ApplyForJob(player, eJobEnum::Librarian));
        bar = UIJobQuotaController::Instance();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->IsShowing()) << "hidden outside the player's shift";
        RoutineManager::SetActiveRoutineType(R::JobTime);
        // Called on this mechanic directly instead of raising the job-time event, so the inmates'
        // workers are not set going by it.
        shift->OnJobTime();
    }
    // The active routine is static state that outlives the level, so it is moved off job time
    // before the next test starts.
    void TearDown() override { RoutineManager::SetActiveRoutineType(R::NumRoutines); }
    int Money() const { return player->stats->money; }

    // The level owns the world that the raw pointers below look into; they are only borrowed and
    // are set again in SetUp. Its destructor also puts the map's pay property back.
    JobLevel level;
    JobCommon* job = nullptr;
    JobShift* shift = nullptr;
    Character* player = nullptr;
    UIJobQuotaController* bar = nullptr;
};

TEST_F(PlayersShift, ThePayComesOnceAtTheQuotaAndTheBarCountsTheSteps) {
    EXPECT_TRUE(bar->IsShowing());
    EXPECT_EQ(bar->TotalSteps, 10);
    const int before = Money();
    // The quota is 10 and the pay 20. Units 1 to 9 leave the money alone, unit 10 adds 20, and
    // unit 11 adds nothing more. The bar stops at step 10 while the shift goes on counting to 11,
    // which gives the progress of 11/10 = 1.1 checked after the loop.
    for (int unit = 1; unit <= 11; ++unit) {
        shift->UnitDone();
        SCOPED_TRACE("unit " + std::to_string(unit));
        EXPECT_EQ(Money(), before + (unit >= 10 ? 20 : 0));
        EXPECT_EQ(bar->CurrentStep(), std::min(unit, 10));
        EXPECT_EQ(shift->Shift().done, unit);
    }
    EXPECT_FLOAT_EQ(job->progress, 1.1f);
    EXPECT_EQ(player->stats->GetNumberOfJobQuotasMet(), 1);
    // The shift listens for the end of the routine, and that is where it decides between keeping
    // and firing. Here 11 done against 10 keeps the job.
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_FALSE(bar->IsShowing());
    EXPECT_EQ(job->employee(), player) << "a met quota keeps the job";
    EXPECT_FALSE(shift->Shift().inShift);
}

TEST_F(PlayersShift, AQuotaMetOutsideJobTimePaysNothing) {
    const int before = Money();
    // The shift that SetUp started is still open; only the active routine changes. The ten units
    // therefore reach the quota, and the missing pay is due to the routine alone.
    RoutineManager::SetActiveRoutineType(R::FreeTime);
    for (int unit = 0; unit < 10; ++unit) shift->UnitDone();
    EXPECT_EQ(Money(), before);
}

TEST_F(PlayersShift, BelowTheQuotaThePlayerIsFiredWithTheNoticeAlone) {
    // One unit of ten: some work done does not save the job, only the full quota does.
    shift->UnitDone();
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(job->employee(), nullptr);
    EXPECT_EQ(player->lastJob.Get(), job);
    EXPECT_EQ(InformationTicker::Instance()->JobNameKey(), "");
    const UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
    ASSERT_NE(stack, nullptr);
    const BasePanel* top = stack->GetTopPanel();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetGameObject()->GetName(), "SuccessMessage");
    // The board is not on the panel stack, so it cannot be found there. It is reached as the
    // parent of the notice, which is a child object of the board.
    auto* board = top->GetGameObject()
                      ->GetTransform()
                      ->GetParent()
                      ->GetGameObject()
                      ->GetComponent<UIJobBoardController>();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(stack->IsPanelOnStack(board)) << "the notice without the board";
    EXPECT_FALSE(board->JobBoard->ActiveSelf()) << "no list behind the notice";
    EXPECT_EQ(board->SuccessMessage->GetGameObject()
                  ->GetTransform()
                  ->Find("Label")
                  ->GetGameObject()
                  ->GetComponent<UILocalize>()
                  ->key,
              "Text.UI.JobFired");
    // Closing goes through the board and not the stack. It must take the notice off the stack and
    // also switch off the board's own object, which was active only to carry the notice; the test
    // allows one frame for that.
    board->OnCloseWardenMessage();
    level.Frames(1);
    EXPECT_FALSE(board->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(stack->IsPanelOnStack(board->SuccessMessage.Get()));
}

TEST_F(PlayersShift, NobodyIsFiredWhileThePlayerIsInSolitary) {
    Character* inmate = JobLevel::Jobs().GetEmployee(eJobEnum::Kitchen);
    ASSERT_NE(inmate, nullptr);
    JobShift* unloading =
        JobLevel::MakeJob(eJobEnum::Unloading, eJobTypeEnum::processItemsJob)->mechanic.Get();
    // The field is written directly, so the inmate holds this job beside the kitchen, which an
    // application would have made him leave. Presence is set by hand as well, because no pay was
    // put in the map for this job.
    unloading->Job()->m_employee = inmate;
    unloading->Job()->isPresentInLevel = true;
    unloading->OnJobTime();
    // Both shifts end with nothing done, and the player's flag protects the inmate too. It needs
    // to be up only while the event is raised, since the decision is made inside that call.
    player->sentToSolitary = true;
    AIWorldEventMan::TriggerRoutineEnded();
    player->sentToSolitary = false;
    EXPECT_EQ(job->employee(), player);
    EXPECT_EQ(unloading->Job()->employee(), inmate);
    // Without solitary the inmate below his quota goes.
    unloading->OnJobTime();
    // The same inmate, the same job and again no work done: the only difference from the first
    // round is the flag, so this firing shows that the flag was what spared him.
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(unloading->Job()->employee(), nullptr);
    EXPECT_EQ(inmate->lastJob.Get(), unloading->Job());
}

TEST_F(PlayersShift, AQuotaOfNoneReadsAsDoneAndNeitherPaysNorFires) {
    AIWorldEventMan::TriggerRoutineEnded();
    ASSERT_EQ(job->employee(), nullptr) << "fired from the first shift";
    // Being fired leaves the job vacant, and having it as his last job does not stop the player
    // from applying for it again at once.
    ASSERT_TRUE(JobLevel::Jobs().ApplyForJob(player, eJobEnum::Librarian));
    // Set before OnJobTime, because a shift takes its quota when it starts. With a quota of 0 the
    // progress is defined as 1 instead of dividing by zero. One unit then puts him above the quota
    // without pay, and the end of the shift finds nothing to fire him for.
    shift->PlayerJobQuota = 0;
    const int before = Money();
    shift->OnJobTime();
    EXPECT_FLOAT_EQ(job->progress, 1.0f);
    EXPECT_FLOAT_EQ(bar->Progress(), 1.0f) << "the bar shows full";
    shift->UnitDone();
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(job->employee(), player);
}

TEST(JobRecord, BothFormatsBringTheEmployeesBackAndAnUnknownOneLeavesTheJobVacant) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    JobCommon& kitchen = JobLevel::Job(eJobEnum::Kitchen);
    Character* cook = kitchen.employee();
    ASSERT_NE(cook, nullptr);
    ASSERT_TRUE(cook->characterID.has_value());
    for (SaveGame::SaveType format : {SaveGame::SaveType::Original, SaveGame::SaveType::BasicJSon}) {
        SCOPED_TRACE(format == SaveGame::SaveType::Original ? "XML" : "typed text");
        std::string text, error;
        ASSERT_TRUE(SaveGame::Instance()->WriteSaveText(format, text, error)) << error;
        ASSERT_NE(text.find("Job_Kitchen"), std::string::npos);
        // Both formats run through the same steps; the lambda only picks the loader that matches
        // the text written above.
        auto load = [&](const std::string& save) {
            return format == SaveGame::SaveType::Original
                       ? SaveGame::Instance()->LoadXmlText(save, "save.xml", error)
                       : SaveGame::Instance()->LoadBasicJSonText(save, error);
        };
        // The post is emptied first, so the cook can be back only because the record was read. An
        // inmate who quits gets no last job, which keeps the null check below meaningful.
        kitchen.QuitJob(cook);
        ASSERT_TRUE(load(text)) << error;
        EXPECT_EQ(kitchen.employee(), cook);
        EXPECT_EQ(cook->lastJob.Get(), nullptr) << "reading the record leaves the last job alone";
        std::string unknown = text;
        // The cook's id may occur elsewhere in the save, so only an occurrence that starts less
        // than 80 characters after the nearest Job_Kitchen before it is replaced. The rest of the
        // save still names him, and just the job's employee becomes unknown. rfind never returns a
        // position beyond at, so the subtraction cannot wrap around.
        for (size_t at = unknown.find(*cook->characterID); at != std::string::npos;
             at = unknown.find(*cook->characterID, at + 1)) {
            const size_t record = unknown.rfind("Job_Kitchen", at);
            if (record != std::string::npos && at - record < 80)
                unknown.replace(at, cook->characterID->size(), "Nobody99");
        }
        ASSERT_TRUE(load(unknown)) << error;
        EXPECT_EQ(kitchen.employee(), nullptr) << "nobody has that id";
        // Puts the cook back, as the next format's pass writes its save from the current state and
        // expects him in it.
        ASSERT_TRUE(load(text)) << error;
    }
}

TEST(JobRecord, AMailRecordNamingAnInmateGivesHimTheJobAndItsWorker) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    level.SetMapProperty("Job_Librarian_Pay", "20");
    JobCommon* mail = JobLevel::MakeJob(eJobEnum::Librarian, eJobTypeEnum::deliverItemJob);
    // The job made here has no record of its own, so a SaveJob is added and registered before the
    // load; the record is found under the job's object name, Job_Librarian.
    mail->GetGameObject()->AddComponent<SaveJob>()->Register();
    Character* inmate = JobLevel::JoblessInmate();
    ASSERT_NE(inmate, nullptr);
    // His own delivery worker gives way to the test's.
    engine::DestroyImmediate(inmate->GetComponent<AIDeliverItemsJob>());
    auto* worker = inmate->GetGameObject()->AddComponent<test::TestAIJobWorker>();
    level.Frames(1);
    // A save written by hand with a single record. The id is taken from the living inmate, because
    // the load looks the employee up by it.
    const std::string xml =
        "<Save SaveGameVersionNumber=\"1\"><Job_Librarian HasEmployee=\"True\" Employee=\"" +
        *inmate->characterID + "\" /></Save>";
    std::string error;
    ASSERT_TRUE(SaveGame::Instance()->LoadXmlText(xml, "save.xml", error)) << error;
    EXPECT_EQ(mail->employee(), inmate);
    // The record holds only the employee. The kind of work comes from the job itself and is passed
    // on to the inmate's seeker, which then gets the worker subscribed.
    EXPECT_EQ(inmate->GetComponent<AIJobHandler>()->JobType, eJobTypeEnum::deliverItemJob);
    EXPECT_TRUE(worker->IsSubscribed()) << "the mail worker takes the next job time";
    // Asleep in the lights-out slot, he does not work; with the slot free he does.
    AIWorldEventMan::TriggerJobTime();
    EXPECT_EQ(worker->shiftsStarted, 0);
    inmate->GetComponent<AIBehaviourController>()->DoBehaviour.Clear();
    AIWorldEventMan::TriggerJobTime();
    EXPECT_EQ(worker->shiftsStarted, 1);
    EXPECT_TRUE(worker->InShift());
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_FALSE(worker->InShift());
}

}  // namespace

// The job board on the first prison: its list in job order, the description page, applying and
// quitting by the period, the refusal's intellect, the hint, and closing it at the board state.
#include <gtest/gtest.h>

#include <string>

#include "JobLevel.h"
#include "TestHints.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtendedSave.h"
#include "framework/Localization.h"
#include "framework/UILocalize.h"
#include "hud/UIJobBoardController.h"
#include "input_ui/UIPanelManager.h"
#include "jobs/JobBoardState.h"
#include "regime/RoutineManager.h"
#include "tutorial/JobHints.h"

namespace {

using test::JobLevel;
using Sub = RoutineManager::RoutineSubTypes;

// Starts a level and finds the board's controller, the panel stack and the player. Tests open the
// board through the player's own state, press a job's label to reach its page, then call the apply
// or quit handlers directly and read the outcome from the message, the employee list and the
// stack.
class Board : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start());
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        ASSERT_NE(root, nullptr);
        board =
            root->GetTransform()->Find("UI Job Board")->GetGameObject()->GetComponent<UIJobBoardController>();
        ASSERT_NE(board, nullptr);
        stack = UIPanelManager::GetInstanceIfAny();
        player = JobLevel::PlayerCharacter();
    }
    void TearDown() override {
        // The active period and the control scheme are static, so a test that sets job time or a
        // controller would pass them on. Both are put back here, even after a failed test.
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Mouse);
    }
    // The player at the board: its state shows it.
    JobBoardState* Read() {
        // The board is shown by entering the state, not by pushing the panel, so the state can be
        // returned and later asked whether it has ended.
        auto* state = player->GetGameObject()->AddComponent<JobBoardState>();
        state->EnterMainState(player);
        level.Frames(2);
        return state;
    }
    static void Period(Sub period) {
        auto active = std::make_shared<RoutineManager::RoutinePeriod>();
        active->RoutineSubType = period;
        // The type has to agree with the subtype: JobTime gives JobTime, and any other subtype,
        // such as AfternoonFreeTime, is filed under FreeTime.
        active->RoutineType =
            period == Sub::JobTime ? RoutineManager::Routines::JobTime : RoutineManager::Routines::FreeTime;
        RoutineManager::c_ActiveRoutine = active;
    }
    std::vector<std::string> LabelNames() const {
        std::vector<std::string> names;
        for (const auto& label : board->m_labels) names.push_back(label->GetName());
        return names;
    }
    // Presses the label of that job.
    void Press(const char* name) {
        engine::Transform* label = board->ButtonTransformParent->GetTransform()->Find(name);
        ASSERT_NE(label, nullptr) << name;
        // ShowDescription takes no argument, so the job is passed to it through the selected
        // object, which must be the label's Background child and not the label itself.
        engine::UICamera::SetSelectedObject(label->Find("Background")->GetGameObject());
        board->ShowDescription();
    }
    // Gives the localization key and not the shown text, so a test can compare it with the
    // controller's constants without depending on the wording.
    const std::string MessageKey() const {
        return board->SuccessMessage->GetGameObject()
            ->GetTransform()
            ->Find("Label")
            ->GetGameObject()
            ->GetComponent<UILocalize>()
            ->key;
    }
    engine::GameObject* Button(const char* name) const {
        return board->JobDescription->GetGameObject()
            ->GetTransform()
            ->Find(std::string("DescriptionBackground/") + name)
            ->GetGameObject();
    }

    JobLevel level;
    UIJobBoardController* board = nullptr;
    UIPanelManager* stack = nullptr;
    Character* player = nullptr;
};

// One job is vacated before the board opens, so the list holds a free job among filled ones and
// both ways of writing a row can be checked.
TEST_F(Board, ItListsTheOfferedJobsInJobOrderOnePerPlace) {
    JobLevel::Vacate(eJobEnum::Janitor);
    Read();
    ASSERT_TRUE(stack->IsPanelOnStack(board));
    EXPECT_EQ(LabelNames(),
              (std::vector<std::string>{"Laundry", "Janitor", "Gardener", "Kitchen", "MailMan"}));
    for (size_t k = 0; k < board->m_labels.size(); ++k) {
        // Row k must sit at the height of place k, which ties the order of the names to the order
        // on screen.
        EXPECT_EQ(board->m_labels[k]->GetTransform()->GetPosition().y,
                  board->jobPositions[k]->GetTransform()->GetPosition().y)
            << k;
    }
    // Index 3 is the Kitchen in the list checked above, and index 1 the Janitor. A holder's name
    // is written in red, FF0000, and a vacancy in green, 50B243.
    const std::string kitchen = board->m_labels[3]->GetComponent<engine::UILabel>()->GetText();
    EXPECT_EQ(kitchen,
              "Kitchen : [FF0000]" + JobLevel::Jobs().GetEmployee(eJobEnum::Kitchen)->characterName + "[-]");
    EXPECT_EQ(board->m_labels[1]->GetComponent<engine::UILabel>()->GetText(), "Janitor : [50B243]Vacancy[-]");
}

TEST_F(Board, TooFewPlacesShowTheFirstJobsAndSayWhichMap) {
    // Created before the board opens, so that it is listening when the error is logged.
    engine::MemoryLogSink log;
    // Leaves one place for the five jobs. The first still gets its row, and the other four
    // together cause one error, not one each.
    board->jobPositions.resize(1);
    Read();
    EXPECT_EQ(LabelNames(), (std::vector<std::string>{"Laundry"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Vulmo"));
}

TEST_F(Board, UnderAControllerTheFirstLabelIsSelected) {
    // Set before the board opens, because the test does nothing afterwards that would select a
    // label.
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    Read();
    ASSERT_FALSE(board->m_labels.empty());
    EXPECT_EQ(engine::UICamera::GetSelectedObject(),
              board->m_labels[0]->GetTransform()->Find("Background")->GetGameObject());
}

// Applies twice for the same vacant job, with one obstacle each time: first the period, then an
// intellect one point short. Neither attempt may leave a hint behind.
TEST_F(Board, ApplyingIsRefusedInJobTimeAndForTooLittleIntellect) {
    JobLevel::Vacate(eJobEnum::Janitor);
    Read();
    Press("Janitor");
    ASSERT_EQ(stack->GetTopPanel(), board->JobDescription.Get());
    EXPECT_TRUE(Button("ApplyLabel")->ActiveSelf());
    EXPECT_FALSE(Button("QuitLabel")->ActiveSelf());

    // The period changes while the page is already open with its apply button showing, so the
    // refusal has to come from the check made on applying.
    Period(Sub::JobTime);
    board->ShowSuccess();
    EXPECT_EQ(MessageKey(), UIJobBoardController::kWrongPeriod);
    EXPECT_EQ(JobLevel::Jobs().GetEmployee(eJobEnum::Janitor), nullptr);
    board->OnCloseWardenMessage();
    level.Frames(2);

    Period(Sub::AfternoonFreeTime);
    JobLevel::Job(eJobEnum::Janitor).intellectRequired = 60;
    // 59 against a required 60 is the nearest whole miss, and the period is free time by now, so
    // intellect is the only thing in the way.
    player->stats->intellect(59.0f);
    Press("Janitor");
    board->ShowSuccess();
    const std::string refusal = board->SuccessMessage->GetGameObject()
                                    ->GetTransform()
                                    ->Find("Label")
                                    ->GetGameObject()
                                    ->GetComponent<engine::UILabel>()
                                    ->GetText();
    EXPECT_EQ(refusal, "Your application has been refused: this job needs an intellect of 60.");
    // A second number shows that the text takes the figure it is given and that 60 is not part of
    // the wording.
    EXPECT_EQ(UIJobBoardController::DeniedText(7),
              "Your application has been refused: this job needs an intellect of 7.");
    EXPECT_EQ(board->JobHintsMade(), 0);
}

// Follows one job through being hired, a refused quit, a real quit and a second hiring. The count
// of hints made stays at 0 while the quota hint is still to be shown and reaches 1 once it has
// been.
TEST_F(Board, AnApprovalMakesTheQuotaHintOnlyOnceTheLastWasShownAndTheHolderQuitsOutsideJobTimeOnly) {
    test::TestHints hints;
    test::TestHints::FinishLoading();
    level.Frames(2);
    JobLevel::Vacate(eJobEnum::Janitor);
    JobBoardState* state = Read();
    Press("Janitor");
    board->ShowSuccess();
    EXPECT_EQ(MessageKey(), UIJobBoardController::kApproved);
    EXPECT_EQ(JobLevel::Jobs().GetEmployee(eJobEnum::Janitor), player);
    EXPECT_EQ(board->JobHintsMade(), 0) << "the quota hint still to show serves this job too";
    // The quota hint shown in an earlier game.
    std::vector<bool> bits(TutorialManager::kNumTutorials, true);
    // True stands for a hint still to show, so false at this place marks the quota hint alone as
    // already shown.
    bits[static_cast<size_t>(TutorialManager::Tutorials::JobHint)] = false;
    hints.profile->SetBitArray(TutorialManager::sSaveKey, bits);
    // The bits go into the profile first and are then loaded, so the manager works from them as it
    // would from an earlier save.
    hints.manager->Load();
    board->OnCloseWardenMessage();
    level.Frames(2);
    EXPECT_EQ(stack->GetTopPanel(), board) << "the board again";
    EXPECT_EQ(board->m_labels[1]->GetComponent<engine::UILabel>()->GetText(),
              "Janitor : [FF0000]" + player->characterName + "[-]");

    // Once hired he can quit, outside job time only.
    Period(Sub::JobTime);
    Press("Janitor");
    EXPECT_FALSE(Button("QuitLabel")->ActiveSelf());
    EXPECT_FALSE(Button("ApplyLabel")->ActiveSelf());
    // Called although the button is hidden, to show that the handler itself refuses in job time:
    // the player is still the janitor afterwards.
    board->OnQuitCurrentJob();
    EXPECT_EQ(JobLevel::Jobs().GetEmployee(eJobEnum::Janitor), player);
    level.Frames(2);
    Period(Sub::AfternoonFreeTime);
    Press("Janitor");
    EXPECT_TRUE(Button("QuitLabel")->ActiveSelf());
    board->OnQuitCurrentJob();
    EXPECT_EQ(JobLevel::Jobs().GetEmployee(eJobEnum::Janitor), nullptr);
    level.Frames(2);
    Press("Janitor");
    // The job is vacant and the quota hint counts as shown, so this second approval has to make a
    // new one.
    board->ShowSuccess();
    EXPECT_EQ(board->JobHintsMade(), 1) << "a new quota hint for the new job";
    EXPECT_NE(dynamic_cast<JobHint*>(hints.manager->GetTutorial(TutorialManager::Tutorials::JobHint)),
              nullptr);
    EXPECT_TRUE(hints.profile->GetBitArray(TutorialManager::sSaveKey, {})[22]) << "pending again, stored";

    // Back from the page closes the board and frees the player.
    board->OnCloseWardenMessage();
    level.Frames(2);
    Press("Janitor");
    board->OnExitFromJobDescription();
    level.Frames(2);
    // The board and the description page are separate panels, so each is checked to be off the
    // stack.
    EXPECT_FALSE(stack->IsPanelOnStack(board));
    EXPECT_FALSE(stack->IsPanelOnStack(board->JobDescription.Get()));
    EXPECT_FALSE(state->isRunning()) << "the player walks again";
    EXPECT_FALSE(board->GetGameObject()->ActiveSelf());
}

TEST(JobTitle, ALabelTakesTheJobsNameKey) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    engine::GameObject* go = engine::GameObject::Create("Title");
    // Kept inactive while the components are added and the job is set, so the title finds its
    // final job when the object is switched on. The key is read straight after that, with no frame
    // run.
    go->SetActive(false);
    go->AddComponent<engine::UILabel>();
    auto* loc = go->AddComponent<UILocalize>();
    go->AddComponent<UILocalizeJobTitle>()->jobType = eJobEnum::Kitchen;
    go->SetActive(true);
    EXPECT_EQ(loc->key, "Text.Jobs.Kitchen");
}

}  // namespace

// The pause counter, what follows a change of state, the two platform notices and quitting.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "framework/ExtendedSave.h"
#include "framework/GameStateManager.h"
#include "framework/LoadingManager.h"
#include "framework/SoundManager.h"
#include "frontend/TitleScreen.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/PausePages.h"
#include "input_ui/MessageBox.h"
#include "input_ui/SimplePanel.h"
#include "input_ui/UIPanelManager.h"

namespace {

using engine::GameObject;

// Runs GameStateManager inside a throwaway application whose data folder and preferences file sit
// in a scratch folder. The tests call the manager directly, then use Frames to let starts,
// destroyed objects, the notice step and scene loads take effect. What a call changes at once is
// checked before the next Frames, and what needs the engine loop is checked after it. The pause
// table shares this fixture through a derived class, and the two notice tests also build a panel
// stack with Stack.
class GameStateTest : public ::testing::Test {
protected:
    // Both paths are redirected before the application is built, so anything it reads while
    // starting comes from the scratch folder. The manager is fetched last and has had no frame
    // yet. A test that needs it already started must call Frames first.
    GameStateTest() {
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        m_App = std::make_unique<test::TestApp>();
        manager = GameStateManager::theInstance();
    }
    ~GameStateTest() override {
        // The application goes first, while both overrides still hold, so anything it writes while
        // closing stays in the scratch folder. Clearing the overrides earlier would point such
        // writes elsewhere.
        m_App.reset();
        engine::Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
    }

    void Frames(int n = 1) { m_App->Frames(n); }

    // The panel stack with the message-box template under a UI root.
    UIPanelManager* Stack() {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        engine::UIRoot::Create("UI Root", 720);
        UIPanelManager* stack = UIPanelManager::Instance();
        // The template has to be in place before a notice is raised, because the tests then expect
        // a MessageBox on this stack.
        stack->m_MessageBoxTemplate = engine::Resources::Load<engine::Template>(MessageBox::kTemplatePath);
        return stack;
    }
    // Gives null when the top panel is of another type, so a test can tell a box from a page or
    // menu.
    static MessageBox* TopBox(UIPanelManager* stack) {
        return dynamic_cast<MessageBox*>(stack->GetTopPanel());
    }

    // Declared before m_App, so it exists when the constructor body asks for its paths and is
    // removed only after the application is gone.
    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    // Borrowed pointer: the fixture never deletes it, and it is set only once m_App exists.
    GameStateManager* manager = nullptr;
};

// A run of pauses (P) and resumes (R): what each call answers, the count and the state after.
struct CounterCase {
    // Read one character at a time. Any letter other than P is run as a resume.
    const char* calls;
    const char* answers;  // t: the call changed the state
    int counter;
    GameState state;
};

class PauseCounterTest : public GameStateTest, public ::testing::WithParamInterface<CounterCase> {};

// For PPR the count goes 1, 2, 1. Only the first call changes the state, so the answers are tff
// and the game is still paused at the end.
TEST_P(PauseCounterTest, OnlyTheFirstPauseAndTheMatchingResumeChangeTheState) {
    const CounterCase& c = GetParam();
    Frames();
    std::string answers;
    for (const char* p = c.calls; *p; ++p) {
        bool changed = *p == 'P' ? manager->PauseGame() : manager->ResumeGame();
        answers += changed ? 't' : 'f';
        // Checked after every call, not just at the end, so a flag that drifts from the count is
        // caught at the call that caused it. The printed index starts at 0.
        EXPECT_EQ(manager->IsGamePaused(), manager->GetPausedCounter() > 0) << "after call " << (p - c.calls);
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(manager->GetPausedCounter(), c.counter);
    EXPECT_EQ(manager->GetGameState(), c.state);
}

// PRRP shows why the count must not drop below zero: it goes 1, 0, 0, 1. If the stray resume took
// it to -1, the last pause would only bring it back to 0 and the game would keep running.
INSTANTIATE_TEST_SUITE_P(Table, PauseCounterTest,
                         ::testing::Values(CounterCase{"PPR", "tff", 1, GameState::Paused},
                                           CounterCase{"PPRR", "tfft", 0, GameState::Running},
                                           CounterCase{"PPPRRR", "tfffft", 0, GameState::Running},
                                           // A stray resume is not counted: the next pause still pauses.
                                           CounterCase{"R", "f", 0, GameState::Running},
                                           CounterCase{"RP", "ft", 1, GameState::Paused},
                                           CounterCase{"RRPR", "fftt", 0, GameState::Running},
                                           CounterCase{"PRRP", "ttft", 1, GameState::Paused},
                                           CounterCase{"PRPR", "tttt", 0, GameState::Running}));

TEST_F(GameStateTest, APauseHidesTheListedActiveObjectsAndTheResumeShowsOnlyThose) {
    GameObject* hud = GameObject::Create("Hud");
    GameObject* hidden = GameObject::Create("AlreadyHidden");
    hidden->SetActive(false);
    GameObject* doomed = GameObject::Create("Doomed");
    // One entry of each kind the pause has to cope with: active, already inactive, destroyed
    // during the pause, and null.
    manager->ObjectsHiddenOnPause = {hud, hidden, doomed, nullptr};
    Frames();

    ASSERT_TRUE(manager->PauseGame());
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_FALSE(doomed->ActiveSelf());
    EXPECT_TRUE(manager->m_bHideGameUI);
    // The frame after this lets the destruction take place, so the resume meets a list entry whose
    // object no longer exists.
    engine::Destroy(doomed);
    Frames();
    ASSERT_TRUE(manager->ResumeGame());
    EXPECT_TRUE(hud->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf()) << "inactive before the pause, so not shown by the resume";
}

TEST_F(GameStateTest, APausePausesTheSoundsAndTurnsTheNameLabelsOff) {
    // Five seconds of a constant level, looped below, so the source cannot run out by itself
    // during the test. The local clip variable must outlive the playing because the source is
    // given a plain pointer.
    auto clip = engine::AudioClip::Create("loop", std::vector<int16_t>(44100 * 5, 1000), 1);
    GameObject::Create("Sound")->AddComponent<SoundManager>();
    auto* source = GameObject::Create("Radio")->AddComponent<engine::AudioSource>();
    source->SetClip(clip.get());
    source->SetLoop(true);
    auto* player = GameObject::Create("Player")->AddComponent<Player>();
    // Switched on by hand so that finding it off later can only come from the pause.
    player->m_bShowingNames = true;
    Frames();
    source->Play();
    Frames();
    ASSERT_TRUE(source->IsPlaying());

    manager->PauseGame();
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FALSE(player->m_bShowingNames);
    // The count goes to 2 here, then 1, then 0. The sound may play again only at 0.
    manager->PauseGame();
    manager->ResumeGame();
    EXPECT_TRUE(source->IsPaused()) << "still paused: one pause is not matched yet";
    manager->ResumeGame();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(GameStateTest, TheInstanceIsMadeOnDemandAndOutlivesTheScene) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetName(), "GameStateManager");
    EXPECT_EQ(GameStateManager::theInstance(), manager);
    // Held through a Ref because it reads as null once the component is destroyed, which a plain
    // pointer could not show.
    engine::Ref<GameStateManager> second = GameObject::Create("Another")->AddComponent<GameStateManager>();
    EXPECT_EQ(GameStateManager::theInstance(), manager) << "a later one does not replace it";
    Frames();
    manager->PauseGame();

    // Loaded while the count is 1, so the last check can tell a surviving manager from a fresh
    // one, which would start at 0.
    engine::SceneManager::LoadScene("TitleScene");
    Frames(2);
    EXPECT_EQ(second.Get(), nullptr) << "the later one went with its scene";
    ASSERT_EQ(GameStateManager::GetInstanceIfAny(), manager);
    EXPECT_EQ(manager->GetPausedCounter(), 1) << "the count lives as long as the instance";
}

TEST_F(GameStateTest, AnInstanceMadeByAPauseStaysPausedUntilTheResume) {
    // The fixture's instance was made on demand and has not had its first frame yet.
    GameObject* hud = GameObject::Create("Hud");
    manager->ObjectsHiddenOnPause = {hud};
    ASSERT_TRUE(manager->PauseGame()) << "made on demand and paused before its first frame";
    // This is the manager's first frame, and the count is already 1 when it comes.
    Frames();
    EXPECT_TRUE(manager->IsGamePaused()) << "its start does not undo the pause";
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_TRUE(manager->ResumeGame());
    EXPECT_TRUE(hud->ActiveSelf());
}

TEST_F(GameStateTest, QuitLoadsTheTitleScene) {
    Frames();
    manager->Quit();
    Frames();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "TitleScene");
}

TEST_F(GameStateTest, ALostControllerShowsOneBoxAndReopensThePauseMenuPage) {
    UIPanelManager* stack = Stack();
    GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    // With loading reported as finished, the manager's wait step can end on its first run. The
    // next test leaves this out and sees the step stay.
    LoadingManager::SetLoadingFinished();
    GameObject* menuGo = GameObject::Create("PauseMenu");
    menuGo->AddComponent<engine::UIPanel>();
    auto* menu = menuGo->AddComponent<MainPauseMenuPanel>();
    GameObject* pageGo = GameObject::Create("JournalPage");
    pageGo->AddComponent<engine::UIPanel>();
    // A page covered by the box takes itself off the stack.
    auto* page = pageGo->AddComponent<PauseMenuPanel>();
    menu->m_MenuItems.push_back({MainPauseMenuPanel::EPanelType::Journal, nullptr, page});
    // Chosen before the menu is pushed, so the Journal page is the one expected back after the box
    // closes.
    MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Journal);
    Frames();
    stack->PushPanel(menu);

    manager->OnControllerDisconnected(1);
    manager->OnControllerDisconnected(1);
    // A second box, or a page that stayed on the stack under the box, would make this 3.
    EXPECT_EQ(stack->GetStackCount(), 2) << "the pause menu and one box";
    EXPECT_TRUE(manager->IsControllerMessageShowing());
    EXPECT_TRUE(manager->HasUpdateFunc());
    Frames();
    EXPECT_FALSE(manager->HasUpdateFunc()) << "the wait step clears itself the first time it runs";

    MessageBox* box = TopBox(stack);
    ASSERT_NE(box, nullptr);
    // The answer is handled inside the call: the flag and the reopened page are checked with no
    // frame in between.
    box->YesButtonPressed();
    EXPECT_FALSE(manager->IsControllerMessageShowing());
    EXPECT_EQ(stack->GetTopPanel(), page) << "the pause menu's selected page is open again";
}

TEST_F(GameStateTest, TheNoticeStepWaitsForTheLevelToLoad) {
    Stack();
    Frames();
    manager->OnControllerDisconnected(0);
    // Nothing has reported loading as finished, so the step must still be set after several
    // frames.
    Frames(3);
    EXPECT_TRUE(manager->HasUpdateFunc());
}

TEST_F(GameStateTest, ASignedOutUserLosesTheProfileAndReturnsToThePressStartPage) {
    UIPanelManager* stack = Stack();
    auto* profile = GameObject::Create("Profile")->AddComponent<ExtendedSave>();
    Frames(3);
    // Set to something other than PressA, so the later check proves that the answer changed it.
    TitleScreen::OpeningLocation = TitleScreen::OpenLocation::MainMenu;

    manager->OnActiveUserSignedOut(7);
    manager->OnActiveUserSignedOut(7);
    EXPECT_EQ(stack->GetStackCount(), 1);
    EXPECT_TRUE(manager->IsSignedOutMessageShowing());
    EXPECT_EQ(profile->result(), ExtSaveResult::kNotReady);

    // The flag and the opening location change within this call, before the title scene loads a
    // frame later. The profile was already reset when the notice came, without waiting for an
    // answer.
    TopBox(stack)->NoButtonPressed();
    EXPECT_FALSE(manager->IsSignedOutMessageShowing());
    EXPECT_EQ(TitleScreen::OpeningLocation, TitleScreen::OpenLocation::PressA);
    Frames();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "TitleScene");
}

}  // namespace

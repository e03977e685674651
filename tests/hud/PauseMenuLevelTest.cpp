// The pause menu on the first prison's scene: the back key during play, the HUD parts hidden while
// it shows, the settings page's arrows, the controls help of each scheme and the load-or-quit
// page's questions.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "characters/WorkoutEnum.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/input/InputModule.h"
#include "engine/os/DeviceInfo.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/ExtendedSave.h"
#include "framework/Localization.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/PausePages.h"
#include "hud/UIWorkoutController.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/FireTVRemoteInput.h"
#include "input_ui/GameInputSystem.h"
#include "input_ui/GridItemHelper.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "world/MapsConfiguration.h"

namespace {

using Page = MainPauseMenuPanel::EPanelType;

// Runs the pause menu inside a loaded level. The fixture starts the level and finds the panel
// stack and the menu; Open, Close and TapEscape change what is on the stack and step frames, so
// that the change has taken effect before a test reads it. Tests act through key events or by
// calling a page's handlers directly, and read the outcome from the stack, the labels and the
// stores. The stack and menu pointers are set in SetUp, so a derived fixture has to call it.
class PauseMenuLevel : public testing::Test {
public:
    // A fatal failure in SetUp keeps the test body from running, so the tests use stack and menu
    // without checking them again.
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        level.Frames(2);
        stack = UIPanelManager::Instance();
        menu = engine::FindObjectOfType<MainPauseMenuPanel>(true);
        ASSERT_TRUE(stack && menu);
    }

    void Open(Page page) {
        // The page is named through a static call before the push, so the menu knows it by the
        // time it opens.
        MainPauseMenuPanel::SetPanelToOpen(page);
        stack->PushPanel(menu);
        level.Frames(3);
        // A failing ASSERT leaves only this helper; the test that called it runs on with the
        // failure recorded.
        ASSERT_TRUE(stack->IsPanelOnStack(menu));
    }
    void Close() {
        menu->Resume();
        level.Frames(3);
    }
    // Escape down in one frame, up in the next.
    void TapEscape() {
        // Each edge gets a frame of its own, so the press is handled before the release arrives.
        // With the two frames after the loop, one tap spans four frames.
        for (bool down : {true, false}) {
            engine::InputEvent e;
            e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
            e.code = SDLK_ESCAPE;
            engine::InputModule::Get()->Queue(e);
            level.Frames(1);
        }
        level.Frames(2);
    }
    // The cast gives null when another kind of panel is on top, so null means that no question is
    // in front, not that the stack is empty.
    MessageBox* Question() const { return dynamic_cast<MessageBox*>(stack->GetTopPanel()); }
    template <class T>
    static T* Find() {
        return engine::FindObjectOfType<T>(true);
    }

    test::FirstPrisonLevel level{0.02};
    UIPanelManager* stack = nullptr;
    MainPauseMenuPanel* menu = nullptr;
};

TEST_F(PauseMenuLevel, TheBackKeyDuringPlayAsksClosesAPanelOrAsksDuringAWorkout) {
    // Only the item bar: the quit question, once.
    const int bare = stack->GetStackCount();
    TapEscape();
    MessageBox* asked = Question();
    ASSERT_NE(asked, nullptr) << "the quit question";
    EXPECT_EQ(asked->m_label_message->GetText(), Localization::Get(GameInputSystem::kQuitQuestion));
    const int withQuestion = stack->GetStackCount();
    TapEscape();  // the box's own Escape answers No; the back key asks nothing more in that frame
    EXPECT_LE(stack->GetStackCount(), withQuestion) << "a second press asks nothing more";
    EXPECT_NE(Question(), asked);
    // A new box in place of the first would pass both checks above, with the same count and a
    // different pointer. The exact count after five more frames rules that out.
    level.Frames(5);
    ASSERT_EQ(stack->GetStackCount(), bare);

    // A panel open over play: closed instead.
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    // A missing root, child or component all end as a null panel, so the one ASSERT below covers
    // the whole chain.
    engine::Transform* howTo = root ? root->GetTransform()->Find("HowToPlayPanel") : nullptr;
    BasePanel* panel = howTo ? howTo->GetGameObject()->GetComponent<BasePanel>() : nullptr;
    ASSERT_NE(panel, nullptr);
    stack->PushPanel(panel);
    level.Frames(3);
    ASSERT_EQ(stack->GetStackCount(), bare + 1);
    TapEscape();
    EXPECT_EQ(stack->GetStackCount(), bare) << "the panel closes";
    EXPECT_EQ(Question(), nullptr) << "and nothing is asked";

    // The same during a workout: asked instead, the panel stays.
    UIWorkoutController* workout = UIWorkoutController::Instance();
    ASSERT_NE(workout, nullptr);
    stack->PushPanel(panel);
    level.Frames(3);
    // The stack is as it was in the case before, so only the active workout can turn closing the
    // panel into asking.
    workout->Activate(WorkoutEnum::Treadmill);
    TapEscape();
    EXPECT_NE(Question(), nullptr) << "a workout asks";
    EXPECT_TRUE(stack->IsPanelOnStack(panel));
    workout->Deactivate();
}

class TvBoxPauseMenu : public PauseMenuLevel {
public:
    void SetUp() override {
        // The model is set before the base SetUp loads the level, so that code reading it during
        // the start already sees the TV box. TearDown replaces it, because the static setting
        // would outlast this fixture.
        engine::DeviceInfo::SetModel("AFTMM");
        PauseMenuLevel::SetUp();
    }
    void TearDown() override { engine::DeviceInfo::SetModel(""); }
};

TEST_F(TvBoxPauseMenu, TheBackKeyNeitherClosesTheMenuNorAsks) {
    const ControllerMapping* mapping = ControllerMapping::instance();
    // Without this check a model that is not recognised would go unnoticed, and the test would run
    // on the ordinary path, where the back key does act.
    ASSERT_TRUE(mapping && mapping->isRunningFireTV());
    // The scene makes the remote's Back its Pause and cancel key, which close the menu (TvRemote's
    // run); read as Escape, the key itself does neither.
    FireTVRemoteInput* remote = FireTVRemoteInput::Instance();
    ASSERT_NE(remote, nullptr);
    remote->PauseKey = remote->UICancelKey = RemoteKeyCode::None;
    Open(Page::Help);
    TapEscape();
    EXPECT_TRUE(stack->IsPanelOnStack(menu)) << "the menu stays";
    EXPECT_EQ(Question(), nullptr) << "nothing is asked";
}

TEST_F(PauseMenuLevel, HiddenHudPartsComeBackAsTheyWere) {
    ASSERT_FALSE(menu->m_ObjectsToHideWhenPaused.empty()) << "the scene hides the objective arrow";
    engine::GameObject* arrow = menu->m_ObjectsToHideWhenPaused[0].Get();
    ASSERT_NE(arrow, nullptr);
    // This object is inactive before the pause and the arrow is active. A menu that simply
    // activated its whole list on closing would pass for the arrow and fail here, so it has to
    // keep each object's earlier state. The object joins the list before Open, which is when the
    // hiding happens.
    engine::GameObject* hidden = engine::GameObject::Create("HiddenBefore");
    hidden->SetActive(false);
    menu->m_ObjectsToHideWhenPaused.emplace_back(hidden);
    arrow->SetActive(true);
    Open(Page::Help);
    EXPECT_FALSE(arrow->ActiveSelf());
    Close();
    EXPECT_TRUE(arrow->ActiveSelf()) << "shown again";
    EXPECT_FALSE(hidden->ActiveSelf()) << "hidden before the pause, it stays hidden";
}

TEST_F(PauseMenuLevel, TheSchemeArrowsWrapAndTheLayoutArrowsFlipEachWrittenToTheProfile) {
    Open(Page::Audio);
    auto* settings = Find<PauseAudioSettings>();
    ASSERT_TRUE(settings && settings->IsShowing());
    ControllerMapping* mapping = ControllerMapping::instance();
    ASSERT_NE(mapping, nullptr);
    // A write asked of the profile store leaves its result pending until the write has run.
    auto written = [&] {
        // Read before stepping, because the two frames let the write finish and the request could
        // no longer be seen. They also leave nothing pending that the next step could take for its
        // own write.
        const bool asked = ExtendedSave::Instance()->result() == ExtSaveResult::kPending;
        level.Frames(2);
        return asked;
    };
    auto scheme = [] { return static_cast<int>(VirtualInputs::GetCurrentControlScheme()); };
    const std::string touch = Localization::Get("Text.UI.TouchControls");
    const std::string buttons = Localization::Get("Text.UI.VirtualControls");

    struct Step {
        void (PauseAudioSettings::*arrow)();
        int scheme;
    };
    // The schemes are 0 and 1, so 1 - first is the other one. Starting from 1, next must give 0 by
    // wrapping and then 1; previous must give 0 and then 1 by wrapping. The run ends on the scheme
    // it began with.
    const int first = scheme();
    // Two schemes: next, next and previous, previous each land on the other one and back.
    for (const Step& s : {Step{&PauseAudioSettings::OnNextControlScheme, 1 - first},
                          Step{&PauseAudioSettings::OnNextControlScheme, first},
                          Step{&PauseAudioSettings::OnPrevControlScheme, 1 - first},
                          Step{&PauseAudioSettings::OnPrevControlScheme, first}}) {
        (settings->*s.arrow)();
        EXPECT_EQ(scheme(), s.scheme);
        // The default of -1 is no scheme, so a key that was never stored cannot pass for scheme 0.
        EXPECT_EQ(ExtendedSave::Instance()->GetInt(VirtualInputs::kControlSchemeKey, -1), s.scheme);
        EXPECT_EQ(settings->m_ControlSchemeLabel->GetText(), s.scheme == 1 ? touch : buttons);
        EXPECT_TRUE(written()) << "a profile write";
    }

    const bool alternative = mapping->alternativeControls();
    for (void (PauseAudioSettings::*arrow)() :
         {&PauseAudioSettings::OnNextGameControllerScheme, &PauseAudioSettings::OnPrevGameControllerScheme}) {
        const bool before = mapping->alternativeControls();
        (settings->*arrow)();
        EXPECT_NE(mapping->alternativeControls(), before) << "both arrows flip the layout";
        // The store holds the layout after the flip. With before false the alternative layout
        // comes on, so 1 is stored and the label reads the DPAD text; with before true it is 0 and
        // the Stick text.
        EXPECT_EQ(engine::PreferenceStore::GetInt("AltControls", -1), before ? 0 : 1);
        EXPECT_EQ(settings->m_GameControllerSchemeLabel->GetText(),
                  Localization::Get(before ? "Text.UI.Movement.Stick" : "Text.UI.Movement.DPAD"));
        EXPECT_TRUE(written()) << "a profile write";
    }
    // Two flips cancel out, so the layout ends as it began.
    EXPECT_EQ(mapping->alternativeControls(), alternative);
}

TEST_F(PauseMenuLevel, ControlsHelpShowsTheSchemesGridAndTheTabsTurnItsPages) {
    auto* controls = Find<PauseControlsPanel>();
    ASSERT_NE(controls, nullptr);
    struct Case {
        engine::UICamera::ControlScheme input;
        PauseControlsPanel::Scheme scheme;
        GridItemHelper* grid;
    };
    for (const Case& c : {Case{engine::UICamera::ControlScheme::Touch, PauseControlsPanel::Scheme::Touch,
                               controls->m_TouchGrid.Get()},
                          Case{engine::UICamera::ControlScheme::Mouse, PauseControlsPanel::Scheme::Keyboard,
                               controls->m_KeyboardGrid.Get()}}) {
        ASSERT_NE(c.grid, nullptr);
        SCOPED_TRACE(c.grid->GetGameObject()->GetName());
        // Set before the page opens, because the page picks its grid by the input scheme in force.
        engine::UICamera::SetCurrentScheme(c.input);
        EXPECT_EQ(PauseControlsPanel::CurrentScheme(), c.scheme);
        Open(Page::Controls);
        ASSERT_TRUE(controls->IsShowing());
        EXPECT_EQ(controls->m_GridHelper.Get(), c.grid);
        // Just one of the three grids may be active. The controller's grid has no case of its own
        // here, but both rounds check that it stays hidden.
        for (GridItemHelper* grid :
             {controls->m_KeyboardGrid.Get(), controls->m_ControllerGrid.Get(), controls->m_TouchGrid.Get()})
            EXPECT_EQ(grid->GetGameObject()->ActiveSelf(), grid == c.grid);
        EXPECT_EQ(c.grid->FocusedGridItemIndex(), 0) << "from its first page";
        ASSERT_GE(c.grid->NumGridItems(), 2) << "more controls than one page holds";
        // Every control has its picture and its name.
        std::vector<engine::UILabel*> labels;
        c.grid->GetGameObject()->GetComponentsInChildren(labels, true);
        int names = 0;
        for (const engine::UILabel* label : labels) {
            // Grids hold other labels too, so only those on objects called Name count. The total
            // is checked after the loop, or a grid without such labels would pass with nothing
            // compared.
            if (label->GetGameObject()->GetName() != "Name") continue;
            ++names;
            EXPECT_FALSE(label->GetText().empty())
                << label->GetTransform()->GetParent()->GetGameObject()->GetName();
        }
        EXPECT_EQ(names, 12);
        std::vector<engine::UISprite*> pictures;
        c.grid->GetGameObject()->GetComponentsInChildren(pictures, true);
        for (const engine::UISprite* picture : pictures)
            EXPECT_NE(picture->GetSpriteData(), nullptr) << picture->GetSpriteName();

        controls->OnTabRightButtonPressed();
        // The turn is given 30 frames to end before the focused index is read.
        level.Frames(30);
        EXPECT_EQ(c.grid->FocusedGridItemIndex(), 1) << "the next page";
        controls->OnTabLeftButtonPressed();
        level.Frames(30);
        EXPECT_EQ(c.grid->FocusedGridItemIndex(), 0);
        // Closing in each round makes the next Open show the page afresh, under the other scheme
        // and with that grid's first page expected again.
        Close();
    }
    // The input scheme is static and outlasts the level, so it is left at Mouse whichever case
    // runs last.
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Mouse);
}

TEST_F(PauseMenuLevel, NoReturnsToThePageWithThePressedButtonSelected) {
    Open(Page::Quit);
    auto* page = Find<PauseLoadSavePanel>();
    ASSERT_TRUE(page && page->IsShowing());
    struct Case {
        // The handler is called directly, so the press itself does not select the button; after No
        // the page has to know which press asked. With two different buttons, a fixed selection on
        // return could match one of them at most.
        void (PauseLoadSavePanel::*press)();
        engine::GameObject* button;
    };
    for (const Case& c : {Case{&PauseLoadSavePanel::QuitPressed, page->m_quit_button.Get()},
                          Case{&PauseLoadSavePanel::LoadPressed, page->m_load_button.Get()}}) {
        ASSERT_NE(c.button, nullptr);
        (page->*c.press)();
        level.Frames(3);
        MessageBox* asked = Question();
        ASSERT_NE(asked, nullptr) << c.button->GetName();
        EXPECT_FALSE(stack->IsPanelOnStack(page)) << "the question covers the page, which leaves the stack";
        asked->NoButtonPressed();
        level.Frames(3);
        EXPECT_TRUE(page->IsShowing()) << c.button->GetName();
        EXPECT_EQ(stack->GetTopPanel(), page);
        EXPECT_EQ(engine::UICamera::GetSelectedObject(), c.button) << "No leaves the pressed button selected";
    }
}

TEST_F(PauseMenuLevel, InTheTutorialLoadCannotBePressed) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    MapData* current = MapsConfiguration::CurrentMapData();
    ASSERT_TRUE(maps && current);
    // The flag belongs to the map configuration, which the page consults, so it is set before
    // Open. It is put back after the last check so that the map does not go on counting as the
    // tutorial.
    current->IsTutorial = true;
    Open(Page::Quit);
    auto* page = Find<PauseLoadSavePanel>();
    ASSERT_TRUE(page && page->IsShowing());
    auto* load = page->m_load_button->GetComponent<engine::UIButton>();
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->IsEnabled());
    // This call goes round the disabled button, so LoadPressed has to refuse by itself and cannot
    // lean on the button's state.
    page->LoadPressed();
    level.Frames(3);
    EXPECT_EQ(Question(), nullptr) << "pressing it anyway asks nothing";
    current->IsTutorial = false;
}

}  // namespace

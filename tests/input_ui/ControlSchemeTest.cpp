// Control schemes of the on-screen controls: the stored choice, cycling, controller focus,
// workouts and the single fixed buttons the player switches.
#include <gtest/gtest.h>

#include <string>

#include "VirtualControlsFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "framework/Encryption.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/SimplePanel.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualAnalog.h"
#include "input_ui/VirtualButtonMan.h"
#include "input_ui/VirtualContextButtonMan2.h"
#include "input_ui/VirtualDpad.h"
#include "input_ui/VirtualWorkoutButtonMan.h"

namespace {

using controls::ControlsTest;
using Scheme = VirtualInputs::ControlScheme;
using Move = VirtualInputs::DirectionInputs;
using Interact = VirtualInputs::InteractInputs;

// Fixture for the scheme tests. The usual order is a profile if one is needed, then the controls,
// then some frames for the profile to load and the scheme to be applied, and only then the checks.
class SchemeTest : public ControlsTest {
public:
    // A profile file with these children of the root, read by a store made now.
    void Profile(const std::string& children) {
        ASSERT_TRUE(engine::Files::CreateFolders(m_Folder / "data"));
        // Written encrypted, since the store expects the save file in that form; the children are
        // placed directly under the root element.
        ASSERT_TRUE(engine::Files::WriteBytes(
            ExtendedSave::SaveFilePath(),
            Encryption::EncryptData("<ExtendedSave>" + children + "</ExtendedSave>")));
        // Comes last because the store has to find the finished file when it starts to load.
        Store();
    }
    // Accepts null as not shown, and looks at the whole hierarchy, so a control under a hidden
    // parent counts as hidden even if its own flag is on.
    bool Shown(engine::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
    // Gives -1 while no scheme has been stored, which keeps that apart from scheme 0.
    int Stored() { return store->GetInt(VirtualInputs::kControlSchemeKey, -1); }

    // Counts from this call on, so tests call it after the setup whose events they do not want
    // included.
    void CountChanges() {
        VirtualInputs::OnControlSchemeChanged.Add([this] { ++changes; });
    }
    int changes = 0;
};

TEST_F(SchemeTest, AFirstRunFollowsTheAuthoredModeAndStoresNothing) {
    Store();
    VirtualInputs* vi = MakeControls();
    Frame(2);
    EXPECT_EQ(vi->currentControlScheme(), Scheme::VirtualButtons) << "the template's Analog mode";
    EXPECT_TRUE(Shown(vi->mAnalogStick.Get()));
    EXPECT_FALSE(Shown(vi->mDPad.Get()));
    EXPECT_TRUE(Shown(vi->mButtonMan.Get()));
    EXPECT_FALSE(Shown(vi->mContextButtonMan.Get()));
    EXPECT_FALSE(Shown(vi->mWorkoutButtonMan.Get()));
    EXPECT_TRUE(Shown(vi->mHudButtonMan.Get()));
    // Following the template's mode is not a choice by the player, so it must leave no trace in
    // the store.
    EXPECT_EQ(Stored(), -1);
}

TEST_F(SchemeTest, AFirstRunWithATouchModeStartsInTheTouchScheme) {
    Store();
    // The template is set to TouchWithDPad. That mode selects the Touch scheme, and applying the
    // scheme then replaces it with the scheme's own mode, Touch.
    VirtualInputs* vi = MakeControls([](VirtualInputs& v) { v.currentInputMode = Move::TouchWithDPad; });
    Frame(2);
    EXPECT_EQ(vi->currentControlScheme(), Scheme::Touch);
    EXPECT_EQ(vi->GetInputMode(), Move::Touch) << "the scheme's own movement mode";
    EXPECT_EQ(vi->GetInteractionMode(), Interact::FixedContext);
    EXPECT_FALSE(Shown(vi->mAnalogStick.Get()));
    EXPECT_FALSE(Shown(vi->mButtonMan.Get()));
    EXPECT_TRUE(Shown(vi->mContextButtonMan.Get()));
    EXPECT_EQ(Stored(), -1);
}

TEST_F(SchemeTest, TheStoredSchemeIsAppliedOnceTheProfileHasLoaded) {
    Profile("<ControlScheme>1</ControlScheme>");
    VirtualInputs* vi = MakeControls();
    // Registered after the controls exist, so the count shows that the scheme was announced during
    // the frames in which the profile loads.
    CountChanges();
    Frame(3);
    EXPECT_EQ(store->result(), ExtSaveResult::kSuccess);
    EXPECT_EQ(vi->currentControlScheme(), Scheme::Touch);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(VirtualInputs::GetCurrentControlScheme(), Scheme::Touch);
}

// With two schemes both directions wrap: next takes 1 to 0, previous takes 0 to 1, and previous
// again takes 1 to 0. Each cycle also updates the store.
TEST_F(SchemeTest, CyclingWrapsAndStores) {
    Profile("<ControlScheme>1</ControlScheme>");
    VirtualInputs* vi = MakeControls();
    Frame(3);
    ASSERT_EQ(vi->currentControlScheme(), Scheme::Touch);
    VirtualInputs::CycleToNextControlScheme();
    EXPECT_EQ(vi->currentControlScheme(), Scheme::VirtualButtons);
    EXPECT_EQ(Stored(), 0);
    VirtualInputs::CycleToPrevControlScheme();
    EXPECT_EQ(vi->currentControlScheme(), Scheme::Touch);
    EXPECT_EQ(Stored(), 1);
    VirtualInputs::CycleToPrevControlScheme();
    EXPECT_EQ(vi->currentControlScheme(), Scheme::VirtualButtons);
    // Gives the store a frame to carry out the write before the file is read back from disk and
    // decrypted.
    Frame();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::ReadBytes(ExtendedSave::SaveFilePath(), bytes));
    EXPECT_NE(Encryption::DecryptData(bytes).find("<ControlScheme>0</ControlScheme>"), std::string::npos)
        << "the store was asked to write";
}

// The static calls must work where no controls exist, such as outside a level; they then read and
// write the stored value directly.
TEST_F(SchemeTest, WithoutControlsTheSchemeIsTheStoredOne) {
    Profile("<ControlScheme>1</ControlScheme>");
    Frame();
    EXPECT_EQ(VirtualInputs::GetCurrentControlScheme(), Scheme::Touch);
    VirtualInputs::CycleToNextControlScheme();
    EXPECT_EQ(Stored(), 0);
    // An unsaved scheme would live in the controls alone, so with none present the call has no
    // effect and the 0 from cycling stays.
    VirtualInputs::SetCurrentControlScheme(1, false);
    EXPECT_EQ(Stored(), 0) << "not saving: nothing to change without controls";
    // 7 matches no scheme. Reading falls back to VirtualButtons instead of casting the number into
    // the enum.
    store->SetInt(VirtualInputs::kControlSchemeKey, 7);
    EXPECT_EQ(VirtualInputs::GetCurrentControlScheme(), Scheme::VirtualButtons)
        << "a stored value that is no scheme";
}

TEST_F(SchemeTest, AnUnknownSchemeIsLoggedAndChangesNothing) {
    VirtualInputs* vi = MakeControls();
    Frame();
    CountChanges();
    engine::MemoryLogSink log;
    // Asks for saving as well, with a number outside the two schemes. The controls keep
    // VirtualButtons, yet listeners still get one event, so they must cope with an announcement
    // that changed nothing.
    VirtualInputs::SetCurrentControlScheme(5, true);
    EXPECT_TRUE(log.Contains("Unknown control scheme"));
    EXPECT_EQ(vi->currentControlScheme(), Scheme::VirtualButtons);
    EXPECT_EQ(changes, 1) << "the event is raised all the same";
}

TEST_F(SchemeTest, ControllerFocusInTouchForcesFixedUnsavedAndLosingItRestores) {
    Profile("<ControlScheme>1</ControlScheme>");
    Make<ControllerMapping>("ControllerMapping");
    VirtualInputs* vi = MakeControls();
    Frame(3);
    ASSERT_EQ(vi->currentControlScheme(), Scheme::Touch);

    Connect(101, "Pad");
    Frame();
    EXPECT_FALSE(vi->layoutLayer->GetGameObject()->ActiveSelf()) << "the layout hides";
    // The current scheme is reported from the modes in force, so forcing Fixed makes it read
    // VirtualButtons while the store still holds 1. That stored 1 is what allows Touch to return
    // afterwards.
    EXPECT_EQ(vi->GetInteractionMode(), Interact::Fixed);
    EXPECT_EQ(vi->currentControlScheme(), Scheme::VirtualButtons);
    EXPECT_EQ(Stored(), 1) << "the stored choice stays";

    // Losing the controller has to undo both effects: the layout becomes visible again and the
    // Touch scheme returns with its FixedContext mode.
    Disconnect(101);
    Frame();
    EXPECT_TRUE(vi->layoutLayer->GetGameObject()->ActiveSelf());
    EXPECT_EQ(vi->currentControlScheme(), Scheme::Touch);
    EXPECT_EQ(vi->GetInteractionMode(), Interact::FixedContext);
    EXPECT_TRUE(Shown(vi->mContextButtonMan.Get())) << "the context buttons come back";
}

TEST_F(SchemeTest, AControllerFocusedAtTheStartHidesTheLayoutAtOnce) {
    auto* mapping = Make<ControllerMapping>("ControllerMapping");
    Frame();
    // The focus is set before the controls exist, so they get no later focus change to react to
    // and must check the state when they start.
    mapping->SetControllerFocused();
    VirtualInputs* vi = MakeControls();
    Frame();
    EXPECT_FALSE(vi->layoutLayer->GetGameObject()->ActiveSelf());
}

// With the desktop's defaults the layout waits for the first click or touch: the keys play first.
TEST_F(SchemeTest, OnADesktopTheLayoutWaitsForTheFirstClick) {
    // Static, so it is switched on before the controls are made and back off at the end for the
    // tests that follow.
    VirtualInputs::SetDesktopDefaults(true);
    Make<ControllerMapping>("ControllerMapping");
    VirtualInputs* vi = MakeControls();
    Frame(3);
    EXPECT_FALSE(vi->layoutLayer->GetGameObject()->ActiveSelf()) << "no stick before any input";
    Mouse(engine::InputEvent::Type::MouseDown, {640.0f, 360.0f});
    Frame();
    EXPECT_TRUE(vi->layoutLayer->GetGameObject()->ActiveSelf()) << "the mouse is the desktop's finger";
    VirtualInputs::SetDesktopDefaults(false);
}

// Away from a TV box the layout follows the last input: shown until the keyboard plays, back with
// the next finger or mouse press, kept under a finger that holds a control; the scheme stays.
TEST_F(SchemeTest, TheLayoutHidesWhileTheKeyboardPlaysAndComesBackWithATouch) {
    Profile("<ControlScheme>1</ControlScheme>");
    Make<ControllerMapping>("ControllerMapping");
    VirtualInputs* vi = MakeControls();
    Frame(3);
    // Reads the layout's own flag, which is what the hiding switches.
    auto shown = [&] { return vi->layoutLayer->GetGameObject()->ActiveSelf(); };
    EXPECT_TRUE(shown()) << "no input yet";
    Key(SDLK_F1, true);
    Frame();
    EXPECT_TRUE(shown()) << "a key that plays nothing";
    // F1 is released and Left pressed within one frame, so from here on the held key is one that
    // moves the player.
    Key(SDLK_F1, false);
    Key(SDLK_LEFT, true);
    Frame();
    EXPECT_FALSE(shown()) << "the keyboard walks";
    EXPECT_EQ(vi->currentControlScheme(), Scheme::Touch) << "the scheme stays";
    EXPECT_EQ(Stored(), 1);
    Key(SDLK_LEFT, false);
    Frame();
    EXPECT_FALSE(shown());

    Mouse(engine::InputEvent::Type::MouseDown, {640.0f, 360.0f});
    Frame();
    EXPECT_TRUE(shown()) << "the mouse is the desktop's finger";
    // Space does play, but the finger held by the mouse button keeps the layout up; hiding it now
    // would take a control away mid-press.
    Key(SDLK_SPACE, true);
    Frame();
    EXPECT_TRUE(shown()) << "not while the mouse's finger is down";
    Mouse(engine::InputEvent::Type::MouseUp, {640.0f, 360.0f});
    Key(SDLK_SPACE, false);
    // Mouse and Space are both up for two frames, so the next Space is a new press with no finger
    // down and does hide the layout.
    Frame(2);
    Key(SDLK_SPACE, true);
    Frame();
    EXPECT_FALSE(shown());
    Key(SDLK_SPACE, false);
    Finger(3, {100.0f, 100.0f}, engine::TouchPhase::Began);
    Frame();
    EXPECT_TRUE(shown()) << "a finger";

    Connect(101, "Pad");
    Frame();
    EXPECT_FALSE(shown()) << "a focused controller hides it whatever came last";
    // Finger and controller go in the same step. With the controller gone the last input counts
    // again, and the touch came after the last key, so the layout returns without another touch.
    Finger(3, {100.0f, 100.0f}, engine::TouchPhase::Ended);
    Disconnect(101);
    Frame();
    EXPECT_TRUE(shown()) << "the finger came after the keys";
}

// A click aimed at a control after the keys played must find the control there: the mouse
// moving brings the layout back before the click. A menu that holds the game keeps it hidden.
TEST_F(SchemeTest, TheMouseMovingBringsTheLayoutBackButNotOverAMenuThatHoldsTheGame) {
    Make<ControllerMapping>("ControllerMapping");
    VirtualInputs* vi = MakeControls();
    Frame(3);
    auto shown = [&] { return vi->layoutLayer->GetGameObject()->ActiveSelf(); };
    // Gives the mouse a known position before the keys take over, so that the later move to
    // another point is a real movement.
    Mouse(engine::InputEvent::Type::MouseMove, {600.0f, 300.0f});
    Frame();
    Key(SDLK_LEFT, true);
    Frame();
    Key(SDLK_LEFT, false);
    Frame();
    ASSERT_FALSE(shown()) << "the keyboard walks";
    Mouse(engine::InputEvent::Type::MouseMove, {640.0f, 360.0f});
    Frame();
    EXPECT_TRUE(shown()) << "the mouse moved: it is about to be used";

    engine::UIRoot* root = engine::UIRoot::Create("Menus", 720);
    auto* go = engine::GameObject::Create("Menu", root->GetTransform());
    go->AddComponent<engine::UIPanel>();
    auto* menu = go->AddComponent<SimplePanel>();
    // The pushed menu outranks the last input: the mouse moved most recently, which by itself
    // would keep the layout shown.
    UIPanelManager::Instance()->PushPanel(menu);
    Frame(2);
    EXPECT_FALSE(shown()) << "nothing of it works under the menu";
    Mouse(engine::InputEvent::Type::MouseDown, {100.0f, 100.0f});
    Frame();
    EXPECT_FALSE(shown()) << "not even after a click";
    Mouse(engine::InputEvent::Type::MouseUp, {100.0f, 100.0f});
    // Nothing is pressed or moved after the menu is popped; the layout has to come back because
    // the menu has gone, not because of new input.
    UIPanelManager::Instance()->PopPanel(menu);
    Frame(2);
    EXPECT_TRUE(shown()) << "back once the menu has gone";
}

TEST_F(SchemeTest, OnATvBoxTheControlsAreNeverShown) {
    engine::DeviceInfo::SetModel("AFTMM");
    Make<ControllerMapping>("ControllerMapping");
    VirtualInputs* vi = MakeControls();
    Frame();
    // Here the controls' whole object is switched off, not just the layout layer. Instance still
    // returns it, so the static calls keep a target.
    EXPECT_FALSE(vi->GetGameObject()->ActiveSelf());
    EXPECT_EQ(VirtualInputs::Instance(), vi);
}

TEST_F(SchemeTest, AWorkoutKeepsTheActionButtonsHiddenThroughASchemeChange) {
    VirtualInputs* vi = MakeControls();
    Frame();
    vi->ShowWorkoutButtons(WorkoutEnum::Weights);
    EXPECT_TRUE(Shown(vi->mWorkoutButtonMan.Get()));
    EXPECT_FALSE(Shown(vi->mButtonMan.Get()));
    // Changing to Touch would normally bring up the context buttons. During a workout the new
    // scheme is taken over but its buttons stay hidden.
    VirtualInputs::SetCurrentControlScheme(1, false);
    EXPECT_FALSE(Shown(vi->mButtonMan.Get()));
    EXPECT_FALSE(Shown(vi->mContextButtonMan.Get()));
    // Ending the workout does not restore what was visible before it: the action buttons were
    // shown then, the context buttons are now.
    vi->HideWorkoutButtons();
    EXPECT_FALSE(Shown(vi->mWorkoutButtonMan.Get()));
    EXPECT_TRUE(Shown(vi->mContextButtonMan.Get())) << "the buttons of the scheme in force then";
    EXPECT_FALSE(Shown(vi->mButtonMan.Get()));
}

TEST_F(SchemeTest, SingleFixedButtonsShowOnlyInTheFixedModeButHideInEvery) {
    VirtualInputs* vi = MakeControls();
    Frame();
    engine::GameObject* stats = Find(vi, "Layout/Buttons/OpenNPCStats");
    // The Touch scheme brings the FixedContext mode, so this hides the button outside Fixed, where
    // hiding is still allowed.
    VirtualInputs::SetCurrentControlScheme(1, false);
    vi->ShowButton("OpenNPCStats", false);
    EXPECT_FALSE(stats->ActiveSelf());
    VirtualInputs::SetCurrentControlScheme(0, false);
    // Scheme 0 had set Fixed again, so the mode is changed back by itself to try showing outside
    // Fixed. The button being still hidden also means that the scheme change did not bring it
    // back.
    vi->SetInteractMode(Interact::FixedContext, false);
    vi->ShowButton("OpenNPCStats", true);
    EXPECT_FALSE(stats->ActiveSelf()) << "showing is ignored outside Fixed";
    vi->SetInteractMode(Interact::Fixed, false);
    vi->ShowButton("OpenNPCStats", true);
    EXPECT_TRUE(stats->ActiveSelf());
}

TEST_F(SchemeTest, EveryModeChangeIsAnnounced) {
    VirtualInputs* vi = MakeControls();
    Frame();
    CountChanges();
    VirtualInputs::SetCurrentControlScheme(1, false);
    EXPECT_EQ(changes, 3) << "movement mode, interaction mode, end";
    changes = 0;
    // Setting the scheme already in force leaves both modes alone, so two of the three events drop
    // out and one remains.
    VirtualInputs::SetCurrentControlScheme(1, false);
    EXPECT_EQ(changes, 1) << "nothing changed but the end is still announced";
    changes = 0;
    // 9 belongs to no scheme, so the movement mode is stored and announced but no scheme is
    // matched to it. Reading the axis in such a mode has to yield 0.
    vi->SetInputMode(static_cast<Move>(9), false);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(vi->currentControlScheme(), Scheme::Touch)
        << "a mode outside the table changes only the stored mode";
    EXPECT_FLOAT_EQ(vi->GetHorizontal(), 0.0f);
}

}  // namespace

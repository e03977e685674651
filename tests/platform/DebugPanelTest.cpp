// The developer panel's toggles and buttons, and the test overlay's remembered states.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "input_ui/ToggleTextButton.h"
#include "input_ui/UIPanelManager.h"
#include "platform/AchievementsDebugPanel.h"
#include "platform/DebugPanel.h"
#include "platform/TestScreen.h"
#include "platform/TestScript.h"

namespace {

// Checks the developer tools on small hand-built scenes, without loading a level. The overlay test
// opens and closes a screen over three entries and follows the states it records on opening and
// uses on closing. The Panel fixture wires a debug panel to a camera, a toggle and the
// achievements screen, runs one frame so that they start, and then calls the handlers directly.
// The last test selects numbered benchmarks in a script and counts frames to pin down when it runs
// and when it clears its selection.
TEST(TestScreenOverlay, RemembersWhatWasOnAndForcedCloseTurnsAllOn) {
    test::TestApp app;
    auto* first = engine::GameObject::Create("First");
    auto* second = engine::GameObject::Create("Second");
    // Off before the overlay opens, to tell a state that was restored from one that was simply
    // turned on.
    second->SetActive(false);
    auto* overlay = engine::GameObject::Create("Overlay");
    auto* screen = overlay->AddComponent<TestScreen>();
    // The null sits in the middle on purpose: it still takes a slot in m_OldStates, so the indices
    // of both lists keep matching.
    screen->m_TurnOff = {first, nullptr, second};
    overlay->SetActive(false);

    screen->ActivateScreen();
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(screen->m_OldStates, (std::vector<bool>{true, false, false}))
        << "a missing entry counts as off";
    first->SetActive(true);
    screen->ActivateScreen();
    EXPECT_EQ(screen->m_OldStates, (std::vector<bool>{true, false, false})) << "shown already: nothing";
    // Off again, so that the close below is what turns it on.
    first->SetActive(false);

    screen->DeactivateScreen();
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_TRUE(screen->m_OldStates.empty());
    first->SetActive(false);
    screen->DeactivateScreen();
    EXPECT_FALSE(first->ActiveSelf()) << "hidden already: nothing";

    screen->ActivateScreen();
    // Both objects were off when the overlay opened this time, so restoring the remembered states
    // would leave them off. The forced close ignores those states, and skips the null entry.
    screen->ForceDeactivateScreen();
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_FALSE(overlay->ActiveSelf());
}

class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        hud = engine::GameObject::Create("HUD");
        // The panel is a child of the HUD object, so hiding the HUD deactivates the panel along
        // with it. ShowHUD has to work when called in that state.
        auto* go = engine::GameObject::Create("DebugPanel", hud->GetTransform());
        go->AddComponent<engine::UIPanel>();
        panel = go->AddComponent<DebugPanel>();
        auto* camObject = engine::GameObject::Create("Camera");
        camera = camObject->AddComponent<engine::UICamera>();
        panel->m_UICamera = camera;
        cameraToggle =
            engine::GameObject::Create("CameraDebug", go->GetTransform())->AddComponent<ToggleTextButton>();
        panel->m_ToggleCameraDebug = cameraToggle;
        auto* achievements = engine::GameObject::Create("Achievements");
        achievements->AddComponent<engine::UIPanel>();
        panel->m_AchievementsScreen = achievements->AddComponent<AchievementsDebugPanel>();
        // Hidden before the first frame and opened later through ShowAchievements.
        achievements->SetActive(false);
        // Comes last because the panel starts in this frame and needs its references set by then,
        // such as the camera whose flag gives the toggle its first state.
        app.Frames(1);
    }

    test::TestApp app;
    engine::GameObject* hud = nullptr;
    DebugPanel* panel = nullptr;
    engine::UICamera* camera = nullptr;
    ToggleTextButton* cameraToggle = nullptr;
};

TEST_F(Panel, TheCameraToggleFollowsAndDrivesTheDebugFlag) {
    // State 1 means off, so the index must not be read as a bool.
    EXPECT_EQ(cameraToggle->GetCurrentState(), 1) << "off at start";
    cameraToggle->SwitchState();
    EXPECT_TRUE(camera->m_Debug);
    EXPECT_TRUE(engine::UICamera::IsRaycastDebug());
    cameraToggle->SwitchState();
    EXPECT_FALSE(camera->m_Debug);
    EXPECT_FALSE(engine::UICamera::IsRaycastDebug());
}

TEST_F(Panel, HidingTwiceAndShowingOnceLeavesTheHudShown) {
    panel->HideHUD();
    EXPECT_FALSE(hud->ActiveSelf());
    // Hiding sets a flag and does not count: one ShowHUD undoes two calls, and a further ShowHUD
    // changes nothing.
    panel->HideHUD();
    EXPECT_TRUE(panel->IsHidingHUD());
    panel->ShowHUD();
    EXPECT_TRUE(hud->ActiveSelf());
    EXPECT_FALSE(panel->IsHidingHUD());
    panel->ShowHUD();
    EXPECT_TRUE(hud->ActiveSelf());
}

TEST_F(Panel, TheAchievementsTesterIsPushedOnce) {
    UIPanelManager* stack = UIPanelManager::Instance();
    ASSERT_NE(stack, nullptr);
    panel->ShowAchievements();
    panel->ShowAchievements();
    EXPECT_TRUE(stack->IsPanelOnStack(panel->m_AchievementsScreen.Get()));
    // The fixture does not push the debug panel itself, so the tester is the one panel on the
    // stack, despite two calls.
    EXPECT_EQ(stack->GetStackCount(), 1);
}

}  // namespace

namespace {

TEST(TestScriptRun, RunsInTheThirdFrameAndClearsInTheFourth) {
    test::TestApp app;
    auto* script = engine::GameObject::Create("Script")->AddComponent<TestScript>();
    // The second round also shows that the script can be used again after clearing, with the same
    // timing: two idle frames, the run, then the clearing.
    for (int selected : {17, 21}) {
        // The round for 17 ends with two results; they are emptied here so the check after two
        // frames speaks for the new round.
        script->m_LastResults.clear();
        script->m_TypeToTest = static_cast<TestScript::TestTypes>(selected);
        app.Frames(2);
        EXPECT_TRUE(script->m_LastResults.empty()) << selected;
        app.Frames(1);
        EXPECT_EQ(script->m_LastResults.size(), selected == 17 ? 2u : 0u) << selected;
        // The selection outlasts the run by a frame; it goes back to none in the fourth.
        EXPECT_EQ(script->m_TypeToTest, static_cast<TestScript::TestTypes>(selected));
        app.Frames(1);
        EXPECT_EQ(script->m_TypeToTest, TestScript::TestTypes::Update_None) << selected;
        EXPECT_EQ(script->m_CurrentTest, TestScript::DoTestTypes::Do_None);
    }
    // Benchmark 17's predicate counter runs on over every pass, and every pass still empties.
    EXPECT_EQ(script->m_RemoveEndCounter, 100 * 1000);
    EXPECT_TRUE(script->m_RemoveEndEmptied);
}

}  // namespace

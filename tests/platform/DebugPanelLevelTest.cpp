// The developer panel in a level, pushed as the runner's --debug-panel does: the guards toggle
// and the takeover flag, the input-mode toggle, and skipping the tutorial on its prison.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtendedSave.h"
#include "framework/GameStateManager.h"
#include "input_ui/ToggleTextButton.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "platform/DebugPanel.h"
#include "regime/GuardTowersManager.h"
#include "tutorial/TutorialLevelMan.h"

namespace {

// Pushes the level's panel; null when the level has none.
DebugPanel* PushThePanel(test::FirstPrisonLevel& level) {
    // Takes the panel that the level itself contains instead of building one, so the tests run
    // against its real wiring.
    DebugPanel* panel = engine::FindObjectOfType<DebugPanel>(true);
    if (!panel) return nullptr;
    UIPanelManager::Instance()->PushPanel(panel);
    // Gives the panel time to start before a test reads it: by then the toggles show their texts
    // and m_Guards is filled.
    level.Frames(2);
    return panel;
}

// Returns a snapshot, not a live view: guards who arrive later are missing from it. The list may
// contain null entries, which are skipped.
std::vector<Character*> Guards() {
    std::vector<Character*> out;
    for (Character* c : Character::allCharacters)
        if (c && c->role == Character::eRole::Guard) out.push_back(c);
    return out;
}

// gtest builds a fresh fixture for each test, so guards switched off or a changed input mode in
// one test do not reach the next through the level. A failed ASSERT in SetUp keeps the test body
// from running on a level that did not start.
class DebugPanelOnVulmo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500));
        level.Frames(2);
    }
    test::FirstPrisonLevel level{1.0 / 60.0};
};

TEST_F(DebugPanelOnVulmo, GuardsOffStopsThoseFoundAtStartOnlyAndOnClearsEvenARealTakeover) {
    // Taken before the panel is pushed and before the late guard exists, so it is an independent
    // record of whom the toggle should affect.
    const std::vector<Character*> atStart = Guards();
    // Two or more, so the loops below show that the toggle reaches beyond the first guard. It also
    // makes the front() call further down valid.
    ASSERT_GE(atStart.size(), 2u);
    DebugPanel* panel = PushThePanel(level);
    ASSERT_NE(panel, nullptr);
    ToggleTextButton* toggle = panel->m_ToggleGuards.Get();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->m_Value->GetText(), "[00FF00]On");

    // A guard who arrives after the panel started.
    const auto* guardTemplate = engine::Resources::Load<engine::Template>("Prefabs/Characters/Guard");
    ASSERT_NE(guardTemplate, nullptr);
    engine::InstantiateOptions at;
    // Borrows the position of a guard who is already in the level.
    at.position = atStart.front()->GetTransform()->GetPosition();
    engine::GameObject* late = engine::Instantiate(guardTemplate, at);
    ASSERT_NE(late, nullptr);
    // Lets the new guard start before the toggle is pressed, so it is in play at that moment and
    // is left out only because the panel collected its guards earlier.
    level.Frames(2);

    // The first prison has no towers, so its manager stands down: one stands in.
    ASSERT_EQ(GuardTowersManager::GetInstance(), nullptr);
    auto* towers = engine::GameObject::Create("Towers")->AddComponent<GuardTowersManager>();
    // The manager registers itself as the instance during a frame, so the assertion has to come
    // after one.
    level.Frames(1);
    ASSERT_EQ(GuardTowersManager::GetInstance(), towers);
    toggle->SwitchState();
    // A long run, so that a guard switched back on by other code, or the late one switched off,
    // would show up here.
    level.Frames(30);
    EXPECT_EQ(toggle->m_Value->GetText(), "[FF0000]Off");
    for (Character* g : atStart)
        EXPECT_FALSE(g->GetGameObject()->ActiveSelf()) << g->GetGameObject()->GetName();
    EXPECT_TRUE(late->ActiveInHierarchy()) << "the later guard walks on";
    EXPECT_TRUE(late->GetComponent<AICharacter_Guards>()->IsEnabled());
    // Switching the guards off also raises the takeover flag; switching them on lowers it again.
    EXPECT_TRUE(towers->IsPrisonInTakeover);

    toggle->SwitchState();
    level.Frames(1);
    for (Character* g : atStart)
        EXPECT_TRUE(g->GetGameObject()->ActiveSelf()) << g->GetGameObject()->GetName();
    EXPECT_FALSE(towers->IsPrisonInTakeover);

    // The inmates took the prison over: guards off and on again clears that too (developers only).
    towers->IsPrisonInTakeover = true;
    // Off, then on, with no frame between: the flag is changed inside SwitchState. The panel does
    // not keep the earlier value, so a flag that was true before both presses ends up false.
    toggle->SwitchState();
    toggle->SwitchState();
    EXPECT_FALSE(towers->IsPrisonInTakeover);
}

TEST_F(DebugPanelOnVulmo, WithoutTheTowersManagerTheToggleSwitchesTheGuardsOnly) {
    ASSERT_EQ(GuardTowersManager::GetInstance(), nullptr) << "the first prison has no towers";
    DebugPanel* panel = PushThePanel(level);
    ASSERT_NE(panel, nullptr);
    panel->m_ToggleGuards->SwitchState();
    level.Frames(1);
    // Reads the panel's own list here, the very guards that the toggle acts on. With no towers
    // manager there is no takeover flag to set, and the press must still get through to them.
    for (Character* g : panel->m_Guards) EXPECT_FALSE(g->GetGameObject()->ActiveSelf());
    panel->m_ToggleGuards->SwitchState();
    level.Frames(1);
    for (Character* g : panel->m_Guards) EXPECT_TRUE(g->GetGameObject()->ActiveSelf());
}

TEST_F(DebugPanelOnVulmo, OnTheDPadTheInputToggleReadsTouchAndItsFirstPressStoresVirtualButtons) {
    VirtualInputs* inputs = VirtualInputs::Instance();
    ASSERT_NE(inputs, nullptr);
    inputs->SetInputMode(VirtualInputs::DirectionInputs::DPad, false);
    ExtendedSave* store = ExtendedSave::Instance();
    // Mode and stored scheme are set before the push because the toggle picks its state when the
    // panel is shown. Starting from Touch also means that the Virtual Buttons value read at the
    // end came from the press.
    store->SetInt(VirtualInputs::kControlSchemeKey, static_cast<int>(VirtualInputs::ControlScheme::Touch));
    DebugPanel* panel = PushThePanel(level);
    ASSERT_NE(panel, nullptr);
    ToggleTextButton* toggle = panel->m_ToggleInputMode.Get();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetCurrentState(), 0);
    EXPECT_EQ(toggle->m_Value->GetText(), "[00FFFF]Touch");
    EXPECT_EQ(inputs->GetInputMode(), VirtualInputs::DirectionInputs::DPad) << "showing runs nothing";

    toggle->SwitchState();
    EXPECT_EQ(toggle->m_Value->GetText(), "[00FFFF]Virtual Buttons");
    EXPECT_EQ(inputs->currentControlSchemeIndex(),
              static_cast<int>(VirtualInputs::ControlScheme::VirtualButtons));
    // The -1 is the answer for a missing key, so a scheme that was not stored fails the
    // comparison.
    EXPECT_EQ(store->GetInt(VirtualInputs::kControlSchemeKey, -1),
              static_cast<int>(VirtualInputs::ControlScheme::VirtualButtons))
        << "stored in the profile";
}

TEST_F(DebugPanelOnVulmo, SkipTutorialIsDisabledAndDoesNothingOffTheTutorial) {
    DebugPanel* panel = PushThePanel(level);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_SkipTutorial.Get(), nullptr);
    EXPECT_FALSE(panel->m_SkipTutorial->IsEnabled());
    GameStateManager* state = GameStateManager::theInstance();
    // Read after the push, so pauses caused by opening the panel are already counted and the
    // comparison below sees the handler alone.
    const int paused = state->GetPausedCounter();
    // Called directly, past the disabled button: the handler has to check for the tutorial itself
    // and leave both the pause count and the scene alone.
    panel->OnSkipTutorial();
    level.Frames(2);
    EXPECT_EQ(state->GetPausedCounter(), paused);
    EXPECT_NE(engine::SceneManager::GetActiveSceneName(), "Loading");
}

TEST(DebugPanelOnTheTutorial, SkipTutorialResumesOnceAndLoadsOn) {
    // Builds its own level, since the fixture starts the ordinary prison and this test needs the
    // tutorial.
    test::FirstPrisonLevel level(1.0 / 60.0);
    ASSERT_TRUE(level.StartTutorial(3000));
    level.Frames(2);
    DebugPanel* panel = PushThePanel(level);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->m_SkipTutorial->IsEnabled());
    GameStateManager* state = GameStateManager::theInstance();
    // Two pauses tell one resume apart from a reset of the counter: with a count of 2 the skip
    // must leave 1, while a reset would leave 0.
    state->PauseGame();
    state->PauseGame();
    const int paused = state->GetPausedCounter();
    ASSERT_GE(paused, 2);
    panel->OnSkipTutorial();
    EXPECT_EQ(state->GetPausedCounter(), paused - 1) << "one resume";
    // The scene change is checked a frame after the call, when the loading scene has become the
    // active one.
    level.Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Loading");
    // Static state outlives the level object, so it is put back for the tests that follow.
    TutorialLevelMan::ResetStatics();
}

}  // namespace

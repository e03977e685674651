// The gym HUD on the first prison's UI root: the progress widget's bars, title and tick marks, the
// attribute bar and the job quota bar it stands in for, and the knock-out that hides the widget.
#include <gtest/gtest.h>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIWidget.h"
#include "hud/UIPlayerAttributeController.h"
#include "hud/UIWorkoutController.h"
#include "hud/UIWorkoutProgressController.h"

namespace {

// Starts a level for each test and reaches both widgets through the workout controller, the same
// one the tests drive. SetUp also pins the starting point: both hidden until a workout begins.
class VulmoGymHud : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        level.Frames(2);
        hud = UIWorkoutController::Instance();
        ASSERT_NE(hud, nullptr);
        progress = hud->m_WorkoutProgressUI.Get();
        attribute = hud->m_PlayerAttributeUI.Get();
        ASSERT_TRUE(progress && attribute) << "\"UI Workout Progress\" and \"UI Player Attribute\"";
        EXPECT_FALSE(progress->IsShown()) << "hidden until a workout";
        EXPECT_FALSE(attribute->GetGameObject()->ActiveSelf());
    }
    // A missing slider is reported with its path and read as -1, which matches none of the
    // expected values. The failure is not fatal, so the remaining checks still run.
    float SliderAt(const std::string& path) const {
        engine::Transform* t = progress->GetTransform()->Find(path);
        const auto* s = t ? t->GetGameObject()->GetComponent<engine::UISlider>() : nullptr;
        EXPECT_NE(s, nullptr) << path;
        return s ? s->GetValue() : -1.0f;
    }
    // Reports nothing itself: a missing label comes back as text holding its path, so the caller's
    // comparison fails and prints which one it was.
    std::string Label(engine::Component* owner, const std::string& path) const {
        engine::Transform* t = owner->GetTransform()->Find(path);
        const auto* label = t ? t->GetGameObject()->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->GetText() : "(no label " + path + ")";
    }

    test::FirstPrisonLevel level{0.02};
    UIWorkoutController* hud = nullptr;
    UIWorkoutProgressController* progress = nullptr;
    UIPlayerAttributeController* attribute = nullptr;
};

// Goes from workout to workout without Deactivate in between, so each Activate also has to clear
// what the last one left behind.
TEST_F(VulmoGymHud, TheWidgetShowsEachWorkoutsBarTitleAndTickMarks) {
    // The treadmill: its distance and the plain bar, with the speed bar beside it.
    hud->Activate(WorkoutEnum::Treadmill);
    level.Frames(1);
    EXPECT_TRUE(progress->IsShown());
    EXPECT_EQ(Label(progress, "Background/Text"), "Distance");
    hud->SetNormalizedProgress(0.4f);
    EXPECT_FLOAT_EQ(SliderAt("Background/LeftToRightSlider"), 0.4f);
    EXPECT_TRUE(attribute->GetGameObject()->ActiveSelf());
    EXPECT_EQ(attribute->GetAttributeType(), UIPlayerAttributeController::AttributeType::Speed);
    EXPECT_EQ(Label(attribute, "Background/Name"), "Speed");
    // The test sets no stat, so this 30 is what the player has at the start of the level.
    EXPECT_EQ(Label(attribute, "Background/Value"), "30");
    // Two counts, so that the reset to 0 on the next workout has something to clear.
    hud->IncrementCount();
    hud->IncrementCount();
    EXPECT_EQ(Label(progress, "Background/Count"), "2");

    // The punch bag: the bar grows from the centre, its hot spot (0, 0.6) drawn up to 0.6 at 0.8.
    hud->Activate(WorkoutEnum::PunchBag);
    EXPECT_EQ(Label(progress, "Background/Count"), "0") << "a new workout counts from 0";
    EXPECT_EQ(Label(progress, "Background/Text"), "Hits");
    EXPECT_EQ(attribute->GetAttributeType(), UIPlayerAttributeController::AttributeType::Strength);
    hud->SetHotSpot(0.0f, 0.6f);
    hud->SetNormalizedProgress(0.8f);
    EXPECT_FLOAT_EQ(SliderAt("Background/CentreSlider/MainSliderLeft"), 0.8f);
    EXPECT_FLOAT_EQ(SliderAt("Background/CentreSlider/MainSliderRight"), 0.8f);
    EXPECT_FLOAT_EQ(SliderAt("Background/CentreSlider/HotSpotLeft"), 0.6f);
    EXPECT_FLOAT_EQ(SliderAt("Background/CentreSlider/HotSpotRight"), 0.6f);
    // The plain bar stood at 0.4 on the treadmill. It must be back at 0 and stay there while the
    // punch bag's own sliders take the 0.8.
    EXPECT_FLOAT_EQ(SliderAt("Background/LeftToRightSlider"), 0.0f);

    // The speed bag: tick marks at the hot spot's ends, fading in over ten updates.
    hud->Activate(WorkoutEnum::SpeedBag);
    hud->SetHotSpot(0.3f, 0.5f);
    const auto* tick = progress->m_uiTickSprite_Left.Get();
    ASSERT_NE(tick, nullptr);
    EXPECT_FLOAT_EQ(tick->GetAlpha(), 0.0f);
    // The fade counts calls, not frames, as none run here. Nine calls leave the tick short of full
    // and the tenth brings it to 1. Progress stays at 0.1, outside the hot spot of 0.3 to 0.5, so
    // reaching the spot is not what shows the ticks.
    for (int i = 0; i < 9; ++i) hud->SetNormalizedProgress(0.1f);
    EXPECT_LT(tick->GetAlpha(), 1.0f);
    hud->SetNormalizedProgress(0.1f);
    EXPECT_FLOAT_EQ(tick->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(SliderAt("Background/TickLeftSlider"), 0.3f);
    EXPECT_FLOAT_EQ(SliderAt("Background/TickRightSlider"), 0.5f);

    // Ends the workout altogether: besides hiding both widgets, the current workout becomes empty.
    hud->Deactivate();
    EXPECT_FALSE(progress->IsShown());
    EXPECT_FALSE(attribute->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(hud->GetCurrentWorkout().has_value());
}

// Show has to remember whether the quota bar was on, and Hide brings it back only in that case.
TEST_F(VulmoGymHud, TheAttributeBarStandsInForTheQuotaBarOnlyWhenItShowed) {
    engine::GameObject* quota = engine::GameObject::Find("UI Job Quota");
    ASSERT_NE(quota, nullptr);
    attribute->Show(UIPlayerAttributeController::AttributeType::Strength);
    EXPECT_FALSE(quota->ActiveSelf()) << "the quota bar makes way";
    attribute->Hide();
    EXPECT_TRUE(quota->ActiveSelf()) << "and comes back";

    // Switched off before Show, so that Show finds it already hidden. A Hide that always turned
    // the bar on would pass the first half and fail here.
    quota->SetActive(false);
    attribute->Show(UIPlayerAttributeController::AttributeType::Intellect);
    attribute->Hide();
    EXPECT_FALSE(quota->ActiveSelf()) << "not shown before: it stays hidden";
}

// Deactivate is never called, so the widget has to go because the player's character lost
// consciousness.
TEST_F(VulmoGymHud, AKnockOutHidesTheWidget) {
    hud->Activate(WorkoutEnum::Weights);
    ASSERT_TRUE(progress->IsShown());
    Character* me = Player::GetInstance()->character.Get();
    ASSERT_NE(me, nullptr);
    me->LoseConsciousness();
    // One frame is allowed for the knock-out to reach the widget.
    level.Frames(1);
    EXPECT_FALSE(progress->IsShown());
}

}  // namespace

// The hit flash: hidden at start, shown by Show, counted down in 0.1 s ticks of the delayed call
// and hidden once its time is up or its animation has ended; nothing without an animator.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestApp.h"
#include "characters/HitEffect.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The parameter is the length of one frame in seconds, so each test runs at 30, 60 and 144 frames
// a second and the countdown must not depend on the frame rate. The components are added before
// the single frame at the end of the constructor, which lets the effect start with its animator
// already on the object.
class HitFlash : public testing::TestWithParam<double> {
protected:
    HitFlash() : app(GetParam()) {
        engine::GameObject* go = engine::GameObject::Create("Stars");
        sprite = go->AddComponent<engine::SpriteRenderer>();
        animator = go->AddComponent<engine::Animator>();
        std::string error;
        controller = engine::AnimatorController::Parse(
            "<AnimatorController version=\"1\"><Parameters><Bool name=\"Start\" /></Parameters>"
            "<Layer name=\"Base\" entry=\"Stars\"><State name=\"Stars\" fps=\"1\" /></Layer>"
            "</AnimatorController>",
            "stars", error);
        EXPECT_NE(controller, nullptr) << error;
        animator->SetController(controller.get());
        effect = go->AddComponent<HitEffect>();
        // Deliberately no multiple of the 0.1 s tick: three ticks leave 0.05 s and the fourth goes
        // below zero, so rounding cannot shift the end by a tick.
        effect->targetTime = 0.35f;
        app.Frames(1);
    }
    // Runs frames for that many seconds of game time.
    void For(double seconds) { app.Frames(static_cast<int>(seconds / GetParam() + 0.5)); }

    // Outlives the application, whose animator points at it.
    std::unique_ptr<engine::AnimatorController> controller;
    test::TestApp app;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Animator* animator = nullptr;
    HitEffect* effect = nullptr;
};

TEST_P(HitFlash, ShowsForItsTimeInTenthsThenHidesAndRearms) {
    EXPECT_FALSE(sprite->IsEnabled()) << "hidden at start";
    EXPECT_FALSE(animator->IsEnabled());
    ASSERT_EQ(effect->animController.Get(), animator) << "found at start";
    effect->Show();
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_TRUE(sprite->IsEnabled());
    EXPECT_TRUE(animator->GetBool("Start"));
    // For rounds to whole frames. At 30 frames a second this is 10 frames, or 0.33 s, past the
    // third tick; the 0.12 s below adds 4 frames and ends at 0.47 s, past the fourth.
    For(0.33);
    EXPECT_TRUE(sprite->IsEnabled()) << "three ticks taken: 0.05 s left";
    For(0.12);
    EXPECT_FALSE(sprite->IsEnabled()) << "the fourth tick ends it";
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_FALSE(animator->GetBool("Start"));
    EXPECT_FLOAT_EQ(effect->targetTime, 1.0f) << "ready for the next hit";
}

TEST_P(HitFlash, AnEndedAnimationHidesItAtTheNextTick) {
    effect->Show();
    For(0.05);
    // Clearing Start stands for the end of the animation. Only about 0.15 s pass in all, well
    // short of 0.35 s, so the time limit cannot be what hides the sprite.
    animator->SetBool("Start", false);
    For(0.1);
    EXPECT_FALSE(sprite->IsEnabled());
    EXPECT_FLOAT_EQ(effect->targetTime, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HitFlash, testing::Values(1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0));

TEST(HitFlashWithoutAnimator, ShowDoesNothing) {
    test::TestApp app;
    engine::GameObject* go = engine::GameObject::Create("Stars");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    auto* effect = go->AddComponent<HitEffect>();
    app.Frames(1);
    effect->Show();
    EXPECT_FALSE(sprite->IsEnabled());
}

}  // namespace

// The hand's demonstrations: fades, the dragged picture, replays and pauses, in real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/os/DeviceInfo.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UISprite.h"
#include "input_ui/ControllerMapping.h"
#include "tests/input_ui/InputUiFixture.h"
#include "tutorial/TouchControlTutorialMan.h"

namespace {

using Man = TouchControlTutorialMan;
using State = Man::ControlTutorialState;
using Act = Man::TouchActionEnum;
using Ani = Man::FingerAniEnum;

// 60 frames a second.
constexpr int kSecond = 60;

// Runs the hand demonstration frame by frame and checks its states, timing and positions against
// frame counts. The fixture builds a hand with a picture under it, gives the component one
// replaying drag and lays out two slots to drag between. A test starts a gesture through the
// static calls, then reads the outcome from `man`, using Until to turn a state change into a
// number of frames. The flow under test is fade-in, playback, fade-out and, after a wait, fade-in
// again. The last test walks the same path on the HUD's own template, where speeds are not set by
// the test.
class TouchDemo : public inputui::InputUiTest {
protected:
    TouchDemo() {
        engine::GameObject* go = engine::GameObject::Create("TouchControlTutorial");
        // The picture hangs under the hand's transform, so moving the hand carries it along.
        auto* hand = engine::GameObject::Create("Hand", go->GetTransform())->AddComponent<engine::UISprite>();
        auto* picture =
            engine::GameObject::Create("Picture", hand->GetTransform())->AddComponent<engine::UI2DSprite>();
        man = go->AddComponent<Man>();
        man->m_HandObject = hand;
        man->m_ObjectUnderHand_sprite = picture;
        // At 2 alpha per second a full hand is gone in half a second, which is 30 frames; the
        // pause test counts on this.
        man->m_PausedFadeOutAlphaSpeed = 2.0f;
        Man::TouchControlSetup drag;
        drag.control = Man::TouchControlEnum::Drag;
        drag.replay = true;
        drag.replayWaitTime = 1.0f;
        // The slots lie 1 unit apart, so at 2 units a second the drag takes half a second, or 30
        // frames. The checks on the way and at the end depend on both numbers.
        drag.moveSpeed = 2.0f;
        // The shortest full drag: finger down, move to the next target, finger up. The move names
        // no finger animation of its own.
        drag.actions = {{Act::SingleFingerDown, true, Ani::single_finger_down, false, 0.0f, {}},
                        {Act::MoveToNextPosition, true, Ani::INVALID, false, 0.0f, {}},
                        {Act::SingleFingerUp, false, Ani::single_finger_up, false, 0.0f, {}}};
        man->m_ActionSetup.push_back(drag);
        auto texture = engine::Texture::Create(8, 8, "items");
        // Each slot gets its own sprite, though the texture is shared, so comparing sprites can
        // tell the first slot's picture from the second's.
        for (float x : {0.0f, 1.0f}) {
            engine::GameObject* slot = engine::GameObject::Create("Slot");
            slot->GetTransform()->SetPosition({x, 0.0f, 0.0f});
            auto* image = slot->AddComponent<engine::UI2DSprite>();
            image->SetSprite2D(engine::Sprite::Create(texture, {0, 0, 8, 8}));
            slots.push_back(slot);
            images.push_back(image);
        }
        // One frame passes before the test body, so the component has been through an update
        // before a gesture is asked of it.
        Frame();
    }
    // The time scale is global; the first test sets it to 0, and without this later tests would
    // run with scaled time standing still.
    ~TouchDemo() override { engine::Time::SetTimeScale(1.0f); }
    // Both slots are targets, but just the first slot's image is handed over as the picture to
    // carry.
    bool Drag() { return Man::StartControlTutorial(Man::TouchControlEnum::Drag, slots, {images[0]}); }
    engine::UISprite* Hand() { return man->m_HandObject.Get(); }
    engine::UI2DSprite* Picture() { return man->m_ObjectUnderHand_sprite.Get(); }
    // Frames until the state is reached (at most limit); the frames it took.
    int Until(State s, int limit = 10 * kSecond) {
        // The state is looked at before a frame is run, so a state already reached gives 0. With a
        // limit of 5 it is looked at after 0 to 4 frames. Running out gives -1, which fails the
        // callers' checks for a count above or from 0.
        for (int i = 0; i < limit; ++i) {
            if (man->State() == s) return i;
            Frame();
        }
        return -1;
    }

    Man* man = nullptr;
    std::vector<engine::GameObject*> slots;
    std::vector<engine::UI2DSprite*> images;
};

TEST_F(TouchDemo, ADragFadesInAtTheFirstSlotCarriesThePictureAndReplaysTheSame) {
    // With scaled time stopped, a fade or move that used it would not advance and Until would
    // return -1.
    engine::Time::SetTimeScale(0.0f);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The second round is started by the replay itself: the first one ends in FadeIn, and the
        // same checks then run again from there.
        if (round == 0) ASSERT_TRUE(Drag());
        EXPECT_EQ(man->State(), State::FadeIn);
        EXPECT_TRUE(Man::IsPlaying());
        EXPECT_TRUE(Hand()->IsEnabled());
        EXPECT_FALSE(Picture()->IsEnabled());
        const int fadeIn = Until(State::Playback);
        EXPECT_NEAR(fadeIn, 2 * kSecond, 2) << "2 s at the default speed, in real time";
        EXPECT_EQ(man->HandPosition(), slots[0]->GetTransform()->GetPosition());
        EXPECT_TRUE(Picture()->IsEnabled());
        EXPECT_EQ(Picture()->GetSprite2D(), images[0]->GetSprite2D()) << "the first slot's picture";
        // 15 frames at 2 units a second bring the hand to about x = 0.5, the middle of the band
        // checked.
        Frame(kSecond / 4);
        EXPECT_GT(man->HandPosition().x, 0.3f);
        EXPECT_LT(man->HandPosition().x, 0.7f) << "on its way at moveSpeed";
        // This makes 32 frames of movement where 30 are enough. The position is compared exactly,
        // so the hand has to stop on the slot and not run past it.
        Frame(kSecond / 4 + 2);
        EXPECT_EQ(man->HandPosition(), slots[1]->GetTransform()->GetPosition());
        EXPECT_GE(Until(State::FadeOut, 5), 0) << "lifted";
        EXPECT_FALSE(Picture()->IsEnabled());
        // About 120 frames of fade and 60 of waiting give 180, with 3 frames of slack for the
        // changes of state.
        const int out = Until(State::FadeIn);
        EXPECT_NEAR(out, 3 * kSecond, 3) << "2 s of fade-out and the 1 s replay wait";
    }
}

TEST_F(TouchDemo, WithoutReplayItEndsHiddenAndWithAZeroWaitItReplays) {
    man->m_ActionSetup[0].replay = false;
    ASSERT_TRUE(Drag());
    EXPECT_GT(Until(State::Idle), 0);
    EXPECT_FALSE(Man::IsPlaying());
    EXPECT_FALSE(Hand()->IsEnabled());
    EXPECT_FALSE(Picture()->IsEnabled());

    man->m_ActionSetup[0].replay = true;
    // A replay wait of 0 means replay at once. The paused wait treats 0 differently: there it
    // means no replay.
    man->m_ActionSetup[0].replayWaitTime = 0.0f;
    ASSERT_TRUE(Drag());
    ASSERT_GT(Until(State::FadeOut), 0);
    EXPECT_GT(Until(State::FadeIn), 0) << "a wait of 0 has run out at once";
}

TEST_F(TouchDemo, APauseFadesOutAndReplaysAfterThePausedWait) {
    man->m_PausedWaitTime = 1.0f;
    ASSERT_TRUE(Drag());
    ASSERT_GT(Until(State::Playback), 0);
    Man::PauseTutorial();
    EXPECT_EQ(man->State(), State::FadeOut);
    // A paused demonstration counts as not playing even while its state is FadeOut, so callers
    // can't use IsPlaying to tell whether the hand is still on screen.
    EXPECT_FALSE(Man::IsPlaying()) << "paused, though still showing";
    // No frame has run since the pause, so the fade must start from the full hand and not jump to
    // hidden.
    EXPECT_GT(man->HandAlpha(), 0.9f);
    // 31 frames at the paused speed take off just over 1 of alpha, one frame more than needed.
    Frame(kSecond / 2 + 1);
    EXPECT_LE(man->HandAlpha(), 0.0f) << "at the paused speed";
    EXPECT_FALSE(Man::IsPlaying());
    // Another 60 frames or so after the fade: the paused wait starts when the hand is gone.
    // Counted from the pause itself, about 30 would be left.
    EXPECT_NEAR(Until(State::FadeIn), kSecond, 2);
    EXPECT_TRUE(Man::IsPlaying());
    EXPECT_NEAR(Until(State::Playback), 2 * kSecond, 2);
    EXPECT_EQ(man->HandPosition(), slots[0]->GetTransform()->GetPosition())
        << "from the caller's first target";

    man->m_PausedWaitTime = 0.0f;
    Man::PauseTutorial();
    // Three seconds is well past the half-second fade, so a replay without a wait would have shown
    // by now.
    Frame(3 * kSecond);
    EXPECT_EQ(man->State(), State::FadeOut) << "with no wait it stays hidden and paused";
    EXPECT_TRUE(man->Paused());
    // Stopping takes effect inside the call, with no frame in between and no fade.
    Man::StopTutorial();
    EXPECT_EQ(man->State(), State::Idle);
}

TEST_F(TouchDemo, ATvBoxHidesTheHandAndAKindWithoutSetupStaysIdle) {
    // The device model is set before the mapping is created, so the mapping finds it in place from
    // its first frame.
    engine::DeviceInfo::SetModel("AFTMM");
    Make<ControllerMapping>("ControllerMapping");
    Frame();
    ASSERT_TRUE(Drag());
    Frame(10);
    // The demonstration goes on running with its sprite hidden; playing and visible are separate
    // here.
    EXPECT_TRUE(Man::IsPlaying());
    EXPECT_FALSE(Hand()->IsEnabled());

    engine::MemoryLogSink log;
    // The drag is still playing at this point. A refused start also ends that one, which is why
    // the state is Idle and not the drag's.
    EXPECT_FALSE(Man::StartControlTutorial(Man::TouchControlEnum::QuickTap, {slots[0]}, {}));
    EXPECT_EQ(man->State(), State::Idle);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no hand setup for the gesture \"QuickTap\""));
}

}  // namespace

namespace {

using HudTemplate = inputui::InputUiTest;

TEST_F(HudTemplate, ItsDragReachesTheSecondSlotAndReplays) {
    const auto* t = engine::Resources::Load<engine::Template>("Prefabs/TutorialLevel/TutorialHUD");
    ASSERT_NE(t, nullptr);
    engine::GameObject* hud = engine::Instantiate(t);
    auto* man = hud->GetComponentInChildren<Man>();
    ASSERT_EQ(Man::GetInstance(), man);
    std::vector<engine::GameObject*> slots;
    for (float x : {0.0f, 120.0f}) {
        slots.push_back(engine::GameObject::Create("Slot"));
        // The slots are 120 units apart here and the speeds are the template's, so the test checks
        // the order of states and not exact times.
        slots.back()->GetTransform()->SetPosition({x, -120.0f, 0.0f});
    }
    Frame();
    ASSERT_TRUE(Man::StartControlTutorial(Man::TouchControlEnum::Drag, slots, {}));
    std::vector<State> seen;
    bool reached = false;
    for (int i = 0; i < 8 * kSecond; ++i) {
        Frame();
        // A state is noted when it differs from the last one, so a long fade is one entry. Five
        // entries reach from the first FadeIn to the second Playback.
        if (seen.empty() || seen.back() != man->State()) seen.push_back(man->State());
        // The arrival is remembered, because by the end of the loop the hand has gone back for the
        // replay.
        reached = reached || man->HandPosition() == slots[1]->GetTransform()->GetPosition();
        if (seen.size() == 5) break;
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(seen, (std::vector<State>{State::FadeIn, State::Playback, State::FadeOut, State::FadeIn,
                                        State::Playback}));
    for (Man::TouchControlEnum kind : {Man::TouchControlEnum::QuickTap, Man::TouchControlEnum::Click})
        EXPECT_TRUE(Man::StartControlTutorial(kind, slots, {})) << "every kind has a setup";
}

}  // namespace

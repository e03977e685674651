// Tweens: styles, direction, delay, time, shaping, finish callbacks and the value kinds.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenFloat.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace {
using namespace engine;

// Frames of a quarter second: a one-second tween moves a quarter each frame.
class TweenTest : public ::testing::Test {
public:
    // Sets no duration, so the tests use the tween's default of one second: with the range 0 to 10
    // each quarter-second frame moves the value by 2.5.
    TweenFloat* Make(UITweener::Style style, float from = 0.0f, float to = 10.0f) {
        auto* t = GameObject::Create("Tween")->AddComponent<TweenFloat>();
        t->m_Style = style;
        t->m_From = from;
        t->m_To = to;
        return t;
    }
    // Reads the value after each frame, so the first entry is already one step on and the starting
    // value is not in the list.
    std::vector<float> Values(TweenFloat* t, int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            app.Frames(1);
            out.push_back(t->GetValue());
        }
        return out;
    }
    // A quarter is exact in binary, as are the steps made from it, which is why many tests here
    // can compare floats with EXPECT_EQ.
    test::TestApp app{0.25};
};

TEST_F(TweenTest, PingPongTurnsRoundAtEachEnd) {
    TweenFloat* t = Make(UITweener::Style::PingPong);
    // The value reaches 10 in frame 4 and 0 in frame 8; each end shows for one frame before the
    // direction turns.
    EXPECT_EQ(Values(t, 10), (std::vector<float>{2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5}));
    EXPECT_TRUE(t->IsPlaying()) << "ping-pong never finishes";
}

TEST_F(TweenTest, LoopStartsAgainFromTheBeginning) {
    TweenFloat* t = Make(UITweener::Style::Loop);
    EXPECT_EQ(Values(t, 6), (std::vector<float>{2.5f, 5, 7.5f, 10, 2.5f, 5}))
        << "the end shows, then it wraps";
}

TEST_F(TweenTest, AReversedTweenFinishesOnceAtTheBeginning) {
    TweenFloat* t = Make(UITweener::Style::Once);
    // Puts the tween at its end first, so that running in reverse has the whole way from 10 to 0
    // to go.
    t->SetTweenFactor(1.0f);
    int finished = 0;
    UITweener::Direction seen = UITweener::Direction::Forward;
    t->AddOnFinished([&] {
        ++finished;
        // GetCurrent names the running tween only during its callbacks, so the direction is stored
        // here and the pointer is null again afterwards.
        seen = UITweener::GetCurrent()->GetDirection();
    });
    t->PlayReverse();
    // The four extra frames at 0 show that a finished tween neither moves on nor calls back a
    // second time.
    EXPECT_EQ(Values(t, 8), (std::vector<float>{7.5f, 5, 2.5f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(seen, UITweener::Direction::Reverse) << "the callback can tell which way it ran";
    EXPECT_FALSE(t->IsPlaying()) << "a finished tween disables itself";
    EXPECT_EQ(UITweener::GetCurrent(), nullptr);
}

TEST_F(TweenTest, FinishCallbacksCanBeSetAddedClearedAndOneShot) {
    TweenFloat* t = Make(UITweener::Style::Once);
    std::vector<std::string> calls;
    t->AddOnFinished([&] { calls.push_back("a"); });
    t->AddOnFinishedOneShot([&] { calls.push_back("once"); });
    t->AddOnFinished([&] { calls.push_back("b"); });
    app.Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "once", "b"}));
    // The finished tween has disabled itself and stands at its end, so it is put back to the start
    // and played again.
    t->ResetToBeginning();
    t->PlayForward();
    app.Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "once", "b", "a", "b"})) << "the one-shot ran once";
    // Setting replaces the list, so "a" and "b" are gone and the count is 1.
    t->SetOnFinished([&] { calls.push_back("only"); });
    EXPECT_EQ(t->GetOnFinishedCount(), 1u);
    t->ResetToBeginning();
    t->PlayForward();
    app.Frames(4);
    EXPECT_EQ(calls.back(), "only");
    t->ClearOnFinished();
    EXPECT_EQ(t->GetOnFinishedCount(), 0u);
}

TEST_F(TweenTest, DelayAndTimeScale) {
    TweenFloat* real = Make(UITweener::Style::Once);
    TweenFloat* scaled = Make(UITweener::Style::Once);
    scaled->m_IgnoreTimeScale = false;
    // The delay of 0.5 takes two frames of 0.25, which gives 0, 0 and then 2.5 and 5. This tween
    // keeps its default of ignoring the time scale, so the scale of 0 does not hold it.
    real->m_Delay = 0.5f;
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(Values(real, 4), (std::vector<float>{0, 0, 2.5f, 5})) << "real time runs after the delay";
    EXPECT_EQ(scaled->GetValue(), 0.0f) << "scaled time stands still at time scale 0";
    Time::SetTimeScale(1.0f);
    app.Frames(1);
    EXPECT_EQ(scaled->GetValue(), 2.5f);
}

TEST_F(TweenTest, SampleShapesTheFactor) {
    TweenFloat* t = Make(UITweener::Style::Once, 0.0f, 1.0f);
    // Sample sets the value directly, so the tween is disabled and no frame is run.
    t->SetEnabled(false);
    t->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(t->GetValue(), 0.5f);
    t->m_Method = UITweener::Method::EaseIn;
    t->Sample(0.5f, false);
    // Ease-in at factor 0.5 gives 1 - cos(PI / 4), about 0.293, so the value lags behind the
    // linear 0.5.
    EXPECT_NEAR(t->GetValue(), 1.0f - std::cos(Mathf::PI / 4), 1e-6);
    t->m_Method = UITweener::Method::EaseOut;
    t->Sample(1.0f, false);
    EXPECT_NEAR(t->GetValue(), 1.0f, 1e-6);
    t->m_Method = UITweener::Method::Linear;
    // Factor 0.25 lies halfway between the keys at 0 and 0.5, whose values are 0 and 1, which
    // gives 0.5.
    t->m_Curve = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    t->Sample(0.25f, false);
    EXPECT_FLOAT_EQ(t->GetValue(), 0.5f) << "a curve: straight lines between its keys";
    t->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(t->GetValue(), 1.0f);
}

TEST_F(TweenTest, EachKindMovesItsValue) {
    GameObject* go = GameObject::Create("Panel");
    auto* panel = go->AddComponent<UIPanel>();
    GameObject* wgo = GameObject::Create("Widget", go->GetTransform());
    auto* w = wgo->AddComponent<UIWidget>();
    TweenPosition* pos = TweenPosition::Begin(wgo, 1.0f, {100, 0, 0});
    TweenScale* scale = TweenScale::Begin(wgo, 1.0f, {3, 3, 1});
    TweenColor* color = TweenColor::Begin(wgo, 1.0f, {0, 0, 0, 1});
    TweenAlpha* alpha = TweenAlpha::Begin(go, 1.0f, 0.0f);
    // Two frames are half of the one-second duration, so each value is midway between the object's
    // own start and the target: scale 1 to 3 gives 2, and white to black gives 0.5.
    app.Frames(2);
    EXPECT_EQ(wgo->GetTransform()->GetLocalPosition(), (Vector3{50, 0, 0}));
    EXPECT_EQ(wgo->GetTransform()->GetLocalScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(w->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(panel->GetAlpha(), 0.5f) << "alpha tweens reach panels too";
    app.Frames(2);
    for (UITweener* t : std::vector<UITweener*>{pos, scale, color, alpha}) EXPECT_FALSE(t->IsPlaying());
    TweenPosition* jump = TweenPosition::Begin(wgo, 0.0f, {-5, 0, 0});
    EXPECT_EQ(wgo->GetTransform()->GetLocalPosition(), (Vector3{-5, 0, 0})) << "no duration: there at once";
    EXPECT_FALSE(jump->IsPlaying());
}

TEST_F(TweenTest, PlayForwardAfterReverseRestartsFromWhereItIs) {
    TweenFloat* t = Make(UITweener::Style::Once);
    app.Frames(2);
    t->PlayReverse();
    app.Frames(1);
    EXPECT_EQ(t->GetValue(), 2.5f);
    // Toggle flips the current direction: the tween went up to 5 and back to 2.5, and now climbs
    // to 5 again from there without a jump.
    t->Toggle();
    app.Frames(1);
    EXPECT_EQ(t->GetValue(), 5.0f);
    t->ResetToBeginning();
    EXPECT_EQ(t->GetValue(), 0.0f);
}

}  // namespace

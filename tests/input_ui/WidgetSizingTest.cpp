// Size-capped widgets, the renderer alpha follow and sprite frame animation.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIPanel.h"
#include "input_ui/BetterUISpriteAnimation.h"
#include "input_ui/UIWidgetFBXProxy.h"
#include "input_ui/UIWidgetMaxSize.h"

namespace {

using inputui::WidgetsTest;
using Frames = std::vector<std::string>;

// --- UIWidgetMaxSize

struct CapCase {
    const char* name;
    int max;
    int set;
    int expected;
};
// GoogleTest finds this through argument-dependent lookup and calls it when it reports a
// parameter, so a failure shows the case's name and not the raw bytes of the struct.
void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.name;
}

class WidgetMaxSizeCap : public WidgetsTest, public ::testing::WithParamInterface<CapCase> {};

// Each setter first takes the smaller of the size and the cap, then lifts the result to the
// minimum of 2. With a cap of 300, 500 becomes 300 and 120 stays. With a cap of 1, 500 drops to 1
// and comes back up to 2, so the minimum wins over the cap.
TEST_P(WidgetMaxSizeCap, WidthAndHeightSettersCapThenRaiseToTheMinimum) {
    const CapCase& c = GetParam();
    auto* w = Object("Capped")->AddComponent<UIWidgetMaxSize>();
    // The caps go in before the sizes, so that both sizes pass through them on the way in.
    w->maxWidth(c.max);
    w->maxHeight(c.max);
    w->SetWidth(c.set);
    w->SetHeight(c.set);
    EXPECT_EQ(w->GetWidth(), c.expected);
    EXPECT_EQ(w->GetHeight(), c.expected);
}

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetMaxSizeCap,
    ::testing::Values(CapCase{.name = "AboveTheCap", .max = 300, .set = 500, .expected = 300},
                      CapCase{.name = "BelowTheCap", .max = 300, .set = 120, .expected = 120},
                      CapCase{.name = "CapZero", .max = 0, .set = 500, .expected = 2},
                      CapCase{.name = "CapBelowMinimum", .max = 1, .set = 500, .expected = 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, AnchoredAspectWidgetIsCappedAndKeepsItsRatio) {
    auto* frame = Object("Frame")->AddComponent<engine::UIWidget>();
    frame->SetDimensions(1000, 200);
    auto* w = Object("Capped")->AddComponent<UIWidgetMaxSize>();
    w->maxWidth(300);
    w->SetAspectRatio(2.0f);
    w->SetKeepAspectRatio(engine::UIWidget::AspectRatioSource::BasedOnHeight);
    // Anchored to all four sides with zero offsets, the widget would fill the frame at 1000 x 200.
    // Its ratio then takes the width from the height: 200 x 2 = 400. The cap cuts that to 300, and
    // the height has to follow as 300 / 2 = 150 or the ratio would be lost.
    w->SetAnchor(frame->GetTransform(), 0, 0, 0, 0);
    w->Layout();
    EXPECT_EQ(w->GetWidth(), 300) << "400 from the height is over the cap";
    EXPECT_EQ(w->GetHeight(), 150);

    // Zero means two things: through the anchors it lifts the cap, while through the setters it
    // squeezes the size down to the minimum, as the CapZero case shows. The new layout starts
    // again from the frame's height of 200, not from the 150 left by the capped one.
    w->maxWidth(0);  // no cap while anchoring
    w->Layout();
    EXPECT_EQ(w->GetWidth(), 400);
    EXPECT_EQ(w->GetHeight(), 200);
}

TEST_F(WidgetsTest, SetRectPlacesThroughTheCappedSetters) {
    auto* w = Object("Capped")->AddComponent<UIWidgetMaxSize>();
    w->maxWidth(100);
    w->maxHeight(1000);
    w->SetRect(0.0f, 0.0f, 250.0f, 80.0f);
    EXPECT_EQ(w->GetWidth(), 100);
    EXPECT_EQ(w->GetHeight(), 80);
    // The position is the centre of the rectangle that was asked for, 250 / 2 and 80 / 2. The
    // capped width of 100 does not move it to 50.
    EXPECT_EQ(w->GetTransform()->GetLocalPosition(), (engine::Vector3{125.0f, 40.0f, 0.0f}));
}

// --- UIWidgetFBXProxy

TEST_F(WidgetsTest, ProxyGivesItsFinalAlphaToTheRenderersMaterialAndKeepsTheColour) {
    engine::GameObject* faded = Object("Faded");
    auto* panel = faded->AddComponent<engine::UIPanel>();
    panel->SetAlpha(0.5f);
    engine::GameObject* model = Object("Model", faded->GetTransform());
    auto* renderer = model->AddComponent<engine::SpriteRenderer>();
    // The colour is set before the proxy exists, so the red and blue checked below can only have
    // survived if the proxy writes alpha alone.
    renderer->GetMaterial()->SetMainColor({0.2f, 0.4f, 0.6f, 1.0f});
    auto* proxy = model->AddComponent<UIWidgetFBXProxy>();
    Frame();
    ASSERT_NE(proxy->GetMaterial(), nullptr);
    EXPECT_EQ(proxy->GetMaterial(), renderer->GetMaterial()) << "the renderer's own material";
    engine::Color c = renderer->GetMaterial()->GetMainColor();
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    // The final alpha is the widget's own times the panel's: 1 x 0.5 on the first frame, now 0.5 x
    // 0.5 = 0.25. The proxy has to write it again on a later frame for the material to change.
    proxy->SetAlpha(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetMainColor().a, 0.25f) << "followed every frame";
}

// --- BetterUISpriteAnimation

class SpriteAnimation : public WidgetsTest {
public:
    // Inactive, so the fields are in place when it wakes (as in a scene).
    BetterUISpriteAnimation* Make(const Frames& atlas, const std::string& prefix) {
        // The caller activates the object after filling in the remaining fields; the frame sets
        // are built from whatever the fields hold at that moment.
        engine::GameObject* go = Object("Anim", nullptr, false);
        sprite = go->AddComponent<engine::UISprite>();
        sprite->SetAtlas(Atlas(atlas));
        auto* a = go->AddComponent<BetterUISpriteAnimation>();
        a->m_Prefix = prefix;
        return a;
    }
    // Set by Make and null before it. The game object owns the sprite, so this pointer is just for
    // looking at what is shown.
    engine::UISprite* sprite = nullptr;
};

TEST_F(SpriteAnimation, NormalSetIsThePrefixSortedAndCustomSetsPickFramesByNumber) {
    auto* a = Make({"run_02", "run_01", "idle"}, "run_");
    // The numbers index the sorted normal set, not the atlas: 1 is run_02 and 0 is run_01,
    // although the atlas lists them the other way round. The blank before 0 is accepted, while 5
    // is past the end and x is no number, so both are dropped.
    a->m_CustomAnimationSets = {{"back", "1, 0,5,x"}, {"", "0"}, {"empty", ""}};
    a->GetGameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(a->Frames("normal"), (Frames{"run_01", "run_02"}));
    EXPECT_EQ(a->Frames("back"), (Frames{"run_02", "run_01"}));
    EXPECT_EQ(a->GetFrameCount("empty"), 0) << "a set without frames is not made";
    EXPECT_EQ(a->GetFrameCount("nothing"), 0);
    EXPECT_FALSE(a->Play("nothing"));
    EXPECT_FALSE(a->isPlaying()) << "not started active: resting on the first frame";
    EXPECT_EQ(sprite->GetSpriteName(), "run_01");

    // Going through the setter rebuilds the normal set at once; no frame runs before the next
    // check.
    a->namePrefix("idle");
    EXPECT_EQ(a->Frames("normal"), (Frames{"idle"}));
}

TEST_F(SpriteAnimation, AMissingDefaultSetFallsBackToNormal) {
    auto* a = Make({"a_1", "a_2"}, "a_");
    a->m_DefaultAnimation = "wave";
    a->GetGameObject()->SetActive(true);
    Frame();
    // The fallback is written back into the field itself, so the missing name is gone after
    // waking.
    EXPECT_EQ(a->m_DefaultAnimation, "normal");
    EXPECT_EQ(a->currentAnimation(), "normal");
}

// Real time: a 0.1 s frame at time scale 0.
class SpriteAnimationSlowFrames : public SpriteAnimation {
public:
    // The time scale is global state, so the destructor puts it back to 1 for the tests that run
    // afterwards.
    SpriteAnimationSlowFrames() { engine::Time::SetTimeScale(0.0f); }
    ~SpriteAnimationSlowFrames() override { engine::Time::SetTimeScale(1.0f); }
    void SlowFrame(int n = 1) {
        // Scaled time stands still here, so any frame change in these tests must come from the
        // unscaled 0.1 s.
        for (int i = 0; i < n; ++i) m_App.App().Frame(0.1);
    }
};

TEST_F(SpriteAnimationSlowFrames, OneStepAFrameTheRestCarriesOverAtTimeScaleZero) {
    auto* a = Make({"f_1", "f_2", "f_3", "f_4", "f_5"}, "f_");
    a->m_FrameRate = 30;
    a->m_StartActive = true;
    a->GetGameObject()->SetActive(true);
    SlowFrame();  // starts it
    // Read after the starting frame and not assumed, so the checks below depend on steps alone.
    const int first = a->frameIndex();
    SlowFrame();
    EXPECT_EQ(a->frameIndex(), first + 1) << "one step however much time passed";
    // A step at 30 frames a second costs 1/30 s, about 0.033, so a 0.1 s frame has time for three.
    // One is taken and about 0.067 s stays in m_Delta. The next frame adds 0.1 and pays for one
    // more step, which leaves about 0.133.
    const float carried = a->m_Delta;
    EXPECT_GT(carried, 0.05f);
    SlowFrame();
    EXPECT_EQ(a->frameIndex(), first + 2);
    EXPECT_NEAR(a->m_Delta, carried + 0.1f - 1.0f / 30.0f, 1e-4f);
}

TEST_F(SpriteAnimationSlowFrames, AOneShotSetStopsOnItsLastFrameWithTheIndexBackAtZero) {
    auto* a = Make({"s_1", "s_2", "s_3"}, "s_");
    a->m_FrameRate = 30;
    a->m_Loop = false;
    a->GetGameObject()->SetActive(true);
    SlowFrame();
    // Without m_StartActive the animation just rests on its first frame, so Reset is what starts
    // it, from index 0.
    a->Reset();
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        SlowFrame();
        shown.push_back(sprite->GetSpriteName());
    }
    // Two frames step to s_2 and s_3. The third finds the end, stops and sets the index to 0 but
    // leaves the sprite alone, so from then on the index and the picture differ on purpose. The
    // fourth shows that nothing moves after the stop.
    EXPECT_EQ(shown, (Frames{"s_2", "s_3", "s_3", "s_3"}));
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->frameIndex(), 0);
}

TEST_F(SpriteAnimationSlowFrames, ReversePlayIntoAShorterSetStartsFromItsLastFrame) {
    auto* a = Make({"r_1", "r_2", "r_3", "r_4"}, "r_");
    a->m_FrameRate = 30;
    a->m_CustomAnimationSets = {{"short", "0,1"}};
    a->GetGameObject()->SetActive(true);
    SlowFrame();
    a->Reset();
    // Three steps from index 0 reach index 3, which does not exist in the two-frame set played
    // next.
    SlowFrame(3);
    ASSERT_EQ(a->frameIndex(), 3);
    ASSERT_TRUE(a->ReversePlay("short"));
    // The old index 3 is out of range for two frames, so play begins at the last one, 1. The
    // following steps go back to 0, then wrap to 1.
    EXPECT_EQ(a->frameIndex(), 1);
    SlowFrame();
    EXPECT_EQ(sprite->GetSpriteName(), "r_1");
    SlowFrame();
    EXPECT_EQ(sprite->GetSpriteName(), "r_2") << "looping backwards wraps to the last frame";
}

}  // namespace

// Buttons, sliders and text inputs without pointer input.
#include "UiFixture.h"

#include "engine/core/Messages.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISlider.h"

namespace uitest {
namespace {
using namespace engine;

class ControlsTest : public UiTest {
public:
    // The sprite gets its name and colour before the button is added; the tests expect exactly
    // these, "Solid" and 0.9 grey, as the look of the Normal state.
    UIButton* MakeButton() {
        auto* s = Widget<UISprite>(Panel(0)->GetTransform(), 100, 30);
        s->SetAtlas(TestAtlas());
        s->SetSpriteName("Solid");
        s->SetColor({0.9f, 0.9f, 0.9f, 1.0f});
        return s->GetGameObject()->AddComponent<UIButton>();
    }
};

TEST_F(ControlsTest, EachStateShowsItsColourAndSprite) {
    UIButton* b = MakeButton();
    auto* w = b->GetComponent<UIWidget>();
    auto* s = b->GetComponent<UISprite>();
    b->SetStateSprite(UIButton::State::Hover, "Sliced");
    b->SetStateColor(UIButton::State::Hover, {1, 1, 0, 1});
    b->SetStateColor(UIButton::State::Pressed, {0, 1, 0, 1});
    b->SetStateColor(UIButton::State::Disabled, {0.3f, 0.3f, 0.3f, 1});
    struct Case {
        UIButton::State state;
        Color color;
        const char* sprite;
    };
    // Only Hover has a sprite of its own, so the other rows must fall back to "Solid". Normal
    // comes last to show that the original colour returns after the other states have replaced it.
    const Case cases[] = {
        {UIButton::State::Hover, {1, 1, 0, 1}, "Sliced"},
        {UIButton::State::Pressed, {0, 1, 0, 1}, "Solid"},
        {UIButton::State::Disabled, {0.3f, 0.3f, 0.3f, 1}, "Solid"},
        {UIButton::State::Normal, {0.9f, 0.9f, 0.9f, 1}, "Solid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        b->SetState(c.state, true);
        EXPECT_EQ(b->GetState(), c.state);
        EXPECT_EQ(w->GetColor(), c.color) << "an immediate state set shows at once";
        EXPECT_EQ(s->GetSpriteName(), c.sprite) << "a state without a sprite shows the normal one";
    }
}

// The red channel fades from 0.9 to 0 in half a second. After 15 frames it is about halfway, and
// the wide limits of 0.1 and 0.8 leave room for the shape of the fade.
TEST_F(ControlsTest, AStateChangeFadesOverTheDuration) {
    UIButton* b = MakeButton();
    auto* w = b->GetComponent<UIWidget>();
    b->m_Duration = 0.5f;
    b->SetStateColor(UIButton::State::Pressed, {0, 0, 0, 1});
    app.Frames(1);
    b->SetState(UIButton::State::Pressed, false);
    app.Frames(15);  // a quarter of a second
    EXPECT_GT(w->GetColor().r, 0.1f);
    EXPECT_LT(w->GetColor().r, 0.8f);
    // The 45 frames since the change make 0.75 seconds, well past the duration, so the colour must
    // be exactly the target.
    app.Frames(30);
    EXPECT_EQ(w->GetColor(), (Color{0, 0, 0, 1}));
}

// Handlers run in the order they were added. The test clicks both by a direct call and by a
// message sent by name, and both ways must reach the same list.
TEST_F(ControlsTest, ClickHandlersCanBeAddedAndReplacedAndDisabledButtonsIgnoreClicks) {
    UIButton* b = MakeButton();
    std::vector<int> calls;
    b->AddOnClick([&] { calls.push_back(1); });
    b->AddOnClick([&] { calls.push_back(2); });
    b->OnClick();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    b->SetOnClick([&] {
        calls.push_back(3);
        // The current button is known only while its handlers run; the last check of this test
        // finds it null again.
        EXPECT_EQ(UIButton::GetCurrent(), b);
    });
    calls.clear();
    SendMessage(b->GetGameObject(), "OnClick");
    EXPECT_EQ(calls, (std::vector<int>{3})) << "the message reaches the replaced list";
    b->SetIsEnabled(false);
    EXPECT_EQ(b->GetState(), UIButton::State::Disabled);
    b->OnClick();
    // The one entry is left from the message above, so the disabled button has added nothing.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(UIButton::GetCurrent(), nullptr);
}

// One slider check: the number of steps, the value to set and the value expected back. With 0
// steps the value is not snapped, only clamped to 0 to 1.
struct StepCase {
    int steps;
    float set;
    float want;
};

TEST_F(ControlsTest, SliderClampsSnapsAndFillsItsForeground) {
    UIPanel* p = Panel(0);
    auto* fg = Widget<UISprite>(p->GetTransform(), 200, 20);
    fg->SetAtlas(TestAtlas());
    fg->SetSpriteName("Solid");
    auto* thumb = Child(p->GetTransform(), "Thumb");
    auto* s = Child(p->GetTransform(), "Slider")->AddComponent<UISlider>();
    s->SetForeground(fg);
    s->SetThumb(thumb->GetTransform());
    // Five steps stand at 0, 0.25, 0.5, 0.75 and 1, and a value goes to the nearest: 0.33 * 4 =
    // 1.32 gives step 1, or 0.25, while 0.4 * 4 = 1.6 gives step 2, or 0.5. Two steps leave just 0
    // and 1, so 0.49 falls to 0.
    const StepCase cases[] = {{0, 0.33f, 0.33f}, {0, 1.5f, 1.0f}, {0, -2.0f, 0.0f},
                              {5, 0.33f, 0.25f}, {5, 0.4f, 0.5f}, {2, 0.49f, 0.0f}};
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.steps * 100 + c.set);
        s->SetNumberOfSteps(c.steps);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->GetValue(), c.want);
    }
    int changes = 0;
    s->ValueChanged().Add([&] { ++changes; });
    // The last case left the value at 0 with two steps. Snapping has to be off for 0.25 to hold,
    // and setting the same value twice must report one change.
    s->SetNumberOfSteps(0);
    s->SetValue(0.25f);
    s->SetValue(0.25f);
    EXPECT_EQ(changes, 1);
    const auto& quads = fg->GetGeometry().Quads();
    ASSERT_EQ(quads.size(), 1u);
    // The foreground is 200 wide and centred on 0, so a value of 0.25 draws 50 units from its left
    // edge at -100, and the thumb lands at -100 + 50 = -50.
    EXPECT_FLOAT_EQ(quads[0].x1 - quads[0].x0, 50.0f) << "a quarter of the foreground is drawn";
    EXPECT_FLOAT_EQ(thumb->GetTransform()->GetPosition().x, -50.0f) << "the thumb sits on the moving edge";
    s->SetForegroundColor({1, 0, 0, 1});
    EXPECT_EQ(fg->GetColor(), (Color{1, 0, 0, 1}));
}

TEST_F(ControlsTest, InputKeepsItsLimitAndShowsTheDefaultTextWhileEmpty) {
    UIPanel* p = Panel(0);
    auto* field = Child(p->GetTransform(), "Field");
    auto* label = Child(field->GetTransform(), "Label")->AddComponent<UILabel>();
    auto* in = field->AddComponent<UIInput>();
    in->SetDefaultText("Name...");
    in->SetKeyboardTitleKey("Text.UI.Name.Title");
    in->SetKeyboardDescriptionKey("Text.UI.Name.Description");
    app.Frames(1);
    EXPECT_EQ(in->GetLabel(), label) << "the child label prints the value";
    EXPECT_EQ(label->GetText(), "Name...");
    int changes = 0, submits = 0;
    in->Changed().Add([&] { ++changes; });
    in->Submitted().Add([&] { ++submits; });
    in->SetCharacterLimit(4);
    // The name has five letters of two UTF-8 bytes each. A limit of 4 keeps four letters, or eight
    // bytes, where a count of bytes would have kept only two letters.
    in->SetValue("Жанна");
    EXPECT_EQ(in->GetValue(), "Жанн") << "the limit counts characters, not bytes";
    EXPECT_EQ(label->GetText(), "Жанн");
    // This equals the value already cut to the limit, so it is no change and the count stays at 1.
    in->SetValue("Жанн");
    EXPECT_EQ(changes, 1);
    in->Submit();
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(in->GetKeyboardTitleKey(), "Text.UI.Name.Title");
    EXPECT_EQ(in->GetKeyboardDescriptionKey(), "Text.UI.Name.Description");
    in->SetValue("");
    EXPECT_EQ(label->GetText(), "Name...");
}

}  // namespace
}  // namespace uitest

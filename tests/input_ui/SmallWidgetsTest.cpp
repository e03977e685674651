// The small widgets: safe area, cycling values, clamped text, progress, the legend strip, aspect
// scaling, spacing, button groups, field looks, panel offsets, pulses and added hit areas.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "input_ui/AddCollider.h"
#include "input_ui/ButtonSpacer.h"
#include "input_ui/ClampText.h"
#include "input_ui/PanelOffset.h"
#include "input_ui/SafeAreaAdjust.h"
#include "input_ui/ToggleTextButton.h"
#include "input_ui/ToggleUIButtons.h"
#include "input_ui/Tooltip.h"
#include "input_ui/UIButtonPulse.h"
#include "input_ui/UIIgnoreParentAlpha.h"
#include "input_ui/UIInputHelper.h"
#include "input_ui/UIProgressController.h"
#include "input_ui/UIScaleWithAspect.h"
#include "input_ui/UpdateAnchorsHelper.h"

namespace {

using inputui::WidgetsTest;
using Legends = ToolTipUser::Legends;

// --- safe area

struct SafeAreaCase {
    const char* name;
    // The safe rectangle and the screen are in pixels, while the expected viewport is in fractions
    // of the screen.
    engine::Rect safe;
    float screenW, screenH;
    engine::Rect viewport;
};
// Makes a failing row print its name instead of its bytes.
void PrintTo(const SafeAreaCase& c, std::ostream* os) {
    *os << c.name;
}

class SafeArea : public ::testing::TestWithParam<SafeAreaCase> {};

// ViewportFor works on plain numbers, so these rows need no camera, device or scene.
TEST_P(SafeArea, ViewportIsTheSafeAreaNarrowedToTwoToOne) {
    const SafeAreaCase& c = GetParam();
    engine::Rect v = SafeAreaAdjust::ViewportFor(c.safe, c.screenW, c.screenH);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-3f);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-3f);
    EXPECT_NEAR(v.width, c.viewport.width, 1e-3f);
    EXPECT_NEAR(v.height, c.viewport.height, 1e-3f);
}

// For the notched phone, 1000 high allows at most 2000 wide, so 400 are cut, 200 from each side: x
// = 200 / 2400 = 0.0833 and width = 2000 / 2400 = 0.833. The upright screen is already narrower
// than 2:1 and keeps its safe area unchanged. A screen of size zero gives the full viewport, with
// no division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeArea,
    ::testing::Values(
        SafeAreaCase{.name = "NotchedPhone",
                     .safe = {0, 40, 2400, 1000},
                     .screenW = 2400,
                     .screenH = 1080,
                     .viewport = {0.0833f, 0.037f, 0.833f, 0.926f}},
        SafeAreaCase{.name = "DesktopWindow",
                     .safe = {0, 0, 1280, 720},
                     .screenW = 1280,
                     .screenH = 720,
                     .viewport = {0, 0, 1, 1}},
        SafeAreaCase{.name = "UltraWideWindow",
                     .safe = {0, 0, 3000, 1000},
                     .screenW = 3000,
                     .screenH = 1000,
                     .viewport = {1.0f / 6.0f, 0, 2.0f / 3.0f, 1}},
        SafeAreaCase{.name = "PortraitWithInsets",
                     .safe = {30, 60, 660, 1160},
                     .screenW = 720,
                     .screenH = 1280,
                     .viewport = {30.0f / 720, 60.0f / 1280, 660.0f / 720, 1160.0f / 1280}},
        SafeAreaCase{
            .name = "NoScreen", .safe = {0, 0, 0, 0}, .screenW = 0, .screenH = 0, .viewport = {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, SafeAreaAdjustFitsItsCameraToTheDevicesSafeArea) {
    // The screen size and safe area are set before the component's first frame, so that frame
    // already computes from them.
    engine::RenderModule::Get()->SetScreenSize(2400, 1080);
    engine::DeviceInfo::SetSafeArea(engine::Rect{0, 40, 2400, 1000});
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    go->AddComponent<SafeAreaAdjust>();
    Frame();
    // The override is global and is dropped before the checks, so it can't leak into other tests.
    // The camera keeps its rectangle because no frame has run since.
    engine::DeviceInfo::SetSafeArea(std::nullopt);
    EXPECT_NEAR(camera->GetRect().x, 0.0833f, 1e-3f);
    EXPECT_NEAR(camera->GetRect().width, 0.833f, 1e-3f);
    EXPECT_EQ(engine::DeviceInfo::GetSafeArea(), (engine::Rect{0, 0, 2400, 1080}))
        << "the whole screen by default";
}

TEST_F(WidgetsTest, SafeAreaAdjustOnARootFitsTheUIAndFollowsAResize) {
    engine::RenderModule::Get()->SetScreenSize(2400, 1080);
    // Insets are distances from the edges, so unlike a fixed rectangle they can be applied again
    // to a screen of another size.
    engine::DeviceInfo::SetSafeAreaInsets({96, 0, 0, 0});
    root->GetGameObject()->AddComponent<SafeAreaAdjust>();
    Frame();
    EXPECT_EQ(engine::DeviceInfo::GetSafeArea(), (engine::Rect{96, 0, 2304, 1080}));
    engine::Rect view = root->GetViewRect();
    // A left inset of 96 leaves 2304 x 1080. Two to one allows 2160, and the spare 144 is split
    // into 72 a side, so x = 96 + 72 = 168.
    EXPECT_NEAR(view.x * 2400.0f, 168.0f, 0.5f) << "the notch's inset, then 2:1 centred in what is left";
    EXPECT_NEAR(view.width * 2400.0f, 2160.0f, 0.5f);
    EXPECT_EQ(root->GetActiveHeight(), 720);

    // Upright, 1080 - 96 = 984 is far below twice the height, so nothing more is cut.
    engine::RenderModule::Get()->SetScreenSize(1080, 2400);
    Frame();
    view = root->GetViewRect();
    EXPECT_NEAR(view.x * 1080.0f, 96.0f, 0.5f) << "turned: the same insets on the new screen";
    EXPECT_NEAR(view.width * 1080.0f, 984.0f, 0.5f);
    engine::DeviceInfo::SetSafeAreaInsets({});
    Frame();
    EXPECT_EQ(root->GetViewRect(), (engine::Rect{0, 0, 1, 1})) << "no insets: the whole screen";
    // Together 4000 is wider than the 1080 screen. The answer falls back to the whole screen
    // instead of a rectangle of negative width.
    engine::DeviceInfo::SetSafeAreaInsets({2000, 0, 2000, 0});
    EXPECT_EQ(engine::DeviceInfo::GetSafeArea(), (engine::Rect{0, 0, 1080, 2400}))
        << "insets that leave nothing";
    // Cleared again because the insets are shared by the whole process.
    engine::DeviceInfo::SetSafeAreaInsets({});
}

// --- ToggleTextButton

class ToggleText : public WidgetsTest {
public:
    // Builds a button whose value cycles through three texts. The label is assigned before the
    // first AddState, which shows its text straight away.
    ToggleText() {
        engine::GameObject* go = Object("Music");
        go->AddComponent<engine::UIButton>();
        toggle = go->AddComponent<ToggleTextButton>();
        toggle->m_Value = Object("Value", go->GetTransform())->AddComponent<engine::UILabel>();
        // Each callback copies its own index and appends it to "ran", so that list records which
        // callbacks ran and in what order.
        for (int i = 0; i < 3; ++i)
            toggle->AddState("Value" + std::to_string(i), false, [this, i] { ran.push_back(i); });
    }
    ToggleTextButton* toggle = nullptr;
    std::vector<int> ran;
};

// Three switches go 0 to 1, 1 to 2 and then wrap to 0. The callback that runs is that of the value
// switched to, hence {1, 2, 0}.
TEST_F(ToggleText, SwitchingThreeTimesRunsCallbacksOneTwoZeroAndComesBack) {
    EXPECT_EQ(toggle->GetCurrentState(), 0) << "the first value is current at once";
    EXPECT_TRUE(ran.empty()) << "without its callback";
    EXPECT_EQ(toggle->m_Value->GetText(), "Value0");
    toggle->SwitchState();
    toggle->SwitchState();
    toggle->GetComponent<engine::UIButton>()->OnClick();  // the click switches too
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(toggle->GetCurrentState(), 0);
    EXPECT_EQ(toggle->m_Value->GetText(), "Value0");
}

// With three values, 5 and -1 are neither clamped nor wrapped. The first call passes false and
// moves to value 1 without its callback, so "ran" stays empty throughout.
TEST_F(ToggleText, AnIndexOutsideTheValuesChangesNothing) {
    toggle->SetState(1, false);
    toggle->SetState(5, true);
    toggle->SetState(-1, true);
    EXPECT_EQ(toggle->GetCurrentState(), 1);
    EXPECT_EQ(toggle->m_Value->GetText(), "Value1");
    EXPECT_TRUE(ran.empty());
}

// --- ClampText

class Clamp : public WidgetsTest {
public:
    // A clamping label made inactive, so ClampText finds it set up when it wakes.
    engine::UILabel* Label(engine::UILabel::Overflow overflow) {
        // The overflow mode has to be set before the object wakes, because ClampText decides at
        // that point whether it has anything to do.
        engine::GameObject* go = Object("Name", nullptr, false);
        auto* label = go->AddComponent<engine::UILabel>();
        label->SetOverflow(overflow);
        label->SetFontSize(20);
        label->SetDimensions(400, 24);
        clamp = go->AddComponent<ClampText>();
        go->SetActive(true);
        return label;
    }
    // The label's width at which the text leaves exactly `offset` characters out.
    static bool WidthForOffset(engine::UILabel* label, const std::string& text, int offset) {
        // Narrows the label one pixel at a time from 400 and stops at the first width that
        // matches, leaving the label at that width for the caller. This avoids a fixed width that
        // would depend on the font's measurements. It returns false if no width down to 11 fits.
        label->SetText(text);
        for (int w = 400; w > 10; --w) {
            label->SetDimensions(w, 24);
            label->ProcessText();
            if (label->GetFitOffset() == offset) return true;
        }
        return false;
    }
    ClampText* clamp = nullptr;
};

TEST_F(Clamp, TwentyCharactersWithFitOffsetFourShowFourteenAndAnEllipsis) {
    engine::UILabel* label = Label(engine::UILabel::Overflow::ClampContent);
    const std::string text = "ABCDEFGHIJKLMNOPQRST";
    ASSERT_TRUE(clamp->IsEnabled());
    // If it stayed on, the clamp would replace the text during the search and the offsets would be
    // those of the shortened text.
    clamp->SetEnabled(false);  // measuring without the clamp
    ASSERT_TRUE(WidthForOffset(label, text, 4)) << "no label width leaves exactly four characters out";
    clamp->SetEnabled(true);
    // The measuring left this same text on the label, so another is put in between to make the
    // next call a real change.
    label->SetText("");
    label->SetText(text);
    // Four of twenty characters don't fit, which leaves sixteen. Two more give way to the dots, so
    // fourteen letters are shown, and the full text is kept separately.
    EXPECT_EQ(label->GetText(), "ABCDEFGHIJKLMN...");
    EXPECT_EQ(clamp->GetOriginalText(), text);

    // Its own text set again is not new; a user's text is.
    label->SetText("ABCDEFGHIJKLMN...");
    EXPECT_EQ(clamp->GetOriginalText(), text);
    label->SetText("Short");
    EXPECT_EQ(label->GetText(), "Short");
    EXPECT_EQ(clamp->GetOriginalText(), "Short");
}

// A label that grows with its text never needs shortening, so the component turns itself off and
// keeps no label. The long text then stays whole even after the label is set to 20 wide.
TEST_F(Clamp, ALabelThatDoesNotClampIsLeftAlone) {
    engine::UILabel* label = Label(engine::UILabel::Overflow::ResizeFreely);
    EXPECT_FALSE(clamp->IsEnabled());
    EXPECT_EQ(clamp->m_TextLabel.Get(), nullptr);
    label->SetDimensions(20, 24);
    label->SetText("A text far too long for twenty pixels");
    EXPECT_EQ(label->GetText(), "A text far too long for twenty pixels");
}

// --- UIProgressController

class Progress : public WidgetsTest {
public:
    // The whole tree is built inactive and then activated, so the title and slider are in place
    // when Start searches for them. The frame afterwards gives Start its chance to run.
    Progress() {
        engine::GameObject* go = Object("Progress", nullptr, false);
        bar = go->AddComponent<UIProgressController>();
        engine::GameObject* background = Object("Background", go->GetTransform());
        engine::GameObject* text = Object("Text", background->GetTransform());
        text->AddComponent<engine::UILabel>();
        title = text->AddComponent<UILocalize>();
        engine::GameObject* sliderGo = Object("Bar", go->GetTransform());
        slider = sliderGo->AddComponent<engine::UISlider>();
        // Set to five so that the test can see Start change it; with steps the bar would jump
        // between a few positions.
        slider->SetNumberOfSteps(5);
        go->SetActive(true);
        Frame();
    }
    UIProgressController* bar = nullptr;
    UILocalize* title = nullptr;
    engine::UISlider* slider = nullptr;
};

TEST_F(Progress, StartFindsTheSliderAndTitleAndHidesTheChildren) {
    EXPECT_EQ(bar->m_uiSlider.Get(), slider);
    EXPECT_EQ(slider->GetNumberOfSteps(), 0) << "made continuous";
    EXPECT_EQ(bar->titleText.Get(), title);
    // The child is hidden while the controller's own object stays active, ready for Show.
    EXPECT_FALSE(slider->GetGameObject()->ActiveSelf());
    bar->Show("Text.HUD.Energy");
    EXPECT_EQ(title->key, "Text.HUD.Energy");
    EXPECT_TRUE(slider->GetGameObject()->ActiveSelf());
    bar->Show("");
    EXPECT_EQ(title->key, "Text.HUD.Energy") << "an empty key keeps the title";
    bar->Hide();
    EXPECT_FALSE(slider->GetGameObject()->ActiveSelf());
}

// Checks the conversion between the 0 to 1 value and whole steps out of 100. A value between steps
// goes down (0.555 gives 55), and steps outside the range are held at 0 or 100.
TEST_F(Progress, ValuesAndStepsMeet) {
    bar->Progress(0.555f);
    EXPECT_EQ(bar->CurrentStep(), 55);
    bar->CurrentStep(150);
    EXPECT_EQ(bar->CurrentStep(), 100);
    EXPECT_FLOAT_EQ(bar->Progress(), 1.0f);
    bar->CurrentStep(-3);
    EXPECT_EQ(bar->CurrentStep(), 0);
    // Most hundredths have no exact binary form, so simply cutting off n / 100 x 100 could land
    // one step short. All 101 steps are tried, first set as a step and then fed back as a value.
    for (int n = 0; n <= 100; ++n) {
        bar->CurrentStep(n);
        ASSERT_EQ(bar->CurrentStep(), n);
        bar->Progress(bar->Progress());
        ASSERT_EQ(bar->CurrentStep(), n) << "the bar's own value gives its step back";
    }
}

// --- the legend strip

class LegendStrip : public WidgetsTest {
public:
    // Users look the strip up by this container name, so the fixture must use the constant. The
    // legends are added in enum order because the list is indexed by the enum's value.
    LegendStrip() {
        engine::GameObject* container = Object(Tooltip::kContainerName, nullptr, false);
        strip = container->AddComponent<Tooltip>();
        for (int i = 0; i < static_cast<int>(Legends::Num); ++i) {
            engine::GameObject* legend = Object("Legend", container->GetTransform(), false);
            strip->LegendList.emplace_back(legend);
        }
        container->SetActive(true);
        Frame();
    }
    bool Shows(Legends l) { return strip->LegendList[static_cast<size_t>(l)]->ActiveSelf(); }
    // Counts the active legends, so a test can tell one swapped for another from a second one left
    // on.
    int ShownCount() {
        int n = 0;
        for (auto& l : strip->LegendList) n += l->ActiveSelf() ? 1 : 0;
        return n;
    }
    Tooltip* strip = nullptr;
};

TEST_F(LegendStrip, OpenShowsOneLegendUnlessCraftingHoldsTheStripAndCloseReturnsToGeneric) {
    EXPECT_TRUE(Shows(Legends::Generic));
    strip->Open(Legends::Inventory);
    EXPECT_TRUE(Shows(Legends::Inventory));
    EXPECT_EQ(ShownCount(), 1);

    // The shown legend again: nothing is hidden and shown again.
    strip->LegendList[static_cast<size_t>(Legends::Droppable)]->SetActive(true);
    // The extra legend was switched on behind the strip's back and serves as a marker. If Open
    // worked through the list again, it would be hidden and the count would drop to 1.
    strip->Open(Legends::Inventory);
    EXPECT_EQ(ShownCount(), 2);
    strip->Open(Legends::Num);
    strip->Open(Legends::INVALID);
    EXPECT_EQ(ShownCount(), 2) << "legends outside the list are ignored";

    // CraftOpen shows its legend and also takes hold of the strip: from here Open is ignored until
    // Close.
    strip->CraftOpen(Legends::Craft);
    EXPECT_TRUE(Shows(Legends::Craft));
    strip->Open(Legends::Toilet);
    EXPECT_TRUE(Shows(Legends::Craft)) << "crafting holds the strip";
    EXPECT_FALSE(Shows(Legends::Toilet));

    // Close does two things, returning to the generic legend and ending the hold. The Toilet
    // legend refused above is accepted afterwards.
    strip->Close(Legends::Craft);
    EXPECT_TRUE(Shows(Legends::Generic));
    EXPECT_EQ(ShownCount(), 1);
    strip->Open(Legends::Toilet);
    EXPECT_TRUE(Shows(Legends::Toilet)) << "the hold is released";
}

// Goes through both kinds of user: a plain one tied to its object's activation, and an item one
// that waits for explicit calls. Both must leave the strip alone while crafting holds it; the item
// user shows that here.
TEST_F(LegendStrip, UsersOpenTheirLegendWhenEnabledAndCloseItWhenDisabled) {
    engine::GameObject* go = Object("Inventory", nullptr, false);
    auto* user = go->AddComponent<ToolTipUser>();
    user->LegendList = Legends::Inventory;
    go->SetActive(true);
    EXPECT_TRUE(Shows(Legends::Inventory)) << "found the strip on LegendContainer";
    go->SetActive(false);
    EXPECT_TRUE(Shows(Legends::Generic));

    engine::GameObject* slot = Object("Slot", nullptr, false);
    auto* item = slot->AddComponent<ToolTipUser>();
    // Set before activation, since enabling the object is what would otherwise open the legend.
    item->isItemToolTip = true;
    slot->SetActive(true);
    EXPECT_TRUE(Shows(Legends::Generic)) << "item users wait for their slot";
    item->EnableEquippedLegend();
    EXPECT_TRUE(Shows(Legends::Equipped));
    // Without the hold, disabling the equipped legend would return to the generic one. The
    // crafting legend must stay.
    strip->CraftOpen(Legends::Craft);
    item->DisableEquipLegend();
    EXPECT_TRUE(Shows(Legends::Craft)) << "not while crafting holds the strip";
}

// --- UIScaleWithAspect

TEST_F(WidgetsTest, AspectScaleAtSixteenTenIsSixtyPercentOfTheWay) {
    // The position of 1.6 between the two ratios: (1.6 - 1.333) / (1.778 - 1.333) = 0.267 / 0.444
    // = 0.6.
    EXPECT_NEAR(UIScaleWithAspect::Factor(4.0f / 3.0f, 16.0f / 9.0f, 1.6f), 0.6f, 1e-4f);
    // Equal ratios leave a span of zero, so 0 is returned instead of dividing by it.
    EXPECT_EQ(UIScaleWithAspect::Factor(1.5f, 1.5f, 2.0f), 0.0f);
    engine::RenderModule::Get()->SetScreenSize(1280, 800);
    engine::GameObject* go = Object("Scaled", nullptr, false);
    auto* s = go->AddComponent<UIScaleWithAspect>();
    // Given high first: the smaller ratio is low whatever the order.
    s->aspectA = {{16, 9}, {2.0f, 2.0f, 1.0f}};
    s->aspectB = {{4, 3}, {1.0f, 1.0f, 1.0f}};
    // The scale is applied on activation, so it is checked without running a frame: 1 + 0.6 x (2 -
    // 1) = 1.6 in x, while z is 1 at both ends.
    go->SetActive(true);
    EXPECT_NEAR(go->GetTransform()->GetLocalScale().x, 1.6f, 1e-4f);
    EXPECT_NEAR(go->GetTransform()->GetLocalScale().z, 1.0f, 1e-4f);
}

// --- ButtonSpacer, ToggleUIButtons

class ButtonGroup : public WidgetsTest {
public:
    // The child order matches neither the x nor the y order, so the spacer has to sort by
    // position: from the bottom it is B1, B2, B3, B0.
    ButtonGroup() {
        group = Object("Group");
        const float ys[] = {100.0f, 0.0f, 10.0f, 40.0f};
        const float xs[] = {5.0f, -20.0f, 30.0f, 0.0f};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* b = Object(("B" + std::to_string(i)).c_str(), group->GetTransform());
            b->GetTransform()->SetLocalPosition({xs[i], ys[i], 3.0f});
            buttons.push_back(b->AddComponent<engine::UIButton>());
        }
    }
    engine::Vector3 At(int i) { return buttons[static_cast<size_t>(i)]->GetTransform()->GetLocalPosition(); }
    engine::GameObject* group = nullptr;
    std::vector<engine::UIButton*> buttons;
};

TEST_F(ButtonGroup, SpacerSpreadsActiveButtonsEvenlyAndAligns) {
    // Three buttons remain, from y 0 to 100. The outer two stay put and the step is 100 / 2 = 50,
    // which moves B2 from 10 to 50. The x and z values are kept.
    buttons[3]->GetGameObject()->SetActive(false);
    auto* spacer = group->AddComponent<ButtonSpacer>();
    spacer->DoVerticalSpacing();
    EXPECT_EQ(At(1), (engine::Vector3{-20.0f, 0.0f, 3.0f}));
    EXPECT_EQ(At(2), (engine::Vector3{30.0f, 50.0f, 3.0f}));
    EXPECT_EQ(At(0), (engine::Vector3{5.0f, 100.0f, 3.0f}));
    EXPECT_EQ(At(3).y, 40.0f) << "inactive buttons stay";
    // B1, at x -20, is leftmost, and its y of 0 goes to the other active buttons.
    spacer->AlignY();
    EXPECT_EQ(At(2).y, 0.0f) << "the leftmost button's y";
    EXPECT_EQ(At(0).y, 0.0f);
    // AlignY has just made all heights equal, so there is no highest button and the first, B0 at x
    // 5, decides.
    spacer->AlignX();
    EXPECT_EQ(At(2).x, 5.0f) << "all equally high: the first button's x";
}

TEST_F(ButtonGroup, ToggleSwitchesEveryButtonButTheExcludedInactiveOnesIncluded) {
    buttons[3]->GetGameObject()->SetActive(false);
    // The object's own button must exist before the toggle is added, since the list is already
    // filled right after AddComponent.
    auto* ownButton = group->AddComponent<engine::UIButton>();
    auto* toggle = group->AddComponent<ToggleUIButtons>();
    // The exclusion is added after the list was gathered. The list keeps all five, and the
    // excluded button is skipped when switching.
    toggle->m_buttonsToExclude.emplace_back(buttons[0]);
    ASSERT_EQ(toggle->m_buttons.size(), 5u);
    EXPECT_EQ(toggle->m_buttons.back().Get(), ownButton) << "the object's own button last";
    // B3 is inactive and still gets switched, so it has the right state if it is shown later.
    toggle->Disable();
    EXPECT_TRUE(buttons[0]->IsEnabled());
    EXPECT_FALSE(buttons[3]->IsEnabled());
    EXPECT_FALSE(ownButton->IsEnabled());
    toggle->Enable();
    EXPECT_TRUE(buttons[3]->IsEnabled());
}

// --- UIInputHelper, PanelOffset, UIButtonPulse, AddCollider

TEST_F(WidgetsTest, InputHelperShowsTheSelectionAndRefusesAMissingPart) {
    engine::GameObject* field = Object("Name");
    auto* sprite = field->AddComponent<engine::UISprite>();
    auto* input = field->AddComponent<engine::UIInput>();
    auto* helper = field->AddComponent<UIInputHelper>();
    Frame();
    EXPECT_EQ(sprite->GetSpriteName(), "UI_Button");
    // The helper looks at this flag while a frame runs, so the sprite changes with the next
    // Frame() and not at the assignment.
    input->uiElementSelected = true;
    Frame();
    EXPECT_EQ(sprite->GetSpriteName(), "UI_Button_Hover_Filled");
    EXPECT_TRUE(helper->IsEnabled());

    // The sink has to exist before the broken helper is added, because both errors are logged
    // during AddComponent. Each missing part gets its own message, and the helper ends up
    // disabled.
    engine::MemoryLogSink log;
    auto* broken = Object("Broken")->AddComponent<UIInputHelper>();
    EXPECT_FALSE(broken->IsEnabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no background sprite"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no text input"));
}

// The depth is worked out again when the other panel moves: 7 gives 8, then 20 gives 21. Without a
// panel to follow, the component disables itself.
TEST_F(WidgetsTest, PanelOffsetKeepsItsPanelJustAboveTheOther) {
    auto* other = Object("Other")->AddComponent<engine::UIPanel>();
    other->SetDepth(7);
    engine::GameObject* go = Object("Above", nullptr, false);
    auto* mine = go->AddComponent<engine::UIPanel>();
    auto* offset = go->AddComponent<PanelOffset>();
    offset->m_PanelToOffset = other;
    go->SetActive(true);
    Frame();
    EXPECT_EQ(mine->GetDepth(), 8);
    other->SetDepth(20);
    Frame();
    EXPECT_EQ(mine->GetDepth(), 21);
    EXPECT_FALSE(Object("Alone")->AddComponent<PanelOffset>()->IsEnabled());
}

TEST_F(WidgetsTest, PulsePingPongsWhileNormalAndRunsBackOnceOtherwise) {
    engine::GameObject* go = Object("Play", nullptr, false);
    auto* button = go->AddComponent<engine::UIButton>();
    auto* tween = go->AddComponent<engine::TweenScale>();
    // The tween starts switched off, so the playing state seen below comes from the pulse.
    tween->SetEnabled(false);
    auto* pulse = go->AddComponent<UIButtonPulse>();
    pulse->mButton = button;
    go->SetActive(true);
    Frame();
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(tween->m_Style, engine::UITweener::Style::PingPong);
    // Disabling the button takes it out of its normal state. The pulse then runs back once, so the
    // button returns to its starting scale instead of freezing part way.
    button->SetIsEnabled(false);
    Frame();
    EXPECT_EQ(tween->m_Style, engine::UITweener::Style::Once);
    EXPECT_EQ(tween->GetDirection(), engine::UITweener::Direction::Reverse);
    EXPECT_FALSE(Object("NoButton")->AddComponent<UIButtonPulse>()->IsEnabled());
}

TEST_F(WidgetsTest, AddColliderGivesAWidgetAHitAreaThatFollowsItsSize) {
    engine::GameObject* go = Object("Tap");
    auto* widget = go->AddComponent<engine::UISprite>();
    widget->SetDimensions(80, 30);
    auto* add = go->AddComponent<AddCollider>();
    Frame();
    auto* area = go->GetComponent<engine::UIHitArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetSize(), (engine::Vector2{80.0f, 30.0f}));
    // No frame runs before the next check, so the area must follow the widget's size change
    // directly. AddCollider itself is already disabled by then and takes no part in it.
    widget->SetDimensions(100, 50);
    EXPECT_EQ(area->GetSize(), (engine::Vector2{100.0f, 50.0f}));
    EXPECT_FALSE(add->IsEnabled());
}

}  // namespace

namespace {

TEST_F(WidgetsTest, AnchorsHelperReanchorsOnAParentResizeAndIgnoreAlphaKeepsOwnAlpha) {
    auto* parent = Object("Parent")->AddComponent<engine::UIWidget>();
    parent->SetDimensions(200, 100);
    // Inactive until both helpers have their references, because they start working when the
    // object is enabled.
    engine::GameObject* holder = Object("Holder", parent->GetTransform(), false);
    auto* child = Object("Child", holder->GetTransform())->AddComponent<engine::UIWidget>();
    // In this mode the child would not react to a parent's resize by itself, so the new width
    // below must come from the helper.
    child->SetAnchorUpdate(engine::UIRect::AnchorUpdate::OnEnable);
    // Insets of 10 on each side: 200 - 20 = 180 at first and 400 - 20 = 380 after the resize, the
    // latter without a frame in between.
    child->SetAnchor(parent->GetTransform(), 10, 10, -10, -10);
    holder->AddComponent<UpdateAnchorsHelper>()->m_parent = parent;
    auto* ignore = holder->AddComponent<UIIgnoreParentAlpha>();
    // The list may hold an empty entry, which has to be skipped.
    ignore->m_Widgets = {child, nullptr};
    holder->SetActive(true);
    Frame();
    ASSERT_EQ(child->GetWidth(), 180);
    parent->SetDimensions(400, 100);
    EXPECT_EQ(child->GetWidth(), 380) << "anchors that update only when enabled follow the resize";

    // Alpha normally multiplies down the tree, which would leave the child at 0.25. Its final
    // alpha stays at its own 1.
    parent->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(child->GetFinalAlpha(), 1.0f);
}

}  // namespace

// Layouts by the shape of the screen: which variant holds, an object kept at an edge with its
// slide, variants undone when the shape changes back, and fitting or covering the view.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "WidgetsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/os/DeviceInfo.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIWidget.h"
#include "input_ui/UIFitInView.h"
#include "input_ui/UIShapeLayout.h"

namespace {

using inputui::WidgetsTest;
using Variant = UIShapeLayout::Variant;

// Checks how UIShapeLayout and UIFitInView adapt the interface to the view's size and the device.
// The two static calculations, Holds and Factor, are tested through tables of plain values,
// without a scene. The scene tests build an object while inactive, activate it, then change the
// screen size and run a frame before reading the result. They rely on the root's minimum width of
// 720, which makes a narrow screen's virtual view taller instead of narrower.
struct HoldsCase {
    const char* name;
    Variant variant;
    UIShapeLayout::Shape shape;
    bool holds;
};
// Gives GoogleTest the row's name to print instead of the struct's bytes.
void PrintTo(const HoldsCase& c, std::ostream* os) {
    *os << c.name;
}

class VariantHolds : public ::testing::TestWithParam<HoldsCase> {};

TEST_P(VariantHolds, ByOrientationWidthAndDevice) {
    EXPECT_EQ(UIShapeLayout::Holds(GetParam().variant, GetParam().shape), GetParam().holds);
}

// The fields are view width, view height, touch and tv. A desktop has neither flag set, and the TV
// has the same size as the desktop, so only the device flag tells them apart.
constexpr UIShapeLayout::Shape kDesktop{1280, 720, false, false};
constexpr UIShapeLayout::Shape kPortraitPhone{720, 1216, true, false};
constexpr UIShapeLayout::Shape kWidePhone{1440, 720, true, false};
constexpr UIShapeLayout::Shape kTv{1280, 720, false, true};

// A default Variant sets no condition and so holds everywhere. The width range is half-open: 1440
// satisfies a minimum of 1440, while 1280 fails a maximum of 1280, so two variants meeting at one
// width never both hold there.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantHolds,
    ::testing::Values(
        HoldsCase{"AnyHoldsEverywhere", Variant{}, kTv, true},
        HoldsCase{"PortraitOnlyUpright", Variant{.m_Orientation = UIShapeLayout::Orientation::Portrait},
                  kDesktop, false},
        HoldsCase{"PortraitOnAnUprightPhone", Variant{.m_Orientation = UIShapeLayout::Orientation::Portrait},
                  kPortraitPhone, true},
        HoldsCase{"LandscapeNotUpright", Variant{.m_Orientation = UIShapeLayout::Orientation::Landscape},
                  kPortraitPhone, false},
        HoldsCase{"MinimumWidthIsIncluded", Variant{.m_MinViewWidth = 1440}, kWidePhone, true},
        HoldsCase{"UnderTheMinimumWidth", Variant{.m_MinViewWidth = 1400}, kDesktop, false},
        HoldsCase{"MaximumWidthIsExcluded", Variant{.m_MaxViewWidth = 1280}, kDesktop, false},
        HoldsCase{"TouchOnAPhone", Variant{.m_Devices = UIShapeLayout::Devices::Touch}, kWidePhone, true},
        HoldsCase{"TouchNotOnADesktop", Variant{.m_Devices = UIShapeLayout::Devices::Touch}, kDesktop, false},
        HoldsCase{"NotTouchOnATv", Variant{.m_Devices = UIShapeLayout::Devices::NotTouch}, kTv, true},
        HoldsCase{"NotTvOnADesktop", Variant{.m_Devices = UIShapeLayout::Devices::NotTV}, kDesktop, true},
        HoldsCase{"NotTvNotOnATv", Variant{.m_Devices = UIShapeLayout::Devices::NotTV}, kTv, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The model is global state and DeviceShape() is asked again after each change, so these checks
// depend on their order.
TEST(ShapeLayoutDevice, TheModelTellsATouchDeviceFromADesktopAndATvBox) {
    engine::DeviceInfo::SetModel("Phone");
    EXPECT_TRUE(UIShapeLayout::DeviceShape().touch);
    engine::DeviceInfo::SetModel("AFTMM");
    EXPECT_TRUE(UIShapeLayout::DeviceShape().tv);
    EXPECT_FALSE(UIShapeLayout::DeviceShape().touch);
    engine::DeviceInfo::SetModel("");
    EXPECT_FALSE(UIShapeLayout::DeviceShape().touch) << "the desktop by default";
    EXPECT_FALSE(UIShapeLayout::DeviceShape().tv);
}

class ShapeLayout : public WidgetsTest {
protected:
    // A layout reacts while a frame runs, so setting the size alone would leave the old positions
    // in place.
    void Screen(int w, int h) {
        engine::RenderModule::Get()->SetScreenSize(w, h);
        Frame();
    }
};

// Follows a hidden bar and its slide through a portrait view and back. The layout has to move the
// object and both ends of the tween by the same amount, or the next slide would start or end at
// the authored height.
TEST_F(ShapeLayout, ABarKeptToTheBottomSlidesToTheBottomOfAPortraitView) {
    root->SetMinimumWidth(720);
    // Created inactive so the tween and layout are fully set before the layout first wakes and
    // sees the authored positions.
    engine::GameObject* bar = Object("Bar", nullptr, false);
    bar->GetTransform()->SetLocalPosition({0.0f, -464.0f, 0.0f});
    auto* slide = bar->AddComponent<engine::TweenPosition>();
    slide->m_From = {0.0f, -464.0f, 0.0f};
    slide->m_To = {0.0f, -320.0f, 0.0f};
    slide->SetEnabled(false);
    auto* layout = bar->AddComponent<UIShapeLayout>();
    layout->m_KeepToEdge = UIShapeLayout::Edge::Bottom;
    bar->SetActive(true);
    Frame();
    EXPECT_EQ(bar->GetTransform()->GetLocalPosition().y, -464.0f)
        << "the 1280 x 720 view is the authored one";

    // At 720 units high the view would be about 411 wide, below the minimum, so it is widened to
    // 720 and becomes 720 x 700 / 400 = 1260 high. Half of that is 630 against the usual 360,
    // hence the 270.
    Screen(400, 700);  // 720 x 1260 virtual pixels: the bottom is 270 lower
    EXPECT_EQ(bar->GetTransform()->GetLocalPosition().y, -734.0f);
    EXPECT_EQ(slide->m_From.y, -734.0f);
    // -320 - 270 = -590, and the bottom edge is at -630, which leaves the 40.
    EXPECT_EQ(slide->m_To.y, -590.0f) << "still 40 above the bottom once shown";

    // The bar is now shown at -590. Going back adds 270 to where it is, giving -320; restoring the
    // hidden -464 would make a visible bar vanish on a resize.
    slide->PlayForward();
    Frame(120);
    Screen(1280, 720);
    EXPECT_EQ(bar->GetTransform()->GetLocalPosition().y, -320.0f) << "a shown bar stays shown";
    EXPECT_EQ(slide->m_To.y, -320.0f);
}

// Walks through no variant, the first, the second and none again. Moving straight from one variant
// to another is the delicate step, because the first one's changes must be undone before the
// second applies.
TEST_F(ShapeLayout, TheFirstVariantThatHoldsAppliesAndTheAuthoredLayoutComesBack) {
    root->SetMinimumWidth(720);
    engine::GameObject* go = Object("Row", nullptr, false);
    auto* w = go->AddComponent<engine::UIWidget>();
    w->SetDimensions(100, 40);
    // Both sides hang on the root's centre, 50 to each side, which gives the authored width of
    // 100.
    w->SetAnchor(engine::UIRect::Side::Left, root->GetTransform(), 0.5f, -50);
    w->SetAnchor(engine::UIRect::Side::Right, root->GetTransform(), 0.5f, 50);
    auto* layout = go->AddComponent<UIShapeLayout>();
    Variant portrait{.m_Orientation = UIShapeLayout::Orientation::Portrait,
                     .m_SetAnchors = true,
                     .m_LeftRelative = 0.0f,
                     .m_LeftAbsolute = 132,
                     .m_RightRelative = 1.0f,
                     .m_RightAbsolute = -16};
    // This variant sets a width and leaves the anchors alone, so anchors left over from the
    // portrait variant would show up under it.
    Variant narrow{.m_MaxViewWidth = 1000, .m_Width = 60};
    layout->m_Variants = {portrait, narrow};
    go->SetActive(true);
    Frame();
    EXPECT_EQ(layout->GetApplied(), -1);
    EXPECT_EQ(w->GetWidth(), 100);

    // The view is 720 wide and upright, so both variants hold (720 is under 1000) and the order in
    // the list decides.
    Screen(400, 700);
    EXPECT_EQ(layout->GetApplied(), 0) << "the first that holds";
    EXPECT_EQ(w->GetWidth(), 720 - 132 - 16) << "from 132 after the left edge to 16 before the right";

    Screen(800, 600);  // 960 x 720: narrow, not portrait
    EXPECT_EQ(layout->GetApplied(), 1);
    EXPECT_EQ(w->GetAnchor(engine::UIRect::Side::Left).relative, 0.5f) << "the authored anchors again";
    EXPECT_EQ(w->GetAnchor(engine::UIRect::Side::Left).absolute, -50);

    Screen(1280, 720);
    EXPECT_EQ(layout->GetApplied(), -1);
    EXPECT_EQ(w->GetWidth(), 100);
}

struct FitCase {
    const char* name;
    UIFitInView::Mode mode;
    float viewWidth, viewHeight;
    // The expected scale for a 1280 x 720 picture shown in the view above.
    float factor;
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitFactor : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitFactor, OfA1280x720Picture) {
    const FitCase& c = GetParam();
    EXPECT_NEAR(UIFitInView::Factor(c.mode, {1280.0f, 720.0f}, 0.0f, c.viewWidth, c.viewHeight), c.factor,
                1e-4f);
}

// Fit takes the smaller of the two ratios and stops at 1: a 960 wide view gives 960 / 1280 = 0.75,
// while 1440 stays at 1. Cover takes the larger: 720 x 1260 gives 0.5625 and 1.75, so 1.75, and
// the sides spill over.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitFactor,
    ::testing::Values(FitCase{"FitsAsAuthored", UIFitInView::Mode::Fit, 1280, 720, 1.0f},
                      FitCase{"NeverGrows", UIFitInView::Mode::Fit, 1440, 720, 1.0f},
                      FitCase{"NarrowerShrinks", UIFitInView::Mode::Fit, 960, 720, 0.75f},
                      FitCase{"CoversAWideView", UIFitInView::Mode::Cover, 1440, 720, 1.125f},
                      FitCase{"CoversAPortraitView", UIFitInView::Mode::Cover, 720, 1260, 1.75f},
                      FitCase{"CoversA4x3View", UIFitInView::Mode::Cover, 960, 720, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeLayout, AFittedWindowTakesItsPortraitSizeInAPortraitView) {
    root->SetMinimumWidth(720);
    engine::GameObject* go = Object("Results", nullptr, false);
    auto* fit = go->AddComponent<UIFitInView>();
    // In the 1280 x 720 view this leaves room on both axes, so the scale stays 1. At 960 x 720 the
    // width limits it: 960 / 1240 is about 0.774.
    fit->m_Size = {1240.0f, 640.0f};
    fit->m_PortraitSize = {730.0f, 1080.0f};
    go->SetActive(true);
    Frame();
    EXPECT_EQ(go->GetTransform()->GetLocalScale().x, 1.0f);
    Screen(800, 600);
    EXPECT_NEAR(go->GetTransform()->GetLocalScale().x, 960.0f / 1240.0f, 1e-4f);
    // The upright view is 720 wide and the portrait size applies: 720 / 730 is about 0.986. Using
    // the landscape size would shrink the window to about 0.58.
    Screen(720, 1280);
    EXPECT_NEAR(go->GetTransform()->GetLocalScale().x, 720.0f / 730.0f, 1e-4f);
}

}  // namespace

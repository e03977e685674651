// Draw order: sorting layer, then order in layer, then creation; what is drawn at all.
#include "RenderFixture.h"

namespace rendertest {
namespace {
using engine::Color32;

// One case puts two sprites on the same spot and names the one whose colour must show in the
// middle, so a single pixel tells which was drawn last.
struct OrderCase {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    char top;  // 'A' (red, created first) or 'B' (blue)
};
// GoogleTest finds this by argument type and prints the case's name when it fails, instead of the
// struct's raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

// RenderTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DrawOrder : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, TopRendererCoversTheOther) {
    const OrderCase& c = GetParam();
    // Names run from back to front: Roof comes after Floor and so covers it. "Nowhere", used by
    // one case, is deliberately not in the list.
    engine::SortingLayers::SetSortingLayers({"Underground", "Floor", "Default", "Roof", "UI"});
    MakeCamera();
    // Red must be put first, because with equal layer and order the later created sprite wins and
    // the tie case expects blue.
    Put(Solid(kRed), {}, c.layerA, c.orderA);
    Put(Solid(kBlue), {}, c.layerB, c.orderB);
    // Both sprites are one unit wide at 16 pixels a unit, so each covers pixels 24 to 39 and the
    // centre pixel belongs to whichever is on top.
    EXPECT_EQ(Shot().GetPixel(32, 32), c.top == 'A' ? kRed : kBlue);
}

// In LayerBeatsOrder, Roof is fourth in the list and Floor second, so order -100 in Roof still
// covers order 100 in Floor. In UnknownLayerDrawsInDefault, "Nowhere" counts as Default, third in
// the list and below Roof, so blue wins. The names become part of the test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Render, DrawOrder,
    ::testing::Values(OrderCase{"HigherOrderOnTop", "Floor", 1, "Floor", 0, 'A'},
                      OrderCase{"LowerOrderBelow", "Floor", 0, "Floor", 1, 'B'},
                      OrderCase{"TieGoesToLaterCreated", "Floor", 5, "Floor", 5, 'B'},
                      OrderCase{"LayerBeatsOrder", "Roof", -100, "Floor", 100, 'A'},
                      OrderCase{"LayerBeatsOrderReversed", "Floor", 100, "Roof", -100, 'B'},
                      OrderCase{"UnknownLayerDrawsInDefault", "Nowhere", 0, "Roof", 0, 'B'},
                      OrderCase{"NegativeOrders", "UI", -5, "UI", -6, 'A'}),
    [](const auto& info) { return std::string(info.param.name); });

// Each step changes one thing and takes a new picture of the same two renderers, so a draw order
// kept from the picture before would show the wrong colour.
TEST_F(RenderTest, SwappingOrdersAndLayersAtRunTimeSwapsWhatIsOnTop) {
    engine::SortingLayers::SetSortingLayers({"Floor", "Roof"});
    MakeCamera();
    auto* a = Put(Solid(kRed), {}, "Floor", 0);
    auto* b = Put(Solid(kBlue), {}, "Floor", 1);
    EXPECT_EQ(Shot().GetPixel(32, 32), kBlue);
    // Order 2 now beats blue's 1 within the same layer.
    a->SetSortingOrder(2);
    EXPECT_EQ(Shot().GetPixel(32, 32), kRed) << "order swap";
    // Blue keeps order 1 against red's 2, so only the layer can bring it back on top.
    b->SetSortingLayerName("Roof");
    EXPECT_EQ(Shot().GetPixel(32, 32), kBlue) << "layer swap";
    // Reordering the project's layers re-sorts renderers that keep their names.
    engine::SortingLayers::SetSortingLayers({"Roof", "Floor"});
    // Neither renderer was touched: Floor now comes last in the list, which lifts red above blue.
    EXPECT_EQ(Shot().GetPixel(32, 32), kRed) << "project order changed";
}

TEST_F(RenderTest, OnlyActiveEnabledInViewRenderersAreDrawn) {
    MakeCamera();
    // The three sprites span x from -1.5 to 1.5, inside the view of -2 to 2, so the first count
    // has to be 3 before each is taken out in its own way.
    auto* disabled = Put(Solid(kRed), {-1, 0, 0});
    auto* inactive = Put(Solid(kRed), {0, 0, 0});
    auto* away = Put(Solid(kRed), {1, 0, 0});
    // The drawn count belongs to the latest pass, so a picture has to be taken before it is read.
    Shot();
    EXPECT_EQ(render->GetDrawnCount(), 3);

    disabled->SetEnabled(false);
    inactive->GetGameObject()->SetActive(false);
    // The view ends at x = 2, so this one stays active and enabled and is left out by position
    // alone.
    away->GetTransform()->SetPosition({50, 0, 0});
    engine::Image img = Shot();
    EXPECT_EQ(render->GetDrawnCount(), 0);
    EXPECT_EQ(img.GetPixel(32, 32), kBlack);
    EXPECT_FALSE(away->IsVisible());

    // Coming back into view through a parent's move: the child's index entry follows.
    auto* parent = engine::GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({100, 0, 0});
    // The child keeps its world position of 50 when it is attached, which makes its offset from
    // the parent -50. Moving the parent to 50 then puts the child at 50 - 50 = 0, without any call
    // on the child's own transform.
    away->GetTransform()->SetParent(parent->GetTransform());
    Shot();
    parent->GetTransform()->SetPosition({50, 0, 0});
    img = Shot();
    // The disabled and the inactive sprites are still off, so only the moved child counts.
    EXPECT_EQ(render->GetDrawnCount(), 1);
    EXPECT_EQ(img.GetPixel(32, 32), kRed) << "the child moved with its parent to world (0, 0)";
    EXPECT_TRUE(away->IsVisible());

    disabled->SetEnabled(true);
    inactive->GetGameObject()->SetActive(true);
    Shot();
    // The disabled one returns at x = -1, and the inactive one and the moved child are both at 0,
    // so all three are in view.
    EXPECT_EQ(render->GetDrawnCount(), 3);
}

// Visibility is checked after plain frames and draw order through Shot, because the same list has
// to serve both: membership is enough for the first, while the second needs it sorted.
TEST_F(RenderTest, HeadlessFramesReuseTheVisibleListWhileAScreenshotStillSortsIt) {
    MakeCamera();
    // The renderer that belongs on top is created first, so creation order and draw order differ
    // and an unsorted list would show blue.
    auto* top = Put(Solid(kRed), {}, "Default", 1);
    auto* below = Put(Solid(kBlue), {}, "Default", 0);
    // The second frame runs with nothing changed since the first, which is where the list can be
    // reused.
    app.Frames(2);
    EXPECT_TRUE(top->IsVisible());
    EXPECT_TRUE(below->IsVisible());
    EXPECT_EQ(Shot().GetPixel(32, 32), kRed) << "a list built headless is in creation order, not draw order";

    below->GetTransform()->SetPosition({50, 0, 0});
    app.Frames(1);
    EXPECT_FALSE(below->IsVisible()) << "a move out of view during headless frames";
    EXPECT_TRUE(top->IsVisible());
    // Two changes fall between the same two frames: the return into view and the new order. Order
    // 2 against red's 1 makes blue the expected colour below.
    below->GetTransform()->SetPosition({0, 0, 0});
    below->SetSortingOrder(2);
    app.Frames(1);
    EXPECT_TRUE(below->IsVisible());
    EXPECT_EQ(Shot().GetPixel(32, 32), kBlue);
}

// Visible means drawn by a camera of the last pass: seen by either of two cameras, and no longer
// once the only camera that saw it is switched off.
TEST_F(RenderTest, VisibilityFollowsTheCamerasOfTheLastPass) {
    // With size 2 on a square screen, this camera sees x from -2 to 2 and the other one from 48 to
    // 52.
    engine::Camera* left = MakeCamera({0, 0, -10}, 2.0f, "Left");
    engine::Camera* right = MakeCamera({50, 0, -10}, 2.0f, "Right");
    auto* both = Put(Solid(kRed), {25, 0, 0});
    // Sixty units wide around x = 25, it reaches from -5 to 55 and so crosses both views.
    both->GetTransform()->SetLocalScale({60, 1, 1});
    auto* onlyRight = Put(Solid(kBlue), {50, 0, 0});
    auto* nowhere = Put(Solid(kBlue), {-50, 0, 0});
    app.Frames(1);
    EXPECT_TRUE(both->IsVisible());
    EXPECT_TRUE(onlyRight->IsVisible());
    EXPECT_FALSE(nowhere->IsVisible());

    // Visibility is a result of the last pass and is not worked out when asked for, so switching
    // the camera off changes nothing until another frame runs.
    right->SetEnabled(false);
    EXPECT_TRUE(onlyRight->IsVisible()) << "until the next pass";
    app.Frames(1);
    EXPECT_FALSE(onlyRight->IsVisible());
    EXPECT_TRUE(both->IsVisible()) << "the other camera still sees it";

    // The view now covers x from -52 to -48: it takes in the sprite at -50 and loses the wide one,
    // which ends at -5.
    left->GetTransform()->SetPosition({-50, 0, -10});
    app.Frames(1);
    EXPECT_TRUE(nowhere->IsVisible());
    EXPECT_FALSE(both->IsVisible());

    // A renderer made after a pass has not been drawn by it, whatever it replaces.
    engine::Destroy(nowhere->GetGameObject());
    app.Frames(1);
    // It stands exactly where the destroyed renderer stood, so a visible mark left over from that
    // one would show up as true here.
    auto* later = Put(Solid(kBlue), {-50, 0, 0});
    EXPECT_FALSE(later->IsVisible());
    app.Frames(1);
    EXPECT_TRUE(later->IsVisible());
}

// A camera keeps its sorted list through changes away from its view, and moves in and out of it
// join or leave the list in draw order; other changes in view sort it again.
TEST_F(RenderTest, ACamerasListFollowsMovesWithoutSortingAgain) {
    MakeCamera();
    auto* older = Put(Solid(kRed), {});
    auto* far = Put(Solid(kBlue), {50, 0, 0});
    Shot();
    // Counted after the first picture, so the sorting needed to build the list in the first place
    // is left out of the comparisons.
    const uint64_t sorts = render->GetSortCount();
    far->GetTransform()->SetPosition({60, 0, 0});
    // A move from 50 to 60 and a new renderer at -70 both stay outside the view of -2 to 2, so the
    // camera's list still holds just the older sprite.
    Put(Solid(kBlue), {-70, 0, 0});
    Shot();
    EXPECT_EQ(render->GetDrawnCount(), 1);

    // Layer and order are equal, so the newcomer's place is decided by creation: it was made later
    // and has to be inserted above the older one, not just at any free place.
    far->GetTransform()->SetPosition({0, 0, 0});
    engine::Image img = Shot();
    EXPECT_EQ(render->GetDrawnCount(), 2);
    EXPECT_EQ(img.GetPixel(32, 32), kBlue) << "moved into view, drawn over the older one";
    EXPECT_EQ(render->GetSortCount(), sorts) << "no move needed a new sort";

    // The order of a renderer already in the list changes, which costs one sort and no more,
    // however the list was patched before.
    far->SetSortingOrder(-1);
    img = Shot();
    EXPECT_EQ(img.GetPixel(32, 32), kRed) << "now below the older one";
    EXPECT_EQ(render->GetSortCount(), sorts + 1);
    // It is gone at once and no frame runs before the next picture, so the list may not hold on to
    // the destroyed renderer.
    engine::DestroyImmediate(older->GetGameObject());
    img = Shot();
    EXPECT_EQ(render->GetDrawnCount(), 1) << "a renderer gone from view leaves the list";
    EXPECT_EQ(img.GetPixel(32, 32), kBlue);
}

TEST_F(RenderTest, ManyRenderersAreCulledByTheGridNotScanned) {
    MakeCamera();
    auto sprite = Solid(kRed);
    for (int y = 0; y < 100; ++y) {
        // Centres run from -50 to 49 on both axes, one unit apart, so the 10000 tiles touch
        // without overlapping.
        for (int x = 0; x < 100; ++x) Put(sprite, {x * 1.0f - 50.0f, y * 1.0f - 50.0f, 0});
    }
    Shot();
    // The view covers x and y from -2 to 2: 5 x 5 tile centres touch it.
    EXPECT_EQ(render->GetDrawnCount(), 25) << "5 x 5 tiles overlap the view";
    // The bound is a tenth of all renderers: loose enough not to depend on the exact cell size,
    // yet a full scan of 10000 breaks it.
    EXPECT_LT(render->GetCandidateCount(), 1000) << "only cells near the view are looked at";
    EXPECT_EQ(render->GetRendererCount(), 10000u);
}

TEST_F(RenderTest, CullingMaskLeavesOutLayers) {
    auto* cam = MakeCamera();
    auto* r = Put(Solid(kRed));
    r->GetGameObject()->SetLayer(8);
    // Every bit but 8 is set, so the camera draws all layers except the sprite's.
    cam->SetCullingMask(~(1u << 8));
    EXPECT_EQ(Shot().GetPixel(32, 32), kBlack);
    EXPECT_EQ(render->GetDrawnCount(), 0);
    cam->SetCullingMask(1u << 8);
    EXPECT_EQ(Shot().GetPixel(32, 32), kRed);
    // This time the object changes and the mask stays, so the camera has to notice a layer change
    // on something it was already drawing.
    r->GetGameObject()->SetLayer(0);
    EXPECT_EQ(Shot().GetPixel(32, 32), kBlack) << "moved to a layer the camera leaves out";
}

TEST_F(RenderTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    auto* back = MakeCamera({0, 0, -10}, 2.0f, "Back");
    back->SetBackgroundColor(engine::Color::green());
    auto* front = MakeCamera({0, 0, -10}, 2.0f, "Front");
    // The rectangle is in fractions of the screen: the left half, pixels 0 to 31. Pixel 10
    // therefore tests the overlap and pixel 50 the part only the back camera covers.
    front->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
    front->SetDepth(1.0f);
    front->SetBackgroundColor(engine::Color::blue());
    engine::Image img = Shot();
    EXPECT_EQ(img.GetPixel(10, 32), kBlue);
    EXPECT_EQ(img.GetPixel(50, 32), kGreen);
    // The back camera now comes second and clears the whole screen to green, wiping out the blue
    // half.
    front->SetDepth(-1.0f);
    img = Shot();
    EXPECT_EQ(img.GetPixel(10, 32), kGreen) << "the full-screen camera now draws last";
    // An overlay camera that keeps what is below.
    front->SetDepth(2.0f);
    // Only depth is cleared, so the colours drawn by the camera below stay and the blue background
    // is not painted.
    front->SetClearFlags(engine::Camera::ClearFlags::Depth);
    Put(Solid(kRed), {-1.5f, 0, 0});
    img = Shot();
    EXPECT_EQ(img.GetPixel(50, 32), kGreen);
    // This is the first element of the list, not the camera called front: cameras are listed by
    // depth, and back has the lower one.
    EXPECT_EQ(engine::Camera::GetAllCameras().front(), back);
}

TEST_F(RenderTest, FlipsMirrorThePicture) {
    MakeCamera();
    engine::Image pic(16, 16, kRed);
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) pic.SetPixel(x, y, kBlue);
    }
    auto sprite = engine::Sprite::Create(engine::Texture::FromImage(pic, "halves"), {0, 0, 16, 16});
    auto* r = Put(sprite);
    engine::Image img = Shot();
    // Pixels 28 and 36 lie four to either side of the centre, one in each half of the picture.
    EXPECT_EQ(img.GetPixel(28, 32), kRed);
    EXPECT_EQ(img.GetPixel(36, 32), kBlue);
    r->SetFlipX(true);
    img = Shot();
    EXPECT_EQ(img.GetPixel(28, 32), kBlue);
    EXPECT_EQ(img.GetPixel(36, 32), kRed);
    // The flip is taken back first; together with the negative scale it would mirror twice and
    // show the original picture.
    r->SetFlipX(false);
    r->GetTransform()->SetLocalScale({-1, 1, 1});
    EXPECT_EQ(Shot().GetPixel(28, 32), kBlue) << "negative scale flips too";
}

TEST_F(RenderTest, TurnedSpritesAreDrawnTurned) {
    MakeCamera();
    engine::Image pic(16, 16, kRed);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) pic.SetPixel(x, y, kBlue);  // top half blue
    }
    auto* r = Put(engine::Sprite::Create(engine::Texture::FromImage(pic, "top"), {0, 0, 16, 16}));
    r->GetTransform()->SetRotation(90.0f);  // counter-clockwise: the top now faces left
    engine::Image img = Shot();
    // Left of the centre comes what was the top half, blue; a clockwise turn would put red here.
    EXPECT_EQ(img.GetPixel(28, 32), kBlue);
    EXPECT_EQ(img.GetPixel(36, 32), kRed);
}

TEST_F(RenderTest, AdjacentTilesLeaveNoGapAtUnevenScales) {
    // 100 pixels for 6 units: 16.67 pixels a unit, and a camera between pixels.
    render->SetScreenSize(100, 100);
    // The view spans x from -2.63 to 3.37. The tile edge at x = 0 falls at pixel 2.63 * 16.67 =
    // 43.8 and the one at x = 1 at 60.5, so neighbours have to round their shared edge the same
    // way.
    MakeCamera({0.37f, 0.11f, -10}, 3.0f);
    auto tex = engine::Texture::Create(16, 16, "white", {255, 255, 255, 255});
    auto tile = engine::Sprite::Create(tex, {0, 0, 16, 16}, {0, 0}, 16.0f);
    // Each tile reaches from x to x + 1, so the seven cover -3 to 4, more than the view, and every
    // pixel of the row must be white.
    for (int x = -3; x < 4; ++x) Put(tile, {float(x), 0, 0});
    engine::Image img = Shot();
    // Eight pixels above the centre is about y = 0.11 + 0.48 = 0.59, inside the tiles' span of 0
    // to 1.
    int row = 50 - 8;
    for (int px = 0; px < 100; ++px) {
        ASSERT_EQ(img.GetPixel(px, row), (Color32{255, 255, 255, 255})) << "gap at pixel " << px;
    }
}

}  // namespace
}  // namespace rendertest

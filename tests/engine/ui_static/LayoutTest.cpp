// Panels, depth order, alpha, anchors and aspect ratios.
#include <functional>
#include <ostream>
#include <string>

#include "UiFixture.h"

namespace uitest {
namespace {
using namespace engine;

// Builds small trees of panels and widgets, lets layout run, then checks draw order, pixels, sizes
// and positions. Layout runs through LayoutNow, through a frame of the app or while a shot is
// taken, and anchored sizes and panel membership are read after it. Coordinates are UI units with
// the origin in the middle of the view, and a widget with a centred pivot reaches half its size to
// either side. The later tests guard layout that works only on changes: one counts the rects laid
// out, another compares a long-lived widget with a fresh one.
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

TEST_F(UiTest, DeeperPanelDrawsAboveWhateverTheWidgetDepths) {
    UIPanel* low = Panel(1);
    UIPanel* high = Panel(2);
    UISprite* red = Solid(low->GetTransform(), kRed, 40, 40, 100);
    // Blue spans x -10 to 30 and red -20 to 20, so x = 5 lies in both and x = -15 in red alone.
    // The widget depths of 100 and -5 would give the opposite order if they counted across panels.
    UISprite* blue = Solid(high->GetTransform(), kBlue, 40, 40, -5, {10, 0, 0});
    Image img = Shot();
    auto order = UIModule::Get()->GetDrawOrder(*UiCamera());
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], red) << "the shallower panel draws first";
    EXPECT_EQ(order[1], blue);
    EXPECT_EQ(PixelAt(img, 5, 0), kBlue) << "where both overlap the deeper panel shows";
    EXPECT_EQ(PixelAt(img, -15, 0), kRed);

    // Swapping the panel depths swaps the picture.
    low->SetDepth(3);
    img = Shot();
    EXPECT_EQ(PixelAt(img, 5, 0), kRed);
}

TEST_F(UiTest, InsideOnePanelWidgetsDrawByDepthThenCreation) {
    UIPanel* p = Panel(0);
    UISprite* a = Solid(p->GetTransform(), kRed, 10, 10, 5);
    UISprite* b = Solid(p->GetTransform(), kBlue, 10, 10, 1);
    UISprite* c = Solid(p->GetTransform(), kBlue, 10, 10, 5);
    UIModule::Get()->LayoutNow();
    const auto& list = p->GetWidgets();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[1], a) << "equal depths keep creation order";
    EXPECT_EQ(list[2], c);
}

TEST_F(UiTest, AWidgetWithoutPanelGetsOneOnItsTopObject) {
    // This object has no parent, so the walk up from the widget finds no panel and one has to be
    // made.
    GameObject* top = GameObject::Create("Loose");
    top->SetLayer(root->GetGameObject()->GetLayer());
    auto* w = Child(top->GetTransform())->AddComponent<UIWidget>();
    UIModule::Get()->LayoutNow();
    ASSERT_NE(top->GetComponent<UIPanel>(), nullptr);
    EXPECT_EQ(w->GetPanel(), top->GetComponent<UIPanel>());
}

TEST_F(UiTest, FinalAlphaMultipliesUpTheTreeUnlessIgnored) {
    UIPanel* p = Panel(0);
    p->SetAlpha(0.5f);
    auto* parent = Widget(p->GetTransform(), 50, 50);
    parent->SetAlpha(0.5f);
    auto* child = Widget(parent->GetTransform(), 10, 10);
    child->SetAlpha(0.8f);
    // 0.5 for the panel, 0.5 for the parent and 0.8 for the child multiply to 0.2.
    EXPECT_FLOAT_EQ(child->GetFinalAlpha(), 0.2f);
    child->SetIgnoreParentAlpha(true);
    EXPECT_FLOAT_EQ(child->GetFinalAlpha(), 0.8f) << "neither the parent widget nor the panel fade it";
    // The child still ignores its parents here, so a parent alpha of 0 must not hide it.
    parent->SetAlpha(0.0f);
    EXPECT_TRUE(child->IsVisible());
    child->SetIgnoreParentAlpha(false);
    EXPECT_FALSE(child->IsVisible()) << "a fully faded parent hides the child";
}

// Counts how often its geometry is made.
class FillCounter : public UIWidget {
public:
    int fills = 0;

protected:
    // Leaves the geometry empty, so a counter never covers the pixels the test reads.
    void OnFill(engine::UIGeometry&) override { ++fills; }
};

TEST_F(UiTest, ClippingHidesWhatLiesOutside) {
    UIPanel* p = Panel(0);
    p->SetClipping(UIPanel::Clipping::Clip);
    // Centre and size: the window spans -20 to 20 on both axes. The red sprite reaches from -30 to
    // 30 and is cut, the blue one starts at x = 55 and is wholly outside.
    p->SetBaseClipRegion({0, 0}, {40, 40});
    UISprite* inside = Solid(p->GetTransform(), kRed, 60, 10, 0);
    UISprite* outside = Solid(p->GetTransform(), kBlue, 10, 10, 0, {60, 0, 0});
    auto* near = Widget<FillCounter>(p->GetTransform(), 10, 10, 0, {15, 0, 0});
    auto* far = Widget<FillCounter>(p->GetTransform(), 10, 10, 0, {0, 90, 0});
    Image img = Shot();
    EXPECT_TRUE(inside->IsVisible());
    EXPECT_FALSE(outside->IsVisible());
    // One shot makes the geometry of a visible widget once.
    EXPECT_EQ(near->fills, 1);
    EXPECT_EQ(far->fills, 0) << "wholly outside the clipping: its geometry is not even made";
    EXPECT_EQ(PixelAt(img, 10, 0), kRed);
    EXPECT_EQ(PixelAt(img, 25, 0).r, 0) << "cut at the clip region's edge";
    // Moving the panel while shifting the clip offset back keeps the window and moves the content.
    p->GetTransform()->SetLocalPosition({-50, 0, 0});
    // The panel's -50 and the offset's 50 cancel, so the window stays at -20 to 20 while the blue
    // sprite moves from x = 60 to x = 10, inside it.
    p->SetClipOffset({50, 0});
    EXPECT_TRUE(outside->IsVisible());
}

TEST_F(UiTest, AnchorsFollowTheParentWhenItResizes) {
    UIPanel* p = Panel(0);
    auto* parent = Widget(p->GetTransform(), 100, 60);
    auto* child = Widget(parent->GetTransform(), 10, 10);
    // The offsets are left, bottom, right and top, each added to the matching side of the target.
    // Width is 100 - 10 - 10 = 80 and height 60 - 5 - 5 = 50.
    child->SetAnchor(parent->GetTransform(), 10, 5, -10, -5);
    auto* half = Widget(parent->GetTransform(), 10, 10);
    // The left side sits at the middle of the parent and the right side at its right edge, so the
    // widget takes half the parent's width.
    half->SetAnchor(UIRect::Side::Left, parent->GetTransform(), 0.5f, 0);
    half->SetAnchor(UIRect::Side::Right, parent->GetTransform(), 1.0f, 0);
    UIModule::Get()->LayoutNow();
    EXPECT_EQ(child->GetWidth(), 80);
    EXPECT_EQ(child->GetHeight(), 50);
    EXPECT_EQ(half->GetWidth(), 50);

    parent->SetDimensions(200, 100);
    UIModule::Get()->LayoutNow();
    EXPECT_EQ(child->GetWidth(), 180);
    EXPECT_EQ(child->GetHeight(), 90);
    EXPECT_EQ(half->GetWidth(), 100);
    // The parent now spans x -100 to 100 and the widget 0 to 100, which puts its centre at 50.
    EXPECT_EQ(half->GetTransform()->GetLocalPosition().x, 50.0f) << "centred on its anchored sides";
    Vector3 c[4];
    child->GetWorldCorners(c);
    // Corner 0 is the bottom left and corner 2 the top right, at half of 180 by 90 from the
    // centre.
    EXPECT_EQ(c[0], (Vector3{-90, -45, 0}));
    EXPECT_EQ(c[2], (Vector3{90, 45, 0}));
}

TEST_F(UiTest, AnchorsToTheRootFollowTheScreen) {
    // One unit is one pixel in this mode, so the expected widths are the screen's width less 4 at
    // each side: 200 - 8 and 300 - 8.
    root->SetScaling(UIRoot::Scaling::PixelPerfect);
    UIPanel* p = Panel(0);
    auto* bar = Widget(p->GetTransform(), 10, 10);
    bar->SetAnchor(UIRect::Side::Left, root->GetTransform(), 0.0f, 4);
    bar->SetAnchor(UIRect::Side::Right, root->GetTransform(), 1.0f, -4);
    app.Frames(1);
    EXPECT_EQ(bar->GetWidth(), 192);
    RenderModule::Get()->SetScreenSize(300, 100);
    app.Frames(1);
    EXPECT_EQ(bar->GetWidth(), 292);
}

TEST_F(UiTest, ANarrowViewGrowsTallerToKeepTheMinimumWidth) {
    root->SetManualHeight(720);
    root->SetMinimumWidth(720);
    struct Case {
        int w, h;
        int height;
        float width;
    } cases[] = {{1280, 720, 720, 1280.0f},
                 {800, 600, 720, 960.0f},
                 {400, 700, 1260, 720.0f},
                 {720, 1280, 1280, 720.0f}};
    for (const Case& c : cases) {
        RenderModule::Get()->SetScreenSize(c.w, c.h);
        // Read straight after the screen size is set, with no frame between, so the root must work
        // it out from the current size.
        EXPECT_EQ(root->GetActiveHeight(), c.height) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(root->GetActiveWidth(), c.width) << c.w << "x" << c.h;
    }
}

TEST_F(UiTest, TheRootsViewRectPlacesItsCamerasAndItsAnchors) {
    Screen(400, 200);
    UIPanel* p = Panel(0);
    auto* cover = Widget(p->GetTransform(), 10, 10);
    cover->SetAnchor(root->GetTransform(), 0, 0, 0, 0);
    // Half the width and the full height of a 400x200 screen make a square view of 200x200 pixels,
    // starting at pixel 100.
    root->SetViewRect({0.25f, 0.0f, 0.5f, 1.0f});
    app.Frames(1);
    EXPECT_EQ(UiCamera()->GetCamera()->GetRect(), (Rect{0.25f, 0.0f, 0.5f, 1.0f}))
        << "the camera draws in the view";
    EXPECT_EQ(root->GetActiveHeight(), 200);
    EXPECT_FLOAT_EQ(root->GetActiveWidth(), 200.0f) << "the view's own aspect";
    EXPECT_EQ(cover->GetWidth(), 200) << "what is anchored to the root fills the view";
    // The view is 200 units wide around the origin, so its left edge is at -100.
    const Vector2 left = UiCamera()->WorldToScreenPoint({-100.0f, 0.0f, 0.0f});
    EXPECT_NEAR(left.x, 100.0f, 0.5f) << "the view's left edge is a quarter into the screen";
    root->SetViewRect({0.5f, 0.5f, 0.0f, 0.0f});
    EXPECT_EQ(root->GetViewRect(), (Rect{0.0f, 0.0f, 1.0f, 1.0f})) << "an empty view is the screen";
}

TEST_F(UiTest, AnchoredSizeKeepsTheAspectRatioWithHalvesToEven) {
    UIPanel* p = Panel(0);
    auto* parent = Widget(p->GetTransform(), 100, 101);
    auto* w = Widget(parent->GetTransform(), 10, 10);
    w->SetAspectRatio(1.5f);
    // The anchors fix the height from the parent and the width follows from it, although the left
    // and right sides are anchored too.
    w->SetKeepAspectRatio(UIWidget::AspectRatioSource::BasedOnHeight);
    w->SetAnchor(parent->GetTransform(), 0, 0, 0, 0);
    UIModule::Get()->LayoutNow();
    EXPECT_EQ(w->GetHeight(), 101);
    // The two heights together pin the rounding: half up would turn 154.5 into 155, and cutting
    // off would turn 151.5 into 151.
    EXPECT_EQ(w->GetWidth(), 152) << "151.5 goes to the even 152";
    parent->SetHeight(103);
    UIModule::Get()->LayoutNow();
    EXPECT_EQ(w->GetWidth(), 154) << "154.5 goes to the even 154";

    // Without anchors the width set by hand stays, and the height follows at once as 90 / 1.5 =
    // 60, with no layout pass.
    w->ClearAnchors();
    w->SetKeepAspectRatio(UIWidget::AspectRatioSource::BasedOnWidth);
    w->SetWidth(90);
    EXPECT_EQ(w->GetHeight(), 60);
}

TEST_F(UiTest, SizeNeverGoesBelowTheMinimumAndChangesAreAnnounced) {
    UIPanel* p = Panel(0);
    auto* w = Widget(p->GetTransform(), 50, 50);
    int told = 0;
    w->DimensionsChanged().Add([&] { ++told; });
    // Both sides are raised to the minimum of 2 in one call, which gives one notice and not two.
    w->SetDimensions(0, -5);
    EXPECT_EQ(w->GetWidth(), 2);
    EXPECT_EQ(w->GetHeight(), 2);
    EXPECT_EQ(told, 1);
    // Compared with the size after raising, so asking for 2 by 2 changes nothing.
    w->SetDimensions(2, 2);
    EXPECT_EQ(told, 1) << "no change, no notice";
}

TEST_F(UiTest, SetRectPlacesByPivotAndKeepsCentredSidesEven) {
    UIPanel* p = Panel(0);
    auto* w = Widget(p->GetTransform(), 10, 10);
    // Left, bottom, width and height. The centre 10.2 + 25.5 = 35.7 comes out at 36, the odd width
    // 51 drops to 50, and the height of 30 is even already.
    w->SetRect(10.2f, 20.0f, 51.0f, 30.0f);
    EXPECT_EQ(w->GetWidth(), 50) << "a centred pivot makes the width even";
    EXPECT_EQ(w->GetTransform()->GetLocalPosition(), (Vector3{36, 35, 0}));
    w->SetPivot(UIPivot::BottomLeft);
    // The bottom left corner of the same rectangle: 36 - 25 = 11 and 35 - 15 = 20.
    EXPECT_EQ(w->GetTransform()->GetLocalPosition(), (Vector3{11, 20, 0}))
        << "a new pivot keeps the rectangle";
}

TEST_F(UiTest, AWidgetMadeDuringAFrameIsDrawnInThatFrame) {
    UIPanel* p = Panel(0);
    struct Maker : Component {
        UiTest* test = nullptr;
        Transform* parent = nullptr;
        UISprite* made = nullptr;
        void Update() override {
            // Makes the sprite in the first update only, so later frames would add no more.
            if (!made) made = test->Solid(parent, kRed, 20, 20, 0);
        }
    };
    auto* maker = Child(nullptr, "Maker")->AddComponent<Maker>();
    // Both pointers must be set before the first frame, because Update uses them at once.
    maker->test = this;
    maker->parent = p->GetTransform();
    // A single frame: the widget is created in its update step, so layout and drawing have to come
    // after the updates.
    app.Frames(1);
    ASSERT_NE(maker->made, nullptr);
    EXPECT_EQ(p->GetWidgets().size(), 1u) << "laid out in the frame it was made";
    auto order = UIModule::Get()->GetDrawOrder(*UiCamera());
    EXPECT_EQ(order.size(), 1u);
}

// A widget's panel is found again when it or a parent moves to another panel, or a panel comes
// or goes between it and the panel it had.
TEST_F(UiTest, AWidgetFollowsItsPanelThroughTheTreesChanges) {
    UIPanel* a = Panel(0);
    UIPanel* b = Panel(1);
    Transform* group = Child(a->GetTransform(), "Group")->GetTransform();
    auto* w = Widget(group, 10, 10);
    app.Frames(2);
    EXPECT_EQ(w->GetPanel(), a);
    // Only the group moves and the widget itself is not touched, so the change has to reach it
    // from above.
    group->SetParent(b->GetTransform());
    app.Frames(1);
    EXPECT_EQ(w->GetPanel(), b) << "a parent moved under another panel";
    ASSERT_EQ(b->GetWidgets().size(), 1u);
    EXPECT_TRUE(a->GetWidgets().empty());

    // The new panel sits on the group, nearer to the widget than b, and the nearest panel upwards
    // wins.
    UIPanel* inner = group->GetGameObject()->AddComponent<UIPanel>();
    app.Frames(1);
    EXPECT_EQ(w->GetPanel(), inner) << "a panel added between";
    // Destroyed at once and not at the end of the frame, so the next frame has to find b again in
    // place of a panel that is gone.
    DestroyImmediate(inner);
    app.Frames(1);
    EXPECT_EQ(w->GetPanel(), b) << "and gone again";
    EXPECT_EQ(b->GetWidgets().size(), 1u);
}

// Layout works on what changed: a frame without a change lays nothing out, a change lays out the
// rect and what is anchored to it, directly or through others, and nothing else.
TEST_F(UiTest, LayoutLaysOutOnlyWhatAChangeReaches) {
    UIPanel* p = Panel(0);
    auto* parent = Widget(p->GetTransform(), 100, 60);
    auto* child = Widget(parent->GetTransform(), 10, 10);
    child->SetAnchor(parent->GetTransform(), 10, 5, -10, -5);
    auto* grandchild = Widget(child->GetTransform(), 10, 10);
    grandchild->SetAnchor(child->GetTransform(), 2, 2, -2, -2);
    auto* label = Widget<UILabel>(p->GetTransform(), 200, 30);
    label->SetOverflow(UILabel::Overflow::ResizeFreely);
    label->SetText("Roll call");
    Transform* marker = Child(p->GetTransform(), "Marker", {20, 0, 0})->GetTransform();
    auto* tag = Widget(p->GetTransform(), 10, 10);
    // The marker has no size, so the offsets alone make an 8 by 8 box whose lower left corner is
    // the marker's position.
    tag->SetAnchor(marker, 0, 0, 8, 8);
    Widget(p->GetTransform(), 30, 30);  // changes nothing below
    UIModule* ui = UIModule::Get();
    // Lets the first layouts settle, so the counts below show only what each change causes.
    app.Frames(3);
    for (int f = 0; f < 3; ++f) {
        app.Frames(1);
        EXPECT_EQ(ui->GetLastLayoutCount(), 0u) << "nothing changed in frame " << f;
    }

    parent->SetDimensions(200, 100);
    app.Frames(1);
    EXPECT_EQ(ui->GetLastLayoutCount(), 3u) << "the parent and the two anchored below it";
    // 200 - 20 = 180 for the child, less 2 at each side gives 176. The grandchild changes only
    // through the child, so the order of layout matters.
    EXPECT_EQ(grandchild->GetWidth(), 176);
    app.Frames(1);
    EXPECT_EQ(ui->GetLastLayoutCount(), 0u);

    const int width = label->GetWidth();
    label->SetText("Roll call at eight");
    app.Frames(1);
    EXPECT_EQ(ui->GetLastLayoutCount(), 1u) << "the label alone";
    EXPECT_GT(label->GetWidth(), width) << "measured again for the new text";

    marker->SetLocalPosition({-20, 4, 0});
    app.Frames(1);
    EXPECT_EQ(ui->GetLastLayoutCount(), 1u) << "what is anchored to a plain transform follows it";
    // The box now spans x -20 to -12 and y 4 to 12, with its centre at (-16, 8).
    EXPECT_EQ(tag->GetTransform()->GetLocalPosition(), (Vector3{-16, 8, 0}));
    marker->SetLocalPosition({-20, 4, 0});
    app.Frames(1);
    EXPECT_EQ(ui->GetLastLayoutCount(), 0u) << "setting the same place is no move";
}

// Anchors are applied again only when something they depend on changed: after each kind of change
// a rect laid out over many frames must sit where a new rect with the same anchors is laid out.
struct AnchorChange {
    const char* name;
    const char* target;  // "widget", "panel" (clipping), "plain" or "root"
    // Called twice: with the target and the old follower, then with a null target and the fresh
    // widget. A change to the target must therefore test for null, and a change to the follower
    // must go through the widget it is given.
    std::function<void(UiTest&, Transform* target, UIWidget* follower)> change;
};
void PrintTo(const AnchorChange& c, std::ostream* os) {
    *os << c.name;
}
// UiTest already derives from the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class AnchorsFollow : public UiTest, public ::testing::WithParamInterface<AnchorChange> {};

TEST_P(AnchorsFollow, EveryChangeTheyDependOn) {
    const AnchorChange& c = GetParam();
    UIPanel* p = Panel(0);
    // The offset of the holder, and that of the box below, put target and follower under different
    // parents, so positions must be converted between the two.
    Transform* holder = Child(p->GetTransform(), "Holder", {10, 5, 0})->GetTransform();
    Transform* target = nullptr;
    // The target is a C string; making a std::string compares the letters and not the pointers.
    if (c.target == std::string("widget")) {
        target = Widget(holder, 60, 40)->GetTransform();
    } else if (c.target == std::string("panel")) {
        auto* clip = Panel(1, holder);
        clip->SetClipping(UIPanel::Clipping::Clip);
        clip->SetBaseClipRegion({2, 3}, {50, 30});
        target = clip->GetTransform();
    } else if (c.target == std::string("plain")) {
        target = Child(holder, "Marker", {4, 4, 0})->GetTransform();
    } else {
        target = root->GetTransform();
    }
    Transform* box = Child(p->GetTransform(), "Box", {3, 7, 0})->GetTransform();
    const auto follow = [&](UIWidget* w) {
        w->SetAnchor(UIRect::Side::Left, target, 0.0f, 2);
        w->SetAnchor(UIRect::Side::Bottom, target, 0.0f, 3);
        w->SetAnchor(UIRect::Side::Right, target, 1.0f, 12);
        // Height is half the target's plus 8 - 3, and width the target's plus 12 - 2. A 60x40
        // target asks for 70 by 25, a plain transform for just 10 by 5.
        w->SetAnchor(UIRect::Side::Top, target, 0.5f, 8);
    };
    UIWidget* follower = Widget(box, 10, 10);
    follow(follower);
    // Several frames bring the follower to rest, so a later move can come only from noticing the
    // change.
    app.Frames(5);
    c.change(*this, target, follower);
    app.Frames(3);
    // Made after the change and anchored from scratch, it gives the expected corners for every
    // kind of target without written numbers.
    UIWidget* fresh = Widget(box, 10, 10);
    follow(fresh);
    c.change(*this, nullptr, fresh);  // changes of the follower itself are made to the new one too
    UIModule::Get()->LayoutNow();
    Vector3 a[4], b[4];
    follower->GetWorldCorners(a);
    fresh->GetWorldCorners(b);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], b[i]) << "corner " << i << " did not follow the change";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AnchorsFollow,
    ::testing::Values(
        AnchorChange{"TargetMoves", "widget",
                     [](UiTest&, Transform* t, UIWidget*) {
                         if (t) t->SetLocalPosition({-20, 11, 0});
                     }},
        AnchorChange{"TargetsParentMoves", "widget",
                     [](UiTest&, Transform* t, UIWidget*) {
                         // Moves the holder, leaving the target's own local position as it was.
                         if (t) t->GetParent()->SetLocalPosition({30, -9, 0});
                     }},
        AnchorChange{"TargetScales", "widget",
                     [](UiTest&, Transform* t, UIWidget*) {
                         // Scaling widens the target in the world while its own dimensions stay
                         // the same.
                         if (t) t->SetLocalScale({2, 1, 1});
                     }},
        AnchorChange{"TargetResizes", "widget",
                     [](UiTest&, Transform* t, UIWidget*) {
                         if (t) t->GetGameObject()->GetComponent<UIWidget>()->SetDimensions(90, 24);
                     }},
        AnchorChange{
            "ClipRegionChanges", "panel",
            [](UiTest&, Transform* t, UIWidget*) {
                if (t) t->GetGameObject()->GetComponent<UIPanel>()->SetBaseClipRegion({-5, 0}, {70, 20});
            }},
        AnchorChange{"ClipOffsetChanges", "panel",
                     [](UiTest&, Transform* t, UIWidget*) {
                         // Shifts the clip region without moving the panel's transform, so
                         // watching the transform alone would miss it.
                         if (t) t->GetGameObject()->GetComponent<UIPanel>()->SetClipOffset({6, -4});
                     }},
        AnchorChange{"PlainTargetMoves", "plain",
                     [](UiTest&, Transform* t, UIWidget*) {
                         if (t) t->SetLocalPosition({-7, 13, 0});
                     }},
        AnchorChange{"ScreenResizes", "root",
                     [](UiTest& test, Transform* t, UIWidget*) {
                         if (t) test.Screen(300, 140);
                     }},
        AnchorChange{"FollowersParentMoves", "widget",
                     [](UiTest&, Transform*, UIWidget* w) {
                         // The target stays put, yet the follower's local position must change to
                         // keep its place in the world. Both widgets share this parent, so the
                         // second call sets the same position again.
                         w->GetTransform()->GetParent()->SetLocalPosition({-8, 2, 0});
                     }},
        AnchorChange{"FollowersOffsetChanges", "widget",
                     [](UiTest&, Transform*, UIWidget* w) {
                         // The target is read from the widget's own anchor because the second call
                         // passes none. The top moves from half the height plus 8 to the full
                         // height less 3, for a 40 high target from 28 to 37 above its bottom.
                         UIRect::Anchor top = w->GetAnchor(UIRect::Side::Top);
                         w->SetAnchor(UIRect::Side::Top, top.target, 1.0f, -3);
                     }}),
    [](const ::testing::TestParamInfo<AnchorChange>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uitest

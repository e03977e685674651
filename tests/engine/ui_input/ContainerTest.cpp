// Grids, scroll views with their spring, centring on a child.
#include "UiInputFixture.h"

#include "engine/ui/SpringPanel.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"

namespace uitest {
namespace {
using namespace engine;

// Checks containers that arrange or move their children. The grid tests run one body over a table
// of arrangements and compare the local positions of the visible children. The scroll tests share
// a view built by Build, move it by touch or by code, and run frames until its spring has settled.
// Their expected numbers all follow from the sizes set in Build.
struct GridCase {
    const char* name;
    UIGrid::Arrangement arrangement;
    int maxPerLine;
    UIPivot pivot;
    std::vector<Vector3> positions;  // of five children
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of GridCase.
// Failures then show the case name in place of raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class GridLayout : public UiTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayout, PlacesChildrenInOrder) {
    const GridCase& c = GetParam();
    GameObject* go = Child(Panel(0)->GetTransform(), "Grid");
    auto* grid = go->AddComponent<UIGrid>();
    grid->m_Arrangement = c.arrangement;
    grid->m_MaxPerLine = c.maxPerLine;
    grid->SetPivot(c.pivot);
    grid->SetCellSize(10, 20);
    std::vector<Transform*> kids;
    // Six children are made and one is hidden, which leaves the five positions each case lists.
    // The hidden one must not leave a gap.
    for (int i = 0; i < 6; ++i) kids.push_back(Child(go->GetTransform(), "Item")->GetTransform());
    kids[2]->GetGameObject()->SetActive(false);  // hidden: skipped
    grid->Reposition();
    std::vector<Vector3> got;
    for (Transform* t : grid->GetChildList()) got.push_back(t->GetLocalPosition());
    EXPECT_EQ(got, c.positions);
}

// Cells are 10 wide and 20 high, and rows run towards negative y. With two per line the fifth
// child is at (0, -40) in rows but at (20, 0) in columns; a limit of 0 keeps everything on one
// line. Centring shifts the two by three block, which spans 10 by 40, by (-5, 20), so its first
// cell goes from (0, 0) to (-5, 20).
INSTANTIATE_TEST_SUITE_P(
    Grid, GridLayout,
    ::testing::Values(GridCase{"OneRow",
                               UIGrid::Arrangement::Horizontal,
                               0,
                               UIPivot::TopLeft,
                               {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}}},
                      GridCase{"RowsOfTwo",
                               UIGrid::Arrangement::Horizontal,
                               2,
                               UIPivot::TopLeft,
                               {{0, 0, 0}, {10, 0, 0}, {0, -20, 0}, {10, -20, 0}, {0, -40, 0}}},
                      GridCase{"ColumnsOfTwo",
                               UIGrid::Arrangement::Vertical,
                               2,
                               UIPivot::TopLeft,
                               {{0, 0, 0}, {0, -20, 0}, {10, 0, 0}, {10, -20, 0}, {20, 0, 0}}},
                      GridCase{"Centred",
                               UIGrid::Arrangement::Horizontal,
                               2,
                               UIPivot::Center,
                               {{-5, 20, 0}, {5, 20, 0}, {-5, 0, 0}, {5, 0, 0}, {-5, -20, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A test has to call Build first, since the view and grid pointers are null until then.
class ScrollTest : public UiInputTest {
public:
    // A horizontal view 100 wide over five 40-wide items 50 apart from x = -30.
    void Build() {
        GameObject* view = Child(nullptr, "View");
        panel = view->AddComponent<UIPanel>();
        panel->SetClipping(UIPanel::Clipping::Clip);
        // The window is centred on 0 and so runs from x = -50 to 50.
        panel->SetBaseClipRegion({0, 0}, {100, 40});
        sv = view->AddComponent<UIScrollView>();
        // The first item is centred at -30 and 40 wide, so its left edge is at -50, flush with the
        // window. The view starts at rest, with nothing to correct.
        GameObject* g = Child(view->GetTransform(), "Grid", {-30, 0, 0});
        grid = g->AddComponent<UIGrid>();
        grid->SetCellSize(50, 40);
        for (int i = 0; i < 5; ++i) {
            GameObject* item = Cell(("Item" + std::to_string(i)).c_str(), 0, 0, 40, 40, g->GetTransform());
            item->AddComponent<UIDragScrollView>();
        }
        // The items were all made at the same place; this spreads them to x = -30, 20, 70, 120 and
        // 170.
        grid->Reposition();
    }
    float ViewX() { return sv->GetTransform()->GetLocalPosition().x; }
    UIScrollView* sv = nullptr;
    UIGrid* grid = nullptr;
};

TEST_F(ScrollTest, DraggingMovesTheContentsUnderAFixedWindow) {
    Build();
    Vector3 before[4];
    sv->GetPanelCorners(before);
    sv->m_DragEffect = UIScrollView::DragEffect::None;
    Script("at 1 touch 0 " + At(0, 0) + " began\nat 2 touch 0 " + At(-30, 0) + " moved\nat 3 touch 0 " +
           At(-60, 0) + " moved\nat 4 touch 0 " + At(-60, 0) + " ended\n");
    app.Frames(3);
    EXPECT_NEAR(ViewX(), -60.0f, 1e-3f) << "once past the threshold the whole movement counts";
    Vector3 after[4];
    sv->GetPanelCorners(after);
    EXPECT_EQ(before[0], after[0]) << "the window stays";
    // The view moved by -60 and the clip offset by +60, which cancel out and keep the window where
    // it was.
    EXPECT_NEAR(panel->GetClipOffset().x, 60.0f, 1e-3f);
}

TEST_F(ScrollTest, ContentsDraggedPastTheEdgeSpringBack) {
    Build();
    sv->MoveRelative({40, 0, 0});  // the first item is now 40 in from the window's left edge
    // Passing false leaves the correction to a SpringPanel that works over the next frames. The
    // result tells whether a correction was needed, which is why it is false once the view is
    // back.
    ASSERT_TRUE(sv->RestrictWithinBounds(false));
    auto* spring = sv->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->IsEnabled());
    app.Frames(120);
    EXPECT_NEAR(ViewX(), 0.0f, 0.01f) << "back to the left edge";
    EXPECT_FALSE(spring->IsEnabled()) << "the spring stops when it arrives";
    EXPECT_FALSE(sv->RestrictWithinBounds(true));
}

TEST_F(ScrollTest, CenterOnChildSpringsTheChildToTheMiddle) {
    Build();
    auto* center = grid->GetGameObject()->AddComponent<UICenterOnChild>();
    std::vector<std::string> centred;
    center->Centered().Add([&](GameObject* go) { centred.push_back(go->GetName()); });
    // Item1 lies 20 from the middle and Item0 lies 30, so Item1 is chosen.
    app.Frames(1);  // Start recentres on the child nearest the middle
    ASSERT_EQ(centred, (std::vector<std::string>{"Item1"}));
    center->CenterOn(grid->GetTransform()->GetChild(3));
    // The centred object changes at once, while the view takes further frames to get there.
    EXPECT_EQ(center->GetCenteredObject()->GetName(), "Item3");
    app.Frames(120);
    Vector3 c[4];
    sv->GetPanelCorners(c);
    // Corners 0 and 2 are opposite each other, so the mean of their x values is the middle of the
    // window.
    float middle = (c[0].x + c[2].x) * 0.5f;
    EXPECT_NEAR(grid->GetTransform()->GetChild(3)->GetPosition().x, middle, 0.02f);
    // Item3 moves to 20 left of the middle and Item4 to 30 right of it, so recentring must choose
    // Item3 again.
    sv->MoveRelative({-20, 0, 0});
    center->Recenter();
    EXPECT_EQ(centred.back(), "Item3") << "Item3 is still the nearest";
}

}  // namespace
}  // namespace uitest

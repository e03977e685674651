// Grid graph maths, scans, box updates, connected areas and nearest-node search.
#include <gtest/gtest.h>

#include "TileGrid.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/GridGraph.h"

using engine::GraphUpdate;
using engine::GridGraph;
using engine::Vector2;
using engine::Vector3;
using test::TileGrid;

namespace {

// Checks a grid graph against small maps drawn as text, with TileGrid as the probe that knows
// where the walls are. Settings take effect in RecomputeSize, Scan then asks the probe node by
// node, and Apply changes nodes afterwards. Tile rows run down into negative y while node rows
// count up, so the tests mostly go through TileGrid::Centre and NodeAt to get from a tile to its
// node. TileCase is one tile whose centre must hit the matching node.
struct TileCase {
    const char* name;
    int column;
    int row;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.name;
}

class MapConvention : public ::testing::TestWithParam<TileCase> {};

// The map loader's default graph: 94 x 94 nodes centred on (47, -47).
TEST_P(MapConvention, TileCentreIsNodeCentre) {
    const TileCase& c = GetParam();
    GridGraph g("MainFloor");
    g.SetWidth(94);
    g.SetDepth(94);
    g.SetCenter({47.0f, -47.0f, 0.0f});
    g.RecomputeSize();
    // The field spans x 0 to 94 and y -94 to 0. Tile 12, 40 has its centre at 12.5, -40.5, and
    // node row 93 - 40 = 53 lies at -94 + 53.5 = -40.5.
    const Vector3 centre = TileGrid::Centre(c.column, c.row);
    const int node = g.NodeAt(centre);
    ASSERT_GE(node, 0) << "tile centre falls outside the graph";
    EXPECT_EQ(g.NodeX(node), c.column);
    EXPECT_EQ(g.NodeY(node), 93 - c.row) << "rows run down into negative y";
    const Vector3 p = g.NodePosition(node);
    EXPECT_FLOAT_EQ(p.x, centre.x);
    EXPECT_FLOAT_EQ(p.y, centre.y);
    // Any point of the tile maps to the same node; the next tile's edge does not.
    EXPECT_EQ(g.NodeAt({centre.x - 0.5f, centre.y + 0.49f}), node) << "tile's top-left corner";
    // A node owns its left edge but not its right one: tile 12 covers x from 12 up to, but not
    // including, 13.
    EXPECT_NE(g.NodeAt({centre.x + 0.5f, centre.y}), node) << "right edge belongs to the next tile";
}

INSTANTIATE_TEST_SUITE_P(Pathfinding, MapConvention,
                         ::testing::Values(TileCase{"top_left", 0, 0}, TileCase{"top_right", 93, 0},
                                           TileCase{"bottom_left", 0, 93}, TileCase{"bottom_right", 93, 93},
                                           TileCase{"inner", 12, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridGraph, GeneralCentreAndNodeSize) {
    GridGraph g;
    g.SetWidth(4);
    g.SetDepth(2);
    g.SetNodeSize(2.0f);
    g.SetCenter({10.0f, 20.0f, -3.0f});
    EXPECT_EQ(g.NodeCount(), 0) << "settings wait for RecomputeSize";
    // The field is 4 * 2 = 8 wide and 2 * 2 = 4 high around 10, 20, so it starts at 6, 18. The
    // first node's centre is half a node further in, at 7, 19; z is taken from the graph's centre.
    g.RecomputeSize();
    EXPECT_EQ(g.Columns(), 4);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Size(), (Vector2{8.0f, 4.0f}));
    EXPECT_EQ(g.NodePosition(g.NodeIndex(0, 0)), (Vector3{7.0f, 19.0f, -3.0f}));
    EXPECT_EQ(g.NodePosition(g.NodeIndex(3, 1)), (Vector3{13.0f, 21.0f, -3.0f}));
    EXPECT_EQ(g.NodeAt({5.9f, 18.0f}), -1) << "left of the field";
    EXPECT_EQ(g.ClampedNodeAt({-100.0f, 100.0f}), g.NodeIndex(0, 1));
    // Converting NaN to an integer is undefined in C++, so it has to be caught before an index is
    // formed from it.
    EXPECT_EQ(g.ClampedNodeAt({std::nanf(""), 0.0f}), g.NodeIndex(0, 0)) << "NaN clamps, never crashes";
}

TEST(GridGraph, BadSizesAreClamped) {
    engine::MemoryLogSink log;
    GridGraph g("Vents");
    g.SetWidth(-5);
    g.SetDepth(3);
    g.SetNodeSize(0.0f);
    g.RecomputeSize();
    EXPECT_EQ(g.NodeCount(), 0);
    EXPECT_EQ(g.NodeSize(), 1.0f) << "a node size that is not positive counts as 1";
    EXPECT_EQ(g.FindNearest({0, 0}, false), -1) << "an empty field has no nearest node";
    // The negative width gave an empty graph; one that is too large is cut to kMaxSide with a
    // warning.
    g.SetWidth(5000);
    g.RecomputeSize();
    EXPECT_EQ(g.Columns(), GridGraph::kMaxSide);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "clamped"));
}

TEST(GridGraph, ScanReadsTheProbeWithTheGraphSettings) {
    TileGrid map({
        ".....",
        ".###.",
        ".....",
    });
    GridGraph g;
    map.Configure(g, 0.0f, 0b101u);
    g.SetScanDepth({-1.0f, 1.0f});
    g.Scan(&map);
    EXPECT_TRUE(g.IsScanned());
    EXPECT_EQ(map.calls, 15) << "one probe per node";
    EXPECT_EQ(map.lastMask, 0b101u);
    EXPECT_EQ(map.lastDepth.min, -1.0f);
    EXPECT_FLOAT_EQ(map.lastSize.x, 0.9f) << "default box is 0.9 of a node";
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(g.IsWalkable(g.NodeAt(TileGrid::Centre(c, r))), !map.IsWall(c, r)) << c << "," << r;
        }
    }
    // A full-size box would touch the walls' neighbours on every side.
    g.SetCollisionBoxScale(1.0f);
    g.Scan(&map);
    EXPECT_TRUE(g.IsWalkable(g.NodeAt(TileGrid::Centre(0, 0)))) << "touching is not overlapping";
    // Mask 0 or no probe: open floor.
    g.SetCollisionMask(0);
    // Scanning again clears the wall at 2, 1, as no update has touched that node.
    g.Scan(&map);
    EXPECT_TRUE(g.IsWalkable(g.NodeAt(TileGrid::Centre(2, 1))));
}

TEST(GridGraph, BoxUpdatesTouchNodesWhoseCentreIsInside) {
    TileGrid map({
        "#####",
        "#####",
        "#####",
    });
    GridGraph g;
    map.Configure(g);
    g.Scan(&map);
    auto walkable = [&](int c, int r) { return g.IsWalkable(g.NodeAt(TileGrid::Centre(c, r))); };

    // Apply returns how many nodes the box covers, not how many change. The box is given by centre
    // and full size: the next one, 3 wide around 2.5, runs from 1 to 4, holds the centres 1.5, 2.5
    // and 3.5, and counts 3 although tile 1, 1 is open already.
    EXPECT_EQ(g.Apply(GraphUpdate::Walkable(TileGrid::Centre(1, 1), {1, 1, 0}, true)), 1)
        << "a tile box is one node";
    EXPECT_TRUE(walkable(1, 1));
    EXPECT_FALSE(walkable(2, 1));
    EXPECT_EQ(g.Apply(GraphUpdate::Walkable({2.5f, -1.5f, 0}, {3, 1, 0}, true)), 3);
    EXPECT_TRUE(walkable(3, 1));
    // A thin box beside a centre changes the node under its own centre.
    EXPECT_EQ(g.Apply(GraphUpdate::Tag({0.2f, -2.2f, 0}, {0.2f, 0.2f, 0}, 1)), 1);
    EXPECT_EQ(g.GetTag(g.NodeAt(TileGrid::Centre(0, 2))), 1);
    EXPECT_FALSE(walkable(0, 2)) << "a tag update keeps walkability";
    EXPECT_EQ(g.Apply(GraphUpdate::Walkable({50, 50, 0}, {1, 1, 0}, true)), 0) << "off the field";
    engine::MemoryLogSink log;
    // A tag has to fit the 32 bits of a tag mask, so 40 changes nothing and is logged.
    EXPECT_EQ(g.Apply(GraphUpdate::Tag(TileGrid::Centre(0, 0), {1, 1, 0}, 40)), 0);
    EXPECT_TRUE(log.Contains("outside 0..31"));

    // A rescan keeps what updates opened; a new size forgets it.
    g.Scan(&map);
    EXPECT_TRUE(walkable(1, 1)) << "a dug tunnel survives a rescan";
    EXPECT_EQ(g.GetTag(g.NodeAt(TileGrid::Centre(0, 2))), 1);
    // Forgets the updates even though the dimensions stay the same.
    g.RecomputeSize();
    g.Scan(&map);
    EXPECT_FALSE(walkable(1, 1));
}

TEST(GridGraph, AreasFollowUpdates) {
    TileGrid map({
        "..#..",
        "..#..",
        "..#..",
    });
    GridGraph g;
    map.Configure(g);
    g.Scan(&map);
    // Equal area numbers mean that two nodes are connected; 0 stands for a node that cannot be
    // walked on. Apply alone brings the areas up to date, with no new scan.
    const int left = g.NodeAt(TileGrid::Centre(0, 0));
    const int right = g.NodeAt(TileGrid::Centre(4, 2));
    EXPECT_NE(g.GetArea(left), 0);
    EXPECT_NE(g.GetArea(left), g.GetArea(right));
    EXPECT_EQ(g.GetArea(g.NodeAt(TileGrid::Centre(2, 1))), 0) << "walls have no area";
    g.Apply(GraphUpdate::Walkable(TileGrid::Centre(2, 1), {1, 1, 0}, true));
    EXPECT_EQ(g.GetArea(left), g.GetArea(right)) << "a hole in the wall joins the areas";
}

TEST(GridGraph, NearestNodeWithAndWithoutWalkableTest) {
    TileGrid map({
        ".....",
        ".###.",
        ".###.",
        ".###.",
        ".....",
    });
    GridGraph g;
    map.Configure(g);
    g.Scan(&map);
    const Vector3 inWall = TileGrid::Centre(2, 2);
    EXPECT_EQ(g.FindNearest(inWall, false), g.NodeAt(inWall)) << "without the test: the node under the point";
    // The middle of the block is 2 from four floor tiles; the lowest index wins (bottom row, x 2).
    EXPECT_EQ(g.FindNearest(inWall, true), g.NodeAt(TileGrid::Centre(2, 4)));
    // The point lies inside the block; the floor above it is about 0.9 away, the left column 2.1.
    EXPECT_EQ(g.FindNearest({2.6f, -1.4f}, true), g.NodeAt(TileGrid::Centre(2, 0)));
    EXPECT_EQ(g.FindNearest({-10.0f, -2.5f}, true), g.NodeAt(TileGrid::Centre(0, 2))) << "outside: clamped";
    // Tag mask: the bottom row is a door strip the mask leaves out.
    g.Apply(GraphUpdate::Tag({2.5f, -4.5f, 0}, {5, 1, 0}, 1));
    // The mask has one bit per tag and leaves out tag 1. Three tiles at distance 2 remain; the
    // left and right middle share the lower node row, and the left one has the lower index.
    EXPECT_EQ(g.FindNearest(inWall, true, ~(1u << 1)), g.NodeAt(TileGrid::Centre(0, 2)))
        << "next tie: left middle";
    // The 5 by 5 box closes the whole map.
    g.Apply(GraphUpdate::Walkable({2.5f, -2.5f, 0}, {5, 5, 0}, false));
    EXPECT_EQ(g.FindNearest(inWall, true), -1) << "no walkable node at all";
}

}  // namespace

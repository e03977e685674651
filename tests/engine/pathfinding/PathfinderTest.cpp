// Path requests: A* paths, snapping, graph choice, updates, superseding, timing and the result pool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestApp.h"
#include "TileGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pathfinding/Pathfinder.h"

using engine::GraphUpdate;
using engine::PathError;
using engine::Pathfinder;
using engine::PathResult;
using engine::Vector3;
using test::TileGrid;

namespace {

// Drives the path finder through whole frames of a test application and checks what its callbacks
// report. A typical test draws a map as rows of characters, hands it over as the collision probe,
// scans a grid graph from it, queues requests and then steps frames, since an answer comes during
// a frame and not inside the request call. Answers are copied into a plain record that outlives
// the pooled result, where a call count still at zero shows a dropped request. The map has to be
// in place before the scan that reads it, and budgets or tags are set before the frames they
// should affect.
constexpr float kSqrt2 = 1.41421356f;

// The defaults are values that a delivered answer would change: calls 0 and frame -1 mean no
// callback ran, and length -1 differs from the 0 that a failed query reports.
struct Answer {
    int calls = 0;
    PathError error = PathError::None;
    std::vector<Vector3> points;
    float length = -1.0f;
    int frame = -1;
    int graph = -1;
};

// The callback holds a reference, so the Answer must live until the last frame in which the
// request could be answered. The points are copied because an unclaimed result goes back to the
// pool after the callback.
Pathfinder::PathCallback Into(Answer& a) {
    return [&a](PathResult& r) {
        ++a.calls;
        a.error = r.GetError();
        a.points = r.GetPoints();
        a.length = r.GetLength();
        a.frame = engine::Time::FrameCount();
        a.graph = r.GetGraphIndex();
    };
}

// Every step goes to one of the 8 neighbours, never into a wall, and a diagonal step has both
// orthogonal neighbours open.
::testing::AssertionResult LegalSteps(const TileGrid& map, const std::vector<Vector3>& pts) {
    // Starts at the second point, so an empty or one-point list passes; callers check the error or
    // the end points separately. Points are reduced to tiles first, which lets exact, off-centre
    // starts and ends through.
    for (size_t i = 1; i < pts.size(); ++i) {
        const int c0 = TileGrid::Column(pts[i - 1]), r0 = TileGrid::Row(pts[i - 1]);
        const int c1 = TileGrid::Column(pts[i]), r1 = TileGrid::Row(pts[i]);
        const int dc = c1 - c0, dr = r1 - r0;
        if (std::abs(dc) > 1 || std::abs(dr) > 1)
            return ::testing::AssertionFailure()
                   << "step " << i << " jumps from tile " << c0 << "," << r0 << " to " << c1 << "," << r1;
        if (map.IsWall(c1, r1)) return ::testing::AssertionFailure() << "step " << i << " enters a wall";
        // For a step from 0,0 to 1,1 this looks at 1,0 and 0,1; one wall among them is enough to
        // forbid the diagonal.
        if (dc != 0 && dr != 0 && (map.IsWall(c0 + dc, r0) || map.IsWall(c0, r0 + dr)))
            return ::testing::AssertionFailure()
                   << "step " << i << " cuts the corner of a wall at " << c0 << "," << r0;
    }
    return ::testing::AssertionSuccess();
}

class PathfinderTest : public ::testing::Test {
protected:
    // Tests count frames, not time: no clock budget unless a test sets one.
    PathfinderTest() { pf.SetTimeBudget(0.0); }

    // One graph over the map, at z, scanned.
    void Floor(std::vector<std::string> rows, float z = 0.0f) {
        // The new map is assigned into the same member, so the address given to the probe below
        // stays valid for the whole test.
        map = TileGrid(std::move(rows));
        // Clearing first lets a test call Floor again and get a single fresh graph instead of a
        // second one at the same z.
        pf.ClearGraphs();
        map.Configure(*pf.GetGridGraph(pf.AddGridGraph("MainFloor")), z);
        pf.SetCollisionProbe(&map);
        // The scan asks the probe about walls, so it has to come after both the graph's
        // configuration and the probe.
        pf.Scan();
    }

    test::TestApp app;
    // Initialised after app, because members are built in declaration order and the path finder is
    // a module of that application.
    Pathfinder& pf = *Pathfinder::Get();
    TileGrid map;
};

struct RouteCase {
    const char* name;
    std::vector<std::string> rows;
    int from[2];  // column, row
    int to[2];
    float length;  // < 0: no path
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class Routes : public PathfinderTest, public ::testing::WithParamInterface<RouteCase> {};

// Runs one map per case. An expected length below zero selects the failure checks, any other value
// the full path checks.
TEST_P(Routes, ShortestLegalPath) {
    const RouteCase& c = GetParam();
    Floor(c.rows);
    Answer a;
    pf.RequestPath(TileGrid::Centre(c.from[0], c.from[1]), TileGrid::Centre(c.to[0], c.to[1]), Into(a));
    app.Frames(1);
    ASSERT_EQ(a.calls, 1);
    // Returns before front() and back() are used, which would be undefined on the empty point list
    // of a failed request.
    if (c.length < 0.0f) {
        EXPECT_EQ(a.error, PathError::Unreachable);
        EXPECT_TRUE(a.points.empty());
        return;
    }
    ASSERT_EQ(a.error, PathError::None);
    // In around_a_wall, 0,2 to 4,2 has to pass over row 0: one diagonal to 1,1, four straight
    // steps by way of 1,0 and 3,0 to 3,1, and one diagonal to 4,2. That gives 4 + 2 * 1.41421356,
    // about 6.828.
    EXPECT_NEAR(a.length, c.length, 1e-4f);
    EXPECT_EQ(a.points.front(), TileGrid::Centre(c.from[0], c.from[1]));
    EXPECT_EQ(a.points.back(), TileGrid::Centre(c.to[0], c.to[1]));
    EXPECT_TRUE(LegalSteps(map, a.points));
}

INSTANTIATE_TEST_SUITE_P(
    Pathfinding, Routes,
    ::testing::Values(
        RouteCase{.name = "open_diagonal",
                  .rows = {"...", "...", "..."},
                  .from = {0, 0},
                  .to = {2, 2},
                  .length = 2 * kSqrt2},
        RouteCase{.name = "straight", .rows = {"....."}, .from = {0, 0}, .to = {4, 0}, .length = 4.0f},
        // A diagonal past the pillar would cut its corner: the path goes round the edge.
        RouteCase{.name = "pillar_no_corner_cut",
                  .rows = {"...", ".#.", "..."},
                  .from = {0, 0},
                  .to = {2, 2},
                  .length = 4.0f},
        RouteCase{.name = "diagonal_gap_is_closed",
                  .rows = {".#", "#."},
                  .from = {0, 0},
                  .to = {1, 1},
                  .length = -1.0f},
        RouteCase{.name = "around_a_wall",
                  .rows = {"......", "..#...", "..#...", "..#...", "......"},
                  .from = {0, 2},
                  .to = {4, 2},
                  .length = 4.0f + 2 * kSqrt2},
        RouteCase{.name = "same_tile", .rows = {"..."}, .from = {1, 0}, .to = {1, 0}, .length = 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathfinderTest, StartAndEndSnapToWalkableNodes) {
    Floor({
        ".......",
        ".###.#.",
        ".###.#.",
        ".###.##",
        ".....#.",
    });
    // Point 0 is the exact start; an end on a walkable tile is reached exactly.
    Answer exact;
    // Both points lie off their tile centres, in tiles 0,0 and 4,4, so the checks can tell an
    // exact point from one moved to a node.
    const Vector3 start{0.3f, -0.2f, 0.0f};
    const Vector3 end{4.7f, -4.6f, 0.0f};
    pf.RequestPath(start, end, Into(exact));
    // An end inside the block snaps to the nearest walkable node.
    Answer inWall;
    // Tile 2,2 is the middle of the 3 by 3 block, so the open tiles 2,0, 0,2, 4,2 and 2,4 are all
    // two tiles away. The tie goes to 2,4, which means node indices start at the bottom row of the
    // map, not at the top.
    pf.RequestPath(start, TileGrid::Centre(2, 2), Into(inWall));
    // A start inside the block snaps too, yet the path still begins at the exact start.
    Answer fromWall;
    // This start is in tile 2,2 but low in it: the centre of 2,4 is 1.6 below and the centre of
    // 2,0 is 2.4 above, so no tie decides here.
    pf.RequestPath({2.2f, -2.9f, 0.0f}, TileGrid::Centre(0, 0), Into(fromWall));
    // The end of the right column is walled off: no path, and its length query fails too.
    Answer closed, closedLength;
    // Tile 6,4 is itself open, so the end does not snap elsewhere; its neighbours 5,3, 6,3 and 5,4
    // are walls and cut it off.
    pf.RequestPath(start, TileGrid::Centre(6, 4), Into(closed));
    pf.RequestPathLength(start, TileGrid::Centre(6, 4), Into(closedLength));
    app.Frames(1);

    ASSERT_EQ(exact.error, PathError::None);
    EXPECT_EQ(exact.points.front(), start);
    EXPECT_EQ(exact.points.back(), end);

    ASSERT_EQ(inWall.error, PathError::None) << "an end in a wall is not an error";
    EXPECT_EQ(inWall.points.back(), TileGrid::Centre(2, 4)) << "nearest walkable node (ties: lowest index)";
    EXPECT_TRUE(LegalSteps(map, inWall.points));

    ASSERT_EQ(fromWall.error, PathError::None);
    EXPECT_EQ(fromWall.points.front(), (Vector3{2.2f, -2.9f, 0.0f}));
    EXPECT_EQ(fromWall.points[1], TileGrid::Centre(2, 4))
        << "walks out of the wall to its snapped node first";
    // The first point is left out because the step from the start in tile 2,2 to the node at 2,4
    // jumps two rows through the wall, which LegalSteps would reject.
    EXPECT_TRUE(LegalSteps(map, {fromWall.points.begin() + 1, fromWall.points.end()}));

    EXPECT_EQ(closed.error, PathError::Unreachable);
    EXPECT_EQ(closedLength.error, PathError::Unreachable);
    // The record starts at -1, so a length of 0 also shows that the callback ran and wrote it.
    EXPECT_EQ(closedLength.length, 0.0f);
}

TEST_F(PathfinderTest, BoxUpdateOpensADugTunnel) {
    // Underground: solid earth with two chambers; the graph sits at z -2 beside the main floor.
    pf.CreateStandardGraphs();
    // The drawing is solid throughout. The chambers at columns 1 and 7 exist only through the
    // graph updates sent below.
    map = TileGrid({
        "#########",
        "#########",
        "#########",
    });
    pf.SetCollisionProbe(&map);
    // The last argument is the layer mask for the scan. With 0 the probe has no layer to report,
    // so the main floor stays walkable over the same solid map, and the check after the digging
    // depends on that.
    map.Configure(*pf.GetGridGraph(Pathfinder::kMainFloor), 0.0f, 0u);
    map.Configure(*pf.GetGridGraph(Pathfinder::kUnderground), -2.0f);
    // With these two graphs gone, only z 0 and z -2 compete for the boxes and requests below.
    pf.RemoveGraph(Pathfinder::kVents);
    pf.RemoveGraph(Pathfinder::kRoof);
    // The map's walkable tiles are sent before the scan, as the loader does; the scan keeps them.
    for (int c : {1, 7})
        pf.UpdateGraphs(GraphUpdate::Walkable(TileGrid::Centre(c, 1, -2.0f), {1, 1, 0}, true));
    // The probe reports earth at every tile, so if the scan overwrote the earlier updates the two
    // chambers would be lost and there would be nothing to connect.
    pf.Scan();

    const Vector3 from = TileGrid::Centre(1, 1, -2.0f);
    const Vector3 to = TileGrid::Centre(7, 1, -2.0f);
    Answer before;
    pf.RequestPath(from, to, Into(before));
    app.Frames(1);
    EXPECT_EQ(before.error, PathError::Unreachable);
    // The graph index is reported for a failed search as well, because the graph is chosen before
    // the search starts.
    EXPECT_EQ(before.graph, Pathfinder::kUnderground) << "the start's z picks the underground";

    // Dig the tunnel tile by tile; each box goes to the graph at its z.
    for (int c = 2; c <= 6; ++c)
        EXPECT_EQ(pf.UpdateGraphs(GraphUpdate::Walkable(TileGrid::Centre(c, 1, -2.0f), {1, 1, 0}, true)), 1);
    // The boxes cover the same columns and rows in both graphs and differ from the main floor only
    // in z, so a box applied to the wrong graph would go unnoticed without a count of 1 and this
    // check.
    EXPECT_TRUE(pf.GetGridGraph(Pathfinder::kMainFloor)->IsWalkable(0)) << "main floor untouched";
    Answer after;
    pf.RequestPath(from, to, Into(after));
    app.Frames(1);
    ASSERT_EQ(after.error, PathError::None);
    // Columns 1 to 7 in a straight row make six steps of length 1.
    EXPECT_FLOAT_EQ(after.length, 6.0f);
    for (const Vector3& p : after.points) EXPECT_EQ(p.z, -2.0f) << "points keep the start's z";

    // Filling it again closes the path.
    pf.UpdateGraphs(GraphUpdate::Walkable(TileGrid::Centre(4, 1, -2.0f), {1, 1, 0}, false));
    Answer refilled;
    pf.RequestPath(from, to, Into(refilled));
    app.Frames(1);
    EXPECT_EQ(refilled.error, PathError::Unreachable);
}

TEST_F(PathfinderTest, GraphChosenByZ) {
    pf.CreateStandardGraphs();
    map = TileGrid({"...."});
    pf.SetCollisionProbe(&map);
    // Graphs 1 and 2 share a z on purpose, to bring out the tie rule and then the fallback once
    // graph 1 is removed.
    const float zs[] = {0.0f, -1.0f, -1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) map.Configure(*pf.GetGridGraph(i), zs[i]);
    EXPECT_EQ(pf.GraphIndexForZ(0.2f), 0);
    EXPECT_EQ(pf.GraphIndexForZ(-0.9f), 1) << "equal z: the lower index";
    // 0.6 is 0.4 away from graph 3 at z 1 and 0.6 away from graph 0 at z 0, so the nearer one
    // wins.
    EXPECT_EQ(pf.GraphIndexForZ(0.6f), 3);
    EXPECT_EQ(pf.GraphIndexForZ(5.0f), -1) << "beyond the tolerance";
    pf.RemoveGraph(1);
    EXPECT_EQ(pf.GraphIndexForZ(-1.0f), 2) << "a removed graph is skipped";
    pf.SetGraphZTolerance(10.0f);
    // With a tolerance of 10 the graphs at 0, -1 and 1 are all in range of z 5, and the nearest, 4
    // away, is chosen.
    EXPECT_EQ(pf.GraphIndexForZ(5.0f), 3);
    // Narrow again, so that z 9 below, which is 8 away from the nearest graph, matches nothing. A
    // tolerance of 10 would have accepted it.
    pf.SetGraphZTolerance(0.5f);

    // Has to exist before the update, as it is there to catch the warning that call logs.
    engine::MemoryLogSink log;
    EXPECT_EQ(pf.UpdateGraphs(GraphUpdate::Walkable({0.5f, -0.5f, 9.0f}, {1, 1, 0}, false)), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "matches no grid graph"));
    Answer nowhere;
    pf.RequestPath({0.5f, -0.5f, 9.0f}, {3.5f, -0.5f, 9.0f}, Into(nowhere));
    Answer named;
    engine::PathOptions onRoof;
    onRoof.graphIndex = 2;
    // Uses the same points as the request before it, so the option is the only thing that can make
    // this one succeed.
    pf.RequestPath({0.5f, -0.5f, 9.0f}, {3.5f, -0.5f, 9.0f}, Into(named), nullptr, onRoof);
    app.Frames(1);
    EXPECT_EQ(nowhere.error, PathError::NoGraph);
    EXPECT_EQ(named.error, PathError::None) << "an explicit graph index overrides z";
    EXPECT_EQ(named.graph, 2);
}

TEST_F(PathfinderTest, RemovalKeepsIndices) {
    pf.CreateStandardGraphs();
    ASSERT_EQ(pf.GetGraphCount(), 4);
    EXPECT_EQ(pf.GetGraph(Pathfinder::kRoof)->GetName(), "Roof");
    EXPECT_TRUE(pf.GetGraph(Pathfinder::kRoof)->IsGridGraph());
    pf.RemoveGraph(Pathfinder::kRoof);
    // An index outside the list is ignored; the count that follows shows that neither removal
    // shifted the others.
    pf.RemoveGraph(17);
    EXPECT_EQ(pf.GetGraphCount(), 4) << "the slot stays";
    // A removed slot and an index out of range both read as null, so code that walks the indices
    // has to test each pointer.
    EXPECT_EQ(pf.GetGraph(Pathfinder::kRoof), nullptr);
    EXPECT_EQ(pf.GetGridGraph(Pathfinder::kRoof), nullptr);
    EXPECT_EQ(pf.GetGraph(Pathfinder::kUnderground)->GetName(), "Underground");
    EXPECT_EQ(pf.GetGraph(Pathfinder::kVents)->GetName(), "Vents");
    EXPECT_EQ(pf.GetGraph(-1), nullptr);

    map = TileGrid({"..."});
    // The options below name the graph by index, so the requests need no z that matches -3.
    map.Configure(*pf.GetGridGraph(Pathfinder::kUnderground), -3.0f);
    pf.Scan();
    Answer onRemoved, onUnderground;
    engine::PathOptions roof, underground;
    roof.graphIndex = Pathfinder::kRoof;
    underground.graphIndex = Pathfinder::kUnderground;
    pf.RequestPath({0.5f, -0.5f}, {2.5f, -0.5f}, Into(onRemoved), nullptr, roof);
    pf.RequestPath({0.5f, -0.5f}, {2.5f, -0.5f}, Into(onUnderground), nullptr, underground);
    app.Frames(1);
    EXPECT_EQ(onRemoved.error, PathError::NoGraph);
    EXPECT_EQ(onUnderground.error, PathError::None);
}

// Records the frame slots around a request made in FixedUpdate and one made in Update.
struct Asker : engine::Component {
    // Points at a vector owned by the test, and has to be set before the first frame because Note
    // uses it without a check.
    std::vector<std::string>* journal = nullptr;
    // True only while a request call is on the stack; a callback that sees it set was answered
    // synchronously.
    bool insideRequest = false;
    int fixedAsked = 0;
    int updateAsked = 0;
    void Note(const std::string& what) {
        journal->push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
    }
    // Keeps the name as a bare pointer, which is fine for the string literals passed here. The
    // component is also given as the owner of the request, so its destruction drops the callback
    // that captured it.
    Pathfinder::PathCallback Cb(const char* name) {
        return [this, name](PathResult&) {
            EXPECT_FALSE(insideRequest) << "answered inside the request call";
            Note(name);
        };
    }
    void FixedUpdate() override {
        // Only the first fixed step asks and notes. By frame 3, 50 ms have passed, enough for a
        // second 20 ms step, which would otherwise add another entry to the journal.
        if (fixedAsked++ > 0) return;
        Note("fixed");
        insideRequest = true;
        Pathfinder::Get()->RequestPathLength({0.5f, -0.5f}, {2.5f, -0.5f}, Cb("fixedAnswer"), this);
        insideRequest = false;
    }
    void Update() override {
        // Comes before the early return so that each frame leaves a mark, against which the
        // position of the answers can be read.
        Note("update");
        if (updateAsked++ > 0) return;
        insideRequest = true;
        Pathfinder::Get()->RequestPathLength({0.5f, -0.5f}, {2.5f, -0.5f}, Cb("updateAnswer"), this);
        insideRequest = false;
    }
};

TEST_F(PathfinderTest, CallbacksArriveInALaterFrameBeforeUpdate) {
    Floor({"..."});
    std::vector<std::string> journal;
    auto* go = engine::GameObject::Create("Asker");
    go->AddComponent<Asker>()->journal = &journal;
    app.Frames(3);
    // Frame 1 (60 Hz, fixed step 50 Hz) has no fixed step; frame 2 has the first one.
    const std::vector<std::string> expected = {"update@1", "fixed@2",       "updateAnswer@2",
                                               "update@2", "fixedAnswer@3", "update@3"};
    // Comparing the whole list fixes the order within a frame too: in frame 2 the fixed step comes
    // first, then the answer to frame 1's request, then Update. What the fixed step asked in frame
    // 2 is answered in frame 3.
    EXPECT_EQ(journal, expected);
}

TEST_F(PathfinderTest, NewerTravelRequestSupersedesThePendingOne) {
    Floor({"......", "......"});
    auto* agent = engine::GameObject::Create("Agent");
    auto* other = engine::GameObject::Create("Other");
    Answer first, second, foreign;
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(5, 0), Into(first), agent);
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(5, 0), Into(foreign), other);
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(5, 1), Into(second), agent);
    // Three requests were made, but the agent's second one took the place of its first, leaving
    // one for each owner.
    EXPECT_EQ(pf.GetPendingRequestCount(), 2u);
    app.Frames(2);
    EXPECT_EQ(first.calls, 0) << "a superseded request never calls back";
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(foreign.calls, 1) << "another agent's request stands";

    // Superseded while being searched across frames.
    pf.SetExpansionBudget(2);
    Answer slow, fast;
    // Two expansions a frame are too few to finish this search, so it is still in progress when
    // the agent's next request arrives.
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(5, 1), Into(slow), agent);
    app.Frames(1);
    EXPECT_EQ(slow.calls, 0) << "the search needs more frames";
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(1, 0), Into(fast), agent);
    // More frames than the short path needs, so a search that had wrongly survived would have time
    // to call back.
    app.Frames(10);
    EXPECT_EQ(slow.calls, 0);
    EXPECT_EQ(fast.calls, 1);
}

// A request made in FixedUpdate is searched in that frame's path slot; a newer one made in
// Update drops it before its delivery in the next frame.
struct Repeater : engine::Component {
    Answer* dropped = nullptr;
    Answer* kept = nullptr;
    int fixed = 0;
    bool asked = false;
    void FixedUpdate() override {
        // Passing this as the owner in both requests is what makes the second replace the first;
        // without a shared owner both would be answered.
        if (fixed++ == 0) Pathfinder::Get()->RequestPath({0.5f, -0.5f}, {2.5f, -0.5f}, Into(*dropped), this);
    }
    void Update() override {
        // Waits for the first fixed step, so both requests fall into the same frame, with the path
        // slot between them.
        if (fixed > 0 && !asked) {
            asked = true;
            Pathfinder::Get()->RequestPath({0.5f, -0.5f}, {1.5f, -0.5f}, Into(*kept), this);
        }
    }
};

TEST_F(PathfinderTest, SupersedingReachesAFinishedUndeliveredResult) {
    Floor({"..."});
    Answer dropped, kept;
    auto* r = engine::GameObject::Create("Repeater")->AddComponent<Repeater>();
    r->dropped = &dropped;
    r->kept = &kept;
    // Frame 1 has no fixed step, frame 2 makes both requests, frame 3 delivers the kept one, and
    // frame 4 is spare for a late callback of the dropped one.
    app.Frames(4);
    EXPECT_EQ(dropped.calls, 0);
    EXPECT_EQ(kept.calls, 1);
    // The kept request is searched a frame later and can take the result the dropped one gave
    // back, so one result is enough for both.
    EXPECT_EQ(pf.GetResultPoolSize(), 1u) << "the dropped result went back to the pool";
}

TEST_F(PathfinderTest, LengthQueriesAndTravelRequestsLeaveEachOtherAlone) {
    Floor({"....."});
    auto* agent = engine::GameObject::Create("Guard");
    Answer length1, travel1, travel2, length2;
    // The targets are at different distances, 4 and 3 tiles for the length queries, so a mixed-up
    // answer would show in the length.
    pf.RequestPathLength(TileGrid::Centre(0, 0), TileGrid::Centre(4, 0), Into(length1), agent);
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(2, 0), Into(travel1), agent);
    pf.RequestPathLength(TileGrid::Centre(0, 0), TileGrid::Centre(3, 0), Into(length2), agent);
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(1, 0), Into(travel2), agent);
    app.Frames(1);
    EXPECT_EQ(length1.calls, 1) << "a travel request does not cancel a length query";
    EXPECT_FLOAT_EQ(length1.length, 4.0f);
    EXPECT_EQ(length2.calls, 1) << "nor does a length query cancel a length query";
    EXPECT_FLOAT_EQ(length2.length, 3.0f);
    EXPECT_EQ(travel1.calls, 0) << "only the newer travel request drops it";
    EXPECT_EQ(travel2.calls, 1);
}

TEST_F(PathfinderTest, RequestsOfADestroyedOwnerAreDropped) {
    Floor({"....."});
    auto* owner = engine::GameObject::Create("Npc");
    Answer a, b;
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(4, 0), Into(a), owner);
    pf.RequestPathLength(TileGrid::Centre(0, 0), TileGrid::Centre(4, 0), Into(b), owner);
    // Destroyed before any frame has run, so both the travel request and the length query are
    // still waiting in the queue.
    engine::DestroyImmediate(owner);
    app.Frames(2);
    EXPECT_EQ(a.calls + b.calls, 0);
    EXPECT_EQ(pf.GetPendingRequestCount(), 0u);
}

// Builds its own application instead of using the fixture, whose constructor sets the time budget
// to 0 and would hide the default. The budget is in seconds, so 0.002 is 2 ms.
TEST(Pathfinder, IsABuiltInModuleWithA2msBudget) {
    test::TestApp app;
    ASSERT_NE(Pathfinder::Get(), nullptr);
    EXPECT_EQ(app.App().GetModule<Pathfinder>(), Pathfinder::Get());
    EXPECT_DOUBLE_EQ(Pathfinder::Get()->GetTimeBudget(), 0.002);
    EXPECT_EQ(Pathfinder::Get()->GetGraphCount(), 0);
}

TEST_F(PathfinderTest, ExpansionBudgetSpreadsASearchOverFramesWithTheSameResult) {
    Floor({
        "....................",
        "###################.",
        "....................",
        ".###################",
        "....................",
    });
    Answer unlimited;
    // The only way winds through the map: right along row 0, down at column 19, left along row 2,
    // down at column 0 and right along row 4. Its turns force several expansions.
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(19, 4), Into(unlimited));
    app.Frames(1);
    ASSERT_EQ(unlimited.error, PathError::None);

    pf.SetExpansionBudget(1);
    Answer budgeted;
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(19, 4), Into(budgeted));
    int frames = 0;
    // The limit of 100 frames turns a search that never finishes into a failed check instead of a
    // hang.
    while (budgeted.calls == 0 && frames < 100) {
        app.Frames(1);
        ++frames;
        EXPECT_LE(pf.GetLastFrameExpansions(), 1);
    }
    EXPECT_GE(frames, 4) << "one jump point a frame: the start and three turns at least";
    // Compares the points themselves and not just the length: a budget may change when a path
    // arrives, but not which path it is.
    EXPECT_EQ(budgeted.points, unlimited.points);
}

TEST_F(PathfinderTest, UpdateDuringASearchIsSeenByIt) {
    Floor({
        "..........",
        "#########.",
        "..........",
    });
    // Small enough to leave the search unfinished after one frame, so that the update really
    // arrives in the middle of it.
    pf.SetExpansionBudget(3);
    Answer a;
    pf.RequestPath(TileGrid::Centre(0, 2), TileGrid::Centre(0, 0), Into(a));
    app.Frames(1);
    ASSERT_EQ(a.calls, 0);
    // Opens the tile directly between start and end. Around the gap at column 9 the way is 9 + 2 +
    // 9 = 20 steps, through the new hole it is 2.
    pf.UpdateGraphs(GraphUpdate::Walkable(TileGrid::Centre(0, 1), {1, 1, 0}, true));
    for (int i = 0; i < 50 && a.calls == 0; ++i) app.Frames(1);
    ASSERT_EQ(a.error, PathError::None);
    EXPECT_FLOAT_EQ(a.length, 2.0f) << "the new hole is used";
}

TEST_F(PathfinderTest, DoorTagsAndTagMasks) {
    Floor({
        ".....",
        "##.##",
        ".....",
    });
    // The box is only a quarter of a tile high, like a thin door, yet it tags the node because it
    // is centred on it.
    pf.UpdateGraphs(GraphUpdate::Tag(TileGrid::Centre(2, 1), {1, 0.25f, 0}, 1));
    engine::PathOptions noDoors;
    // Bit n of the mask admits tag n. Clearing bit 1 shuts out nodes tagged 1 and leaves the other
    // tags passable.
    noDoors.tagMask = ~(1u << 1);
    Answer through, blocked;
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(0, 2), Into(through));
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(0, 2), Into(blocked), nullptr, noDoors);
    app.Frames(1);
    EXPECT_EQ(through.error, PathError::None);
    EXPECT_EQ(blocked.error, PathError::Unreachable) << "the only way is a door the mask leaves out";
    const engine::NearestNode door = pf.GetNearest(TileGrid::Centre(2, 1), false);
    EXPECT_EQ(door.tag, 1);
    // A tag does not touch walkability: the mask of each request decides whether the door is open
    // to it.
    EXPECT_TRUE(door.walkable);
}

TEST_F(PathfinderTest, NearestNodeQueries) {
    Floor({"..#"}, 0.0f);
    // With false the query returns the node at the point even if it is a wall; with true, as
    // below, it looks for a walkable one.
    const engine::NearestNode raw = pf.GetNearest(TileGrid::Centre(2, 0), false);
    ASSERT_TRUE(raw.IsValid());
    EXPECT_FALSE(raw.walkable);
    EXPECT_EQ(raw.position, TileGrid::Centre(2, 0));
    // The point is in the wall at column 2, so the search for a walkable node falls back to column
    // 1.
    const engine::NearestNode walk = pf.GetNearest({2.9f, -0.5f, 0.0f}, true);
    EXPECT_TRUE(walk.walkable);
    EXPECT_EQ(walk.x, 1);
    EXPECT_FALSE(pf.GetNearest({0.5f, -0.5f, 7.0f}, false).IsValid()) << "no graph at that z";
}

TEST_F(PathfinderTest, SameInputsSamePaths) {
    const std::vector<std::string> rows = {
        "..........", "...#......", "...#..#...", "...#..#...", "......#...",
    };
    std::vector<std::vector<Vector3>> runs;
    for (int run = 0; run < 2; ++run) {
        // Rebuilds the graph but keeps the same path finder, so anything left over from the first
        // run that influenced the second would show as a different path.
        Floor(rows);
        Answer a;
        pf.RequestPath(TileGrid::Centre(0, 4), TileGrid::Centre(9, 0), Into(a));
        app.Frames(1);
        runs.push_back(a.points);
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Two failed runs would also compare equal, so this makes sure there was a path to compare.
    EXPECT_FALSE(runs[0].empty());
}

// Listens once, like the level loader: removes itself from the notification when it runs.
struct ScanWaiter : engine::Component {
    int heard = 0;
    void OnPostScan(Pathfinder& p) {
        ++heard;
        // Removes itself while the notification is still calling its handlers, so the handler list
        // has to cope with a change during the walk.
        p.OnPostScan().Remove(this, &ScanWaiter::OnPostScan);
    }
};

TEST_F(PathfinderTest, PostScanNotification) {
    map = TileGrid({"..#"});
    map.Configure(*pf.GetGridGraph(pf.AddGridGraph("MainFloor")));
    pf.SetCollisionProbe(&map);
    auto* waiter = engine::GameObject::Create("Loader")->AddComponent<ScanWaiter>();
    pf.OnPostScan().Add(waiter, &ScanWaiter::OnPostScan);
    std::vector<bool> sawScanned;
    // The map has a single row, so node 2 is the wall at column 2 and is unwalkable only once the
    // scan has run. The key is needed later, as a lambda has no object and method to be removed
    // by.
    const engine::EventKey key =
        pf.OnPostScan().Add([&](Pathfinder& p) { sawScanned.push_back(!p.GetGridGraph(0)->IsWalkable(2)); });
    auto* owner = engine::GameObject::Create("Owner");
    int owned = 0;
    pf.OnPostScan().Add([&](Pathfinder&) { ++owned; }, owner);
    pf.Scan();
    // The owned handler is not removed by hand; after this only the lambda with the key is left to
    // hear the second scan, and none the third.
    engine::DestroyImmediate(owner);
    pf.Scan();
    pf.OnPostScan().Remove(key);
    pf.Scan();
    EXPECT_EQ(waiter->heard, 1) << "removed itself in its first call";
    EXPECT_EQ(sawScanned, (std::vector<bool>{true, true})) << "handlers run after the graphs are scanned";
    EXPECT_EQ(owned, 1) << "a destroyed owner's handler is dropped";
}

TEST_F(PathfinderTest, ResultsComeFromAPool) {
    Floor({"....."});
    size_t firstRound = 0;
    // 250 requests in all, five to a frame, so a result lost in each round would soon raise the
    // pool size.
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 5; ++i) {
            pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(i, 0), [](PathResult&) {});
        }
        app.Frames(1);
        if (round == 0) firstRound = pf.GetResultPoolSize();
    }
    EXPECT_GE(firstRound, 1u);
    EXPECT_EQ(pf.GetResultPoolSize(), firstRound) << "steady use reuses the same results";

    // A claimed result stays out of the pool until released.
    PathResult* held = nullptr;
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(4, 0), [&](PathResult& r) {
        // Claim keeps the result from being reused after the callback returns, which is what
        // allows the pointer to be kept and read later.
        r.Claim();
        held = &r;
    });
    app.Frames(1);
    ASSERT_NE(held, nullptr);
    EXPECT_FLOAT_EQ(held->GetLength(), 4.0f) << "valid after the callback while claimed";
    held->Release();
    engine::MemoryLogSink log;
    // One claim allows one release. The extra one is reported as an error, and the test carries on
    // with the same path finder.
    held->Release();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "released more often"));

    // A throwing callback is logged and its result still returns.
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(1, 0),
                   [](PathResult&) { throw std::runtime_error("boom"); });
    app.Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));

    // A claim whose owner died is taken back when the pool runs dry.
    auto* owner = engine::GameObject::Create("Npc");
    // These claims have no owner and are not released, so their results stay out of use for the
    // rest of the test.
    for (int i = 0; i < 5; ++i) {
        pf.RequestPath(
            TileGrid::Centre(0, 0), TileGrid::Centre(i, 0), [](PathResult& r) { r.Claim(); }, nullptr);
    }
    pf.RequestPathLength(
        TileGrid::Centre(0, 0), TileGrid::Centre(4, 0), [](PathResult& r) { r.Claim(); }, owner);
    app.Frames(1);
    const size_t size = pf.GetResultPoolSize();
    // Comes after the frame that delivered the result, so the owner dies holding a claim rather
    // than a waiting request.
    engine::DestroyImmediate(owner);
    pf.RequestPath(TileGrid::Centre(0, 0), TileGrid::Centre(3, 0), [](PathResult&) {});
    app.Frames(1);
    // An unchanged size means the new request was served with the result reclaimed from the dead
    // owner and the pool did not have to grow.
    EXPECT_EQ(pf.GetResultPoolSize(), size);
}

}  // namespace

// Ray, line and overlap queries: sorting, triggers, the 32-hit cap, depth ranges, layer masks,
// casts from inside a collider, zero-length casts and colliders changed in the same frame.
#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

using engine::Collider2D;
using engine::Physics2D;

// Keeps the order of the hits, because that order is itself under test.
Lines Names(std::span<const engine::RaycastHit2D> hits) {
    Lines out;
    for (const auto& h : hits) out.push_back(h.collider->GetName());
    return out;
}
// Sorts the names, so expected lists for overlap queries are alphabetical and don't depend on the
// order in which colliders are found.
Lines Names(std::span<Collider2D* const> cols) {
    Lines out;
    for (Collider2D* c : cols) out.push_back(c->GetName());
    std::sort(out.begin(), out.end());
    return out;
}

// Far is created first, so creation order can't pass for distance order. The near faces lie at
// 1.5, 4.5 and 7.5; Beside spans y 2.5 to 3.5 and stays clear of the ray.
TEST_F(PhysicsTest, RaycastSortsByDistanceAndIncludesTriggers) {
    Box("Far", {8, 0});
    Box("Near", {2, 0});
    Box("Sensor", {5, 0}, {1, 1}, true);
    Box("Beside", {5, 3});
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20.0f);
    ASSERT_EQ(Names(hits), (Lines{"Near", "Sensor", "Far"}));
    EXPECT_FLOAT_EQ(hits[0].distance, 1.5f);
    EXPECT_FLOAT_EQ(hits[1].distance, 4.5f);
    EXPECT_TRUE(hits[1].IsTrigger());
    // The fraction is the distance over the length of the cast: 7.5 / 20 = 0.375.
    EXPECT_FLOAT_EQ(hits[2].fraction, 7.5f / 20.0f);
    EXPECT_FLOAT_EQ(hits[0].point.x, 1.5f);
    EXPECT_FLOAT_EQ(hits[0].normal.x, -1.0f);
    EXPECT_EQ(hits[0].GetGameObject()->GetName(), "Near");

    // A length of 5 reaches the Sensor at 4.5 but not Far at 7.5.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 5.0f)), (Lines{"Near", "Sensor"}));
    // Cast from the right, the order turns round: Far's face is at 8.5 and Sensor's at 5.5. The
    // line ends at 3, before Near's right face at 2.5.
    EXPECT_EQ(Names(Physics2D::LinecastAll({10, 0}, {3, 0})), (Lines{"Far", "Sensor"}));
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (Lines{"Near", "Sensor", "Far"})) << "infinite";
}

TEST_F(PhysicsTest, RayStartingInsideAColliderHitsItAtDistanceZero) {
    Box("Room", {0, 0}, {4, 4});
    // The centre is about 0.71 from the ray's start, less than the radius of 1, so the start lies
    // inside both Pillar and Room.
    Circle("Pillar", {0.5f, 0.5f}, 1.0f);
    Box("Door", {3, 0});
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 10.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vector2(0, 0));
    EXPECT_EQ(hits[0].normal, Vector2(-1, 0)) << "the reversed ray direction";
    // The overload for ray hits doesn't sort, so this also fixes the order of the tie at distance
    // 0: Pillar comes first, although Room was created before it.
    EXPECT_EQ(Names(hits.subspan(0, 2)), (Lines{"Pillar", "Room"}));
    EXPECT_EQ(hits[2].collider->GetName(), "Door");
    // Door's face is at x = 2.5. The direction (2, 0) has length 2, and a distance of 2.5 rather
    // than 1.25 shows that it is normalised.
    EXPECT_FLOAT_EQ(hits[2].distance, 2.5f);
}

TEST_F(PhysicsTest, ZeroLengthCastsHitNothing) {
    // Every cast below starts inside this box, so an empty result can't come from empty space. A
    // length of just 0.001 is enough for a hit.
    Box("Room", {0, 0}, {4, 4});
    EXPECT_TRUE(Physics2D::LinecastAll({1, 1}, {1, 1}).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({1, 1}, {0, 0}, 5.0f).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({1, 1}, {1, 0}, 0.0f).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({1, 1}, {1, 0}, -3.0f).empty());
    EXPECT_EQ(Physics2D::LinecastAll({1, 1}, {1.001f, 1}).size(), 1u);
}

TEST_F(PhysicsTest, AThirtyThirdResultIsDropped) {
    // 40 boxes in a row, and 40 circles on one spot.
    for (int i = 0; i < 40; ++i) {
        // The boxes are created from far to near: Box0 stands at x = 41 and Box39 at x = 2. A cap
        // that kept the first ones created would lose the nearest. The nearest face is at 2 - 0.25
        // = 1.75 and the others follow one unit apart.
        Box("Box" + std::to_string(i), {2.0f + static_cast<float>(39 - i), 0}, {0.5f, 0.5f});
        Circle("Circle" + std::to_string(i), {0, 10}, 1.0f, i % 2 == 0);
    }
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 100.0f);
    ASSERT_EQ(hits.size(), 32u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_FLOAT_EQ(hits[i].distance, 1.75f + static_cast<float>(i)) << "the 32 nearest, in order";
    }
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 10}, 0.5f).size(), 32u);
    // This area covers all 80 colliders and still gives 32.
    EXPECT_EQ(Physics2D::OverlapAreaAll({-5, -5}, {50, 15}).size(), 32u);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 10}).size(), 32u);
    EXPECT_EQ(Physics2D::OverlapBuffer().size(), 32u);
}

// One depth range and the names it should let through, in the order the ray meets them.
struct DepthCase {
    const char* name;
    float minDepth, maxDepth;
    Lines hits;
};
// Prints the case by name in failure messages; without it GoogleTest would fall back to dumping
// the struct's bytes.
void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << c.name;
}

class DepthTest : public PhysicsTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthTest, RangeBoundsTheColliderZ) {
    const DepthCase& c = GetParam();
    Box("Low", {2, 0}, {1, 1}, false, -1.0f);
    Box("Mid", {4, 0}, {1, 1}, false, 0.0f);
    Box("High", {6, 0}, {1, 1}, false, 2.0f);
    // The transform stays at z 0 and SetZ moves just the collider's depth. The Bounded case, 0 to
    // 2, leaves Set out, so the depth that counts is 5.
    Box("Set", {8, 0}, {1, 1}, false, 0.0f)->SetZ(5.0f);
    EXPECT_EQ(
        Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20.0f, Physics2D::kAllLayers, c.minDepth, c.maxDepth)),
        c.hits);
    // The overlap results come back sorted by name, so the expected names need the same order.
    Lines sorted = c.hits;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(
        Names(Physics2D::OverlapAreaAll({0, -1}, {10, 1}, Physics2D::kAllLayers, c.minDepth, c.maxDepth)),
        sorted);
}

// Both ends of a range are included: Bounded keeps Mid at 0 and High at 2, and Exact finds Low
// with both ends at -1. A range whose minimum is above its maximum matches nothing; if the ends
// were swapped, 1 to 3 would find High.
INSTANTIATE_TEST_SUITE_P(
    Queries, DepthTest,
    ::testing::Values(
        DepthCase{"Any", -engine::Mathf::Infinity, engine::Mathf::Infinity, {"Low", "Mid", "High", "Set"}},
        DepthCase{"FromZero", 0.0f, engine::Mathf::Infinity, {"Mid", "High", "Set"}},
        DepthCase{"Bounded", 0.0f, 2.0f, {"Mid", "High"}}, DepthCase{"Exact", -1.0f, -1.0f, {"Low"}},
        DepthCase{"Empty", 3.0f, 1.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LayerMasksSelectLayersUpToThirtyOne) {
    auto* a = Box("A", {2, 0});
    auto* b = Box("B", {4, 0});
    auto* c = Box("C", {6, 0});
    a->GetGameObject()->SetLayer(31);
    b->GetGameObject()->SetLayer(2);  // "Ignore Raycast"
    c->GetGameObject()->SetLayer(17);
    // The default mask skips layer 2 but includes layer 31.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (Lines{"A", "C"})) << "default mask";
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10.0f, 1u << 31)), (Lines{"A"}));
    // Naming layer 2 in the mask brings B back, so the exclusion belongs to the default mask and
    // not to the layer.
    EXPECT_EQ(Names(Physics2D::OverlapAreaAll({0, -1}, {10, 1}, (1u << 17) | (1u << 2))), (Lines{"B", "C"}));
    // The query below has to see the new layer without a step.
    c->GetGameObject()->SetLayer(31);
    EXPECT_EQ(Names(Physics2D::OverlapAreaAll({0, -1}, {10, 1}, 1u << 31)), (Lines{"A", "C"}));
}

TEST_F(PhysicsTest, TileBoxInsetKeepsNeighboursOut) {
    // A 3 x 3 block of wall tiles; the tile box is 0.05 inside the tile's edges.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) Box("T" + std::to_string(x) + std::to_string(y), {x + 0.5f, y + 0.5f});
    // The middle tile T11 covers 1 to 2 on both axes. The first corner has the higher y, so the
    // two corners need not be given as minimum and maximum.
    EXPECT_EQ(Names(Physics2D::OverlapAreaAll({1.05f, 1.95f}, {1.95f, 1.05f})), (Lines{"T11"}));
    EXPECT_EQ(Physics2D::OverlapAreaAll({1, 2}, {2, 1}).size(), 9u) << "touching edges overlap";
    // The tile's edges are 0.5 from its centre, so 0.49 stays inside. A radius of 0.51 reaches the
    // four side neighbours, while the diagonal ones begin 0.707 away, which makes 5.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({1.5f, 1.5f}, 0.49f)), (Lines{"T11"}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 1.5f}, 0.51f).size(), 5u);
    // Half the diagonal of a 0.9 box is about 0.64, so its corners pass the edges at 0.5 and touch
    // the four side neighbours. For the 0.6 box below it is about 0.42, which stays inside.
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 1.5f}, {0.9f, 0.9f}, 45.0f).size(), 5u)
        << "turned, corners reach";
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 1.5f}, {0.6f, 0.6f}, 45.0f).size(), 1u);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({2.2f, 0.7f})), (Lines{"T20"}));
}

// No step runs in this test, so each query must take in the pending changes itself, whether they
// come from a transform, a collider setting or an active flag.
TEST_F(PhysicsTest, QueriesSeeChangesMadeThisFrame) {
    auto* box = Box("Crate", {3, 3});
    EXPECT_EQ(Physics2D::OverlapPointAll({3, 3}).size(), 1u) << "created this frame";
    box->GetTransform()->SetPosition({10, 3, 0});
    EXPECT_TRUE(Physics2D::OverlapPointAll({3, 3}).empty());
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 3}).size(), 1u) << "moved this frame";
    // With a width of 4 the box spans x 8 to 12 and covers 11.9; at its former width it ended at
    // 10.5.
    box->SetSize({4, 1});
    EXPECT_EQ(Physics2D::OverlapPointAll({11.9f, 3}).size(), 1u) << "resized";
    box->SetOffset({0, 2});
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 5}).size(), 1u) << "offset";

    // A parent moved in code carries its child's collider.
    GameObject* room = Object("Room", {0, 0});
    GameObject* bed = GameObject::Create("Bed", room->GetTransform());
    bed->GetTransform()->SetLocalPosition({1, 0, 0});
    bed->AddComponent<engine::BoxCollider2D>();
    room->GetTransform()->SetPosition({0, -20, 0});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({1, -20})), (Lines{"Bed"}));
    // The bed's local (1, 0) is scaled to (2, 0) and turned to (0, 2). Added to the room's (0,
    // -20), that gives (0, -18).
    room->GetTransform()->SetLocalScale({2, 2, 1});
    room->GetTransform()->SetRotation(90.0f);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, -18})), (Lines{"Bed"})) << "scaled and turned";
    EXPECT_TRUE(Physics2D::OverlapPointAll({1, -20}).empty());

    box->SetEnabled(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({10, 5}).empty()) << "disabled";
    box->SetEnabled(true);
    // Switching off the parent has to take the bed's collider out too. The crate is not under the
    // room and is still found.
    room->SetActive(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, -18}).empty()) << "inactive";
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 5}).size(), 1u);
}

TEST_F(PhysicsTest, BoundsFollowScaleRotationAndOffset) {
    auto* box = Box("Table", {5, 5}, {2, 1});
    // The offset puts the box at 0 to 2 along its local x axis. The scale stretches that to 0 to
    // 4, and the quarter turn lays it along y, so from (5, 5) the bounds run from y 5 to 9, with
    // 0.5 to either side in x.
    box->SetOffset({1, 0});
    box->GetTransform()->SetLocalScale({2, 1, 1});
    box->GetTransform()->SetRotation(90.0f);
    engine::Rect r = box->GetBounds();
    EXPECT_NEAR(r.xMin(), 4.5f, 1e-5f);
    EXPECT_NEAR(r.xMax(), 5.5f, 1e-5f);
    EXPECT_NEAR(r.yMin(), 5.0f, 1e-5f);
    EXPECT_NEAR(r.yMax(), 9.0f, 1e-5f);
    // A width of 0 leaves nothing to build. The bounds shrink to a point at the transform's
    // position, without the offset, and the old centre at (5, 7) is empty.
    box->SetSize({0, 1});
    EXPECT_FALSE(box->HasShapes()) << "a degenerate box has no shape";
    EXPECT_EQ(box->GetBounds(), (engine::Rect{5, 5, 0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({5, 7}).empty());
}

TEST_F(PhysicsTest, AnyOnePartOfWhatTheShapesWereBuiltFromRebuildsThem) {
    // A 4x1 box at the origin; each change alone must move its shape onto (0, 1.5).
    struct Change {
        // Names the changed part in failure messages and also names the box.
        const char* name;
        std::function<void(engine::BoxCollider2D*)> apply;
    };
    const Change changes[] = {
        {"position",
         [](engine::BoxCollider2D* b) {
             b->GetTransform()->SetPosition({0, 1.5f, 0});
         }},
        {"angle", [](engine::BoxCollider2D* b) { b->GetTransform()->SetRotation(90.0f); }},
        {"scale",
         [](engine::BoxCollider2D* b) {
             // The height becomes 1 * 4, so the top rises from 0.5 to 2 and passes the point at
             // 1.5.
             b->GetTransform()->SetLocalScale({1, 4, 1});
         }},
        {"shape fields",
         [](engine::BoxCollider2D* b) {
             b->SetSize({4, 4});
         }},
        {"offset",
         [](engine::BoxCollider2D* b) {
             b->SetOffset({0, 1.5f});
         }},
    };
    for (const Change& change : changes) {
        auto* box = Box(change.name, {0, 0}, {4, 1});
        // Besides checking the start, this query makes the collider's shapes exist before the
        // change, so the second query succeeds only if they are rebuilt.
        ASSERT_TRUE(Physics2D::OverlapPointAll({0, 1.5f}).empty()) << change.name;
        change.apply(box);
        EXPECT_EQ(Physics2D::OverlapPointAll({0, 1.5f}).size(), 1u) << "after a change of " << change.name;
        // Removed at once, because no frame runs here and a box left behind would fail the next
        // round's first check.
        engine::DestroyImmediate(box->GetGameObject());
    }
}

TEST_F(PhysicsTest, ConcavePolygonsAndEdgesQueryTheirOutline) {
    // An L: the notch at (1.5, 1.5) is outside.
    auto* poly = Object("L", {0, 0})->AddComponent<engine::PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(Physics2D::OverlapPointAll({1.5f, 0.5f}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 1.5f}).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapPointAll({1.5f, 1.5f}).empty());
    // The ray runs at y = 0.5 and meets the left side at x = 0, one unit from its start.
    auto hits = Physics2D::RaycastAll({-1, 0.5f}, {1, 0}, 10.0f);
    ASSERT_EQ(hits.size(), 1u) << "one hit per collider, however many pieces";
    EXPECT_FLOAT_EQ(hits[0].distance, 1.0f);

    engine::MemoryLogSink sink;
    auto* bad = Object("Bowtie", {10, 0})->AddComponent<engine::PolygonCollider2D>();
    // In this order the side from (0, 0) to (1, 1) crosses the side from (1, 0) to (0, 1) at (0.5,
    // 0.5). The outline is refused with an error and the collider is left without shapes.
    bad->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error, "crosses itself"));
    EXPECT_FALSE(bad->HasShapes());

    // Edges have two sides and no inside.
    auto* fence = Object("Fence", {0, 5})->AddComponent<engine::EdgeCollider2D>();
    fence->SetPoints({{-2, 0}, {2, 0}, {2, 2}});
    EXPECT_EQ(Physics2D::RaycastAll({0, 3}, {0, -1}, 5.0f).size(), 1u);
    EXPECT_EQ(Physics2D::RaycastAll({0, 7}, {0, -1}, 4.0f).size(), 1u);
    // The line passes the flat part at (1.5, 5) and the upright part at about (2, 5.33).
    EXPECT_EQ(Physics2D::LinecastAll({0, 4}, {3, 6}).size(), 1u) << "both segments cross, one hit";
    // The point lies exactly on the line, and an edge has no area to contain it. The circle below
    // reaches down to y = 4.9 and so crosses it.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 5}).empty());
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 5.5f}, 0.6f).size(), 1u);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Exact shape tests near the edge of touching: each case has a miss just outside and a hit just inside.
struct OverlapCase {
    const char* name;
    // A function and not a ready object, since the cases are created when the tests are
    // registered, before a fixture has set up its app.
    std::function<void()> build;
    std::function<size_t(float)> query;  // the argument moves the query from hit (0) to miss (1)
};
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlapTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

// Both queries run against the same shape, so only the small shift of the argument turns one hit
// into none.
TEST_P(OverlapTest, HitsJustInsideMissesJustOutside) {
    GetParam().build();
    EXPECT_EQ(GetParam().query(0.0f), 1u) << "just inside";
    EXPECT_EQ(GetParam().query(1.0f), 0u) << "just outside";
}

// The shapes all share one name, because these cases compare counts only.
GameObject* Make(Vector2 pos, float turn = 0.0f) {
    GameObject* go = GameObject::Create("Shape");
    go->GetTransform()->SetPosition({pos.x, pos.y, 0});
    go->GetTransform()->SetRotation(turn);
    return go;
}

INSTANTIATE_TEST_SUITE_P(
    Queries, OverlapTest,
    ::testing::Values(
        OverlapCase{"CircleNearBoxCorner",
                    [] {
                        Make({0, 0})->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
                    },
                    [](float m) {
                        // The corner (1, 1) is 0.7 * 1.414 = 0.990 from the circle's centre. A
                        // radius of 0.995 reaches it and 0.975 doesn't, though the circle's
                        // bounding box overlaps the square both times.
                        return Physics2D::OverlapCircleAll({1.7f, 1.7f}, 0.995f - 0.02f * m).size();
                    }},
        OverlapCase{"CircleNearTurnedBox",
                    [] {
                        Make({0, 0}, 45.0f)->AddComponent<engine::BoxCollider2D>();
                    },
                    [](float m) {
                        // A unit box turned by 45 degrees has its corner at x = 0.707. The
                        // circle's left side is at 0.70 for the hit and at 0.75 for the miss.
                        return Physics2D::OverlapCircleAll({0.9f + 0.05f * m, 0}, 0.2f).size();
                    }},
        OverlapCase{"TurnedBoxNearCircle",
                    [] {
                        Make({0, 0})->AddComponent<engine::CircleCollider2D>();
                    },
                    [](float m) {
                        // The turned box points a corner at the circle, at x = 1.2 - 0.707 = 0.493
                        // and then at 0.543, on either side of a radius of 0.5.
                        return Physics2D::OverlapBoxAll({1.2f + 0.05f * m, 0}, {1, 1}, 45.0f).size();
                    }},
        OverlapCase{"AreaOverEdge",
                    [] {
                        Make({0, 0})->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-1, 0}, {1, 0}});
                    },
                    [](float m) {
                        // The area's lower side moves from y = -0.05 to 0.05, across the edge at y
                        // = 0.
                        return Physics2D::OverlapAreaAll({-0.5f, -0.05f + 0.1f * m}, {0.5f, 0.5f}).size();
                    }},
        OverlapCase{"AreaBeyondEdgeEnd",
                    [] {
                        Make({0, 0})->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-1, 0}, {1, 0}});
                    },
                    [](float m) {
                        // The area starts at x = 0.95 and then at 1.05, just before and just past
                        // the edge's end at x = 1.
                        return Physics2D::OverlapAreaAll({0.95f + 0.1f * m, -0.5f}, {2, 0.5f}).size();
                    }},
        OverlapCase{"AreaNearDiagonalEdge",
                    [] {
                        Make({0, 0})->AddComponent<engine::EdgeCollider2D>()->SetPoints({{0, 0}, {2, 2}});
                    },
                    [](float m) {
                        // The area's upper left corner is (1.2, 1.25), just above the diagonal,
                        // and then (1.2, 1.15), just below it. The edge's bounding box overlaps
                        // the area in both cases, so a test of bounds alone would report a false
                        // hit.
                        return Physics2D::OverlapAreaAll({1.2f, 0}, {2, 1.25f - 0.1f * m}).size();
                    }},
        OverlapCase{"CircleNearCircle",
                    [] {
                        Make({0, 0})->AddComponent<engine::CircleCollider2D>();
                    },
                    [](float m) {
                        // With radii of 0.5 and 0.51 the circles meet up to a distance of 1.01;
                        // the centres are 1.0 and then 1.02 apart.
                        return Physics2D::OverlapCircleAll({1.0f + 0.02f * m, 0}, 0.51f).size();
                    }},
        OverlapCase{"TurnedBoxNearBox",
                    [] {
                        Make({0, 0})->AddComponent<engine::BoxCollider2D>();
                    },
                    [](float m) {
                        // The turned box's corner lies at 1.2 - 0.707 = 0.493 and then at 0.513,
                        // on either side of the unit box's face at 0.5.
                        return Physics2D::OverlapBoxAll({1.2f + 0.02f * m, 0}, {1, 1}, 45.0f).size();
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test

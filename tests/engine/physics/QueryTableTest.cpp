// The queries' own copy of static boxes and circles: it answers as the fixtures would, and
// follows layers, depths and removed shapes.
#include <algorithm>
#include <random>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"

namespace physics_test {
namespace {

using engine::Collider2D;
using engine::Physics2D;

// One collider's answer to a ray: how far along the line it was met, from 0 at the start to 1 at
// the end, and the surface normal there.
struct Hit {
    Collider2D* collider;
    float fraction;
    b2Vec2 normal;
};

// Every fixture's own ray cast (and the start-inside rule) over the line the query casts,
// sorted as the query sorts.
std::vector<Hit> BruteForceCast(b2Vec2 a, b2Vec2 b) {
    const Vector2 d = Vector2{b.x, b.y} - Vector2{a.x, a.y};
    const float length = d.Magnitude();
    // Dividing by the length means a and b must be different points.
    const Vector2 dir = d / length;
    // The end point is rebuilt as start plus direction times length instead of taking b as given.
    // Rounding can move it by a last bit, and the caller compares fractions with no tolerance, so
    // passing b straight in could make equal answers look different.
    b2RayCastInput in{a, a + length * b2Vec2(dir.x, dir.y), 1.0f};
    std::vector<Hit> hits;
    for (b2Body* body = engine::PhysicsWorld::Get()->World().GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            b2RayCastOutput out;
            // Box2D's ray cast reports no hit when the ray starts inside a shape, so a miss is
            // followed by a point test at the start, and a shape holding that point counts as met
            // at fraction 0. Child index 0 is enough because boxes and circles have a single
            // child.
            if (f->RayCast(&out, in, 0))
                hits.push_back({c, out.fraction, out.normal});
            else if (f->TestPoint(a))
                hits.push_back({c, 0.0f, {}});
        }
    }
    // Stable, so hits with equal fractions keep the order of the body list. Two boxes that both
    // hold the start point tie at 0, and the test compares colliders by position, so the query has
    // to order ties the same way.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& x, const Hit& y) { return x.fraction < y.fraction; });
    return hits;
}

TEST_F(PhysicsTest, LinecastsThroughStaticBoxesMatchTheFixturesBitForBit) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-20.0f, 20.0f), size(0.1f, 3.0f);
    for (int i = 0; i < 40; ++i) Box("B" + std::to_string(i), {at(rng), at(rng)}, {size(rng), size(rng)});
    // The one box whose sides are not parallel to the axes, so the cast has to handle a rotated
    // shape among the straight ones.
    Box("Turned", {3, 3}, {2, 1})->GetTransform()->SetRotation(30.0f);
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        b2Vec2 a{at(rng), at(rng)}, b{at(rng), at(rng)};
        auto hits = Physics2D::LinecastAll({a.x, a.y}, {b.x, b.y});
        auto want = BruteForceCast(a, b);
        // Stops the test on a mismatch, since the loop below indexes both lists with the same k.
        ASSERT_EQ(hits.size(), want.size()) << "line " << i;
        for (size_t k = 0; k < hits.size(); ++k) {
            EXPECT_EQ(hits[k].collider, want[k].collider) << "line " << i << " hit " << k;
            // Plain equality, not EXPECT_FLOAT_EQ: the query has to do the same arithmetic as the
            // fixture, not merely come close.
            EXPECT_EQ(hits[k].fraction, want[k].fraction) << "line " << i << " hit " << k;
            if (want[k].fraction > 0.0f) {  // from inside, the normal is the reversed direction
                EXPECT_EQ(hits[k].normal.x, want[k].normal.x) << "line " << i << " hit " << k;
                EXPECT_EQ(hits[k].normal.y, want[k].normal.y) << "line " << i << " hit " << k;
            }
            ++compared;
        }
    }
    // Guards against an empty pass: if the lines met nothing, the loop above would compare nothing
    // and still succeed.
    EXPECT_GT(compared, 200);
}

// Every fixture's own exact test against an axis-aligned box, as sorted colliders.
std::vector<Collider2D*> BruteForceBox(Vector2 center, Vector2 size) {
    b2PolygonShape box;
    // SetAsBox takes half extents, so a size of {2, 1} becomes 1 by 0.5 around the centre.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f, {center.x, center.y}, 0.0f);
    const engine::ShapeOverlap::Query q = engine::ShapeOverlap::Query::Polygon(box);
    std::vector<Collider2D*> hits;
    for (b2Body* body = engine::PhysicsWorld::Get()->World().GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (engine::ShapeOverlap::Test(q, *f))
                hits.push_back(reinterpret_cast<Collider2D*>(f->GetUserData().pointer));
        }
    }
    // Sorted by address because neither side promises an order. Duplicates are kept, so a collider
    // reported twice by the query shows up as a difference.
    std::sort(hits.begin(), hits.end());
    return hits;
}

TEST_F(PhysicsTest, AxisAlignedBoxQueriesOverStaticBoxesMatchTheFixtures) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-10.0f, 10.0f), size(0.1f, 3.0f);
    for (int i = 0; i < 40; ++i) Box("B" + std::to_string(i), {at(rng), at(rng)}, {size(rng), size(rng)});
    Box("Turned", {2, 2}, {2, 1})->GetTransform()->SetRotation(30.0f);
    Circle("Ring", {-3, 3}, 0.7f);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector2 c{at(rng), at(rng)}, s{size(rng), size(rng)};
        auto found = Physics2D::OverlapBoxAll(c, s, 0.0f);
        std::vector<Collider2D*> got(found.begin(), found.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, BruteForceBox(c, s)) << "box " << i;
        hits += static_cast<int>(got.size());
    }
    EXPECT_GT(hits, 200);
    // Touching sides count.
    Box("Edge", {30, 0}, {2, 2});
    // The box spans x from 29 to 31 and the area starts at exactly 31, so they share only a side.
    // The random boxes reach no further than 11.5 and cannot add to the count.
    EXPECT_EQ(Physics2D::OverlapAreaAll({31, -1}, {33, 1}).size(), 1u);
    // A gap of 0.01 is already a miss. Box2D's own overlap test counts the skin around polygons,
    // by default 0.01 on each, and would call this a touch.
    EXPECT_TRUE(Physics2D::OverlapAreaAll({31.01f, -1}, {33, 1}).empty());
}

// A known collider asked alone answers as the box query over the world does, for static boxes,
// circles and bodies, turned boxes, layers and depths.
TEST_F(PhysicsTest, AColliderAskedAloneAnswersAsTheBoxQuery) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> at(-8.0f, 8.0f), size(0.2f, 2.5f), turn(0.0f, 90.0f);
    std::vector<Collider2D*> all;
    for (int i = 0; i < 20; ++i)
        all.push_back(Box("B" + std::to_string(i), {at(rng), at(rng)}, {size(rng), size(rng)}));
    all.push_back(Circle("Ring", {-3, 3}, 0.7f));
    for (int i = 0; i < 8; ++i) {
        GameObject* go = Object("M" + std::to_string(i), {at(rng), at(rng)});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.6f, 0.8f});
        Body(go, i % 2 ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic);
        // One body goes to layer 9 and another to depth 4, so that the second and third masks
        // below have something to pick out.
        if (i == 3) go->SetLayer(9);
        if (i == 5) box->SetZ(4.0f);
        all.push_back(box);
    }
    all[2]->GetTransform()->SetRotation(30.0f);
    struct Mask {
        uint32_t layers;
        float lo, hi;
    };
    const Mask masks[] = {{Physics2D::kAllLayers, -engine::Mathf::Infinity, engine::Mathf::Infinity},
                          {1u << 9, -engine::Mathf::Infinity, engine::Mathf::Infinity},
                          {Physics2D::kAllLayers, 3.0f, 5.0f}};
    int hits = 0, bodyHits = 0;
    for (int i = 0; i < 300; ++i) {
        const Vector2 c{at(rng), at(rng)}, s{size(rng), size(rng)};
        // The remainder picks both the angle and the mask: i = 3 gives a turned box with no
        // filter, i = 4 a straight box on layer 9 only, i = 5 a straight box between depths 3 and
        // 5.
        const float angle = i % 3 ? 0.0f : turn(rng);
        const Mask& m = masks[i % 3];
        auto found = Physics2D::OverlapBoxAll(c, s, angle, m.layers, m.lo, m.hi);
        // The world query is the reference. The list `all` has to hold each collider made above,
        // or one that the world query finds would be missing from `got`.
        std::vector<Collider2D*> want(found.begin(), found.end()), got;
        for (Collider2D* k : all)
            if (Physics2D::ColliderOverlapsBox(*k, c, s, angle, m.layers, m.lo, m.hi)) got.push_back(k);
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want) << "box " << i;
        hits += static_cast<int>(got.size());
        for (Collider2D* k : got) bodyHits += k->GetComponent<engine::Rigidbody2D>() != nullptr;
    }
    EXPECT_GT(hits, 50);
    EXPECT_GT(bodyHits, 5) << "the bodies' shapes were met too";
    // The 100 by 100 box covers all the positions used here, so only the disabling can explain the
    // false.
    all[0]->SetEnabled(false);
    EXPECT_FALSE(Physics2D::ColliderOverlapsBox(*all[0], {0, 0}, {100, 100}, 0.0f)) << "out of the world";
}

TEST_F(PhysicsTest, QueriesFollowAStaticShapesLayerAndDepth) {
    auto* box = Box("Wall", {0, 0});
    auto* ring = Circle("Ring", {3, 0});
    auto near = [](Vector2 p, uint32_t mask, float lo = -engine::Mathf::Infinity,
                   float hi = engine::Mathf::Infinity) {
        return Physics2D::OverlapCircleAll(p, 0.6f, mask, lo, hi).size();
    };
    box->GetGameObject()->SetLayer(9);
    ring->GetGameObject()->SetLayer(9);
    // A circle of radius 0.6 at x 0.9 spans 0.3 to 1.5 and meets only the wall; at 3.9 it spans
    // 3.3 to 4.5 and meets only the ring.
    EXPECT_EQ(near({0.9f, 0}, 1u << 9), 1u);
    EXPECT_EQ(near({0.9f, 0}, 1u << 0), 0u) << "layer changed";
    EXPECT_EQ(near({3.9f, 0}, 1u << 0), 0u);
    // A depth set on the collider overrides the one from its transform until ResetZ, so the range
    // 3 to 5 finds the wall only in between.
    box->SetZ(4.0f);
    EXPECT_EQ(near({0.9f, 0}, 1u << 9, 3.0f, 5.0f), 1u) << "depth set";
    box->ResetZ();
    EXPECT_EQ(near({0.9f, 0}, 1u << 9, 3.0f, 5.0f), 0u) << "depth reset to the transform's";
    // Only z changes; x stays at 3. A stored depth that was refreshed only when the shape moves in
    // the plane would miss this.
    ring->GetTransform()->SetPosition({3, 0, -2.0f});
    EXPECT_EQ(near({3.9f, 0}, 1u << 9, -3.0f, -1.0f), 1u) << "transform depth";
    // The line crosses both shapes, but only the ring lies between depths -3 and -1.
    EXPECT_EQ(Physics2D::LinecastAll({-5, 0}, {5, 0}, 1u << 9, -3.0f, -1.0f).size(), 1u);
}

TEST_F(PhysicsTest, ARemovedStaticShapeLeavesNothingForTheShapeThatTakesItsPlace) {
    std::vector<engine::BoxCollider2D*> walls;
    for (int i = 0; i < 20; ++i) walls.push_back(Box("W" + std::to_string(i), {i * 2.0f, 0}));
    ASSERT_EQ(Physics2D::OverlapCircleAll({10, 0}, 0.4f).size(), 1u);
    // Destroyed at once, so the old shapes are gone before the next loop creates new ones.
    for (auto* w : walls) engine::DestroyImmediate(w->GetGameObject());
    // Shapes on bodies take over the freed proxies; they sit elsewhere.
    for (int i = 0; i < 20; ++i) {
        GameObject* go = Object("M" + std::to_string(i), {i * 2.0f, 10});
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        Body(go, engine::RigidbodyType2D::Kinematic);
    }
    EXPECT_TRUE(Physics2D::OverlapCircleAll({10, 0}, 0.4f).empty());
    // Runs through all 20 former wall positions, so a single leftover entry would show.
    EXPECT_TRUE(Physics2D::LinecastAll({-1, 0}, {41, 0}).empty());
    EXPECT_TRUE(Physics2D::OverlapPointAll({10, 0}).empty());
    EXPECT_EQ(Physics2D::OverlapCircleAll({10, 10}, 0.4f).size(), 1u);
    // The new shapes must also be found where they are now, one hit for each of the 20 bodies.
    EXPECT_EQ(Physics2D::LinecastAll({-1, 10}, {41, 10}).size(), 20u);
}

}  // namespace
}  // namespace physics_test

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
    const Vector2 dir = d / length;
    b2RayCastInput in{a, a + length * b2Vec2(dir.x, dir.y), 1.0f};
    std::vector<Hit> hits;
    for (b2Body* body = engine::PhysicsWorld::Get()->World().GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            b2RayCastOutput out;
            if (f->RayCast(&out, in, 0))
                hits.push_back({c, out.fraction, out.normal});
            else if (f->TestPoint(a))
                hits.push_back({c, 0.0f, {}});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& x, const Hit& y) { return x.fraction < y.fraction; });
    return hits;
}

TEST_F(PhysicsTest, LinecastsThroughStaticBoxesMatchTheFixturesBitForBit) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-20.0f, 20.0f), size(0.1f, 3.0f);
    for (int i = 0; i < 40; ++i) Box("B" + std::to_string(i), {at(rng), at(rng)}, {size(rng), size(rng)});
    Box("Turned", {3, 3}, {2, 1})->GetTransform()->SetRotation(30.0f);
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        b2Vec2 a{at(rng), at(rng)}, b{at(rng), at(rng)};
        auto hits = Physics2D::LinecastAll({a.x, a.y}, {b.x, b.y});
        auto want = BruteForceCast(a, b);
        ASSERT_EQ(hits.size(), want.size()) << "line " << i;
        for (size_t k = 0; k < hits.size(); ++k) {
            EXPECT_EQ(hits[k].collider, want[k].collider) << "line " << i << " hit " << k;
            EXPECT_EQ(hits[k].fraction, want[k].fraction) << "line " << i << " hit " << k;
            if (want[k].fraction > 0.0f) {  // from inside, the normal is the reversed direction
                EXPECT_EQ(hits[k].normal.x, want[k].normal.x) << "line " << i << " hit " << k;
                EXPECT_EQ(hits[k].normal.y, want[k].normal.y) << "line " << i << " hit " << k;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 200);
}

// Every fixture's own exact test against an axis-aligned box, as sorted colliders.
std::vector<Collider2D*> BruteForceBox(Vector2 center, Vector2 size) {
    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f, {center.x, center.y}, 0.0f);
    const engine::ShapeOverlap::Query q = engine::ShapeOverlap::Query::Polygon(box);
    std::vector<Collider2D*> hits;
    for (b2Body* body = engine::PhysicsWorld::Get()->World().GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (engine::ShapeOverlap::Test(q, *f))
                hits.push_back(reinterpret_cast<Collider2D*>(f->GetUserData().pointer));
        }
    }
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
    EXPECT_EQ(Physics2D::OverlapAreaAll({31, -1}, {33, 1}).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapAreaAll({31.01f, -1}, {33, 1}).empty());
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
    EXPECT_EQ(near({0.9f, 0}, 1u << 9), 1u);
    EXPECT_EQ(near({0.9f, 0}, 1u << 0), 0u) << "layer changed";
    EXPECT_EQ(near({3.9f, 0}, 1u << 0), 0u);
    box->SetZ(4.0f);
    EXPECT_EQ(near({0.9f, 0}, 1u << 9, 3.0f, 5.0f), 1u) << "depth set";
    box->ResetZ();
    EXPECT_EQ(near({0.9f, 0}, 1u << 9, 3.0f, 5.0f), 0u) << "depth reset to the transform's";
    ring->GetTransform()->SetPosition({3, 0, -2.0f});
    EXPECT_EQ(near({3.9f, 0}, 1u << 9, -3.0f, -1.0f), 1u) << "transform depth";
    EXPECT_EQ(Physics2D::LinecastAll({-5, 0}, {5, 0}, 1u << 9, -3.0f, -1.0f).size(), 1u);
}

TEST_F(PhysicsTest, ARemovedStaticShapeLeavesNothingForTheShapeThatTakesItsPlace) {
    std::vector<engine::BoxCollider2D*> walls;
    for (int i = 0; i < 20; ++i) walls.push_back(Box("W" + std::to_string(i), {i * 2.0f, 0}));
    ASSERT_EQ(Physics2D::OverlapCircleAll({10, 0}, 0.4f).size(), 1u);
    for (auto* w : walls) engine::DestroyImmediate(w->GetGameObject());
    // Shapes on bodies take over the freed proxies; they sit elsewhere.
    for (int i = 0; i < 20; ++i) {
        GameObject* go = Object("M" + std::to_string(i), {i * 2.0f, 10});
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        Body(go, engine::RigidbodyType2D::Kinematic);
    }
    EXPECT_TRUE(Physics2D::OverlapCircleAll({10, 0}, 0.4f).empty());
    EXPECT_TRUE(Physics2D::LinecastAll({-1, 0}, {41, 0}).empty());
    EXPECT_TRUE(Physics2D::OverlapPointAll({10, 0}).empty());
    EXPECT_EQ(Physics2D::OverlapCircleAll({10, 10}, 0.4f).size(), 1u);
    EXPECT_EQ(Physics2D::LinecastAll({-1, 10}, {41, 10}).size(), 20u);
}

}  // namespace
}  // namespace physics_test

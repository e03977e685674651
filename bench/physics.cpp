// Physics among a prison's walls: 10,000 static 1 x 1 boxes, line and circle queries, a fixed
// step with 60 moving circles, and switching 2,000 wall objects off and on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vector2;

// The fastest repetition: on a busy machine it shows the cost with the least interference.
double Fastest(const std::vector<double>& v) {
    // Needs at least one value, as the end iterator must not be dereferenced; the repetition
    // counts of 9 and 5 below provide them.
    return *std::min_element(v.begin(), v.end());
}

// Rooms of 5 x 5 free tiles between walls one tile thick, 160 tiles wide.
struct Prison {
    static constexpr int kWidth = 160;
    static constexpr int kWalls = 10000;

    std::unique_ptr<engine::Application> app;
    std::vector<engine::GameObject*> walls;
    std::vector<engine::Rigidbody2D*> movers;
    // The fixed seed gives each new Prison the same sequence. Placing movers draws from it too, so
    // a Prison with movers yields other points than one without.
    std::mt19937 rng{12345};
    float height = 0.0f;

    // Builds walls row by row until there are 10,000, then the movers, then syncs. A full wall row
    // has 160 boxes and a room row 27, so six rows take 295; the last wall falls in row 202 and
    // height becomes 203.
    explicit Prison(int moverCount = 0) {
        engine::ApplicationOptions o;
        o.fixedFrameTime = 0.02;
        app = std::make_unique<engine::Application>(o);
        auto* root = engine::GameObject::Create("Walls");
        for (int y = 0; static_cast<int>(walls.size()) < kWalls; ++y) {
            for (int x = 0; x < kWidth && static_cast<int>(walls.size()) < kWalls; ++x) {
                // A tile is wall if either coordinate divides by 6, which leaves tiles 1 to 5 of
                // each block of six free both ways.
                if (x % 6 != 0 && y % 6 != 0) continue;
                auto* w = engine::GameObject::Create("Wall", root->GetTransform());
                w->GetTransform()->SetPosition({x + 0.5f, y + 0.5f, 0.0f});
                w->AddComponent<engine::BoxCollider2D>();
                walls.push_back(w);
            }
            height = static_cast<float>(y + 1);
        }
        // Both bounds are inclusive: 160 / 6 gives 26 whole rooms, numbered 0 to 25. The strip
        // right of x = 156 is too narrow for another.
        std::uniform_int_distribution<int> room(0, kWidth / 6 - 1);
        for (int i = 0; i < moverCount; ++i) {
            auto* m = engine::GameObject::Create("Mover");
            // Room 25 gives 25 * 6 + 3 = 153, the largest coordinate either way and well below the
            // height of 203. A radius of 0.3 keeps the circle clear of the walls at the start. Two
            // movers may draw the same room.
            float rx = static_cast<float>(room(rng) * 6 + 3), ry = static_cast<float>(room(rng) % 30 * 6 + 3);
            m->GetTransform()->SetPosition({rx, ry, 0.0f});
            m->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
            auto* rb = m->AddComponent<engine::Rigidbody2D>();
            rb->SetFreezeRotation(true);
            movers.push_back(rb);
        }
        // Positions were set on transforms, so they are pushed to the physics world here; the
        // query benchmarks run no step that would do it for them.
        engine::Physics2D::SyncTransforms();
    }

    // Points are spread over the whole built area, so some fall inside walls.
    Vector2 RandomPoint() {
        std::uniform_real_distribution<float> x(0.0f, kWidth), y(0.0f, height);
        return {x(rng), y(rng)};
    }
    Vector2 RandomDirection(float length) {
        std::uniform_real_distribution<float> a(0.0f, 2.0f * engine::Mathf::PI);
        float t = a(rng);
        return {std::cos(t) * length, std::sin(t) * length};
    }
};

void BM_LinecastAll10Units(benchmark::State& state) {
    Prison p;
    std::vector<std::pair<Vector2, Vector2>> lines;
    for (int i = 0; i < 4096; ++i) {
        Vector2 a = p.RandomPoint();
        lines.emplace_back(a, a + p.RandomDirection(10.0f));
    }
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps the index because 4096 is a power of two: i = 4096 gives 0 again. Another
        // number of lines needs another mask.
        auto& [a, b] = lines[i++ & 4095];
        hits += engine::Physics2D::LinecastAll(a, b).size();
        benchmark::ClobberMemory();
    }
    // kAvgIterations divides the total by the iterations, so the counter reads as hits per query.
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LinecastAll10Units)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

void BM_OverlapCircleAllRadius1(benchmark::State& state) {
    Prison p;
    std::vector<Vector2> points;
    for (int i = 0; i < 4096; ++i) points.push_back(p.RandomPoint());
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += engine::Physics2D::OverlapCircleAll(points[i++ & 4095], 1.0f).size();
        benchmark::ClobberMemory();
    }
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapCircleAllRadius1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

// Box2D's own ray cast and box query over the same world with counting callbacks: the floor
// under the two queries above, for reading their figures on a busy machine.
struct CountRays final : b2RayCastCallback {
    int n = 0;
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override {
        ++n;
        // Returning 1 leaves the ray at full length, so the cast goes on through each fixture it
        // meets. Returning 0 would end it, and returning the fraction would clip it to the nearest
        // hit.
        return 1.0f;
    }
};
struct CountBoxes final : b2QueryCallback {
    int n = 0;
    bool ReportFixture(b2Fixture*) override {
        ++n;
        // True asks for the next fixture; false would stop the query at the first.
        return true;
    }
};

void BM_Box2DRayCast10UnitsReference(benchmark::State& state) {
    Prison p;
    // Same seed and same order of draws as in BM_LinecastAll10Units, so both cast the same 4096
    // lines and their times can be compared.
    std::vector<std::pair<Vector2, Vector2>> lines;
    for (int i = 0; i < 4096; ++i) {
        Vector2 a = p.RandomPoint();
        lines.emplace_back(a, a + p.RandomDirection(10.0f));
    }
    b2World& world = engine::PhysicsWorld::Get()->World();
    size_t i = 0;
    for (auto _ : state) {
        auto& [a, b] = lines[i++ & 4095];
        CountRays cb;
        world.RayCast(&cb, {a.x, a.y}, {b.x, b.y});
        benchmark::DoNotOptimize(cb.n);
    }
}
BENCHMARK(BM_Box2DRayCast10UnitsReference)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

void BM_Box2DQueryAABBRadius1Reference(benchmark::State& state) {
    Prison p;
    std::vector<Vector2> points;
    for (int i = 0; i < 4096; ++i) points.push_back(p.RandomPoint());
    b2World& world = engine::PhysicsWorld::Get()->World();
    size_t i = 0;
    for (auto _ : state) {
        Vector2 c = points[i++ & 4095];
        CountBoxes cb;
        b2AABB box;
        // The square that encloses the circle of radius 1: a centre of (10, 20) gives (9, 19) to
        // (11, 21). Box2D tests bounding boxes only, so its count can include boxes near the
        // corners that the circle query leaves out.
        box.lowerBound = {c.x - 1.0f, c.y - 1.0f};
        box.upperBound = {c.x + 1.0f, c.y + 1.0f};
        world.QueryAABB(&cb, box);
        benchmark::DoNotOptimize(cb.n);
    }
}
BENCHMARK(BM_Box2DQueryAABBRadius1Reference)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

// One fixed step (sync, Box2D step, transforms, contacts and hooks) with 60 dynamic circles
// wandering in the rooms.
void BM_FixedStep60Movers(benchmark::State& state) {
    Prison p(60);
    auto* world = engine::PhysicsWorld::Get();
    for (auto* m : p.movers) m->SetVelocity(p.RandomDirection(2.0f));
    for (auto _ : state) {
        for (auto* m : p.movers) {
            // Contacts slow the circles, so one below half its starting speed of 2 gets a new
            // random direction. The test is on the square: (0.6, 0.7) gives 0.85, below 1, and is
            // set off again. This keeps the load steady over many iterations.
            if (m->GetVelocity().SqrMagnitude() < 1.0f) m->SetVelocity(p.RandomDirection(2.0f));
        }
        world->PhysicsStep(0.02f);
    }
    // Pairs present after the last step, not a sum or an average.
    state.counters["pairs"] = static_cast<double>(world->Contacts().PairCount());
}
BENCHMARK(BM_FixedStep60Movers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

// Culling switches 2,000 wall objects off and 2,000 on, then a fixed step runs.
void BM_Toggle2000WallObjects(benchmark::State& state) {
    Prison p;
    size_t offset = 0;
    for (auto _ : state) {
        // The windows go round the 10,000 walls in five blocks. The first iteration switches 0 to
        // 1999 off and 2000 to 3999 on, and the second switches that same block off. In the first
        // four iterations the block switched on was still active; from the fifth on it is one
        // switched off earlier, so both loops change 2,000 objects.
        for (size_t i = 0; i < 2000; ++i) p.walls[(offset + i) % p.walls.size()]->SetActive(false);
        offset = (offset + 2000) % p.walls.size();
        for (size_t i = 0; i < 2000; ++i) p.walls[(offset + i) % p.walls.size()]->SetActive(true);
        engine::PhysicsWorld::Get()->PhysicsStep(0.02f);
    }
    for (auto* w : p.walls) w->SetActive(true);
}
BENCHMARK(BM_Toggle2000WallObjects)->Unit(benchmark::kMicrosecond);

// A level load: 10,000 wall colliders created and made queryable.
void BM_Create10000Walls(benchmark::State& state) {
    for (auto _ : state) {
        Prison p;
        // Asks at the centre of the first wall, so the timing runs up to a world that has answered
        // a query.
        benchmark::DoNotOptimize(engine::Physics2D::OverlapPointAll({0.5f, 0.5f}).size());
        state.PauseTiming();
        // Destroys the application while the timer is stopped; left to the end of the scope, its
        // teardown would count as load time.
        p.app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Create10000Walls)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

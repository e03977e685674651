// Path search on a 94 x 94 prison grid: single requests and a routine start of 35 at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/pathfinding/TileGrid.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

using engine::Vector3;

// Outer wall; two blocks of cells (doors onto corridors); canteen, gym and showers with doors;
// a yard behind a fence with gaps and some tables. Doors are tiles 'D' (walkable, tag 1).
std::vector<std::string> PrisonRows() {
    const int n = 94;
    std::vector<std::string> rows(n, std::string(n, '.'));
    auto wall = [&](int c, int r) {
        if (c >= 0 && r >= 0 && c < n && r < n) rows[r][c] = '#';
    };
    auto door = [&](int c, int r) { rows[r][c] = 'D'; };
    auto box = [&](int c0, int r0, int c1, int r1) {
        for (int c = c0; c <= c1; ++c) wall(c, r0), wall(c, r1);
        for (int r = r0; r <= r1; ++r) wall(c0, r), wall(c1, r);
    };
    box(0, 0, n - 1, n - 1);
    // Cell rows: 4 x 5 cells, doors facing the corridor between the rows.
    for (int block = 0; block < 2; ++block) {
        const int bx = 2 + block * 46;
        for (int i = 0; i < 9; ++i) {
            const int x0 = bx + i * 5;
            box(x0, 2, x0 + 5, 8);
            door(x0 + 2, 8);
            box(x0, 13, x0 + 5, 19);
            door(x0 + 3, 13);
        }
    }
    // Wall between the cell wing and the rest, with three doors.
    for (int c = 1; c < n - 1; ++c) wall(c, 24);
    door(20, 24), door(47, 24), door(75, 24);
    // Canteen, gym and showers.
    const int rooms[3][2] = {{2, 30}, {34, 60}, {64, 91}};
    for (const auto& room : rooms) {
        box(room[0], 30, room[1], 50);
        door((room[0] + room[1]) / 2, 30);
        door((room[0] + room[1]) / 2, 50);
        door(room[0], 40);
        door(room[1], 40);
    }
    // Canteen tables.
    for (int r = 34; r <= 46; r += 4) {
        for (int c = 6; c <= 26; ++c) {
            if (c % 7 != 0) wall(c, r);
        }
    }
    // Yard fence with gaps, and benches.
    for (int c = 1; c < n - 1; ++c) {
        if (c % 15 != 7) wall(c, 56);
    }
    for (int r = 62; r < 90; r += 6) {
        for (int c = 10; c < 84; c += 9) wall(c, r), wall(c + 1, r), wall(c + 2, r);
    }
    return rows;
}

struct Prison {
    std::unique_ptr<engine::Application> app;
    engine::Pathfinder* pf = nullptr;
    test::TileGrid map;
    std::vector<Vector3> floor;  // tile centres of walkable tiles in the main area

    Prison() : map(PrisonRows()) {
        engine::ApplicationOptions o;
        o.fixedFrameTime = 1.0 / 60.0;
        app = std::make_unique<engine::Application>(o);
        pf = engine::Pathfinder::Get();
        pf->CreateStandardGraphs();
        map.Configure(*pf->GetGridGraph(engine::Pathfinder::kMainFloor));
        for (int g = 1; g < engine::Pathfinder::kStandardGraphCount; ++g) pf->RemoveGraph(g);
        pf->SetCollisionProbe(&map);
        pf->Scan();
        for (int r = 0; r < map.Height(); ++r) {
            for (int c = 0; c < map.Width(); ++c) {
                if (map.At(c, r) == 'D')
                    pf->UpdateGraphs(engine::GraphUpdate::Tag(test::TileGrid::Centre(c, r), {1, 1, 0}, 1));
                else if (!map.IsWall(c, r))
                    floor.push_back(test::TileGrid::Centre(c, r));
            }
        }
    }

    // Pairs of floor tiles, fixed seed.
    std::vector<std::pair<Vector3, Vector3>> Pairs(size_t count) const {
        std::mt19937 rng(7);
        std::uniform_int_distribution<size_t> pick(0, floor.size() - 1);
        std::vector<std::pair<Vector3, Vector3>> out;
        for (size_t i = 0; i < count; ++i) out.emplace_back(floor[pick(rng)], floor[pick(rng)]);
        return out;
    }
};

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// One request answered: the request, the frame that searches it and the callback.
void BM_SingleSearch94x94(benchmark::State& state) {
    Prison prison;
    const auto pairs = prison.Pairs(1000);
    std::vector<double> micros, expansions;
    micros.reserve(1 << 16);
    expansions.reserve(1 << 16);
    size_t i = 0, failures = 0;
    float length = 0.0f;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        const auto t0 = std::chrono::steady_clock::now();
        prison.pf->RequestPath(a, b, [&](engine::PathResult& r) {
            failures += r.HasError();
            length = r.GetLength();
        });
        prison.app->Frame(1.0 / 60.0);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        expansions.push_back(prison.pf->GetLastFrameExpansions());
    }
    benchmark::DoNotOptimize(length);
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p90_us"] = Percentile(micros, 0.9);
    state.counters["max_us"] = Percentile(micros, 1.0);
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["nodes_median"] = Percentile(expansions, 0.5);
    state.counters["nodes_max"] = Percentile(expansions, 1.0);
    state.counters["results_pooled"] = static_cast<double>(prison.pf->GetResultPoolSize());
}
BENCHMARK(BM_SingleSearch94x94)->Unit(benchmark::kMicrosecond);

// The longest walk: a cell in the top-left wing to the far corner of the yard.
void BM_LongSearch94x94(benchmark::State& state) {
    Prison prison;
    const Vector3 from = test::TileGrid::Centre(4, 4);
    const Vector3 to = test::TileGrid::Centre(90, 90);
    float length = 0.0f;
    for (auto _ : state) {
        prison.pf->RequestPath(from, to, [&](engine::PathResult& r) { length = r.GetLength(); });
        prison.app->Frame(1.0 / 60.0);
    }
    state.counters["length"] = length;
}
BENCHMARK(BM_LongSearch94x94)->Unit(benchmark::kMicrosecond);

// A routine period starts: 35 inmates ask at once, from their cells to the canteen, the gym and
// the yard; the 2 ms per-frame budget spreads the work. Reports the frames until the last answer.
void BM_RoutineStart35Requests(benchmark::State& state) {
    Prison prison;
    prison.pf->SetTimeBudget(engine::Pathfinder::kDefaultTimeBudget);
    const Vector3 targets[3] = {test::TileGrid::Centre(16, 44), test::TileGrid::Centre(47, 40),
                                test::TileGrid::Centre(60, 80)};
    std::vector<Vector3> cells;
    for (int block = 0; block < 2; ++block) {
        for (int i = 0; i < 9; ++i) {
            const int x0 = 2 + block * 46 + i * 5;
            cells.push_back(test::TileGrid::Centre(x0 + 2, 5));
            cells.push_back(test::TileGrid::Centre(x0 + 3, 16));
        }
    }
    int maxFrames = 0;
    double worstFrameMs = 0.0;
    size_t failures = 0;
    for (auto _ : state) {
        int answered = 0;
        for (int k = 0; k < 35; ++k) {
            prison.pf->RequestPath(cells[static_cast<size_t>(k) % cells.size()], targets[k % 3],
                                   [&](engine::PathResult& r) {
                                       ++answered;
                                       failures += r.HasError();
                                   });
        }
        int frames = 0;
        while (answered < 35 && frames < 100) {
            const auto t0 = std::chrono::steady_clock::now();
            prison.app->Frame(1.0 / 60.0);
            worstFrameMs = std::max(
                worstFrameMs,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            ++frames;
        }
        maxFrames = std::max(maxFrames, frames);
    }
    state.counters["frames_max"] = maxFrames;
    state.counters["worst_frame_ms"] = worstFrameMs;
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_RoutineStart35Requests)->Unit(benchmark::kMillisecond);

// Walkability of all 8,836 nodes from the physics world: one unit box collider per wall tile.
void BM_PhysicsScan94x94(benchmark::State& state) {
    Prison prison;
    int walls = 0;
    for (int r = 0; r < prison.map.Height(); ++r) {
        for (int c = 0; c < prison.map.Width(); ++c) {
            if (!prison.map.IsWall(c, r)) continue;
            auto* go = engine::GameObject::Create("Wall");
            go->GetTransform()->SetPosition(test::TileGrid::Centre(c, r));
            go->AddComponent<engine::BoxCollider2D>();
            ++walls;
        }
    }
    prison.pf->SetCollisionProbe(nullptr);
    for (auto _ : state) prison.pf->Scan();
    state.counters["walls"] = walls;
}
BENCHMARK(BM_PhysicsScan94x94)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

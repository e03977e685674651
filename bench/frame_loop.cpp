// Frame loop over a level-sized object count, and the cost of toggling objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace {

struct Ticker : engine::Component {
    int n = 0;
    void Update() override { ++n; }
};
struct Tile : engine::Component {};

struct Level {
    std::unique_ptr<engine::Application> app;
    std::vector<engine::GameObject*> tiles;
    std::vector<engine::GameObject*> movers;

    Level() {
        engine::ApplicationOptions o;
        o.fixedFrameTime = 1.0 / 60.0;
        app = std::make_unique<engine::Application>(o);
        // 38,000 tile objects under a few layer objects, inactive like culled tiles; 2,000 active movers.
        for (int layer = 0; layer < 4; ++layer) {
            auto* parent = engine::GameObject::Create("Layer" + std::to_string(layer));
            for (int i = 0; i < 9500; ++i) {
                auto* t = engine::GameObject::Create("Layer[x, y]", parent->GetTransform());
                t->AddComponent<Tile>();
                t->SetActive(false);
                tiles.push_back(t);
            }
        }
        for (int i = 0; i < 2000; ++i) {
            auto* m = engine::GameObject::Create("Mover");
            m->AddComponent<Ticker>();
            movers.push_back(m);
        }
        app->Frame(1.0 / 60.0);
    }
};

void BM_FrameLoop40kObjects2kUpdating(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.app->Frame(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(level.app->GetObjectCount());
}
BENCHMARK(BM_FrameLoop40kObjects2kUpdating)->Unit(benchmark::kMicrosecond);

// One culling step: 2,000 tiles come into view and 2,000 leave, then a frame runs.
void BM_Toggle2kObjects(benchmark::State& state) {
    Level level;
    size_t offset = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < 2000; ++i) level.tiles[(offset + i) % level.tiles.size()]->SetActive(false);
        offset = (offset + 2000) % level.tiles.size();
        for (size_t i = 0; i < 2000; ++i) level.tiles[(offset + i) % level.tiles.size()]->SetActive(true);
    }
}
BENCHMARK(BM_Toggle2kObjects)->Unit(benchmark::kMicrosecond);

// Toggling objects that run an Update: the phase list has to follow.
void BM_Toggle2kUpdatingObjectsAndFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        for (auto* m : level.movers) m->SetActive(false);
        for (auto* m : level.movers) m->SetActive(true);
        level.app->Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_Toggle2kUpdatingObjectsAndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The player's proximity search: 60 characters scattered around him, about a third within reach,
// moving a little every iteration. Counts the heap allocations made inside the timed loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "regime/ProximityDetector.h"

namespace {
// Replaces the program's global operator new and delete so that allocations made through them
// raise one counter, then times a character search over a fixed crowd. The benchmark builds the
// scene, searches twice untimed, and in the loop moves one person before each search. The counter
// is read just before and just after the search, which keeps setup and the move out of the
// reported total. It is process-wide, so an allocation on another thread during a search would
// count too.
std::atomic<long> g_Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for a failure here, so a zero-size request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

void BM_ProximitySearch60(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::ApplicationOptions o;
    o.fixedFrameTime = 1.0 / 60.0;
    auto app = std::make_unique<engine::Application>(o);
    Character::ClearAllCharacters();
    auto make = [](engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Person");
        go->AddComponent<CharacterStats>();
        go->AddComponent<Character>();
        go->GetTransform()->SetPosition(at);
        return go;
    };
    engine::GameObject* self = make({0, 0, 0});
    auto* detector = self->AddComponent<ProximityDetector>();
    detector->findCharacterByDistance = true;
    std::vector<engine::GameObject*> cast;
    // Ten columns by six rows centred on the searcher: i = 0 stands at (-4.5, -2.5), i = 59 at
    // (4.5, 2.5).
    for (int i = 0; i < 60; ++i)
        cast.push_back(make({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2.5f, 0.0f}));
    detector->FindNearbyCharacters();
    detector->FindNearbyCharacters();
    long allocations = 0;
    int step = 0;
    for (auto _ : state) {
        engine::GameObject* mover = cast[static_cast<size_t>(step++ % 60)];
        const engine::Vector3 p = mover->GetTransform()->GetPosition();
        // Mirroring y keeps the distance to the searcher at the origin, so the number within reach
        // stays steady while positions change.
        mover->GetTransform()->SetPosition({p.x, -p.y, 0.0f});
        const long before = g_Allocations.load(std::memory_order_relaxed);
        detector->FindNearbyCharacters();
        allocations += g_Allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(detector->nearbyCharacters.data());
    }
    state.counters["nearby"] = static_cast<double>(detector->nearbyCharacters.size());
    // A total over all iterations, not an average per search.
    state.counters["allocations"] = static_cast<double>(allocations);
    Character::ClearAllCharacters();
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_ProximitySearch60);

}  // namespace

BENCHMARK_MAIN();

// The first prison's morning restock: the frame of the morning roll call in which every desk,
// pocket, the infirmary desk, the cutlery, the weapons and the vendors are stocked afresh, against
// the same frame without it; the slowest frame is reported (a frame's budget is 16 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "items/ItemManager.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "support/FirstPrison.h"

namespace {

// A new game on Vulmo, loaded, in the morning roll call's first minutes.
struct Morning {
    std::unique_ptr<engine::Application> app;
    ItemManager* items = nullptr;

    Morning() {
        engine::Log::SetStderrEnabled(false);
        app = test::StartFirstPrisonHeadless(1.0 / 60.0);
        if (!app || !LoadingManager::IsLoadingFinished()) return;
        for (int i = 0; i < 1200 && RoutineManager::GetCurrentRoutinePeriod() !=
                                        RoutineManager::RoutineSubTypes::MorningRollCall;
             ++i)
            app->Frame(1.0 / 60.0);
        if (RoutineManager::GetCurrentRoutinePeriod() == RoutineManager::RoutineSubTypes::MorningRollCall)
            items = ItemManager::GetInstance();
    }
    ~Morning() {
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
};

// restock: each timed frame is the restock's frame (the manager is told the morning has not been
// stocked yet); otherwise the same frames without it.
void RestockFrames(benchmark::State& state, bool restock) {
    Morning morning;
    if (!morning.items) {
        state.SkipWithError("the level did not reach the morning roll call");
        return;
    }
    double slowest = 0.0;
    for (auto _ : state) {
        // Held at the same minute, so every frame is a frame of the same morning.
        state.PauseTiming();
        if (WorldTime* clock = WorldTime::GetInstance()) clock->SetTime(8, 5);
        morning.items->bRestockedDesks = !restock;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        morning.app->Frame(1.0 / 60.0);
        slowest = std::max(
            slowest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["slowest_ms"] = slowest;
}

void BM_VulmoMorningRestockFrame(benchmark::State& state) {
    RestockFrames(state, true);
}
void BM_VulmoMorningFrameWithoutRestock(benchmark::State& state) {
    RestockFrames(state, false);
}
BENCHMARK(BM_VulmoMorningRestockFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VulmoMorningFrameWithoutRestock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

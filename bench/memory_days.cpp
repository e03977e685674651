// Resident memory of a running prison: a new game on Vulmo, headless at 1/60 s a frame, played for
// ten game days with the player at every roll call (so no lockdown stops the clock); the process's
// resident size after loading and at the end of each day, and how far it grew from day 1 to day 10.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "PlayedFrames.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "frontend/RunSummary.h"
#include "support/FirstPrison.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kFramesPerDay = 60280;
constexpr int kDays = 10;

// Resident megabytes of this process (Linux); 0 where it cannot be read.
double ResidentMb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20)
                  : 0.0;
}

void BM_VulmoTenDaysResident(benchmark::State& state) {
    for (auto _ : state) {
        engine::Log::SetStderrEnabled(false);
        auto app = test::StartFirstPrisonHeadless(kFrameTime);
        if (!app || !LoadingManager::IsLoadingFinished()) {
            state.SkipWithError("the level did not load");
            return;
        }
        bench::SparePlayerFromShakedowns();
        state.counters["loaded_mb"] = ResidentMb();
        double first = 0.0, last = 0.0;
        for (int day = 1; day <= kDays; ++day) {
            for (int f = 0; f < kFramesPerDay; ++f) {
                if (Player* player = Player::GetInstance()) player->wentToRollCall = true;
                app->Frame(kFrameTime);
            }
            last = ResidentMb();
            if (day == 1) first = last;
        }
        state.counters["day1_mb"] = first;
        state.counters["day10_mb"] = last;
        state.counters["growth_mb"] = last - first;
        state.counters["game_day"] = std::atoi(RunSummary::FieldValue("day").value_or("0").c_str());
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
}
BENCHMARK(BM_VulmoTenDaysResident)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

// Resident memory of a running prison: a new game on Vulmo, headless at 1/60 s a frame, played for
// ten game days with the player at every roll call (so no lockdown stops the clock); the process's
// resident size after loading and at the end of each day, and how far it grew from day 1 to day 10.
// Over the ten days also the longest frame, in wall time and in this thread's CPU time (a long wall
// frame with little CPU waited for the device or was descheduled), and how many went over 16 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "PlayedFrames.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "frontend/RunSummary.h"
#include "support/FirstPrison.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}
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
        double worstMs = 0.0, worstCpuMs = 0.0;
        int over16 = 0, over16Cpu = 0;
        for (int day = 1; day <= kDays; ++day) {
            for (int f = 0; f < kFramesPerDay; ++f) {
                if (Player* player = Player::GetInstance()) player->wentToRollCall = true;
                const auto t0 = std::chrono::steady_clock::now();
                const double cpu0 = ThreadCpuMs();
                app->Frame(kFrameTime);
                const double cpuMs = ThreadCpuMs() - cpu0;
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                worstMs = std::max(worstMs, ms);
                worstCpuMs = std::max(worstCpuMs, cpuMs);
                over16 += ms > 16.0;
                over16Cpu += cpuMs > 16.0;
            }
            last = ResidentMb();
            if (day == 1) first = last;
        }
        state.counters["day1_mb"] = first;
        state.counters["day10_mb"] = last;
        state.counters["growth_mb"] = last - first;
        state.counters["frame_worst_ms"] = worstMs;
        state.counters["frame_worst_cpu_ms"] = worstCpuMs;
        state.counters["frames_over_16ms"] = over16;
        state.counters["frames_over_16ms_cpu"] = over16Cpu;
        state.counters["game_day"] = std::atoi(RunSummary::FieldValue("day").value_or("0").c_str());
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
}
BENCHMARK(BM_VulmoTenDaysResident)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

// A blocked toilet's flood on Vulmo: the flood's own work in a frame once it has stopped growing,
// its work in the frames in which a ring of water spreads, and whole game frames (headless, and in
// a window without a hardware renderer) from the flush that blocks the toilet to the grown flood.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "PlayedFrames.h"
#include "VulmoLevel.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "regime/FloodedTile.h"
#include "regime/ToiletInteraction.h"
#include "regime/ToiletWaterFloodManager.h"
#include "regime/ToiletWaterFloodTiles.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// From the block to a grown flood: four rings at 4 s each, and some frames more.
constexpr int kLifeFrames = 20 * 60;

using Clock = std::chrono::steady_clock;

double Us(Clock::time_point t0, Clock::time_point t1) {
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

// This thread's processor time in microseconds: on a shared machine a frame's wall time also
// holds the time other processes had the core.
double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// A new game on Vulmo past its intro, optionally in a window (dummy video driver); the player's
// toilet ready to block at every flush with an item.
struct FloodLevel {
    bench::Vulmo level;
    engine::Application* app = nullptr;
    ToiletInteraction* toilet = nullptr;

    explicit FloodLevel(bool window) : level(window) {
        if (!level.ok) return;
        app = level.app.get();
        bench::SparePlayerFromShakedowns();
        for (ToiletInteraction* t : engine::FindObjectsOfType<ToiletInteraction>())
            if (t->GetOwnerID().value_or("") == "Prisoner04") toilet = t;
        if (toilet) toilet->fBlockChance = 1.0f;
    }

    // Fixes the toilet if it is blocked, puts a sock in and flushes: the toilet blocks and a new
    // flood starts. Null when it did not.
    ToiletWaterFloodManager* Block() {
        toilet->FixBlockedToilet();
        toilet->m_ToiletRefillThreshold = 0.0f;
        toilet->Update();
        toilet->m_ToiletRefillThreshold = 50.0f;
        if (engine::GameObject* sock = ItemManager::GetInstance()->InstantiateItemByName("Sock", false))
            toilet->GetItemContainer()->AddItem(sock, true, false, true);
        toilet->Flush(nullptr);
        return toilet->IsBlocked() ? toilet->ToiletWaterFloodManagerInstance.Get() : nullptr;
    }
};

// The flood's own part of one frame: the manager, every tile, then the shapes in the late phase.
// Tiles made in this frame first run in the next, as in the game.
void FloodFrame(ToiletWaterFloodManager& manager) {
    ToiletWaterFloodTiles* tiles = manager.FloodedTiles.Get();
    manager.Update();
    const size_t n = tiles->Tiles.size();
    for (size_t i = 0; i < n; ++i)
        if (FloodedTile* tile = tiles->Tiles[i].Get()) tile->Update();
    tiles->LateUpdate();
}

// Grows a flood to its end by its own frames (game frames would let a guard fix it meanwhile).
void Grow(ToiletWaterFloodManager& manager) {
    for (int i = 0; i < kLifeFrames; ++i) FloodFrame(manager);
}

bool Ready(benchmark::State& state, const FloodLevel& level) {
    if (!level.app || !level.toilet) {
        state.SkipWithError("no level or no toilet of the player's");
        return false;
    }
    if (engine::Time::DeltaTime() <= 0.0f) {
        state.SkipWithError("the game is paused");
        return false;
    }
    return true;
}

void BM_FloodGrownFrame(benchmark::State& state) {
    FloodLevel level(false);
    if (!Ready(state, level)) return;
    ToiletWaterFloodManager* manager = level.Block();
    if (!manager) {
        state.SkipWithError("the toilet did not block");
        return;
    }
    Grow(*manager);
    const size_t grown = manager->FloodedTiles->Tiles.size();
    for (auto _ : state) FloodFrame(*manager);
    state.counters["tiles"] = static_cast<double>(grown);
    state.counters["grew_while_timed"] = static_cast<double>(manager->FloodedTiles->Tiles.size() - grown);
}
BENCHMARK(BM_FloodGrownFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// One iteration is a whole flood, from the flush that blocks to the grown flood; its time is its
// worst frame in which water spread (the flush's frame counts: it makes the first tile).
void BM_FloodExpansionFrame(benchmark::State& state) {
    FloodLevel level(false);
    if (!Ready(state, level)) return;
    std::array<double, 6> ringUs{};  // the flush, then each frame that added tiles, in order
    double tiles = 0, spreads = 0;
    for (auto _ : state) {
        level.app->Frame(kDt);  // the last flood's destruction
        auto t0 = Clock::now();
        ToiletWaterFloodManager* manager = level.Block();
        auto t1 = Clock::now();
        if (!manager) {
            state.SkipWithError("the toilet did not block");
            return;
        }
        double worst = Us(t0, t1);
        ringUs[0] += worst;
        size_t ring = 1;
        ToiletWaterFloodTiles* flood = manager->FloodedTiles.Get();
        for (int i = 0; i < kLifeFrames; ++i) {
            const size_t before = flood->Tiles.size();
            t0 = Clock::now();
            FloodFrame(*manager);
            t1 = Clock::now();
            if (flood->Tiles.size() == before) continue;
            const double us = Us(t0, t1);
            worst = std::max(worst, us);
            if (ring < ringUs.size()) ringUs[ring++] += us;
            ++spreads;
        }
        tiles += static_cast<double>(flood->Tiles.size());
        state.SetIterationTime(worst / 1e6);
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    for (size_t i = 0; i < ringUs.size(); ++i)
        state.counters[i == 0 ? "flush_us" : "spread" + std::to_string(i) + "_us"] =
            benchmark::Counter(ringUs[i], avg);
    state.counters["spreading_frames"] = benchmark::Counter(spreads, avg);
    state.counters["tiles"] = benchmark::Counter(tiles, avg);
}
BENCHMARK(BM_FloodExpansionFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(40);

// Whole game frames with the player's toilet blocked anew every 20 s (the flush in the frame that
// starts each flood): the worst frame, the worst frame in which water spread, the grown flood's
// frames. Argument 1: in a window (software renderer, the masked water drawn).
void BM_FloodGameFrames(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    FloodLevel level(window);
    if (!Ready(state, level)) return;
    std::vector<double> all, cpu, spreading, spreadingCpu, grown;
    all.reserve(static_cast<size_t>(state.max_iterations));
    cpu.reserve(static_cast<size_t>(state.max_iterations));
    int frame = 0, fixedByGuards = 0;
    ToiletWaterFloodManager* manager = nullptr;
    for (auto _ : state) {
        if (Player* player = Player::GetInstance()) player->wentToRollCall = true;
        const bool start = frame++ % kLifeFrames == 0;
        if (!start && !level.toilet->IsBlocked()) ++fixedByGuards;
        const ToiletWaterFloodTiles* flood = manager && !start ? manager->FloodedTiles.Get() : nullptr;
        const size_t before = flood ? flood->Tiles.size() : 0;
        const double c0 = ThreadCpuUs();
        const auto t0 = Clock::now();
        if (start || !level.toilet->IsBlocked()) manager = level.Block();
        level.app->Frame(kDt);
        const auto t1 = Clock::now();
        const double us = Us(t0, t1);
        all.push_back(us);
        cpu.push_back(ThreadCpuUs() - c0);
        flood = manager ? manager->FloodedTiles.Get() : nullptr;
        if (start || (flood && flood->Tiles.size() != before)) {
            spreading.push_back(us);
            spreadingCpu.push_back(cpu.back());
        } else if (frame % kLifeFrames > 17 * 60)
            grown.push_back(us);
    }
    const bench::FrameTimes a(all), c(cpu), s(spreading), sc(spreadingCpu), g(grown);
    state.counters["frame_mean_us"] = a.mean;
    state.counters["frame_p99_us"] = a.p99;
    state.counters["frame_worst_us"] = a.worst;
    state.counters["frame_worst_cpu_us"] = c.worst;
    state.counters["spread_frame_mean_us"] = s.mean;
    state.counters["spread_frame_worst_us"] = s.worst;
    state.counters["spread_frame_worst_cpu_us"] = sc.worst;
    state.counters["grown_frame_mean_us"] = g.mean;
    state.counters["spreading_frames"] = static_cast<double>(spreading.size());
    state.counters["fixed_by_guards"] = fixedByGuards;
}
BENCHMARK(BM_FloodGameFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3 * kLifeFrames);

}  // namespace

BENCHMARK_MAIN();

// Statistics: a counter raised on a player's profile of 500 keys, and the frame in which the
// deferred profile write falls due (written in the frame as headless runs do, and on the worker as
// windowed runs do; "max_ms" is the slowest such frame).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "framework/ExtendedSave.h"
#include "platform/AchievementsManager.h"
#include "platform/StatSystem.h"

namespace {

// The shipped statistics and achievements over a loaded profile of 500 keys.
struct Profile {
    // The process id in the name keeps two runs at the same time apart. As a member initialiser it
    // is ready before the constructor body creates the folder.
    std::string folder =
        (std::filesystem::temp_directory_path() / ("cellbreak-bench-stats-" + std::to_string(::getpid())))
            .string();
    std::unique_ptr<engine::Application> app;
    ExtendedSave* profile = nullptr;
    StatSystem* stats = nullptr;

    explicit Profile(bool worker) {
        engine::Log::SetStderrEnabled(false);
        std::filesystem::create_directories(folder);
        AchievementsManager::ResetStatics();
        // Set before the application and the ExtendedSave exist, so that the profile is read and
        // written in the temporary folder and not in the player's data.
        engine::Files::SetDataFolderOverride(folder);
        engine::ApplicationOptions options;
        options.headless = true;
        options.fixedFrameTime = 1.0 / 60.0;
        app = std::make_unique<engine::Application>(options);
        profile = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        profile->m_WriteOnWorker = worker;
        app->Frame(1.0 / 60.0);
        const auto* t = engine::Resources::Load<engine::Template>("Prefabs/Platform/Achievements");
        if (t) engine::InstantiateTree(t->GetTree(), engine::InstantiateOptions{}, false);
        stats = StatSystem::TheInstance();
        // Leaves stats null, which each benchmark tests before it starts its loop. The constructor
        // has still completed, so the destructor cleans up as usual.
        if (!stats) return;
        stats->LoadStats();
        // Both ends are included, and FindStat's result is used unchecked, so every value between
        // the two must be a known statistic. ID holders take the four ids 0 to 3; the others are
        // raised once by 1.
        for (int id = StatSystem::ShowerTime; id <= StatSystem::LovedUp; ++id) {
            if (stats->FindStat(id)->m_Type == StatSystem::ST_ID_HOLDER) {
                for (int k = 0; k < 4; ++k) stats->AddIDStat(id, k);
            } else {
                stats->IncStat(id, 1.0f);
            }
        }
        // Pads the profile to 500 elements directly under the root, counting them again before
        // each addition. If 80 were there and each SetInt added one, i would run from 0 to 419.
        // The loop ends only because new names keep adding elements.
        for (int i = 0; profile->Document().document_element().select_nodes("*").size() < 500; ++i)
            profile->SetInt("Setting" + std::to_string(i), i);
        for (int i = 0; i < 3; ++i) app->Frame(1.0 / 60.0);
    }
    // The application goes first, while the override still points at the temporary folder; only
    // then is the override cleared and the folder deleted.
    ~Profile() {
        app.reset();
        engine::Files::SetDataFolderOverride("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        engine::Log::SetStderrEnabled(true);
    }
};

void BM_IncStat(benchmark::State& state) {
    Profile p(false);
    if (!p.stats) {
        state.SkipWithError("the statistics were not built");
        return;
    }
    // No frame runs inside the loop, so the cost is that of the call alone, without the write that
    // a later frame makes.
    for (auto _ : state) benchmark::DoNotOptimize(p.stats->IncStat(StatSystem::DugTiles, 1.0f));
    state.counters["profile_keys"] =
        static_cast<double>(p.profile->Document().document_element().select_nodes("*").size());
}
BENCHMARK(BM_IncStat)->Unit(benchmark::kMicrosecond);

// One frame of 31 s after a counter change: the deferred write is due in it.
void BM_FrameWithTheDeferredWrite(benchmark::State& state) {
    // Argument 0 writes inside the frame, 1 on the worker.
    Profile p(state.range(0) != 0);
    if (!p.stats) {
        state.SkipWithError("the statistics were not built");
        return;
    }
    double slowest = 0.0;
    for (auto _ : state) {
        // Raised before the clock starts, so there is a change to write but its cost stays out of
        // the measured frame.
        p.stats->IncStat(StatSystem::DugTiles, 1.0f);
        const auto start = std::chrono::steady_clock::now();
        p.app->Frame(31.0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
        // Tested straight after the long frame: it shows that the write was requested, not that a
        // worker has finished it.
        if (p.stats->HasUnsavedChanges()) state.SkipWithError("the write was not asked for");
        state.PauseTiming();
        // These add only 0.05 s of game time, far from the 31 s step that makes a write due.
        for (int i = 0; i < 3; ++i) p.app->Frame(1.0 / 60.0);  // the worker's write is taken
        state.ResumeTiming();
    }
    state.counters["max_ms"] = slowest * 1000.0;
}
// Manual time makes the report use the seconds passed to SetIterationTime, so raising the counter
// and the three short frames are left out.
BENCHMARK(BM_FrameWithTheDeferredWrite)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("worker")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

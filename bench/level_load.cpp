// The first prison, new game, headless: from the request to load the level scene to the end of
// loading, with the share of each load step (the rest is frame work outside the steps: the scene
// loads, physics, the UI and the managers' first frames).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/LoadingManager.h"
#include "framework/SequentialDelegates.h"
#include "frontend/GameCustomisationData.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_FirstPrisonNewGameToLoadingFinished(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    std::map<std::string, double> stepSeconds;
    double totalSeconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::ApplicationOptions o;
        o.headless = true;
        o.fixedFrameTime = 1.0 / 60.0;
        auto app = std::make_unique<engine::Application>(o);
        PhysicsLayerTable::Load();
        SortingLayerTable::Load();
        MapsConfiguration* config = MapsConfiguration::GetInstance();
        config->MapsInfo[0].IsUnlocked = true;
        config->SetLevelToLoad(0);
        GameCustomisationData::bNewGame = true;
        GameCustomisationData::bLoadGame = false;
        state.ResumeTiming();

        const auto start = Clock::now();
        engine::SceneManager::LoadScene("MainScene");
        app->Frame(1.0 / 60.0);
        ++frames;
        // Time every authored step of the level's runner.
        for (SequentialDelegates* runner : engine::FindObjectsOfType<SequentialDelegates>(true)) {
            for (size_t i = 0; i < runner->Delegates.size() && i < runner->Steps.size(); ++i) {
                auto inner = runner->Delegates[i];
                const std::string name = runner->Steps[i].Method;
                runner->Delegates[i] = std::make_shared<EventDelegateSequenced>(
                    EventDelegateSequenced::Callback([inner, name, &stepSeconds] {
                        const auto t0 = Clock::now();
                        const auto r = inner->Execute();
                        stepSeconds[name] += std::chrono::duration<double>(Clock::now() - t0).count();
                        return r;
                    }));
            }
        }
        while (!LoadingManager::IsLoadingFinished() && frames < 100000) {
            app->Frame(1.0 / 60.0);
            ++frames;
        }
        totalSeconds += std::chrono::duration<double>(Clock::now() - start).count();

        state.PauseTiming();
        if (!LoadingManager::IsLoadingFinished()) state.SkipWithError("loading did not finish");
        app.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    double inSteps = 0.0;
    for (const auto& [name, seconds] : stepSeconds) {
        state.counters[name + "_%"] = 100.0 * seconds / totalSeconds;
        inSteps += seconds;
    }
    state.counters["outside_steps_%"] = 100.0 * (totalSeconds - inSteps) / totalSeconds;
    state.counters["load_ms"] = 1000.0 * totalSeconds / n;
    state.counters["frames"] = frames / n;
}
BENCHMARK(BM_FirstPrisonNewGameToLoadingFinished)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

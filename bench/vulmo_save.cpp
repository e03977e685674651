// The first prison's own save records, written and read in both formats (the file write
// excluded); "records" counts them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "support/FirstPrison.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

// A new game on Vulmo, loaded.
struct Vulmo {
    std::unique_ptr<engine::Application> app;
    bool ok = false;

    Vulmo() {
        engine::Log::SetStderrEnabled(false);
        app = test::StartFirstPrisonHeadless(1.0 / 60.0);
        if (!app) return;
        ok = LoadingManager::IsLoadingFinished() && SaveGame::Instance();
    }
    ~Vulmo() {
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
};

Vulmo& TheLevel() {
    static Vulmo level;
    return level;
}

SaveGame::SaveType FormatOf(const benchmark::State& state) {
    return state.range(0) ? SaveGame::SaveType::BasicJSon : SaveGame::SaveType::Original;
}

void BM_VulmoSave(benchmark::State& state) {
    if (!TheLevel().ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    SaveGame* save = SaveGame::Instance();
    std::string text, error;
    for (auto _ : state) {
        save->WriteSaveText(FormatOf(state), text, error);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["records"] = static_cast<double>(save->GetSaveables().size());
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_VulmoSave)->Arg(0)->Arg(1)->ArgName("typedText")->Unit(benchmark::kMillisecond);

void BM_VulmoLoad(benchmark::State& state) {
    if (!TheLevel().ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    SaveGame* save = SaveGame::Instance();
    std::string text, error;
    save->m_SavedInRoutine = RoutineManager::RoutineSubTypes::MorningRollCall;
    save->WriteSaveText(FormatOf(state), text, error);
    bool loaded = true;
    for (auto _ : state) {
        loaded = FormatOf(state) == SaveGame::SaveType::Original ? save->LoadXmlText(text, "Vulmo.xml", error)
                                                                 : save->LoadBasicJSonText(text, error);
    }
    if (!loaded) state.SkipWithError(error.c_str());
    state.counters["records"] = static_cast<double>(save->GetSaveables().size());
}
BENCHMARK(BM_VulmoLoad)->Arg(0)->Arg(1)->ArgName("typedText")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

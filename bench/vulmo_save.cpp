// The first prison's own save records, written and read in both formats: in memory, and through
// the save file as the game writes and reads it (the durable write, the bounded read); "records"
// counts them.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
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

// A data folder of the benchmark's own for the file runs.
struct DataFolder {
    std::string path =
        (std::filesystem::temp_directory_path() / ("cellbreak-bench-" + std::to_string(::getpid()))).string();
    DataFolder() {
        std::filesystem::create_directories(path);
        engine::Files::SetDataFolderOverride(path);
    }
    ~DataFolder() {
        engine::Files::SetDataFolderOverride("");
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A save as the game makes it: asked for, written in the frame's late phase to the prison's file
// (durably, off the frame), and waited for.
void SaveThroughTheFile(SaveGame* save) {
    save->SAVE(RoutineManager::RoutineSubTypes::MorningRollCall);
    TheLevel().app->Frame(1.0 / 60.0);
    save->WaitForPendingWrite();
}

void BM_VulmoSaveFile(benchmark::State& state) {
    if (!TheLevel().ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    DataFolder folder;
    SaveGame* save = SaveGame::Instance();
    save->m_SaveType = FormatOf(state);
    const int before = save->GetSavesWritten();
    for (auto _ : state) SaveThroughTheFile(save);
    if (save->GetSavesWritten() - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a save was not written");
    save->m_SaveType = SaveGame::SaveType::BasicJSon;
}
BENCHMARK(BM_VulmoSaveFile)->Arg(0)->Arg(1)->ArgName("typedText")->Unit(benchmark::kMillisecond);

// A load as the game makes it: asked for and read in the next frame from the prison's file.
void BM_VulmoLoadFile(benchmark::State& state) {
    if (!TheLevel().ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    DataFolder folder;
    SaveGame* save = SaveGame::Instance();
    save->m_SaveType = FormatOf(state);
    SaveThroughTheFile(save);
    bool loaded = true;
    for (auto _ : state) {
        save->LOAD([&](bool ok) { loaded = loaded && ok; });
        TheLevel().app->Frame(1.0 / 60.0);
    }
    if (!loaded) state.SkipWithError("a load failed");
    save->m_SaveType = SaveGame::SaveType::BasicJSon;
}
BENCHMARK(BM_VulmoLoadFile)->Arg(0)->Arg(1)->ArgName("typedText")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

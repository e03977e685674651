// The scripted game from the title (tests/fixtures/runs/title_to_escape.input), headless as the
// runner plays it: the whole run as a multiple of real time, and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/render/RenderModule.h"
#include "framework/GameWideState.h"
#include "framework/LoadingManager.h"
#include "input_ui/ControlSchemeSelectController.h"
#include "support/FirstPrison.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// Past the script's last command (frame 2300, Down held 40 frames).
constexpr int kFrames = 2400;

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// One game from the title on a fresh profile; false when the script cannot be read or the level
// did not load by the end.
bool PlayScriptedGame(const engine::InputScript& script, const std::string& dataFolder) {
    GameWideState::Reset();
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    engine::Files::SetDataFolderOverride(dataFolder);
    engine::ApplicationOptions o;
    o.headless = true;
    o.fixedFrameTime = kFrameTime;
    engine::Application app(o);
    test::LoadLayerTables();
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    app.GetModule<engine::InputModule>()->SetScreenSize(1280, 720);
    if (engine::Pathfinder* paths = engine::Pathfinder::Get()) paths->SetTimeBudget(0.0);
    ControlSchemeSelectController::SetFirstRunChoiceOffered(true);
    app.GetModule<engine::InputModule>()->PlayScript(engine::InputScript(script));
    engine::SceneManager::LoadScene("TitleScene");
    for (int i = 0; i < kFrames; ++i) app.Frame(kFrameTime);
    const bool loaded = LoadingManager::IsLoadingFinished();
    engine::Files::SetDataFolderOverride("");
    return loaded;
}

void BM_ScriptedGameFromTitle(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    std::vector<engine::SourceError> errors;
    engine::InputScript script;
    if (!engine::InputScript::LoadFile(CELLBREAK_FIXTURES_DIR "/runs/title_to_escape.input", script,
                                       errors)) {
        engine::Log::SetStderrEnabled(true);
        state.SkipWithError("the input script could not be read");
        return;
    }
    const std::string folder = (std::filesystem::temp_directory_path() / "cellbreak-bench-scripted").string();
    double wall = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = PlayScriptedGame(script, folder);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) {
            state.SkipWithError("the level did not load");
            break;
        }
    }
    std::filesystem::remove_all(folder);
    engine::Log::SetStderrEnabled(true);
    const double gameSeconds = kFrames * kFrameTime * static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0.0 ? gameSeconds / wall : 0.0;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_ScriptedGameFromTitle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// The whole tutorial lesson played headless in process, as `--map Tutorial --input
// tests/fixtures/runs/tutorial_full.input` plays it: from the start through "Loading" and every
// stage to the first prison loaded. Reported: frames, wall time and the mean frame; the
// longest played frame and the played frames over 16 ms; apart, the frames that load a scene or
// wait on loading (the lesson's, "Loading" and the first prison's) and the longest of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/os/UrlOpener.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/render/RenderModule.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/LoadingScreen.h"
#include "frontend/RunScriptHost.h"
#include "hud/MainPauseMenuPanel.h"
#include "input_ui/ControlSchemeSelectController.h"
#include "input_ui/VirtualInputs.h"
#include "support/FirstPrison.h"
#include "world/MapsConfiguration.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kMaxFrames = 6000;

struct LessonRun {
    std::string error;
    int frames = 0, loadingFrames = 0;
    // Played frames only: those of a loaded level, with no scene load in them.
    int over16ms = 0;
    double wall = 0.0, longest = 0.0, longestLoading = 0.0;
};

// One headless lesson on the seed, set up as the runner's `--map Tutorial` start.
LessonRun PlayLesson(uint32_t seed) {
    LessonRun run;
    engine::InputScript script;
    std::vector<engine::SourceError> errors;
    if (!engine::InputScript::LoadFile(CELLBREAK_FIXTURES_DIR "/runs/tutorial_full.input", script, errors) ||
        !errors.empty()) {
        run.error = "the lesson's script cannot be read";
        return run;
    }
    engine::ApplicationOptions o;
    o.headless = true;
    o.seed = seed;
    o.fixedFrameTime = kFrameTime;
    auto app = std::make_unique<engine::Application>(o);
    test::LoadLayerTables();
    engine::UrlOpener::SetRecording(true);
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    engine::InputModule* input = app->GetModule<engine::InputModule>();
    input->SetScreenSize(1280, 720);
    if (engine::Pathfinder* paths = engine::Pathfinder::Get()) paths->SetTimeBudget(0.0);
    ControlSchemeSelectController::SetFirstRunChoiceOffered(false);
    // A fresh process's first pause page (a level's end leaves it on crafting).
    MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Profile);
    VirtualInputs::SetDesktopDefaults(VirtualInputs::IsRunningOnDesktop());
    RunScriptHost host;
    input->GetScriptPlayer().SetHost(&host);
    input->PlayScript(std::move(script));

    MapsConfiguration* config = MapsConfiguration::GetInstance();
    int tutorial = -1;
    for (size_t i = 0; i < config->MapsInfo.size(); ++i)
        if (config->MapsInfo[i].IsTutorial) tutorial = static_cast<int>(i);
    if (tutorial < 0 || config->MapsInfo.empty()) {
        run.error = "no tutorial map";
        return run;
    }
    config->MapsInfo[tutorial].IsUnlocked = true;
    config->MapsInfo[0].IsUnlocked = true;
    config->SetLevelToLoad(tutorial);
    GameCustomisationData::ChooseFirstPrisonLesson();
    engine::SceneManager::LoadScene(LoadingScreen::kLoadingScene);

    engine::InputScriptPlayer& player = input->GetScriptPlayer();
    while (player.IsRunning() && run.frames < kMaxFrames) {
        const bool loadedBefore = LoadingManager::IsLoadingFinished();
        const std::string scene = engine::SceneManager::GetActiveSceneName();
        const auto f0 = Clock::now();
        app->Frame(kFrameTime);
        const double d = std::chrono::duration<double>(Clock::now() - f0).count();
        run.wall += d;
        ++run.frames;
        if (loadedBefore && LoadingManager::IsLoadingFinished() &&
            scene == engine::SceneManager::GetActiveSceneName()) {
            run.longest = std::max(run.longest, d);
            run.over16ms += d > 0.016 ? 1 : 0;
        } else {
            run.longestLoading = std::max(run.longestLoading, d);
            ++run.loadingFrames;
        }
    }
    if (const auto& failure = player.GetFailure()) {
        run.error = "the lesson failed: " + failure->ToString();
    } else if (player.IsRunning()) {
        run.error = "the lesson did not end within the frames";
    } else if (MapsConfiguration::CurrentMapData() == nullptr ||
               MapsConfiguration::CurrentMapData()->MapName != "Vulmo") {
        run.error = "the lesson did not end in the first prison";
    }
    player.SetHost(nullptr);
    VirtualInputs::SetDesktopDefaults(false);
    GameCustomisationData::bPlayTutorial = false;
    return run;
}

void BM_TutorialLessonWhole(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    LessonRun total;
    uint32_t seed = 1;
    for (auto _ : state) {
        const LessonRun run = PlayLesson(seed++);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        total.frames += run.frames;
        total.wall += run.wall;
        total.over16ms += run.over16ms;
        total.loadingFrames += run.loadingFrames;
        total.longest = std::max(total.longest, run.longest);
        total.longestLoading = std::max(total.longestLoading, run.longestLoading);
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["frames"] = total.frames / n;
    state.counters["wall_s"] = total.wall / n;
    state.counters["frame_mean_ms"] = total.frames ? 1000.0 * total.wall / total.frames : 0.0;
    state.counters["played_frame_max_ms"] = 1000.0 * total.longest;
    state.counters["played_frames_over_16ms"] = total.over16ms;
    state.counters["loading_frames"] = total.loadingFrames / n;
    state.counters["loading_frame_max_ms"] = 1000.0 * total.longestLoading;
}
BENCHMARK(BM_TutorialLessonWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// The first prison, new game, headless: from the request to load the level scene to the end of
// loading, with the share of each load step. A step's share is its own run time plus the rest of
// every frame that began with it as the current step (the routines and scene loads it waits for:
// the map parser, the collider routine, "GameScene", the path-finding scan); "MainScene_%" is the
// first frame, which loads the level scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "framework/LoadingManager.h"
#include "framework/SequentialDelegates.h"
#include "frontend/GameCustomisationData.h"
#include "items/ItemManager.h"
#include "support/FirstPrison.h"
#include "tutorial/AICharacter_TutorialFightGuard.h"
#include "tutorial/AICharacter_TutorialWatcher.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

using Clock = std::chrono::steady_clock;

// A headless application at 60 frames a second with the game's layer tables, as a level loads.
std::unique_ptr<engine::Application> HeadlessLevelApp() {
    engine::ApplicationOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0 / 60.0;
    auto app = std::make_unique<engine::Application>(o);
    test::LoadLayerTables();
    return app;
}

void BM_FirstPrisonNewGameToLoadingFinished(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    std::map<std::string, double> stepSeconds;
    double totalSeconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = HeadlessLevelApp();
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
        stepSeconds["MainScene"] += std::chrono::duration<double>(Clock::now() - start).count();
        // Time every authored step of the level's runner.
        SequentialDelegates* runner = nullptr;
        double inSteps = 0.0;
        for (SequentialDelegates* r : engine::FindObjectsOfType<SequentialDelegates>(true)) {
            runner = r;
            for (size_t i = 0; i < r->Delegates.size() && i < r->Steps.size(); ++i) {
                auto inner = r->Delegates[i];
                const std::string name = r->Steps[i].Method;
                r->Delegates[i] = std::make_shared<EventDelegateSequenced>(
                    EventDelegateSequenced::Callback([inner, name, &stepSeconds, &inSteps] {
                        const auto t0 = Clock::now();
                        const auto result = inner->Execute();
                        const double d = std::chrono::duration<double>(Clock::now() - t0).count();
                        stepSeconds[name] += d;
                        inSteps += d;
                        return result;
                    }));
            }
        }
        while (!LoadingManager::IsLoadingFinished() && frames < 100000) {
            const size_t index = runner ? static_cast<size_t>(runner->m_DelegateIndex) : 0;
            const std::string current = runner && index < runner->Steps.size() ? runner->Steps[index].Method
                                                                               : std::string("after steps");
            inSteps = 0.0;
            const auto f0 = Clock::now();
            app->Frame(1.0 / 60.0);
            ++frames;
            stepSeconds[current] += std::chrono::duration<double>(Clock::now() - f0).count() - inSteps;
        }
        totalSeconds += std::chrono::duration<double>(Clock::now() - start).count();

        state.PauseTiming();
        if (!LoadingManager::IsLoadingFinished()) state.SkipWithError("loading did not finish");
        app.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    for (const auto& [name, seconds] : stepSeconds)
        state.counters[name + "_%"] = 100.0 * seconds / totalSeconds;
    state.counters["load_ms"] = 1000.0 * totalSeconds / n;
    state.counters["frames"] = frames / n;
}
BENCHMARK(BM_FirstPrisonNewGameToLoadingFinished)->Unit(benchmark::kMillisecond)->Iterations(10);

// The tutorial map as the level to load, chosen as the first prison's lesson; false without one.
bool ChooseTutorialLevel() {
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    for (size_t i = 0; config && i < config->MapsInfo.size(); ++i) {
        if (!config->MapsInfo[i].IsTutorial) continue;
        // The lesson's flags first: choosing the first prison resets the level to load.
        GameCustomisationData::ChooseFirstPrisonLesson();
        return config->SetLevelToLoad(static_cast<int>(i));
    }
    return false;
}

// The tutorial prison, started as the first prison's lesson: from the request to load the level
// scene to the end of loading, then 600 frames of the lesson waiting at its welcome board (the
// stage machine's start, stage 0 and the frames after): their mean and longest frame.
void BM_TutorialToLoadingFinishedAndItsFrames(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    double loadSeconds = 0.0, frameSeconds = 0.0, longest = 0.0;
    int lessonFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = HeadlessLevelApp();
        if (!ChooseTutorialLevel()) {
            state.SkipWithError("no tutorial map");
            break;
        }
        state.ResumeTiming();

        const auto start = Clock::now();
        engine::SceneManager::LoadScene("MainScene");
        int frames = 0;
        while (!LoadingManager::IsLoadingFinished() && ++frames < 100000) app->Frame(1.0 / 60.0);
        loadSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        for (int i = 0; i < 600; ++i) {
            const auto f0 = Clock::now();
            app->Frame(1.0 / 60.0);
            const double d = std::chrono::duration<double>(Clock::now() - f0).count();
            frameSeconds += d;
            longest = std::max(longest, d);
            ++lessonFrames;
        }

        state.PauseTiming();
        if (!LoadingManager::IsLoadingFinished()) state.SkipWithError("loading did not finish");
        app.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1000.0 * loadSeconds / n;
    state.counters["frame_mean_ms"] = lessonFrames ? 1000.0 * frameSeconds / lessonFrames : 0.0;
    state.counters["frame_max_ms"] = 1000.0 * longest;
}
BENCHMARK(BM_TutorialToLoadingFinishedAndItsFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

// The tutorial's two guards, their passive behaviours as one physics step runs them: the hallway
// guard idle (nobody fights him) and the yard guard looking for the player (a sight query a step),
// on the loaded lesson. Reported per step, both guards together.
void BM_TutorialGuardsBehaviourStep(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto app = HeadlessLevelApp();
    if (!ChooseTutorialLevel()) {
        state.SkipWithError("no tutorial map");
        return;
    }
    engine::SceneManager::LoadScene("MainScene");
    for (int frames = 0; !LoadingManager::IsLoadingFinished() && frames < 100000; ++frames)
        app->Frame(1.0 / 60.0);
    for (int i = 0; i < 120; ++i) app->Frame(1.0 / 60.0);
    auto* fighter = engine::FindObjectOfType<AICharacter_TutorialFightGuard>();
    auto* watcher = engine::FindObjectOfType<AICharacter_TutorialWatcher>();
    if (!fighter || !watcher) {
        state.SkipWithError("the tutorial's guards are missing");
        return;
    }
    for (auto _ : state) {
        fighter->DoBehaviour();
        watcher->DoBehaviour();
    }
}
BENCHMARK(BM_TutorialGuardsBehaviourStep)->Unit(benchmark::kMicrosecond);

// The item registry's part of that load: building it for the first prison from the item folder,
// with the templates read from their files (cold) or already cached (warm).
void BM_ItemRegistryOnFirstPrison(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const bool cold = state.range(0) != 0;
    engine::ApplicationOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0 / 60.0;
    engine::Application app(o);
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    config->SetLevelToLoad(0);
    size_t templates = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) engine::Resources::UnloadAll();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        auto* registry = managers->AddComponent<ItemManager>();
        state.ResumeTiming();
        registry->LoadItemPrefabs();
        state.PauseTiming();
        templates = registry->ItemResources ? registry->ItemResources->size() : 0;
        if (engine::GameObject* list = engine::GameObject::Find(ItemManager::kItemsListName))
            engine::DestroyImmediate(list);
        engine::DestroyImmediate(managers);
        state.ResumeTiming();
    }
    state.counters["templates"] = static_cast<double>(templates);
}
BENCHMARK(BM_ItemRegistryOnFirstPrison)->Arg(1)->Arg(0)->ArgNames({"cold"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The first prison running: a whole headless frame with its cast living the routine (load and
// intro excluded; the player counts at every roll call, paused frames are reported apart), the
// game view drawn into the software target, and a frame of a window without a hardware renderer
// (SDL's dummy video driver).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "PlayedFrames.h"
#include "VulmoLevel.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/Window.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "regime/WorldDayNight.h"
#include "regime/WorldTime.h"
#include "support/FirstPrison.h"
#include "world/MapMaterials.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

using bench::Vulmo;

void Counters(benchmark::State& state) {
    auto* render = engine::RenderModule::Get();
    state.counters["drawn"] = render->GetDrawnCount();
    state.counters["characters"] = static_cast<double>(engine::FindObjectsOfType<Character>(false).size());
}

// The timed loops are functions of their own, so a profiler can count only them
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrames*').
[[gnu::noinline]] void TimedFrames(benchmark::State& state, engine::Application& app) {
    bench::PlayedFrames frames;
    frames.Reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) frames.Frame(app, 1.0 / 60.0);
    const bench::FrameTimes play(frames.playUs);
    state.counters["play_frame_mean_us"] = play.mean;
    state.counters["play_frame_p99_us"] = play.p99;
    state.counters["realtime_x"] = frames.RealTimeMultiple(1.0 / 60.0);
    state.counters["paused_frames"] = static_cast<double>(frames.pausedUs.size());
    state.counters["paused_frame_mean_us"] = bench::FrameTimes(frames.pausedUs).mean;
}

void BM_VulmoHeadlessFrame(benchmark::State& state) {
    Vulmo level;
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    TimedFrames(state, *level.app);
    Counters(state);
}
BENCHMARK(BM_VulmoHeadlessFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

[[gnu::noinline]] void TimedViews(benchmark::State& state, engine::RenderDevice& target) {
    auto* render = engine::RenderModule::Get();
    for (auto _ : state) {
        target.Clear({0, 0, 0, 255});
        render->RenderScreenTo(target);
    }
}

// Every screen camera (world and UI) into a 1280 x 720 software target.
void BM_VulmoViewSoftwareTarget(benchmark::State& state) {
    Vulmo level;
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    auto target = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    TimedViews(state, *target);
    Counters(state);
}
BENCHMARK(BM_VulmoViewSoftwareTarget)->Unit(benchmark::kMillisecond)->MinTime(2.0);

[[gnu::noinline]] void TimedGuardSteps(benchmark::State& state,
                                       const std::vector<AICharacter_Guards*>& guards) {
    for (auto _ : state)
        for (AICharacter_Guards* guard : guards) guard->DoBehaviour();
}

// The passive steps of all of Vulmo's guards in one physics step (heat, sight checks, chases).
void BM_VulmoGuardsPassiveStep(benchmark::State& state) {
    Vulmo level;
    if (!level.ok || !AICharacter_Guards::c_GuardList) {
        state.SkipWithError("the level did not load");
        return;
    }
    const std::vector<AICharacter_Guards*> guards = *AICharacter_Guards::c_GuardList;
    TimedGuardSteps(state, guards);
    state.counters["guards"] = static_cast<double>(guards.size());
}
BENCHMARK(BM_VulmoGuardsPassiveStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A frame in which the player's culling centre jumps across the prison (a floor change or a
// teleport moves him that far): every frame of this loop jumps.
void BM_VulmoCentreJumpFrame(benchmark::State& state) {
    Vulmo level;
    Player* player = Player::GetInstance();
    if (!level.ok || !player) {
        state.SkipWithError("the level did not load");
        return;
    }
    const engine::Vector3 home = player->GetTransform()->GetPosition();
    bool away = false;
    bench::PlayedFrames frames;
    for (auto _ : state) {
        away = !away;
        player->GetTransform()->SetPosition(away ? engine::Vector3{45.5f, -40.5f, home.z} : home);
        frames.Frame(*level.app, 1.0 / 60.0);
    }
    state.counters["paused_frames"] = static_cast<double>(frames.pausedUs.size());
    Counters(state);
}
BENCHMARK(BM_VulmoCentreJumpFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

[[gnu::noinline]] void TimedDusk(benchmark::State& state, WorldDayNight& light) {
    // One frame's game time at the clock's rate, over and over through the dusk (19:30 to 20:00).
    float t = 0.0f;
    for (auto _ : state) {
        t += WorldTime::gameSecondsPerSecond / 60.0f;
        if (t >= 1800.0f) t = 0.0f;
        WorldTime::seconds = 19 * 3600 + 1800 + static_cast<int>(t);
        WorldTime::hours = WorldTime::seconds / 3600;
        WorldTime::minutes = WorldTime::seconds / 60 % 60;
        light.UpdateManager();
        MapMaterials::UpdateMaterials();
    }
}

// The lighting of a dusk frame: the day level changes every frame, so the shadow, light and tile
// colours are written and the map's materials updated each time.
void BM_VulmoDuskLighting(benchmark::State& state) {
    Vulmo level;
    engine::GameObject* go = engine::GameObject::Find("WorldLight");
    WorldDayNight* light = go ? go->GetComponent<WorldDayNight>() : nullptr;
    if (!level.ok || !light) {
        state.SkipWithError("the level did not load");
        return;
    }
    TimedDusk(state, *light);
    state.counters["level"] = light->LastAlphaNormal;
}
BENCHMARK(BM_VulmoDuskLighting)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A whole frame in a 1280 x 720 window that has no hardware renderer.
void BM_VulmoSoftwareWindowFrame(benchmark::State& state) {
    Vulmo level(true);
    if (!level.ok) {
        state.SkipWithError("no window or the level did not load");
        return;
    }
    TimedFrames(state, *level.app);
    Counters(state);
}
BENCHMARK(BM_VulmoSoftwareWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

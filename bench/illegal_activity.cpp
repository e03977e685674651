// The illegal-activity monitor's frame on the first prison with a busy main floor: 100 dug holes
// and 200 loose items, nothing to report, so every check runs to its end. The holes lie in a safe
// area (argument 0) or each under a desk (argument 1: a collider query per hole).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/LoadingManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "regime/IllegalActivityMonitor.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "support/FirstPrison.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

namespace {

[[gnu::noinline]] void TimedChecks(benchmark::State& state, IllegalActivityMonitor& monitor) {
    for (auto _ : state) {
        monitor.Update();
        benchmark::DoNotOptimize(monitor.HasPerformedIllegalActivity());
    }
}

void BM_IllegalActivityMonitorFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto app = test::StartFirstPrisonHeadless(1.0 / 60.0);
    IllegalActivityMonitor* monitor = IllegalActivityMonitor::Find();
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!app || !LoadingManager::IsLoadingFinished() || !monitor || !solitary || !world) {
        state.SkipWithError("the level did not load");
        return;
    }
    // The holes lie in a safe area (each is still tested); the items are ordinary ones.
    monitor->AddSafeArea({10.0f, -30.0f, 10.0f, 10.0f});
    for (int i = 0; i < 100; ++i)
        solitary->AddHole({10.5f + static_cast<float>(i % 10), -29.5f + static_cast<float>(i / 10)});
    ItemContainer* floor = world->GetFloor(1)->GetFloorContainer();
    for (int i = 0; i < 200; ++i) {
        if (engine::GameObject* go =
                ItemManager::GetInstance()->InstantiateItemByName(i % 2 ? "Duct Tape" : "Comb", true))
            floor->AddItem(go, true, false, false);
    }
    RoutineManager::SetActiveRoutineType(RoutineManager::Routines::FreeTime);
    TimedChecks(state, *monitor);
    state.counters["loose_items"] = floor->Count();
    state.counters["holes"] = static_cast<double>(solitary->GetHoles().size());
    state.counters["finding"] = monitor->HasPerformedIllegalActivity();
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_IllegalActivityMonitorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

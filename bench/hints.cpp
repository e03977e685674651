// The situational hints on the first prison: the per-frame checks of every hint, the manager and
// the bubble in a running level, once the warden's letter and its clipboards have been closed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "input_ui/UIPanelManager.h"
#include "support/FirstPrison.h"
#include "tutorial/BaseTutorial.h"
#include "tutorial/TutorialBlockingPanel.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPassivePanel.h"

namespace {

[[gnu::noinline]] void TimedChecks(benchmark::State& state, const std::vector<engine::Component*>& checks) {
    for (auto _ : state)
        for (engine::Component* c : checks) c->Update();
}

void BM_VulmoHintChecks(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::ApplicationOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0 / 60.0;
    auto app = std::make_unique<engine::Application>(o);
    test::LoadLayerTables();
    if (!test::RequestNewGameOnFirstPrison(true)) {
        state.SkipWithError("no first prison");
        return;
    }
    for (int i = 0; i < 100000 && !LoadingManager::IsLoadingFinished(); ++i) app->Frame(1.0 / 60.0);
    // The letter and the clipboards it chains, each closed once it may be.
    for (int i = 0; i < 3000; ++i) {
        app->Frame(1.0 / 60.0);
        const TutorialManager* manager = TutorialManager::Instance();
        TutorialBlockingPanel* modal = manager ? manager->BlockingPanel() : nullptr;
        if (modal && modal->IsShowing() && i % 90 == 0) modal->OnSelect();
    }
    const TutorialManager* manager = TutorialManager::Instance();
    if (!manager) {
        state.SkipWithError("no hint manager");
        return;
    }
    std::vector<engine::Component*> checks;
    for (const auto& hint : manager->Hints())
        if (BaseTutorial* h = hint.Get(); h && h->IsEnabled()) checks.push_back(h);
    checks.push_back(const_cast<TutorialManager*>(manager));
    if (TutorialPassivePanel* bubble = manager->PassivePanel()) checks.push_back(bubble);
    TimedChecks(state, checks);
    state.counters["checks"] = static_cast<double>(checks.size());
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_VulmoHintChecks)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

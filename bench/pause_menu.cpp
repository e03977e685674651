// The pause menu on the first prison: the frame the menu opens in (bar and notebook page), and the
// notebook's crafting notes rebuilt for 40 known recipes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/PauseNotebook.h"
#include "input_ui/UIPanelManager.h"
#include "items/CraftedItemTracking.h"
#include "items/ItemManager.h"
#include "support/FirstPrison.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<engine::Application> StartLevel(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::ApplicationOptions o;
    o.headless = true;
    o.fixedFrameTime = kFrame;
    auto app = std::make_unique<engine::Application>(o);
    test::LoadLayerTables();
    if (!test::RequestNewGameOnFirstPrison()) {
        state.SkipWithError("no first prison");
        return nullptr;
    }
    for (int i = 0; i < 100000 && !LoadingManager::IsLoadingFinished(); ++i) app->Frame(kFrame);
    for (int i = 0; i < 60; ++i) app->Frame(kFrame);
    return app;
}

void BM_PauseMenuOpeningFrame(benchmark::State& state) {
    auto app = StartLevel(state);
    if (!app) return;
    auto* menu = engine::FindObjectOfType<MainPauseMenuPanel>(true);
    UIPanelManager* stack = UIPanelManager::Instance();
    if (!menu || !stack) {
        state.SkipWithError("no pause menu");
        return;
    }
    for (auto _ : state) {
        MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Journal);
        stack->PushPanel(menu);
        app->Frame(kFrame);
        state.PauseTiming();
        menu->Resume();
        app->Frame(kFrame);
        state.ResumeTiming();
    }
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PauseMenuOpeningFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_NotesTabOf40Recipes(benchmark::State& state) {
    auto app = StartLevel(state);
    if (!app) return;
    auto* menu = engine::FindObjectOfType<MainPauseMenuPanel>(true);
    auto* notebook = engine::FindObjectOfType<PauseJournalPanel>(true);
    auto* notes = engine::FindObjectOfType<PauseCraftingPanel>(true);
    CraftedItemTracking* tracker = CraftedItemTracking::Instance();
    if (!menu || !notebook || !notes || !tracker || tracker->m_crafted_item_combos.empty()) {
        state.SkipWithError("no notebook or recipes");
        return;
    }
    // 40 recipes of the first known one's ingredients, each for a product drawn from the templates.
    const CraftedItemTracking::ItemCombo known = tracker->m_crafted_item_combos.front();
    const ItemManager* items = ItemManager::GetInstance();
    tracker->m_crafted_item_combos.clear();
    for (int i = 0; i < 40; ++i) {
        const std::string product = items ? items->GetRandomItemName() : *known.finalItem;
        tracker->m_crafted_item_combos.emplace_back(product, known.itemIn1.value_or(""),
                                                    known.itemIn2.value_or(""), "");
    }
    MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Journal);
    UIPanelManager::Instance()->PushPanel(menu);
    app->Frame(kFrame);
    for (auto _ : state) {
        notebook->SelectNotes();
        app->Frame(kFrame);
    }
    state.counters["notes"] = notes->EntryCount();
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_NotesTabOf40Recipes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

// The pause menu on the first prison: the frame the menu opens in (bar and the notebook or the
// player page with its live inset), and the notebook's crafting notes rebuilt for 40 known
// recipes; each frame also drawn by every camera into a 1280 x 720 software target.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderDevice.h"
#include "framework/LoadingManager.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/PauseNotebook.h"
#include "input_ui/UIPanelManager.h"
#include "items/CraftedItemTracking.h"
#include "items/ItemManager.h"
#include "support/FirstPrison.h"

namespace {

// Times two pieces of pause menu work inside a fully loaded level, each as one application frame
// followed by one software draw. StartLevel brings the level up outside the timed loops and
// returns null after marking the run as skipped if no game can be requested, so callers test it
// first. The opening benchmark closes the menu again between iterations with the timer paused,
// while the notes benchmark opens it once and keeps it open.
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
    // The frame cap ends the wait even if loading never finishes. The 60 frames after it give the
    // level one game second to settle before anything is measured.
    for (int i = 0; i < 100000 && !LoadingManager::IsLoadingFinished(); ++i) app->Frame(kFrame);
    for (int i = 0; i < 60; ++i) app->Frame(kFrame);
    return app;
}

void Draw(engine::RenderDevice& target) {
    // Clearing to opaque black keeps the previous iteration's picture out of this one.
    target.Clear({0, 0, 0, 255});
    engine::RenderModule::Get()->RenderScreenTo(target);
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
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    auto target = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    // The benchmark argument is the enum's number, so the values registered below must change with
    // EPanelType.
    const auto page = static_cast<MainPauseMenuPanel::EPanelType>(state.range(0));
    for (auto _ : state) {
        // The page is chosen before the push, so that the menu opens on it directly.
        MainPauseMenuPanel::SetPanelToOpen(page);
        stack->PushPanel(menu);
        app->Frame(kFrame);
        Draw(*target);
        state.PauseTiming();
        // Closing and running one more frame puts the menu back to shut, so that the next push is
        // a real opening. Neither is timed.
        menu->Resume();
        app->Frame(kFrame);
        state.ResumeTiming();
    }
    // The level is torn down before stderr logging returns, which keeps its shutdown messages out
    // of the results.
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
// 2 the notebook, 1 the player page.
BENCHMARK(BM_PauseMenuOpeningFrame)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_NotesTabOf40Recipes(benchmark::State& state) {
    auto app = StartLevel(state);
    if (!app) return;
    auto* menu = engine::FindObjectOfType<MainPauseMenuPanel>(true);
    auto* notebook = engine::FindObjectOfType<PauseJournalPanel>(true);
    auto* notes = engine::FindObjectOfType<PauseCraftingPanel>(true);
    CraftedItemTracking* tracker = CraftedItemTracking::Instance();
    // The check for an empty list also guards the front() call below.
    if (!menu || !notebook || !notes || !tracker || tracker->m_crafted_item_combos.empty()) {
        state.SkipWithError("no notebook or recipes");
        return;
    }
    // 40 recipes of the first known one's ingredients, each for a product drawn from the templates.
    const CraftedItemTracking::ItemCombo known = tracker->m_crafted_item_combos.front();
    const ItemManager* items = ItemManager::GetInstance();
    tracker->m_crafted_item_combos.clear();
    for (int i = 0; i < 40; ++i) {
        // Without an ItemManager all 40 recipes make the known recipe's own product.
        const std::string product = items ? items->GetRandomItemName() : *known.finalItem;
        tracker->m_crafted_item_combos.emplace_back(product, known.itemIn1.value_or(""),
                                                    known.itemIn2.value_or(""), "");
    }
    // The menu is opened and given a frame before the loop, so the timings hold the notes tab and
    // not the opening.
    MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Journal);
    UIPanelManager::Instance()->PushPanel(menu);
    app->Frame(kFrame);
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    auto target = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    for (auto _ : state) {
        notebook->SelectNotes();
        app->Frame(kFrame);
        Draw(*target);
    }
    // Taken once after the loop, this shows how many entries the panel really held, to be read
    // against the 40 recipes put in.
    state.counters["notes"] = notes->EntryCount();
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_NotesTabOf40Recipes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

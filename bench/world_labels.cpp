// The world labels on the first prison with every character's name shown and forced: the
// builder's per-frame work (layer alphas, sorting and laying out the names, health labels), with
// and without the show calls the callers make every frame, and the labels' own frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "characters/Character.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "hud/FollowingText.h"
#include "hud/UIItemBuilder.h"
#include "support/FirstPrison.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

// A new game on Vulmo, loaded and past its intro, every character named and its name forced.
struct VulmoNames {
    std::unique_ptr<engine::Application> app;
    UIItemBuilder* builder = nullptr;
    std::vector<FollowingText*> labels;

    VulmoNames() {
        engine::Log::SetStderrEnabled(false);
        app = test::StartFirstPrisonHeadless(1.0 / 60.0);
        if (!app) return;
        if (!LoadingManager::IsLoadingFinished()) return;
        for (int i = 0; i < 400; ++i) app->Frame(1.0 / 60.0);
        int n = 0;
        for (Character* c : Character::allCharacters) {
            if (c->characterName.empty()) c->characterName = "Inmate " + std::to_string(++n);
        }
        UIItemBuilder::SetForcedToShow(true);
        ShowAll();
        app->Frame(1.0 / 60.0);
        builder = engine::FindObjectOfType<UIItemBuilder>();
        for (const Character* c : Character::allCharacters) {
            if (FollowingText* label = c->m_CharacterNameTagIndex.Get()) labels.push_back(label);
        }
    }
    ~VulmoNames() {
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
    static void ShowAll() {
        for (Character* c : Character::allCharacters) UIItemBuilder::ShowCharacterName(c, false);
    }
};

[[gnu::noinline]] void TimedBuilderFrames(benchmark::State& state, UIItemBuilder& builder, bool show) {
    for (auto _ : state) {
        if (show) VulmoNames::ShowAll();
        builder.Update();
    }
}

void BuilderFrame(benchmark::State& state, bool show) {
    VulmoNames level;
    if (!level.builder || !UIItemBuilder::IsValid()) {
        state.SkipWithError("the level did not load or has no label builder");
        return;
    }
    TimedBuilderFrames(state, *level.builder, show);
    state.counters["names"] = static_cast<double>(level.labels.size());
}

void BM_WorldLabelsBuilderFrame(benchmark::State& state) {
    BuilderFrame(state, false);
}
BENCHMARK(BM_WorldLabelsBuilderFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldLabelsBuilderFrameWithShowCalls(benchmark::State& state) {
    BuilderFrame(state, true);
}
BENCHMARK(BM_WorldLabelsBuilderFrameWithShowCalls)->Unit(benchmark::kMicrosecond);

// The labels' own per-frame step (placement, fade, colour) for every shown name.
void BM_WorldLabelsLabelFrames(benchmark::State& state) {
    VulmoNames level;
    if (level.labels.empty()) {
        state.SkipWithError("no names shown");
        return;
    }
    for (auto _ : state) {
        for (FollowingText* label : level.labels) label->Update();
    }
    state.counters["names"] = static_cast<double>(level.labels.size());
}
BENCHMARK(BM_WorldLabelsLabelFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

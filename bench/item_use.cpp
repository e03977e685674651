// The selected item's use rule on the first prison: the player asks it every frame (for the Use
// button, and again for the next-tile highlight while the item is equipped), and most rules cast a
// ray in front of him.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "items/ItemObject.h"
#include "support/FirstPrison.h"

namespace {

using Fn = ItemFunctionEnum;

struct Vulmo {
    std::unique_ptr<engine::Application> app;
    bool ok = false;

    Vulmo() {
        engine::Log::SetStderrEnabled(false);
        app = test::StartFirstPrisonHeadless(1.0 / 60.0);
        if (!app) return;
        if (!LoadingManager::IsLoadingFinished() || !Player::GetInstance()) return;
        for (int i = 0; i < 400; ++i) app->Frame(1.0 / 60.0);
        ok = true;
    }
    ~Vulmo() {
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
};

[[gnu::noinline]] void TimedRule(benchmark::State& state, ItemObject& item) {
    for (auto _ : state) benchmark::DoNotOptimize(item.IsUseFunctionalityValid());
}

// One rule check of an item with those functions, the player in his cell facing his cell door.
void RunRule(benchmark::State& state, std::vector<Fn> functions) {
    Vulmo level;
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("Tool");
    auto* item = go->AddComponent<ItemObject>();
    item->eItemFunction = std::move(functions);
    TimedRule(state, *item);
    state.counters["functions"] = static_cast<double>(item->eItemFunction.size());
}

// A snack: no ray at all.
void BM_UseRuleSnack(benchmark::State& state) {
    RunRule(state, {Fn::EngeryBoost});
}
// A tool as most are: a chip ray, then the dig test of the tile in front.
void BM_UseRuleChipOrDig(benchmark::State& state) {
    RunRule(state, {Fn::Chip, Fn::Dig});
}
// The worst case: every function with a rule, none holding in front of the cell door, so every
// ray is cast.
void BM_UseRuleEveryFunction(benchmark::State& state) {
    RunRule(state, {Fn::Dig,         Fn::Climbup,      Fn::MoltenChoc,  Fn::Plunger,       Fn::CombShiv,
                    Fn::Mop,         Fn::Rake,         Fn::WireCutters, Fn::BindCharacter, Fn::Chip,
                    Fn::FillWallGap, Fn::TunnelBrace,  Fn::WallBlock,   Fn::VentBreaking,  Fn::FillVentGap,
                    Fn::FillDugHole, Fn::BedSheet,     Fn::BedDummy,    Fn::Stinger,       Fn::Pillow,
                    Fn::CoverCamera, Fn::FillFenceGap, Fn::Climbdown});
}

}  // namespace

BENCHMARK(BM_UseRuleSnack)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_UseRuleChipOrDig)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_UseRuleEveryFunction)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

BENCHMARK_MAIN();

// The player's context step on the first prison: the six slots' choice, the NPC target with one
// sight cast for each character nearby, and the buttons, with 12 characters around him.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ai/AIBehaviourController.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "regime/ProximityDetector.h"
#include "support/FirstPrison.h"

namespace {

void BM_PlayerContextStep12Nearby(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto app = test::StartFirstPrisonHeadless(0.02);
    if (!app) {
        state.SkipWithError("no new game");
        return;
    }
    for (int i = 0; i < 10; ++i) app->Frame(0.02);
    Player* player = Player::GetInstance();
    ProximityDetector* detector = player ? player->proximityScript.Get() : nullptr;
    if (!detector) {
        state.SkipWithError("no player");
        return;
    }
    // The corridor outside the player's cell, 12 of the cast in a ring around him.
    const engine::Vector3 here{20.5f, -14.5f, 0.0f};
    player->GetTransform()->SetPosition(here);
    int placed = 0;
    for (Character* c : Character::allCharacters) {
        if (placed == 12) break;
        if (!c->GetComponent<AIBehaviourController>()) continue;
        const float a = 6.2831853f * static_cast<float>(placed) / 12.0f;
        const float r = 0.6f + 0.2f * static_cast<float>(placed % 4);
        c->GetTransform()->SetPosition({here.x + r * std::cos(a), here.y + 0.5f * r * std::sin(a), 0.0f});
        ++placed;
    }
    detector->FindNearbyCharacters();
    if (detector->nearbyCharacters.size() < 12) {
        state.SkipWithError("fewer than 12 characters nearby");
        return;
    }
    for (auto _ : state) {
        player->UpdateInteractionOperations();
        player->UpdateNPCInteractionTarget();
        player->ProcessInput2();
        player->UpdateContextInteractButtons();
        benchmark::DoNotOptimize(player->m_InteractionOperation);
    }
    state.counters["nearby"] = static_cast<double>(detector->nearbyCharacters.size());
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PlayerContextStep12Nearby)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

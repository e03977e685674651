// The guards' evidence step and the cameras' step on Vulmo, per physics step of all of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Camera.h"
#include "ai/AITallowindDetection.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/LoadingManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "regime/SolitaryManager.h"
#include "support/FirstPrison.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

namespace {

void BM_EvidenceAndCamerasStep(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto app = test::StartFirstPrisonHeadless(0.02);
    if (!app) {
        state.SkipWithError("no new game");
        return;
    }
    for (int i = 0; i < 10; ++i) app->Frame(0.02);
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* prison = world ? world->GetFloor(1) : nullptr;
    ItemContainer* floor = prison ? prison->GetFloorContainer() : nullptr;
    std::vector<AITallowindDetection*> guards;
    std::vector<Character*> people;
    for (Character* c : Character::allCharacters) {
        if (auto* d = c->GetComponent<AITallowindDetection>()) guards.push_back(d);
        if (c->GetComponent<AIBehaviourController>()) people.push_back(c);
    }
    if (!solitary || !floor || guards.empty() || people.empty()) {
        state.SkipWithError("the level has no guards, register or floor");
        return;
    }
    // A transfer already asked for: sightings change nothing, so every step scans the same.
    if (Player* player = Player::GetInstance(); player && player->character)
        player->character->sentToSolitary = true;
    // Evidence spread over where the cast stands, 6 units aside, so that most of it is in range
    // and must be looked at; a hole under a seen guard's eye ends that guard's scan early.
    for (int i = 0; i < 20; ++i) {
        const engine::Vector3 p =
            people[static_cast<size_t>(i) % people.size()]->GetTransform()->GetPosition();
        solitary->AddHole({p.x + 6.0f, p.y + 6.0f});
    }
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* soil = ItemManager::GetInstance()->InstantiateItemByName("Soil", true);
        if (!soil) break;
        const engine::Vector3 p =
            people[static_cast<size_t>(i * 3) % people.size()]->GetTransform()->GetPosition();
        floor->AddItem(soil, true, false, false);
        soil->GetTransform()->SetPosition({p.x - 6.0f, p.y + 6.0f, p.z});
    }
    // The level's own cameras, the player in view of the corridor's.
    std::vector<AICharacter_Camera*> cameras = engine::FindObjectsOfType<AICharacter_Camera>();
    if (cameras.empty()) {
        state.SkipWithError("the level has no cameras");
        return;
    }
    if (Player* player = Player::GetInstance()) {
        engine::Transform* t = player->GetTransform();
        t->SetPosition({43.5f, -13.5f, t->GetPosition().z});
    }
    app->Frame(0.02);
    int64_t steps = 0;
    for (auto _ : state) {
        for (AITallowindDetection* g : guards) g->DoSensingBehaviour();
        for (AICharacter_Camera* c : cameras) c->DoBehaviour();
        ++steps;
    }
    state.SetItemsProcessed(steps);
    state.counters["guards"] = static_cast<double>(guards.size());
    state.counters["holes"] = static_cast<double>(solitary->GetHoles().size());
    state.counters["evidence_items"] = static_cast<double>(AITallowindDetection::SolitaryItems.size());
    state.counters["cameras"] = static_cast<double>(cameras.size());
    state.counters["cameras_seeing"] = static_cast<double>(std::count_if(
        cameras.begin(), cameras.end(), [](const AICharacter_Camera* c) { return c->canSeePlayer; }));
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_EvidenceAndCamerasStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// The AI on the first prison: sight queries (a typical one and a line through 32 colliders) and the
// movement step with the whole cast walking.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "world/MapsConfiguration.h"
#include "world/ObjectCanSeeOver.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"
#include "world/VedudevedaPhysics2D.h"

namespace {

// A new game on Vulmo, loaded, with its AI cast.
struct Vulmo {
    std::unique_ptr<engine::Application> app;
    std::vector<Character*> cast;
    bool ok = false;

    Vulmo() {
        engine::Log::SetStderrEnabled(false);
        engine::ApplicationOptions o;
        o.headless = true;
        o.fixedFrameTime = 0.02;
        app = std::make_unique<engine::Application>(o);
        PhysicsLayerTable::Load();
        SortingLayerTable::Load();
        MapsConfiguration* config = MapsConfiguration::GetInstance();
        config->MapsInfo[0].IsUnlocked = true;
        config->SetLevelToLoad(0);
        GameCustomisationData::bNewGame = true;
        GameCustomisationData::bLoadGame = false;
        engine::SceneManager::LoadScene("MainScene");
        for (int i = 0; i < 100000 && !LoadingManager::IsLoadingFinished(); ++i) app->Frame(0.02);
        if (!LoadingManager::IsLoadingFinished()) return;
        for (int i = 0; i < 10; ++i) app->Frame(0.02);
        for (Character* c : Character::allCharacters)
            if (c->GetComponent<AIBehaviourController>()) cast.push_back(c);
        ok = !cast.empty();
    }
    ~Vulmo() {
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
};

bool Look(Character* from, Character* to) {
    AIBehaviourController* ai = from->GetComponent<AIBehaviourController>();
    return ai->CanISeeThisPoint(to->GetTransform()->GetPosition(), ai->SightRange, to->GetGameObject());
}

// Every AI character looking at every other one, in turn, at the daytime range (the level starts in
// the full lights out, whose short range would end most queries at the distance test).
void BM_SightQueryVulmo(benchmark::State& state) {
    Vulmo level;
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    const size_t n = level.cast.size();
    int pairsSeen = 0;
    for (Character* a : level.cast)
        for (Character* b : level.cast)
            if (a != b)
                pairsSeen += a->GetComponent<AIBehaviourController>()->CanISeeThisObject(b->GetGameObject());
    size_t i = 0, j = 1;
    int seen = 0;
    for (auto _ : state) {
        seen += Look(level.cast[i], level.cast[j]);
        if (++j == n) {
            j = 0;
            i = (i + 1) % n;
        }
        if (j == i) j = (j + 1) % n;
    }
    benchmark::DoNotOptimize(seen);
    state.counters["pairs"] = static_cast<double>(n * (n - 1));
    state.counters["pairs_seen"] = pairsSeen;
}
BENCHMARK(BM_SightQueryVulmo)->Repetitions(5)->ReportAggregatesOnly(true);

// A guard looking along a line through 40 thin low colliders: the hit buffer is full (32 hits).
void BM_SightQuery32Hits(benchmark::State& state) {
    Vulmo level;
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    Character* guard = level.cast.front();
    const engine::Vector3 p = guard->GetTransform()->GetPosition();
    const int prison = engine::LayerMask::NameToLayer("Prison");
    for (int k = 0; k < 40; ++k) {
        engine::GameObject* stool = engine::GameObject::Create("Stool");
        stool->SetLayer(prison);
        stool->GetTransform()->SetPosition({p.x + 0.5f + 0.15f * static_cast<float>(k), p.y, p.z});
        stool->AddComponent<engine::BoxCollider2D>()->SetSize({0.05f, 0.5f});
        stool->AddComponent<ObjectCanSeeOver>();
    }
    level.app->Frame(0.02);
    AIBehaviourController* ai = guard->GetComponent<AIBehaviourController>();
    const engine::Vector3 target{p.x + 7.0f, p.y, p.z};
    int hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ai->CanISeeThisPoint(target, ai->SightRange, nullptr));
    hits = VedudevedaPhysics2D::LinecastAll({p.x, p.y}, {target.x, target.y}, ~0u);
    state.counters["hits"] = hits;
}
BENCHMARK(BM_SightQuery32Hits)->Repetitions(5)->ReportAggregatesOnly(true);

// The physics step of every AI movement with the whole cast walking long paths; per character.
void BM_MovementStepWholeCast(benchmark::State& state) {
    Vulmo level;
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    const WaypointManager* yard = RoutineWaypoints::GetWaypointManager(RoutineManager::Routines::Excercise,
                                                                       RoutineManager::AgentTypes::Inmate);
    const WaypointManager* canteen = RoutineWaypoints::GetWaypointManager(RoutineManager::Routines::MealTime,
                                                                          RoutineManager::AgentTypes::Inmate);
    if (!yard || !canteen || yard->freeWaypoints.empty() || canteen->freeWaypoints.empty()) {
        state.SkipWithError("no standing places");
        return;
    }
    std::vector<AIMovement*> moves;
    for (Character* c : level.cast) moves.push_back(c->GetComponent<AIMovement>());
    int trip = 0;
    auto sendAll = [&] {
        const auto& places = (trip++ % 2 ? canteen : yard)->freeWaypoints;
        for (size_t k = 0; k < moves.size(); ++k) {
            const engine::Vector2 to = places[k % places.size()];
            moves[k]->TravelToPosition({to.x, to.y, level.cast[k]->GetTransform()->GetPosition().z}, nullptr,
                                       0.0f);
        }
        for (int f = 0; f < 10 && engine::Pathfinder::Get()->GetPendingRequestCount() > 0; ++f)
            level.app->Frame(0.02);
    };
    sendAll();
    for (auto _ : state) {
        int walking = 0;
        for (AIMovement* m : moves) {
            m->FixedUpdate();
            walking += m->IsWalkingAPath();
        }
        if (walking < static_cast<int>(moves.size()) / 2) {
            state.PauseTiming();
            sendAll();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(moves.size()));
    state.counters["characters"] = static_cast<double>(moves.size());
}
BENCHMARK(BM_MovementStepWholeCast)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

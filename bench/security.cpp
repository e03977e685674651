// The security devices' frame on the first prison, headless: four roof spotlights sweeping their
// route, a tower burst at the player in the yard, and 300 humming electric fence blocks with their
// pieces (the hooks of these classes, called as the engine calls them in one frame); and the
// generator's power switch (fences, detectors, the cameras' events).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "ai/AICharacter_Guards.h"
#include "ai/RoutinePatrols.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderModule.h"
#include "framework/LoadingManager.h"
#include "regime/DetectContraband.h"
#include "regime/ElectricFence.h"
#include "regime/ElectricFenceManager.h"
#include "regime/GeneratorController.h"
#include "regime/GuardTowersManager.h"
#include "regime/SpotlightMovement.h"
#include "regime/WorldTime.h"
#include "support/FirstPrison.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/LocationManager.h"
#include "world/Pellan/Map.h"

namespace {

struct Devices {
    std::unique_ptr<engine::Application> app;
    GuardTowersManager* towers = nullptr;
    ElectricFenceManager* fences = nullptr;
    GeneratorController* generator = nullptr;
    std::vector<SpotlightMovement*> lights;
    std::vector<ElectricFence*> live;
    std::vector<DetectContraband*> detectors;
};

const engine::Template* Template(const char* path) {
    return engine::Resources::Load<engine::Template>(path);
}

// Vulmo with the devices added once it has loaded: 300 fence blocks (ten 30-tile runs across the
// yard's south end), a four-point roof route for each of four spotlights, two detectors, the
// generator, and towers that shoot (made after loading, so they act on a map of Vulmo's kind).
bool Build(Devices& d) {
    d.app = test::StartFirstPrisonHeadless(1.0 / 60.0);
    GameWorldManager* world = GameWorldManager::GetInstance();
    d.fences = ElectricFenceManager::GetInstance();
    if (!d.app || !LoadingManager::IsLoadingFinished() || !world || !d.fences) return false;
    engine::GameObject* layer = engine::GameObject::Create("PrisonElectricFences");
    for (int run = 0; run < 10; ++run) {
        engine::GameObject* go = engine::GameObject::Create("Fence", layer->GetTransform());
        go->GetTransform()->SetPosition({15.0f, -30.0f - static_cast<float>(run), 0.0f});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({30.0f, 1.0f});
        box->SetOffset({15.0f, -0.5f});
    }
    const int floors = static_cast<int>(world->Floors.size());
    d.fences->Init(floors, world->WorldMap ? world->WorldMap->Width : 60,
                   world->WorldMap ? world->WorldMap->Height : 50);
    d.fences->ProcessElectricFenceLayer(layer, 1);
    d.fences->CreateAnimationObjectsForLayer(layer, 1);
    d.fences->ToggleElectricFences(true);
    engine::Transform* colliders = d.fences->ElectricFenceColliders[1]->GetTransform();
    for (int i = 0; i < colliders->GetChildCount(); ++i)
        d.live.push_back(colliders->GetChild(i)->GetGameObject()->GetComponent<ElectricFence>());

    using A = RoutineManager::AgentTypes;
    for (int route = 1; route <= 4; ++route) {
        const float y = -20.0f - 3.0f * static_cast<float>(route);
        RoutinePatrols::AddNonRoutinePatrolPoint(A::RoofSpotlight, route, {10, y}, {3, 3}, 0);
        RoutinePatrols::AddNonRoutinePatrolPoint(A::RoofSpotlight, route, {30, y}, {2, 2}, 1);
        RoutinePatrols::AddNonRoutinePatrolPoint(A::RoofSpotlight, route, {30, y - 2}, {3, 3}, 2);
        RoutinePatrols::AddNonRoutinePatrolPoint(A::RoofSpotlight, route, {10, y - 2}, {2, 2}, 3);
    }
    engine::GameObject* managers = engine::GameObject::Find("Managers");
    d.towers = managers->AddComponent<GuardTowersManager>();
    d.towers->ShootProjectileAnimation = const_cast<engine::Template*>(Template("Prefabs/Effects/TowerShot"));
    d.towers->RegisterGuardTower({5, -45});
    d.towers->RegisterGuardTower({55, -45});
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* go = engine::Instantiate(Template("Prefabs/MapObjects/Spotlight"));
        d.lights.push_back(go->GetComponent<SpotlightMovement>());
    }
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* go = engine::Instantiate(Template("Prefabs/MapObjects/MetalDetector"));
        d.detectors.push_back(go->GetComponent<DetectContraband>());
    }
    engine::GameObject* gen = engine::Instantiate(Template("Prefabs/MapObjects/Generator"));
    d.generator = gen->GetComponent<GeneratorController>();
    for (int i = 0; i < 2; ++i) d.app->Frame(1.0 / 60.0);
    // The player in the yard at full heat: a burst of shots one after the other.
    AICharacter_Guards::heat = 100.0f;
    WorldTime::hours = 12;
    LocationManager* locations = LocationManager::GetInstance();
    if (!locations) return false;
    locations->SetEnabled(false);
    locations->m_eCurrent = LocationTypeEnum::Outdoors;
    return d.fences->ElectricFenceTiles[1].size() == 300 && d.lights.size() == 4 && d.generator;
}

[[gnu::noinline]] void OneFrame(Devices& d) {
    d.towers->UpdateManager();
    for (SpotlightMovement* light : d.lights) light->FixedUpdate();
    for (ElectricFence* fence : d.live) fence->FixedUpdate();
    for (DetectContraband* detector : d.detectors) detector->Update();
}

void BM_SecurityDevicesFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    Devices d;
    if (!Build(d)) {
        state.SkipWithError("the level or its devices did not load");
        return;
    }
    const int shotsBefore = d.towers->GetShotsFired();
    for (auto _ : state) OneFrame(d);
    state.counters["fence_blocks"] = static_cast<double>(d.fences->ElectricFenceTiles[1].size());
    state.counters["spotlights"] = static_cast<double>(d.lights.size());
    state.counters["shots"] = d.towers->GetShotsFired() - shotsBefore;
    d = {};
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_SecurityDevicesFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_GeneratorPowerSwitch(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    Devices d;
    if (!Build(d)) {
        state.SkipWithError("the level or its devices did not load");
        return;
    }
    bool on = true;
    for (auto _ : state) {
        on = !on;
        d.generator->SetGeneratorState(on, false);
    }
    state.counters["fence_blocks"] = static_cast<double>(d.fences->ElectricFenceTiles[1].size());
    d = {};
    engine::Log::SetStderrEnabled(true);
}
// A whole headless frame of Vulmo with the devices (their pieces' animators and hums included),
// beside one without them (argument 0) and one with the power cut (argument 2).
void BM_VulmoFrameWithDevices(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    Devices d;
    if (state.range(0) >= 1) {
        if (!Build(d)) {
            state.SkipWithError("the level or its devices did not load");
            return;
        }
        // 2: the power cut, so the fence pieces are hidden and the hums stopped.
        if (state.range(0) == 2) d.generator->SetGeneratorState(false, false);
    } else {
        d.app = test::StartFirstPrisonHeadless(1.0 / 60.0);
    }
    for (auto _ : state) d.app->Frame(1.0 / 60.0);
    d = {};
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_VulmoFrameWithDevices)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK(BM_GeneratorPowerSwitch)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// With CELLBREAK_SECURITY_SHOT=FILE.png: a picture of the devices (the player in the yard, the
// tracer of a shot, the spotlights and the live fence), to look at.
void Shot() {
    const char* file = std::getenv("CELLBREAK_SECURITY_SHOT");
    if (!file) return;
    engine::Log::SetStderrEnabled(false);
    Devices d;
    if (Build(d)) {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        if (WorldTime* clock = WorldTime::GetInstance()) clock->SetTime(12, 0);
        for (int i = 0; i < 240; ++i) d.app->Frame(1.0 / 60.0);
        if (Player* player = Player::GetInstance())
            player->GetTransform()->SetPosition({28.5f, -27.5f, 0.0f});
        for (int i = 0; i < 40; ++i) d.app->Frame(1.0 / 60.0);
        d.towers->InformOfShootableOffense();
        for (int i = 0; i < 5 && d.towers->GetShots().empty(); ++i) d.app->Frame(1.0 / 60.0);
        engine::RenderModule::Get()->SaveScreenshot(file);
    }
    d = {};
    engine::Log::SetStderrEnabled(true);
}

}  // namespace

int main(int argc, char** argv) {
    Shot();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

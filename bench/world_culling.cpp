// The world floors manager's per-frame step on a prison-sized map (94 x 94 tiles, 4 floors with a tile and a
// shadow layer each, about 47,000 tile objects): culling of off-screen tiles and the map materials'
// writes while the view moves.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchMapAssets.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/Pellan/Map.h"
#include "world/PhysicsLayerTable.h"

namespace {

constexpr int kSide = 94;
const char* const kFloors[] = {"Underground", "Prison", "Vent", "Roof"};

// Every floor's tile layer full, its shadow layer on a third of the cells.
std::string MakeMap() {
    std::string t =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
        "renderorder=\"right-down\" width=\"94\" height=\"94\" tilewidth=\"16\" tileheight=\"16\" "
        "infinite=\"0\">\n <properties>\n  <property name=\"TotalFloors\" type=\"int\" value=\"4\"/>\n "
        "</properties>\n <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"16\" tileheight=\"16\" "
        "tilecount=\"64\" columns=\"8\">\n  <image source=\"ground.png\" width=\"128\" height=\"128\"/>\n "
        "</tileset>\n";
    int id = 1;
    for (int f = 0; f < 4; ++f) {
        for (int shadows = 0; shadows < 2; ++shadows, ++id) {
            t += " <layer id=\"" + std::to_string(id) + "\" name=\"" + kFloors[f] +
                 (shadows ? "Shadows" : "") +
                 "\" width=\"94\" height=\"94\">\n  <properties>\n   <property name=\"FloorID\" type=\"int\" "
                 "value=\"" +
                 std::to_string(f) + "\"/>\n   <property name=\"FloorType\" value=\"" +
                 (shadows ? "shadows" : "tile") + "\"/>\n  </properties>\n  <data encoding=\"csv\">\n";
            for (int i = 0; i < kSide * kSide; ++i) {
                const bool filled = !shadows || i % 3 == 0;
                t += filled ? std::to_string(1 + (i * 7 + f) % 64) : "0";
                if (i + 1 < kSide * kSide) t += ',';
                if (i % kSide == kSide - 1) t += '\n';
            }
            t += "</data>\n </layer>\n";
        }
    }
    return t + "</map>\n";
}

// A started level: the map with its tile objects, the four floors, the player and the manager.
struct Level {
    Level() {
        engine::Log::SetStderrEnabled(false);
        PhysicsLayerTable::Load();
        Pellan::MapLoadSettings s;
        s.assets = &assets;
        s.makeUnique = true;
        s.parent = engine::GameObject::Create("Loader");
        ok = map.Load(MakeMap(), s);
        if (!ok) return;
        map.MapObject->SetActive(true);
        for (int f = 0; f < 4; ++f) {
            auto floor = std::make_unique<GameFloor>();
            floor->m_GeneralLayerIndex = f;
            for (const auto& layer : map.Layers) {
                auto* tiles = dynamic_cast<Pellan::TileLayer*>(layer.get());
                if (!tiles) continue;
                if (tiles->Name == kFloors[f]) {
                    floor->XTile = tiles;
                    floor->TileLayer = tiles->LayerGameObject;
                    floor->TileLayerAdded();
                } else if (tiles->Name == std::string(kFloors[f]) + "Shadows") {
                    floor->XShadow = tiles;
                    floor->ShadowLayer = tiles->LayerGameObject;
                }
            }
            floors.push_back(std::move(floor));
        }
        // A colour material per layer, so that every frame's colour change is written out.
        for (const auto& layer : map.Layers) {
            MapMaterials::AddMaterial(engine::Material::Create(engine::Shader::Find("Sprite"), layer->Name),
                                      layer->Name, MaterialType::MT_TileOrGameObject);
        }
        player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        player->AddComponent<Character>();
        player->AddComponent<Player>();
        world = engine::GameObject::Create("MapLoader")->AddComponent<GameWorldManager>();
        world->WorldMap = &map;
        world->Floors = std::move(floors);
        world->uStartFloorIndex = 1;
        world->m_autoGenerateExtents = false;  // the default window, 13 x 7 either side
        MoveTo(kSide / 2, kSide / 2);
        world->StartManager();
        world->UpdateManager();  // the first full pass
    }
    ~Level() {
        MapMaterials::ClearMaterials();
        engine::Log::SetStderrEnabled(true);
    }
    void MoveTo(int x, int y) {
        player->GetTransform()->SetPosition(
            {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0.0f});
    }

    engine::Application app{[] {
        engine::ApplicationOptions o;
        o.headless = true;
        o.fixedFrameTime = 1.0 / 60.0;
        return o;
    }()};
    BenchAssets assets;
    Pellan::Map map;
    std::vector<std::unique_ptr<GameFloor>> floors;
    engine::GameObject* player = nullptr;
    GameWorldManager* world = nullptr;
    bool ok = false;
};

// A walk around a square ring, one tile every `framesPerTile` frames, with a diagonal stretch; the day's
// light changes the layers' colour every frame.
void RunWalk(benchmark::State& state, bool withInset) {
    Level level;
    if (!level.ok) {
        state.SkipWithError("the map did not read");
        return;
    }
    const int framesPerTile = static_cast<int>(state.range(0));
    engine::GameObject* inset = nullptr;
    if (withInset) {
        // A second culling centre (the picture-in-picture camera) watching a fixed place.
        inset = engine::GameObject::Create("InsetCamera");
        inset->GetTransform()->SetPosition({20.5f, -70.5f, 0.0f});
        level.world->AddVisibleArea(inset, false);
        level.world->UpdateManager();
    }
    // The ring: right, diagonally down-left, up, as tile steps.
    std::vector<std::pair<int, int>> path;
    int x = 20, y = 20;
    for (int i = 0; i < 50; ++i) path.push_back({++x, y});
    for (int i = 0; i < 50; ++i) path.push_back({--x, ++y});
    for (int i = 0; i < 50; ++i) path.push_back({x, --y});
    level.MoveTo(20, 20);
    level.world->m_bInitVisibleAreas = true;
    level.world->UpdateManager();

    size_t step = 0;
    int frame = 0;
    float light = 0.0f;
    for (auto _ : state) {
        if (++frame % framesPerTile == 0) {
            const auto [tx, ty] = path[step++ % path.size()];
            level.MoveTo(tx, ty);
        }
        light = light >= 1.0f ? 0.0f : light + 0.001f;
        MapMaterials::SetAllLayersColour({light, light, light, 1.0f});
        level.world->UpdateManager();
    }
    // Shown tiles of the prison floor at the end: one or two 27 x 15 windows.
    int shown = 0;
    const Pellan::TileLayer& prison = *level.world->GetFloor(1)->XTile;
    for (int ty = 0; ty < kSide; ++ty) {
        for (int tx = 0; tx < kSide; ++tx) {
            const Pellan::Tile* tile = prison.Tiles.Get(tx, ty);
            shown += tile && tile->TileObject.Get()->ActiveSelf() ? 1 : 0;
        }
    }
    state.counters["shown"] = shown;
}

// The player alone; arg: frames per tile (1 = a tile every frame, the worst case; 8 = walking).
void BM_CullingAndMaterials(benchmark::State& state) {
    RunWalk(state, false);
}
BENCHMARK(BM_CullingAndMaterials)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// The player and a picture-in-picture centre elsewhere on the map.
void BM_CullingAndMaterialsWithInset(benchmark::State& state) {
    RunWalk(state, true);
}
BENCHMARK(BM_CullingAndMaterialsWithInset)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// The frame of a centre's jump: the player teleports between two far places (a transition, a
// respawn), and the frame's culling step follows him there.
void BM_CentreJumpFrame(benchmark::State& state) {
    Level level;
    if (!level.ok) {
        state.SkipWithError("the map did not read");
        return;
    }
    bool far = false;
    for (auto _ : state) {
        far = !far;
        level.MoveTo(far ? 75 : 20, far ? 70 : 20);
        level.world->UpdateManager();
    }
}
BENCHMARK(BM_CentreJumpFrame)->Unit(benchmark::kMicrosecond);

// The frame of a floor change: the player goes between the main floor and the vents, which shows one
// floor's layers and hides the other's.
void BM_FloorChangeFrame(benchmark::State& state) {
    Level level;
    if (!level.ok) {
        state.SkipWithError("the map did not read");
        return;
    }
    bool up = false;
    for (auto _ : state) {
        up = !up;
        level.world->SetPlayersFloor(up ? 2 : 1, true);
        level.world->UpdateManager();
    }
}
BENCHMARK(BM_FloorChangeFrame)->Unit(benchmark::kMicrosecond);

// The full pass over every tile of every tile layer (the first pass, or culling switched back on).
void BM_FullCullingPass(benchmark::State& state) {
    Level level;
    if (!level.ok) {
        state.SkipWithError("the map did not read");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        level.world->ResetHiddenOffScreenObjects();  // every tile shown: the next pass looks at all
        state.ResumeTiming();
        level.world->InitHideOffScreenObjects();
    }
}
BENCHMARK(BM_FullCullingPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

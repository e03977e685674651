// Culling of off-screen tiles: windows clamped at the map's edges, the incremental steps against a full pass
// after random walks of several centres, centres switched off and on, culling switched off, the extents.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "WorldTestUtil.h"
#include "engine/render/Renderer.h"
#include "world/MainCamera.h"

using worldtest::Centre;

namespace {

constexpr int kW = 12, kH = 8, kEx = 2, kEy = 1;

class WorldCullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.m_VisibleTileExtents = {static_cast<float>(kEx), static_cast<float>(kEy)};
        world.m_HideOffscreenTiles = true;
    }

    // Where a centre's window lies: its tile clamped so the window stays on the map.
    static std::pair<int, int> Clamped(int x, int y) {
        const int cx = x < kEx ? kEx : (x > kW - kEx ? kW - kEx : x);
        const int cy = y < kEy ? kEy : (y > kH - kEy ? kH - kEy : y);
        return {cx, cy};
    }
    // Tiles (x, y) that every tile layer should show for these centres' tiles.
    static std::set<std::pair<int, int>> Windows(const std::vector<std::pair<int, int>>& centres) {
        std::set<std::pair<int, int>> out;
        for (auto [x, y] : centres) {
            auto [cx, cy] = Clamped(x, y);
            for (int ty = cy - kEy; ty <= cy + kEy; ++ty) {
                for (int tx = cx - kEx; tx <= cx + kEx; ++tx) {
                    if (tx >= 0 && ty >= 0 && tx < kW && ty < kH) out.insert({tx, ty});
                }
            }
        }
        return out;
    }
    // The tiles whose objects are shown, per tile layer; checks that every layer agrees with the
    // first layer that is full (the prison floor) where it has tiles.
    std::set<std::pair<int, int>> Shown() {
        std::set<std::pair<int, int>> prison;
        for (const auto& layer : level.map.Layers) {
            auto* tiles = dynamic_cast<Pellan::TileLayer*>(layer.get());
            if (!tiles) continue;
            std::set<std::pair<int, int>> shown;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    const Pellan::Tile* t = tiles->Tiles.Get(x, y);
                    if (t && t->TileObject.Get()->ActiveSelf()) shown.insert({x, y});
                }
            }
            if (tiles->Name == "Prison") prison = shown;
            layerShown[tiles->Name] = shown;
        }
        for (const auto& [name, shown] : layerShown) {
            for (auto cell : shown)
                EXPECT_TRUE(prison.count(cell)) << name << " shows " << cell.first << "," << cell.second;
        }
        return prison;
    }
    std::pair<int, int> TileOf(engine::GameObject* go) {
        const engine::Vector3 p = go->GetTransform()->GetPosition();
        const engine::Vector2 t = world.WorldPointToTileIndex(engine::Vector2{p.x, p.y});
        return {static_cast<int>(t.x), static_cast<int>(t.y)};
    }
    void MoveTo(engine::GameObject* go, int x, int y) { go->GetTransform()->SetPosition(Centre(x, y)); }

    worldtest::WorldLevel level;
    GameWorldManager& world = *level.world;
    std::map<std::string, std::set<std::pair<int, int>>> layerShown;
};

TEST_F(WorldCullingTest, WindowsStayOnTheMapAndEdgesCostNoFullPass) {
    level.PlacePlayer(0, 0);
    level.app.Frames(1);
    EXPECT_FALSE(world.m_bInitVisibleAreas);
    EXPECT_EQ(world.m_VisibleAreas.size(), 1u);
    EXPECT_TRUE(world.m_VisibleAreas[0]->isPlayer);
    EXPECT_EQ(world.m_VisibleAreas[0]->prevTileIndex, (engine::Vector2{kEx, kEy})) << "clamped";
    EXPECT_EQ(Shown(), Windows({{0, 0}}));
    EXPECT_TRUE(Shown().count({4, 2})) << "the whole 5 x 3 window, as the camera shows it";

    // A far tile switched on by hand stays on while the player walks along the edge: no full
    // pass runs there.
    engine::GameObject* far = level.Floor(1).GetTile({10, 6})->TileObject;
    far->SetActive(true);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 0}}) {
        level.PlacePlayer(x, y);
        level.app.Frames(1);
        EXPECT_EQ(world.m_VisibleAreas[0]->prevTileIndex, (engine::Vector2{kEx, kEy}));
    }
    EXPECT_TRUE(far->ActiveSelf());
    // Stepping off the clamped range moves the window one column.
    level.PlacePlayer(3, 1);
    level.app.Frames(1);
    EXPECT_TRUE(far->ActiveSelf());
    far->SetActive(false);
    EXPECT_EQ(Shown(), Windows({{3, 1}}));
    // The far corner clamps the other way.
    for (int x = 4; x <= 11; ++x) {
        level.PlacePlayer(x, 1);
        level.app.Frames(1);
    }
    for (int y = 2; y <= 7; ++y) {
        level.PlacePlayer(11, y);
        level.app.Frames(1);
    }
    EXPECT_EQ(world.m_VisibleAreas[0]->prevTileIndex, (engine::Vector2{kW - kEx, kH - kEy}));
    EXPECT_EQ(Shown(), Windows({{11, 7}}));
    // A jump of two tiles or more looks only at the windows before and after it: a far tile
    // switched on by hand stays on.
    engine::GameObject* corner = level.Floor(1).GetTile({0, 0})->TileObject;
    corner->SetActive(true);
    level.PlacePlayer(7, 5);
    level.app.Frames(1);
    EXPECT_TRUE(corner->ActiveSelf()) << "no pass over every tile";
    corner->SetActive(false);
    EXPECT_EQ(Shown(), Windows({{7, 5}}));
}

TEST_F(WorldCullingTest, IncrementalStepsEqualAFullPassAfterRandomWalks) {
    engine::GameObject* camera = engine::GameObject::Create("PictureInPicture");
    engine::GameObject* inset = engine::GameObject::Create("IllegalActivityCamera");
    MoveTo(camera, 9, 6);
    MoveTo(inset, 2, 5);
    VisibleAreaInfo* a = world.AddVisibleArea(camera, false);
    EXPECT_EQ(world.AddVisibleArea(camera, false), a) << "one entry per object";
    world.AddVisibleArea(inset, false);
    level.PlacePlayer(5, 3);

    std::mt19937 rng(7);
    std::uniform_int_distribution<int> step(-1, 1), roll(0, 19);
    auto walk = [&](engine::GameObject* go) {
        auto [x, y] = TileOf(go);
        int nx = x + step(rng), ny = y + step(rng);
        if (roll(rng) == 0) nx = x + 3;  // now and then a jump
        nx = std::clamp(nx, 0, kW - 1);
        ny = std::clamp(ny, 0, kH - 1);
        MoveTo(go, nx, ny);
    };
    for (int frame = 0; frame < 400; ++frame) {
        walk(level.playerObject);
        walk(camera);
        walk(inset);
        if (roll(rng) == 1) camera->SetActive(!camera->ActiveSelf());
        level.app.Frames(1);

        std::vector<std::pair<int, int>> centres = {TileOf(level.playerObject), TileOf(inset)};
        if (camera->ActiveSelf()) centres.push_back(TileOf(camera));
        const auto incremental = Shown();
        ASSERT_EQ(incremental, Windows(centres)) << "frame " << frame;
        if (frame % 50 == 49) {
            world.m_bInitVisibleAreas = true;
            level.app.Frames(1);
            ASSERT_EQ(Shown(), incremental) << "a full pass after frame " << frame;
        }
    }
}

TEST_F(WorldCullingTest, ACentreSwitchedOffOrOnChangesTheWindows) {
    level.PlacePlayer(2, 1);
    engine::GameObject* camera = engine::GameObject::Create("PictureInPicture");
    MoveTo(camera, 9, 6);
    camera->SetActive(false);
    VisibleAreaInfo* entry = world.AddVisibleArea(camera, false);
    level.app.Frames(1);
    EXPECT_FALSE(entry->prevActive);
    EXPECT_EQ(Shown(), Windows({{2, 1}}));
    camera->SetActive(true);
    level.app.Frames(1);
    EXPECT_TRUE(entry->prevActive);
    EXPECT_EQ(Shown(), Windows({{2, 1}, {9, 6}}));
    // Overlapping windows: the player's step away keeps the tiles the camera still needs.
    MoveTo(camera, 3, 2);
    level.app.Frames(1);  // a jump: full pass
    level.PlacePlayer(3, 1);
    level.app.Frames(1);
    level.PlacePlayer(4, 1);
    level.app.Frames(1);
    EXPECT_EQ(Shown(), Windows({{4, 1}, {3, 2}}));
    camera->SetActive(false);
    level.app.Frames(1);
    EXPECT_FALSE(entry->prevActive);
    EXPECT_EQ(Shown(), Windows({{4, 1}}));
    engine::DestroyImmediate(camera);
    level.app.Frames(1);
    EXPECT_EQ(Shown(), Windows({{4, 1}}));
}

TEST_F(WorldCullingTest, SwitchingCullingOffShowsEverythingAndOnAgainStartsOver) {
    level.PlacePlayer(5, 4);
    level.app.Frames(1);
    ASSERT_EQ(Shown(), Windows({{5, 4}}));
    world.m_HideOffscreenTiles = false;
    level.app.Frames(1);
    EXPECT_TRUE(world.m_bInitVisibleAreas);
    std::set<std::pair<int, int>> all;
    size_t shadows = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            all.insert({x, y});
            shadows += (x + y) % 5 == 0;
        }
    }
    EXPECT_EQ(Shown(), all);
    EXPECT_EQ(layerShown["PrisonShadows"].size(), shadows) << "the shadow layer's tiles are shown too";
    world.m_HideOffscreenTiles = true;
    level.app.Frames(1);
    EXPECT_FALSE(world.m_bInitVisibleAreas);
    EXPECT_EQ(Shown(), Windows({{5, 4}}));
}

TEST_F(WorldCullingTest, TheExtentsComeFromTheMainCamera) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(6.5f);
    camera->SetAspect(16.0f / 9.0f);
    go->AddComponent<MainCamera>();
    world.GenerateVisibleTileExtents();
    EXPECT_EQ(world.m_VisibleTileExtents, (engine::Vector2{13.0f, 7.0f}));
    engine::DestroyImmediate(go);
    world.m_VisibleTileExtents = {4.0f, 3.0f};
    world.GenerateVisibleTileExtents();
    EXPECT_EQ(world.m_VisibleTileExtents, (engine::Vector2{4.0f, 3.0f})) << "no camera: authored";
}

}  // namespace

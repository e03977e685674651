// The test prison with every security device (tests/fixtures/roots/security, built with
// tools/mapgen), added to the map list as an extra prison and played in-process: what the map
// places, a cut the live fence refuses, the generator and a cut while it is off, and the roof by
// day until the towers knock him out. CELLBREAK_SECURITY_SHOTS=DIR writes pictures there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "FirstPrison.h"
#include "TestApp.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "platform/DLCItem.h"
#include "platform/DLCManager.h"
#include "regime/ContrabandDetectorManager.h"
#include "regime/DetectContraband.h"
#include "regime/ElectricFenceManager.h"
#include "regime/GeneratorController.h"
#include "regime/GuardTowersManager.h"
#include "regime/LandMine.h"
#include "regime/SolitaryManager.h"
#include "regime/SpotlightMovement.h"
#include "regime/WorldTime.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"
#include "world/Pellan/Tile.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SecurityPrison : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::ApplicationOptions o;
        o.headless = true;
        o.fixedFrameTime = kFrame;
        app = std::make_unique<engine::Application>(o);
        test::LoadLayerTables();
        engine::DataRoots::AddBundleRoot(test::FixturePath("roots/security"));
        MapsConfiguration* maps = MapsConfiguration::GetInstance();
        ASSERT_NE(maps, nullptr);
        auto* text = engine::Resources::Load<engine::TextAsset>("Maps/Vulmo/Security");
        ASSERT_NE(text, nullptr) << "the test prison's map";
        // An extra prison, as a delivered set brings one (its map found through the fixture's data
        // root, its side files the first prison's); an extra prison names the items it allows.
        auto* dlc = engine::GameObject::Create("DLC")->AddComponent<DLCManager>();
        DLCItem set;
        set.productId = "security-test";
        set.name = "SecurityTest";
        const int32_t key = dlc->ParseDLC(set);
        MapData extra = maps->MapsInfo[0];
        extra.MapName = "SecurityTest";
        extra.MapID = key;
        extra.MapTMXFile = text;
        extra.TutorialMapID = -1;  // no lesson of its own
        extra.AllowedItems = engine::Resources::LoadAll<engine::Template>("Prefabs/Items");
        extra.AStarNodeCentre[0] = {15.0f, -12.0f};
        extra.AStarNodeSize[0] = {30.0f, 24.0f};
        // Its own collider layers: the live fence and the roof's spotlight (the first prison lists
        // RoofFurniture too; a layer listed twice is built once).
        for (const char* layer : {"PrisonElectricFences", "RoofFurniture"}) {
            MapData::ColliderLayersInfo info;
            info.ColliderLayerName = layer;
            extra.ColliderLayers.push_back(info);
        }
        // The set came without a bundle: its placeholder map gives way to the real one.
        maps->RemoveMapData(key);
        dlc->AddMapData(extra, key);
        const int index = static_cast<int>(maps->MapsInfo.size()) - 1;
        ASSERT_EQ(maps->MapsInfo[static_cast<size_t>(index)].MapID, key);
        ASSERT_TRUE(maps->SetLevelToLoad(index));
        GameCustomisationData::bNewGame = true;
        GameCustomisationData::bLoadGame = false;
        engine::SceneManager::LoadScene("MainScene");
        for (int i = 0; i < 3000 && !LoadingManager::IsLoadingFinished(); ++i) app->Frame(kFrame);
        ASSERT_TRUE(LoadingManager::IsLoadingFinished()) << "the test prison never loaded";
        player = Player::GetInstance();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(Until([&] { return player->IsInputEnabled(); }, 600));
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
    }
    void TearDown() override {
        app.reset();
        engine::DataRoots::RemoveBundleRoot(test::FixturePath("roots/security"));
        engine::Log::SetStderrEnabled(true);
    }
    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            app->Frame(kFrame);
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame(kFrame);
    }
    void Clock(int h) {
        if (WorldTime* clock = WorldTime::GetInstance()) clock->SetTime(h, 0);
    }
    // Holds the key down for that many frames.
    void Press(engine::KeyCode key, int frames = 1) {
        const int code = engine::MapLegacyKey(static_cast<int>(key)).sdlKeys[0];
        for (bool down : {true, false}) {
            engine::InputEvent e;
            e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
            e.code = code;
            engine::InputModule::Get()->Queue(e);
            Frames(down ? frames : 1);
        }
    }
    // Stands on the tile (x, y from the top row) of the floor, turned that way by a touch of the
    // arrow key.
    void StandAt(int floor, int x, int y, engine::KeyCode facing) {
        GameWorldManager::GetInstance()->SetPlayersFloor(floor, true);
        player->GetTransform()->SetPosition({x + 0.5f, -(y + 0.5f), 0.0f});
        Frames(2);
        Press(facing, 8);
        player->GetTransform()->SetPosition({x + 0.5f, -(y + 0.5f), 0.0f});
        Frames(2);
    }
    void Shot(const char* name) {
        if (const char* folder = std::getenv("CELLBREAK_SECURITY_SHOTS"))
            engine::RenderModule::Get()->SaveScreenshot(std::string(folder) + "/" + name);
    }

    ItemObject* Hold(const char* name) {
        ItemInventory* pocket = player->playersInventory.Get();
        Character* me = player->character.Get();
        if (!pocket || !me) return nullptr;
        engine::GameObject* go = nullptr;
        for (engine::GameObject* held : me->inventory->GetItems())
            if (held->GetName() == name) go = held;
        if (!go) go = ItemManager::GetInstance()->InstantiateItemByName(name, false);
        if (!go || (!go->GetComponent<ItemObject>()->IsEquipped() && !me->inventory->GetItems().empty() &&
                    pocket->GetItemIndexFromName(name) < 0 && !pocket->AddItemToFirstAvailableSpot(go)))
            return nullptr;
        if (pocket->GetItemIndexFromName(name) < 0 && !pocket->AddItemToFirstAvailableSpot(go))
            return nullptr;
        player->UnequipCurrentlyEquippedItem();
        pocket->SetCurrentIndex(pocket->GetItemIndexFromName(name));
        player->bFistSelected = false;
        if (!player->EquipCurrentlySelectedItem()) return nullptr;
        return go->GetComponent<ItemObject>();
    }
    Pellan::Tile* TileAt(int x, int y) {
        return GameWorldManager::GetInstance()->GetTileAt({x + 0.5f, -(y + 0.5f)});
    }

    std::unique_ptr<engine::Application> app;
    Player* player = nullptr;
};

TEST_F(SecurityPrison, TheMapPlacesEveryDevice) {
    GuardTowersManager* towers = GuardTowersManager::GetInstance();
    ASSERT_NE(towers, nullptr) << "a map with towers keeps them";
    EXPECT_EQ(towers->m_GuardTowers.size(), 2u);
    EXPECT_TRUE(towers->AreThereSpotlights());
    ElectricFenceManager* fences = ElectricFenceManager::GetInstance();
    ASSERT_NE(fences, nullptr);
    EXPECT_EQ(fences->ElectricFenceTiles[1].size(), 26u) << "one block a fence tile";
    EXPECT_TRUE(fences->AreFencesOn());
    ASSERT_NE(ContrabandDetectorManager::GetInstance(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<DetectContraband>(true).size(), 1u);
    EXPECT_EQ(ContrabandDetectorManager::GetInstance()->m_lContrabandDetectorsList.size(), 1u);
    // The spotlight is on the roof, whose objects wake when the roof is shown.
    EXPECT_EQ(engine::FindObjectsOfType<SpotlightMovement>(true).size(), 1u);
    const auto mines = engine::FindObjectsOfType<LandMine>(false);
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_FALSE(mines[0]->GetComponent<engine::Renderer>()->IsEnabled()) << "a minefield is hidden";
    EXPECT_EQ(engine::FindObjectsOfType<GeneratorController>(false).size(), 1u);
}

// At night (the towers quiet without a spotlight catch): the live fence refuses the cutters; the
// generator cuts the power, a cut goes through and takes the fence's piece; 16 s later the power is
// back. Touching the live fence throws him back and costs 10.
TEST_F(SecurityPrison, TheLiveFenceRefusesACutUntilTheGeneratorIsOff) {
    Clock(23);
    Frames(2);
    ElectricFenceManager* fences = ElectricFenceManager::GetInstance();
    ASSERT_NE(fences, nullptr);
    ItemObject* cutters = Hold("Wire Cutters");
    ASSERT_NE(cutters, nullptr);
    Pellan::Tile* fence = TileAt(10, 18);
    ASSERT_NE(fence, nullptr);
    const int health = fence->TileHealth();
    StandAt(1, 10, 17, engine::KeyCode::DownArrow);
    ASSERT_LT(player->character->GetNormalizedDirection().y, 0.0f) << "facing the fence";
    EXPECT_FALSE(cutters->IsUseFunctionalityValid()) << "nothing cuttable: the fence is live";
    player->UseEquipedItem();
    Frames(200);
    EXPECT_EQ(fence->TileHealth(), health);
    Shot("fence-live.png");

    // The generator, used as a player does: standing against it, the interact key.
    StandAt(1, 20, 9, engine::KeyCode::UpArrow);
    Press(engine::KeyCode::UpArrow, 40);
    Press(engine::KeyCode::Space);
    GeneratorController* generator = engine::FindObjectsOfType<GeneratorController>(false).front();
    ASSERT_TRUE(Until([&] { return !generator->IsActive(); }, 60)) << "the generator was not used";
    EXPECT_FALSE(fences->AreFencesOn());
    const int used = engine::Time::FrameCount();

    StandAt(1, 10, 17, engine::KeyCode::DownArrow);
    cutters = Hold("Wire Cutters");
    ASSERT_NE(cutters, nullptr);
    ASSERT_TRUE(cutters->IsUseFunctionalityValid()) << "the dead fence is cuttable";
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    for (int i = 0; i < 8 && !solitary->IsFenceHole({10.5f, -18.5f}); ++i) {
        player->UseEquipedItem();
        Until([&] { return !cutters->bItemInUse; }, 400);
    }
    EXPECT_TRUE(solitary->IsFenceHole({10.5f, -18.5f})) << "cut through while the power is off";
    EXPECT_LT((engine::Time::FrameCount() - used) * kFrame, 16.0) << "within the 16 s";
    EXPECT_EQ(fences->RemovedElectricFenceTiles[1].size(), 1u) << "the piece went with the tile";
    EXPECT_EQ(fences->ElectricFenceTiles[1].size(), 25u);
    ASSERT_TRUE(Until([&] { return generator->IsActive(); }, 60 * 17));
    EXPECT_TRUE(fences->AreFencesOn());

    // The live fence beside the gap: walking into it throws him back north.
    Character* me = player->character.Get();
    me->stats->SetEnabled(false);
    me->stats->health(100.0f);
    StandAt(1, 14, 17, engine::KeyCode::DownArrow);
    Press(engine::KeyCode::DownArrow, 40);
    EXPECT_LT(me->stats->health(), 100.0f) << "no shock";
    EXPECT_FLOAT_EQ(me->stats->health(), 90.0f);
    Frames(20);
    EXPECT_GT(player->GetTransform()->GetPosition().y, -18.0f) << "thrown back north, not through";
}

// Into the hut's doorway with the wire cutters in his pocket: the detector sounds (+30).
TEST_F(SecurityPrison, TheDoorwayDetectorFindsTheCutters) {
    Clock(12);
    Frames(2);
    ASSERT_TRUE(player->character->inventory->HasContrabandNoWear());
    DetectContraband* detector = engine::FindObjectsOfType<DetectContraband>(false).front();
    const float heat = AICharacter_Guards::GetHeat();
    StandAt(1, 8, 9, engine::KeyCode::DownArrow);
    Press(engine::KeyCode::DownArrow, 90);
    Shot("doorway.png");
    EXPECT_EQ(detector->GetAlarms(), 1);
    EXPECT_GE(AICharacter_Guards::GetHeat(), heat + 29.0f);
}

// On the hut's roof by day the towers shoot; the first shots miss and he is down within seconds.
TEST_F(SecurityPrison, OnTheRoofByDayTheTowersKnockHimOut) {
    Clock(12);
    Frames(2);
    StandAt(3, 9, 8, engine::KeyCode::DownArrow);
    GuardTowersManager* towers = GuardTowersManager::GetInstance();
    ASSERT_NE(towers, nullptr);
    Character* me = player->character.Get();
    ASSERT_TRUE(Until([&] { return towers->GetShotsFired() >= 1; }, 30)) << "no shot on the roof";
    Frames(4);
    Shot("roof-shot.png");
    const auto lights = engine::FindObjectsOfType<SpotlightMovement>(false);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_TRUE(lights[0]->m_bInitialised) << "the roof's spotlight sweeps once the roof is shown";
    ASSERT_TRUE(
        Until([&] { return me->isKnockedOut || player->location == Player::eLocation::Infirmary; }, 600))
        << "still standing after " << towers->GetShotsFired() << " shots";
    EXPECT_GE(towers->GetShotsFired(), 3) << "the burst began with misses";
}

}  // namespace

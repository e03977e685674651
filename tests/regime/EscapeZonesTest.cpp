// Escape zones: who they react to, what an escape records, the route triggers and the once-per-level
// escape of the stay-zones.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/AIWorldEventMan.h"
#include "framework/ExtendedSave.h"
#include "framework/LoadingManager.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "regime/EscapeDetection.h"
#include "regime/EscapeMethodTrigger.h"
#include "regime/EscapeOxmoreth.h"
#include "regime/EscapeRoofDetection.h"
#include "regime/ScoreManager.h"
#include "regime/WorldTime.h"
#include "world/MapsConfiguration.h"

namespace {

// Each test builds its own small world: a profile, stats, a player with a solid body and a trigger
// sensor, and no level. Trigger callbacks are called by hand, so no physics contact is needed to
// enter or stay in a zone.
class EscapeZones : public ::testing::Test {
protected:
    EscapeZones() {
        // The override comes before the profile is made, so save data lands in the scratch folder.
        engine::Files::SetDataFolderOverride(m_Folder.Path());
        profile = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        m_App.Frames(1);
        // Starts at 1 so that an escape's reset to 0 can be told from a value that was never set.
        profile->SetInt("WasInGame", 1);
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        engine::GameObject::Create("Managers")->AddComponent<AIWorldEventMan>();
        stats = engine::GameObject::Create("StatSystem")->AddComponent<StatSystem>();
        stats->InitStats(2, 0);
        stats->CreateStat("EscapeIDs", StatSystem::EscapeIDs, StatSystem::ST_ID_HOLDER);
        stats->CreateStat("EscapeMethodsIDs", StatSystem::EscapeMethodsIDs, StatSystem::ST_ID_HOLDER);
        engine::GameObject* p = engine::GameObject::Create("Player");
        p->SetTag("Player");
        p->AddComponent<CharacterStats>();
        character = p->AddComponent<Character>();
        player = p->AddComponent<Player>();
        body = p->AddComponent<engine::CircleCollider2D>();
        // The sensor carries the Player tag like the body, so a zone that went by the tag alone
        // would take it for the player.
        engine::GameObject* reach = engine::GameObject::Create("Reach");
        reach->SetTag("Player");
        reach->GetTransform()->SetParent(p->GetTransform());
        sensor = reach->AddComponent<engine::CircleCollider2D>();
        sensor->SetIsTrigger(true);
        engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        maps = MapsConfiguration::GetInstance();
        maps->LevelIndex = 0;
        // No escape scene: the level stays, so the zone's effects can be read here.
        maps->GetCurrentMapInfo()->EscapeSequenceScene.clear();
        m_App.Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
        WorldTime::day = 3;
    }
    // The folder member still exists while this body runs, so the override is gone before the
    // folder is.
    ~EscapeZones() override { engine::Files::SetDataFolderOverride(""); }

    int Escapes() { return stats->FindStat(StatSystem::EscapeIDs)->m_IDHolder[0]; }
    int Method(EscapeMethod m) {
        return stats->FindStat(StatSystem::EscapeMethodsIDs)->m_IDHolder[static_cast<int>(m)];
    }
    template <class T>
    T* Zone(const char* name) {
        // A frame runs before the zone is handed out, so its start-up is over before a test calls
        // its callbacks.
        T* zone = engine::GameObject::Create(name)->AddComponent<T>();
        m_App.Frames(1);
        return zone;
    }

    // Members are destroyed in reverse order, so the log sinks and the scratch folder outlive the
    // app and whatever it tears down.
    test::QuietLog m_Quiet;
    engine::MemoryLogSink log;
    test::ScratchFolder m_Folder;
    test::TestApp m_App;
    ExtendedSave* profile = nullptr;
    StatSystem* stats = nullptr;
    Character* character = nullptr;
    Player* player = nullptr;
    engine::CircleCollider2D* body = nullptr;
    engine::CircleCollider2D* sensor = nullptr;
    MapsConfiguration* maps = nullptr;
};

TEST_F(EscapeZones, OnlyThePlayersBodyEscapesAndTheEscapeIsRecorded) {
    auto* zone = Zone<EscapeDetection>("EscapeZone");
    engine::GameObject* inmate = engine::GameObject::Create("Inmate");
    inmate->SetTag("Inmate");
    zone->OnTriggerEnter2D(inmate->AddComponent<engine::CircleCollider2D>());
    zone->OnTriggerEnter2D(sensor);
    zone->OnTriggerEnter2D(nullptr);
    EXPECT_FALSE(ScoreManager::HasEscaped) << "an inmate, the player's sensor, nothing";
    EXPECT_EQ(profile->GetInt("WasInGame", -1), 1);

    zone->OnTriggerEnter2D(body);
    EXPECT_TRUE(ScoreManager::HasEscaped);
    EXPECT_EQ(profile->GetInt("WasInGame", -1), 0) << "no game left to continue";
    EXPECT_EQ(ScoreManager::GetPrisonName(), "Text.Prison.Vulmo");
    EXPECT_EQ(ScoreManager::GetDaysTaken(), 3);
    EXPECT_GT(ScoreManager::GetCurrentScore(), 0);
    EXPECT_TRUE(maps->GetProgressBitArray().at(0)) << "Vulmo complete";
    EXPECT_EQ(Escapes(), 1);
    EXPECT_EQ(Method(EscapeMethod::Fence), 1) << "the route the player starts with";
}

TEST_F(EscapeZones, AStayZoneHeldForManyStepsEscapesOnce) {
    auto* zone = Zone<EscapeRoofDetection>("EscapeRoofZone");
    zone->OnTriggerEnter2D(body);
    EXPECT_FALSE(ScoreManager::HasEscaped) << "entering alone does nothing";
    // Ten stay calls stand for a player remaining in the zone over ten physics steps; the count
    // must not grow with them.
    for (int step = 0; step < 10; ++step) zone->OnTriggerStay2D(body);
    EXPECT_EQ(Escapes(), 1);
    // The second zone is of another kind, which shows that the limit belongs to the escape as a
    // whole and not to one zone's own flag.
    auto* other = Zone<EscapeDetection>("EscapeZone");
    other->OnTriggerEnter2D(body);
    EXPECT_EQ(Escapes(), 1) << "the level's player escapes once";
}

TEST_F(EscapeZones, TheRaftZoneLetsOutOnlyWithARaftInAnyLetterCase) {
    auto* zone = Zone<EscapeOxmoreth>("Shore");
    zone->OnTriggerEnter2D(body);
    zone->OnTriggerStay2D(body);
    EXPECT_FALSE(ScoreManager::HasEscaped) << "no raft";
    // The mixed-case name puts the letter-case rule to the test; the raft is then carried in the
    // player's inventory, tried first with the sensor and then with the body.
    engine::GameObject* raft = engine::GameObject::Create("MakeShiftRaft");
    raft->SetTag("GameItem");
    raft->AddComponent<ItemObject>();
    m_App.Frames(1);
    ASSERT_TRUE(character->inventory->AddItem(raft, true, false, true));
    zone->OnTriggerStay2D(sensor);
    EXPECT_FALSE(ScoreManager::HasEscaped) << "his sensor is not him";
    zone->OnTriggerStay2D(body);
    EXPECT_TRUE(ScoreManager::HasEscaped);
}

TEST_F(EscapeZones, TheLastRouteTriggerNamesTheEscapeMethod) {
    auto* roof = Zone<EscapeMethodTrigger>("EscapeMethodRoof");
    roof->eEscapeMethod = EscapeMethod::Roof;
    auto* gate = Zone<EscapeMethodTrigger>("EscapeMethodGate");
    gate->eEscapeMethod = EscapeMethod::Gate;
    gate->OnTriggerEnter2D(sensor);
    EXPECT_EQ(player->ePlayerEscapeMethod, EscapeMethod::Fence);
    // Gate first, then roof: the later trigger overwrites the earlier one.
    gate->OnTriggerEnter2D(body);
    roof->OnTriggerEnter2D(body);
    EXPECT_EQ(player->ePlayerEscapeMethod, EscapeMethod::Roof);
    // The escape records the route stored on the player. Passing the gate earlier changed that
    // field alone and added nothing to the gate's count.
    Zone<EscapeRoofDetection>("EscapeRoofZone")->OnTriggerStay2D(body);
    EXPECT_EQ(Method(EscapeMethod::Roof), 1);
    EXPECT_EQ(Method(EscapeMethod::Gate), 0);
}

TEST_F(EscapeZones, AnEscapeSceneThatDoesNotExistCountsAsNone) {
    maps->GetCurrentMapInfo()->EscapeSequenceScene = "NoSuchScene";
    // The missing scene is reported in the log and answered with an empty name, so the caller can
    // treat the map as having no scene.
    EXPECT_EQ(EscapeDetection::EscapeSceneOfCurrentMap(true), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"NoSuchScene\" of map \"Vulmo\" does not exist"))
        << "told by name";
    Zone<EscapeDetection>("EscapeZone")->OnTriggerEnter2D(body);
    // The frames give a scene change time to happen, so the check on the active scene would catch
    // one.
    m_App.Frames(2);
    EXPECT_TRUE(ScoreManager::HasEscaped);
    EXPECT_NE(engine::SceneManager::GetActiveSceneName(), "NoSuchScene");
    // A scene that exists comes back unchanged, so the empty answer above is down to the missing
    // scene.
    maps->GetCurrentMapInfo()->EscapeSequenceScene = "EscapeVulmo";
    EXPECT_EQ(EscapeDetection::EscapeSceneOfCurrentMap(true), "EscapeVulmo");
}

}  // namespace

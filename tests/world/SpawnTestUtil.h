// Helpers of the collider and spawner tests: a level's loader, managers and load gate around a fixture map,
// test-only components the fixture templates use, and lookups of what the routine made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MapTestUtil.h"
#include "QuietLog.h"
#include "engine/core/Component.h"
#include "engine/core/DataRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "framework/Saveable.h"
#include "frontend/GameCustomisationData.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemManager.h"
#include "regime/BedManager.h"
#include "regime/DiningRoomManager.h"
#include "regime/DoorManager.h"
#include "regime/GuardTowersManager.h"
#include "regime/GymManager.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/MapLoader.h"
#include "world/PhysicsLayerTable.h"

namespace spawntest {

// A saveable on a spawned object; its save id is its object's name.
class SpawnRecord : public engine::Component, public Saveable {
public:
    std::string GetSID() override { return "SpawnRecord_" + GetGameObject()->GetName(); }
    void Register() override { ++registered; }
    void DescribeRecord(SaveArchive&) override {}
    int registered = 0;
};

// Records the texts of the "SetState" messages it receives.
class SignalReceiver : public engine::Component {
public:
    void SetState(const std::string& text) { states.push_back(text); }
    std::vector<std::string> states;
};

// A level's loader object, "Managers" with the managers the spawner registers with, and the load
// gate, with the spawn templates (tests/fixtures/roots/spawn) added to the data folders.
class LoaderFixture : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    void SetUp() override {
        ASSERT_TRUE(PhysicsLayerTable::Load());
        engine::DataRoots::AddBundleRoot(test::FixturePath("roots/spawn"));
        GameCustomisationData::bNewGame = false;
        GameCustomisationData::bLoadGame = false;
        GameCustomisationData::character_data.clear();
        TutorialLevelMan::ClearItems();
        engine::GameObject::Create("Loading")->AddComponent<LoadingManager>();
        managers = engine::GameObject::Create("Managers");
        containers = managers->AddComponent<GenericItemContainerManager>();
        items = managers->AddComponent<ItemManager>();
        dining = managers->AddComponent<DiningRoomManager>();
        gym = managers->AddComponent<GymManager>();
        beds = managers->AddComponent<BedManager>();
        doors = managers->AddComponent<DoorManager>();
        towers = managers->AddComponent<GuardTowersManager>();
        loaderObject = engine::GameObject::Create("MapLoader");
        loader = loaderObject->AddComponent<MapLoader>();
        loader->Managers = managers;
    }
    void TearDown() override {
        GameCustomisationData::bNewGame = false;
        GameCustomisationData::bLoadGame = false;
        GameCustomisationData::character_data.clear();
        TutorialLevelMan::ClearItems();
        engine::DataRoots::ClearBundleRoots();
        engine::LayerMask::ResetNames();
    }

    // Parses a fixture map under the loader, as the loader's first step does.
    void Load(const std::string& fixture) {
        loader->TiledMap = std::make_unique<Pellan::Map>();
        Pellan::MapLoadSettings s;
        s.mapName = Pellan::TileSet::FileStem(fixture);
        s.sourceName = fixture;
        s.assets = &assets;
        s.makeUnique = true;
        s.parent = loaderObject;
        ASSERT_TRUE(loader->TiledMap->Load(maptest::FixtureText(fixture), s))
            << (loader->TiledMap->HasFailed() ? loader->TiledMap->GetError().ToString() : "");
    }
    // Starts the collider routine over these layers (the first slice runs at once).
    void Start(const std::vector<MapData::ColliderLayersInfo>& layers) {
        MapData settings;
        settings.MapName = "Fixture";
        settings.ColliderLayers = layers;
        loader->StartCoroutine(loader->GenerateCollidersCoroutine(settings));
    }
    static MapData::ColliderLayersInfo Entry(const std::string& name, bool trigger = false) {
        MapData::ColliderLayersInfo info;
        info.ColliderLayerName = name;
        info.LayerIsTrigger = trigger;
        return info;
    }
    // Runs frames until the routine is done (at most 20).
    void Finish() {
        for (int i = 0; i < 20 && !loader->m_bGenerateCollidersCoroutineFinished; ++i) app.Frames(1);
        ASSERT_TRUE(loader->m_bGenerateCollidersCoroutineFinished);
    }

    Pellan::Map& Map() { return *loader->TiledMap; }
    engine::GameObject* Root() { return Map().MapObject.Get(); }
    engine::GameObject* LayerObject(const std::string& layer) {
        Pellan::MapObjectLayer* l = Map().GetObjectLayer(layer);
        return l ? l->LayerGameObject.Get() : nullptr;
    }
    // A direct child of the object by name, or null.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        if (!parent) return nullptr;
        engine::Transform* t = parent->GetTransform()->Find(name);
        return t && t->GetParent() == parent->GetTransform() ? t->GetGameObject() : nullptr;
    }
    // Every direct child of the object with that name, in child order.
    static std::vector<engine::GameObject*> Children(engine::GameObject* parent, const std::string& name) {
        std::vector<engine::GameObject*> out;
        if (!parent) return out;
        for (engine::Transform* t : parent->GetTransform()->GetChildren()) {
            if (t->GetGameObject()->GetName() == name && !t->GetGameObject()->IsDestroyRequested())
                out.push_back(t->GetGameObject());
        }
        return out;
    }
    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

    test::TestApp app;
    maptest::FixtureAssets assets;
    engine::MemoryLogSink log;
    engine::GameObject* managers = nullptr;
    GenericItemContainerManager* containers = nullptr;
    ItemManager* items = nullptr;
    DiningRoomManager* dining = nullptr;
    GymManager* gym = nullptr;
    BedManager* beds = nullptr;
    DoorManager* doors = nullptr;
    GuardTowersManager* towers = nullptr;
    engine::GameObject* loaderObject = nullptr;
    MapLoader* loader = nullptr;
};

}  // namespace spawntest

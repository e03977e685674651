// A small checkpoint map read by the real spawner with the game's own templates: the gate, its
// window, the gate guard, the patrol jeep and the gatehouse's indoor box are each found by the
// name the game looks them up by, and the map's waypoints of the group Jeep are the jeep's route.
#include <gtest/gtest.h>

#include <string>

#include "SpawnTestUtil.h"
#include "ai/AICharacter_GateGuard.h"
#include "ai/AICharacter_Jeep.h"
#include "ai/AIPatrol.h"
#include "ai/RoutinePatrols.h"
#include "engine/physics/Collider2D.h"
#include "items/TransferItems.h"
#include "regime/Checkpoint.h"
#include "regime/CheckpointInteraction.h"
#include "world/LocationManager.h"
#include "world/Pellan/MapProperties.h"

namespace {

class CheckpointMap : public spawntest::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        locations = managers->AddComponent<LocationManager>();
        Load("checkpoint.tmx");
        Start({Entry("PrisonFurniture")});
        Finish();
    }
    // The spawned object of that name under the furniture layer, or null.
    engine::GameObject* Spawned(const std::string& name) {
        return Child(LayerObject("PrisonFurniture"), name);
    }
    LocationManager* locations = nullptr;
};

TEST_F(CheckpointMap, EveryPieceIsFoundByItsName) {
    // The world switched on, as the loader does once the level is built.
    Root()->SetActive(true);
    app.Frames(2);
    engine::GameObject* gate = engine::GameObject::Find(AICharacter_GateGuard::kGateName);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate, Spawned("CheckpointGate"));
    EXPECT_NE(gate->GetComponent<Checkpoint>(), nullptr);
    EXPECT_NE(gate->GetComponent<engine::Collider2D>(), nullptr) << "its own collider";

    engine::GameObject* window = engine::GameObject::Find(AICharacter_GateGuard::kWindowName);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->GetComponent<CheckpointInteraction>(), nullptr);
    const auto* transfer = window->GetComponent<TransferItems>();
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->transferType, TransferItems::TransferTypeEnum::Take);
    ASSERT_EQ(transfer->itemTypePrefabs.size(), 1u);
    EXPECT_EQ(transfer->itemTypePrefabs[0]->GetName(), AICharacter_GateGuard::kPapersName);

    engine::GameObject* guard = Spawned("GateGuard");
    ASSERT_NE(guard, nullptr) << "a character on the map";
    EXPECT_NE(guard->GetComponent<AICharacter_GateGuard>(), nullptr);
    EXPECT_EQ(guard->GetComponent<AIPatrol>(), nullptr) << "he walks no route";
    EXPECT_EQ(guard->GetComponent<Character>()->characterName, "Officer Brand");

    engine::GameObject* jeep = Spawned("Jeep");
    ASSERT_NE(jeep, nullptr);
    EXPECT_NE(jeep->GetComponent<AICharacter_Jeep>(), nullptr);
    ASSERT_NE(jeep->GetComponent<AIPatrol>(), nullptr);
    EXPECT_EQ(jeep->GetComponent<AIPatrol>()->PatrolGroup, RoutineManager::AgentTypes::Jeep);

    // The gatehouse's box, handed to the location manager: the window's tile is indoors, the road
    // outside the gate is not.
    EXPECT_TRUE(locations->IsIndoors({15.5f, -5.5f}));
    EXPECT_FALSE(locations->IsIndoors({18.5f, -6.5f}));
    for (const char* name : {"Checkpoint", "GateGuard", "Jeep"})
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, name) ||
                     log.Contains(engine::LogLevel::Error, name))
            << name << " logged a problem";
}

TEST_F(CheckpointMap, TheJeepsRouteIsTheGroupJeepsWaypoints) {
    RoutinePatrols::ClearAll();
    loader->PopulateWaypoints(Map().GetObjectLayer("PrisonNPCWaypointLayer"));
    Patrol route = RoutinePatrols::GetRandomPatrol(RoutineManager::AgentTypes::Jeep);
    route.SortPatrols();
    const auto& points = route.GetPatrol();
    ASSERT_EQ(points.size(), 4u) << "the jeep's ring round the outside";
    EXPECT_EQ(points.front().position, (engine::Vector2{1.5f, -10.5f}));
    EXPECT_EQ(points.back().position, (engine::Vector2{1.5f, -1.5f}));
    EXPECT_TRUE(RoutinePatrols::GetRandomPatrol(RoutineManager::AgentTypes::Guard).GetPatrol().empty())
        << "the guards walk none of it";
    RoutinePatrols::ClearAll();
}

}  // namespace

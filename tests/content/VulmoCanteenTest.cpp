// The first prison's canteen as loaded: a chair on every inmate meal place facing its table, the
// trays on the serving counter, and the canteen area that owns the MealHall location.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AIMealTime_Inmates.h"
#include "ai/RoutineWaypoints.h"
#include "characters/ChairOrientation.h"
#include "characters/Character.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "regime/DiningRoomManager.h"
#include "regime/DiningRoomTrigger.h"
#include "regime/FoodTrayInteraction.h"
#include "world/GenericPlayerLocationTrigger.h"

namespace {

// Starts the first prison anew for each test and then inspects the objects the load left behind,
// without running further frames itself. The tests start from different ends: the meal routine's
// waypoints lead to chairs and tables, the list of all characters leads to the inmates' meal
// settings, and the "Managers" object leads to the trays. They share no state beyond the level
// member, which is built before SetUp runs. Since SetUp asserts, a load that does not finish fails
// the test and its body is skipped.
class VulmoCanteen : public testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(level.Start(500)) << "loading never finished"; }
    test::FirstPrisonLevel level{0.02};
};

TEST_F(VulmoCanteen, EveryInmateMealPlaceHasAFreeChairFacingItsTable) {
    engine::GameObject* managers = engine::GameObject::Find("Managers");
    ASSERT_NE(managers, nullptr);
    auto* dining = managers->GetComponent<DiningRoomManager>();
    ASSERT_NE(dining, nullptr);
    // The places come from the routine that sends inmates to meals, not from a list kept here, so
    // a place added to the map is tested as well.
    const WaypointManager* places = RoutineWaypoints::GetWaypointManager(RoutineManager::Routines::MealTime,
                                                                         RoutineManager::AgentTypes::Inmate);
    ASSERT_NE(places, nullptr);
    ASSERT_GE(places->freeWaypoints.size(), 11u) << "a seat for each inmate";

    std::vector<engine::Vector3> tables;
    // Tables are known only by the exact name of the object that carries the renderer, so renaming
    // it empties the list and trips the assert below.
    for (const auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>(true))
        if (r->GetGameObject()->GetName() == "Table") tables.push_back(r->GetTransform()->GetPosition());
    ASSERT_FALSE(tables.empty());
    for (engine::Vector2 place : places->freeWaypoints) {
        SCOPED_TRACE("meal place (" + std::to_string(place.x) + ", " + std::to_string(place.y) + ")");
        // Filled in by the call below. It starts as null so that the assert shows whether a chair
        // was found at all, which the returned bool alone does not tell.
        engine::GameObject* chair = nullptr;
        EXPECT_FALSE(dining->IsChairOccupied(place, chair)) << "a free chair stands there";
        ASSERT_NE(chair, nullptr);
        const auto* o = chair->GetComponent<ChairOrientation>();
        ASSERT_NE(o, nullptr);
        const engine::Vector3 c = chair->GetTransform()->GetPosition();
        // World y grows upwards, so Up looks one tile higher. Any other direction is tested as
        // Down.
        const float towards = o->SittingDirection == Character::eDirection::Up ? 1.0f : -1.0f;
        bool facesTable = false;
        // One match is enough. A chair at (10, 5) facing Up needs a table at y = 6, within 0.01,
        // and x from 9 to 11; the slack sideways lets neighbours share a table whose position is a
        // single point.
        for (const engine::Vector3& t : tables)
            facesTable |= std::fabs(t.x - c.x) <= 1.0f && std::fabs(t.y - (c.y + towards)) < 0.01f;
        EXPECT_TRUE(facesTable) << "the table is the tile the sitter faces";
    }
}

TEST_F(VulmoCanteen, EveryInmateEatsAtMealsAndChatsThereNowAndThen) {
    int inmates = 0;
    for (const Character* c : Character::allCharacters) {
        const auto* meal = c->GetComponent<AIMealTime_Inmates>();
        // Characters without this component, whatever their role, are passed over and not counted.
        if (!meal) continue;
        ++inmates;
        EXPECT_GT(meal->MinChatTime, 0) << "a line every frame otherwise";
        EXPECT_GT(meal->MaxChatTime, meal->MinChatTime);
    }
    // Keeps the loop from passing with nobody in it, and matches the 11 seats asked for above.
    EXPECT_EQ(inmates, 11);
}

TEST_F(VulmoCanteen, ThreeTraysServeAndTheCanteenAreaAloneSetsMealHall) {
    engine::GameObject* managers = engine::GameObject::Find("Managers");
    ASSERT_NE(managers, nullptr);
    auto* dining = managers->GetComponent<DiningRoomManager>();
    ASSERT_EQ(dining->FoodTraysList.size(), 3u);
    for (const auto& t : dining->FoodTraysList) {
        auto* tray = t->GetComponent<FoodTrayInteraction>();
        ASSERT_NE(tray, nullptr);
        EXPECT_EQ(tray->iFoodQuantity, 5);
    }
    engine::GameObject* area = engine::GameObject::Find("FoodMainTrigger");
    ASSERT_NE(area, nullptr);
    EXPECT_NE(area->GetComponent<DiningRoomTrigger>(), nullptr);
    // The other half of the claim: no generic location trigger may also set MealHall, or the
    // location would have a second source besides the canteen area.
    for (const auto* trigger : engine::FindObjectsOfType<GenericPlayerLocationTrigger>(true))
        EXPECT_NE(trigger->Location, Player::eLocation::MealHall) << trigger->GetGameObject()->GetName();
}

}  // namespace

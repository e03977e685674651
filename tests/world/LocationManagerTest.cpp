// Kinds of place per floor, indoor boxes and their edges, indoor markers, and the player's location triggers.
#include <gtest/gtest.h>

#include "WorldTestUtil.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/GenericPlayerLocationTrigger.h"
#include "world/IndoorTriggerArea.h"
#include "world/LocationManager.h"

using L = LocationTypeEnum;
using worldtest::Centre;

namespace {

// Checks two separate answers to where someone is: the LocationManager's kind of place, worked out
// from floor and position, and the player's own location field, set by trigger areas. The fixture
// adds the manager to a small test world and starts the level. Tests then either question the
// manager and call the trigger handlers directly, or move the player and step frames so that the
// physics step does the work. Indoor areas live in the manager's list as a low and a high corner,
// and count on the main floor, index 1.
class LocationManagerTest : public ::testing::Test {
protected:
    // The manager is added before Start, so it is present when the level starts. Start is also
    // what completes loading, without which the player's place is not updated.
    LocationManagerTest() : level("world_floors.tmx", false) {
        locations = engine::GameObject::Create("Locations")->AddComponent<LocationManager>();
        level.Start();
    }
    // The box is centred on the given point: size 2 by 2 at 4, -4 covers 3 to 5 across and -5 to
    // -3 up. It counts as indoors only once a test registers it.
    engine::BoxCollider2D* IndoorBox(engine::Vector3 at, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create("IndoorArea");
        go->GetTransform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return box;
    }

    worldtest::WorldLevel level;
    LocationManager* locations = nullptr;
};

TEST_F(LocationManagerTest, EachFloorIsItsKindOfPlace) {
    ASSERT_EQ(LocationManager::GetInstance(), locations);
    locations->RegisterIndoorArea(IndoorBox({4.0f, -4.0f, 0.0f}, {2.0f, 2.0f}));
    EXPECT_EQ(locations->GetLocationAtPos({4.0f, -4.0f}, 1), L::Indoors);
    EXPECT_EQ(locations->GetLocationAtPos({8.0f, -4.0f}, 1), L::Outdoors);
    EXPECT_EQ(locations->GetLocationAtPos({4.0f, -4.0f}, 0), L::Underground) << "by floor, not position";
    EXPECT_EQ(locations->GetLocationAtPos({4.0f, -4.0f}, 2), L::Vent);
    EXPECT_EQ(locations->GetLocationAtPos({4.0f, -4.0f}, 3), L::Roof);
    // The world has floors 0 to 3, so 4 and -1 lie just outside the range and must give UNKNOWN
    // instead of indexing a floor.
    EXPECT_EQ(locations->GetLocationAtPos({4.0f, -4.0f}, 4), L::UNKNOWN);
    EXPECT_EQ(locations->GetLocationAtPos({4.0f, -4.0f}, -1), L::UNKNOWN);
    // Higher floors by name: the roof test comes first, the names are case-sensitive.
    struct Case {
        const char* name;
        L kind;
    } names[] = {{"VentRoof", L::Roof}, {"RoofVent", L::Roof},
                 {"AirVent", L::Vent},  {"OldUnderground", L::Underground},
                 {"roof", L::UNKNOWN},  {"Attic", L::UNKNOWN}};
    // One floor's layer is renamed again and again, which works because its name is read afresh on
    // each query. "OldUnderground" shows that a word inside a longer name is enough.
    Pellan::TileLayer* vent = level.Floor(2).XTile;
    // A copy, since the layer's own string is overwritten in the loop. The loop uses EXPECT, so a
    // failed case still reaches the line that restores the name.
    const std::string keep = vent->Name;
    for (const Case& c : names) {
        vent->Name = c.name;
        EXPECT_EQ(locations->GetLocationAtPos({0.0f, 0.0f}, 2), c.kind) << c.name;
    }
    vent->Name = keep;
    // The world floors manager answers the floors' question through the location manager.
    EXPECT_EQ(level.world->GetLocationAtPos({4.0f, -4.0f}, 1), L::Indoors);
}

TEST_F(LocationManagerTest, ThePlayersPlaceFollowsHimEachPhysicsStep) {
    locations->RegisterIndoorArea(IndoorBox(Centre(2, 2), {3.0f, 3.0f}));
    level.PlacePlayer(2, 2);
    level.app.Frames(1);
    EXPECT_EQ(locations->GetPlayersLocation(), L::Indoors);
    level.PlacePlayer(8, 6);
    level.app.Frames(1);
    EXPECT_EQ(locations->GetPlayersLocation(), L::Outdoors);
    // Only the floor changes here; the player keeps his position from tile 8, 6, so the new answer
    // comes from the floor alone.
    level.world->SetPlayersFloor(0, true);
    level.app.Frames(1);
    EXPECT_EQ(locations->GetPlayersLocation(), L::Underground);
    level.world->SetPlayersFloor(3, true);
    level.app.Frames(1);
    EXPECT_EQ(locations->GetPlayersLocation(), L::Roof);
}

// Builds its own level instead of using the fixture, whose constructor calls Start. Three frames
// pass here without the place being updated.
TEST(LocationManagerBeforeLoading, ThePlayerReadsUndergroundUntilLoadingHasFinished) {
    worldtest::WorldLevel level("world_floors.tmx", false);
    auto* locations = engine::GameObject::Create("Locations")->AddComponent<LocationManager>();
    level.app.Frames(3);
    EXPECT_EQ(locations->GetPlayersLocation(), L::Underground);
}

// On each axis the low bound is excluded and the high bound included, so 1, 2 is outside and 3, 2
// inside. The low corner itself is the exception, matched within 0.0001 on both axes. Boxes that
// share an edge therefore do not both claim the points along it.
TEST_F(LocationManagerTest, BoxesIncludeTheirHighEdgesAndOnlyTheLowCorner) {
    LocationManager::BoxArea box{{1.0f, 1.0f}, {3.0f, 4.0f}};
    struct Case {
        engine::Vector2 p;
        bool inside;
    } cases[] = {
        {{2.0f, 2.0f}, true},         {{1.0f, 2.0f}, false},         // the left edge, away from the corner
        {{2.0f, 1.0f}, false},        {{3.0f, 2.0f}, true},          // the bottom edge; the right edge
        {{2.0f, 4.0f}, true},         {{3.0f, 4.0f}, true},          // the top edge; the high corner
        {{1.0f, 1.0f}, true},         {{1.00005f, 0.99995f}, true},  // the low corner, within 0.0001
        {{3.00005f, 4.00005f}, true}, {{3.001f, 2.0f}, false},      {{0.5f, 2.0f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(box.IsInArea(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

// Scale and offset are set precisely to show that they are ignored: centre 5, -5 and size 2 by 4
// give corners 4, -7 and 6, -3, where scaling would have given 6 by 12.
TEST_F(LocationManagerTest, IndoorAreasTakeTheBoxesOwnSizeAroundItsObject) {
    engine::BoxCollider2D* box = IndoorBox({5.0f, -5.0f, 0.0f}, {2.0f, 4.0f});
    box->GetTransform()->SetLocalScale({3.0f, 3.0f, 1.0f});
    box->SetOffset({10.0f, 10.0f});
    locations->RegisterIndoorArea(box);
    // A null box is skipped without adding an entry, so the list still holds one.
    locations->RegisterIndoorArea(nullptr);
    ASSERT_EQ(locations->m_IndoorAreaList.size(), 1u);
    EXPECT_EQ(locations->m_IndoorAreaList[0].m_vMin, (engine::Vector2{4.0f, -7.0f}));
    EXPECT_EQ(locations->m_IndoorAreaList[0].m_vMax, (engine::Vector2{6.0f, -3.0f}));
    EXPECT_TRUE(locations->IsIndoors({6.0f, -3.0f}));
    // On the left edge but away from the low corner, hence outside.
    EXPECT_FALSE(locations->IsIndoors({4.0f, -5.0f}));

    // Markers register their box and go; a marker without a box registers nothing.
    engine::GameObject* marker = engine::GameObject::Create("IndoorMarker");
    marker->GetTransform()->SetPosition({9.0f, -2.0f, 0.0f});
    marker->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 2.0f});
    marker->AddComponent<IndoorTriggerArea>();
    engine::GameObject* round = engine::GameObject::Create("RoundMarker");
    round->AddComponent<engine::CircleCollider2D>();
    round->AddComponent<IndoorTriggerArea>();
    // These references turn false once their objects are destroyed. The raw pointers must not be
    // used after the next frame.
    engine::Ref<engine::GameObject> markerRef(marker), roundRef(round);
    level.app.Frames(1);
    // One box from before plus the first marker's; the round marker has only a circle and adds
    // none.
    EXPECT_EQ(locations->m_IndoorAreaList.size(), 2u);
    EXPECT_TRUE(locations->IsIndoors({9.5f, -2.5f}));
    EXPECT_FALSE(markerRef) << "the marker destroys itself";
    EXPECT_FALSE(roundRef);
}

// Calls the handlers directly, so the order of entering and leaving is exact. Leaving a trigger
// resets the player's location only if it is still the one that trigger set; otherwise overlapping
// areas would wipe out each other's value.
TEST_F(LocationManagerTest, LeavingATriggerKeepsALocationAnotherOneSet) {
    auto trigger = [](const char* name, Player::eLocation where) {
        auto* t = engine::GameObject::Create(name)->AddComponent<GenericPlayerLocationTrigger>();
        t->Location = where;
        return t;
    };
    GenericPlayerLocationTrigger* gym = trigger("GymArea", Player::eLocation::Gym);
    GenericPlayerLocationTrigger* job = trigger("JobArea", Player::eLocation::Job);
    auto* body = level.playerObject->AddComponent<engine::CircleCollider2D>();
    engine::GameObject* guard = engine::GameObject::Create("Guard");
    auto* guardBody = guard->AddComponent<engine::CircleCollider2D>();

    gym->OnTriggerEnter2D(guardBody);
    EXPECT_FALSE(gym->ContainsPlayer()) << "only the player counts";
    EXPECT_EQ(level.player->location, Player::eLocation::PlayerCell) << "the player starts in his cell";
    gym->OnTriggerEnter2D(body);
    EXPECT_TRUE(gym->ContainsPlayer());
    EXPECT_EQ(level.player->location, Player::eLocation::Gym);
    job->OnTriggerEnter2D(body);
    EXPECT_EQ(level.player->location, Player::eLocation::Job);
    gym->OnTriggerExit2D(body);
    EXPECT_FALSE(gym->ContainsPlayer());
    EXPECT_EQ(level.player->location, Player::eLocation::Job) << "set by the other trigger";
    // A guard leaving is ignored just as a guard entering is, so the trigger still holds the
    // player.
    job->OnTriggerExit2D(guardBody);
    EXPECT_TRUE(job->ContainsPlayer());
    // Now the location is this trigger's own, so it is reset to NowhereSpecial; the earlier Gym is
    // not brought back.
    job->OnTriggerExit2D(body);
    EXPECT_EQ(level.player->location, Player::eLocation::NowhereSpecial);
}

// The same triggers, this time driven by real overlaps instead of direct calls.
TEST_F(LocationManagerTest, TriggersFollowThePlayersBodyThroughThePhysicsSteps) {
    auto* area = engine::GameObject::Create("CanteenArea");
    area->GetTransform()->SetPosition(Centre(8, 5));
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2.0f, 2.0f});
    box->SetIsTrigger(true);
    auto* canteen = area->AddComponent<GenericPlayerLocationTrigger>();
    canteen->Location = Player::eLocation::MealHall;
    auto* body = level.playerObject->AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity or contacts, so the player stays where PlacePlayer
    // puts him.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    level.playerObject->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    level.PlacePlayer(8, 5);
    level.app.Frames(2);
    EXPECT_TRUE(canteen->ContainsPlayer());
    EXPECT_EQ(level.player->location, Player::eLocation::MealHall);
    // Six tiles to the left, well clear of the two-unit box, so the overlap ends and the exit
    // handler runs within the next two frames.
    level.PlacePlayer(2, 5);
    level.app.Frames(2);
    EXPECT_FALSE(canteen->ContainsPlayer());
    EXPECT_EQ(level.player->location, Player::eLocation::NowhereSpecial);
}

}  // namespace

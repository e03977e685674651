// The world floors manager: start, floor activation and lights, transition offers and floor changes
// (carrying, escape method, vents, roof hints, climbable landing), peeking, queries and the instance.
#include <gtest/gtest.h>

#include "TestHints.h"
#include "WorldTestUtil.h"
#include "ai/RoutinePatrols.h"
#include "engine/audio/AudioClip.h"
#include "framework/ExtendedSave.h"
#include "regime/ClimbableObject.h"
#include "regime/DamageableItem.h"
#include "regime/GuardTowersManager.h"
#include "regime/SolitaryManager.h"
#include "regime/VentCover.h"
#include "regime/WorldTime.h"
#include "tutorial/RoofDayWarningTutorial.h"
#include "tutorial/RoofDayWarningTutorialNoSpotlight.h"
#include "tutorial/TutorialManager.h"
#include "world/MainCamera.h"
#include "world/VedudevedaPhysics2D.h"

using Flags = GameFloor::TransitionFlagsEnum;
using TD = TransitionDirection;
using worldtest::Centre;

namespace {

// The map's roof-spotlight route, which the towers ask about: one point, or none.
void SetRoofSpotlights(bool on) {
    // Clearing first makes each call replace the previous route, so the test can switch the
    // spotlights on and off repeatedly without points piling up. Switched off, the route simply
    // stays empty.
    RoutinePatrols::ClearAll();
    if (on)
        RoutinePatrols::AddNonRoutinePatrolPoint(RoutineManager::AgentTypes::RoofSpotlight, 1, {1, 1}, {1, 1},
                                                 0);
}

// Every test gets a freshly built level, so floor, lights and transition points start from the
// same state. Static state such as the world clock and the patrol routes lives outside the
// fixture, and a test that changes it has to reset it itself.
class GameWorldManagerTest : public ::testing::Test {
protected:
    worldtest::WorldLevel level;
    // Bound from the level's pointer, so it has to stay declared after `level`: members are
    // initialised in declaration order.
    GameWorldManager& world = *level.world;

    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }
    // Active flags of the four floors' tile layer objects.
    std::vector<bool> FloorsActive() {
        // The position in the vector is the floor index: 0 underground, 1 prison, 2 vents, 3 roof.
        // The expected vectors below are written in that order.
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) out.push_back(level.Floor(i).TileLayer->ActiveSelf());
        return out;
    }
};

TEST_F(GameWorldManagerTest, StartShowsTheStartFloorAndCentresThePlayer) {
    EXPECT_EQ(GameWorldManager::GetInstance(), &world);
    EXPECT_EQ(GameFloorWorld::Get(), &world);
    EXPECT_EQ(world.uCurrentFloorIndex, 1);
    EXPECT_EQ(world.strCurrentFloor, "Prison");
    EXPECT_EQ(world.GetCurrentFloor(), &level.Floor(1));
    EXPECT_EQ(world.PlayerObj.Get(), level.playerObject);
    EXPECT_EQ(world.PlayerCharacter.Get(), level.character);
    EXPECT_EQ(world.mVentLayer, &level.Floor(2));
    EXPECT_EQ(world.dayNightCycle.Get(), level.dayNight);
    EXPECT_EQ(world.uiCameraHelper.Get(), level.uiHelper);
    EXPECT_FALSE(level.upArrow->ActiveSelf());
    EXPECT_FALSE(level.downArrow->ActiveSelf());
    // Rows count downwards in the map, so the centre of tile (x, y) lies at (x + 0.5, -y - 0.5).
    // The start tile (4, 3) therefore gives (4.5, -3.5).
    const engine::Vector3 p = level.playerObject->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(p.x, 4.5f);
    EXPECT_FLOAT_EQ(p.y, -3.5f);
    EXPECT_EQ(FloorsActive(), (std::vector<bool>{false, true, false, false}));
    // With four floors the valid indices are 0 to 3. One past either end gives null, so callers
    // have to check the result.
    EXPECT_EQ(world.GetFloor(4), nullptr);
    EXPECT_EQ(world.GetFloor(-1), nullptr);
    EXPECT_EQ(world.GetFloor("Vent"), &level.Floor(2));
    EXPECT_EQ(world.GetFloor(""), nullptr);
    EXPECT_EQ(world.GetFloor("vent"), nullptr) << "names are exact";
    EXPECT_FALSE(world.IsCurrentLayerVentLayer());
}

// The floor the player stands on decides for every other floor whether its tile layer runs, is
// hidden or is darkened. The table holds one row per floor, and the flags are read back from the
// floors' materials.
TEST_F(GameWorldManagerTest, ShowingAFloorSwitchesTheOthersByTheirPlace) {
    struct Case {
        int floor;
        std::vector<bool> active;
        bool prisonHidden;
        bool prisonDarkened;
        bool undergroundDarkened;
    } cases[] = {
        // Under the underground the prison floor keeps running, hidden.
        {0, {true, true, false, false}, true, false, false},
        // The underground is not seen from above.
        {1, {false, true, false, false}, false, false, false},
        // Below the peekable vents everything is darkened; the prison floor is seen from above.
        {2, {false, true, true, false}, false, true, true},
        // The vents are not seen from above the roof; the roof is not peekable.
        {3, {false, true, false, true}, false, false, false},
    };
    // The floors are shown one after another on the same level, so each row also proves that the
    // flags of the previous one are undone. Hidden prison tiles from floor 0, for example, must be
    // visible again on floor 1.
    for (const Case& c : cases) {
        world.SetPlayersFloor(c.floor, true);
        EXPECT_EQ(world.uCurrentFloorIndex, c.floor);
        EXPECT_EQ(FloorsActive(), c.active) << "floor " << c.floor;
        EXPECT_EQ(level.Materials("Prison")->Hide, c.prisonHidden) << "floor " << c.floor;
        EXPECT_EQ(level.Materials("Prison")->Darken, c.prisonDarkened) << "floor " << c.floor;
        EXPECT_EQ(level.Materials("Underground")->Darken, c.undergroundDarkened) << "floor " << c.floor;
        EXPECT_FALSE(level.Materials(world.strCurrentFloor)->Hide);
    }
    // The player is drawn on the current floor and collides with its layers only.
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(Layer("Player"), Layer("Roof")));
    // The loop ended on the roof, so the roof's own layers must collide with the player, while
    // those of the floors left behind must be ignored.
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(Layer("Player"), Layer("RoofTriggers")));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(Layer("Player"), Layer("Prison")));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(Layer("Player"), Layer("UndergroundNPCWalkable")));

    // A floor that does not exist changes nothing.
    world.SetPlayersFloor(7, true);
    // Index 7 is past the last floor, so the roof from the last row of the table stays current,
    // with the same tile layers active.
    EXPECT_EQ(world.uCurrentFloorIndex, 3);
    EXPECT_EQ(FloorsActive(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(GameWorldManagerTest, TheUndergroundsLightSettingChoosesTheLights) {
    struct Case {
        const char* setting;
        bool spotFirst;  // the lights' state before
        bool directional, spot, dayNight;
    } cases[] = {
        {"Spot", false, false, true, false},
        {"Directional", true, true, false, true},
        // Any other text keeps the lights as they were.
        {"Lantern", true, false, true, false},
        {"", false, true, false, true},
    };
    // Each row first puts the lights into a chosen state and then shows floor 0. For "Spot" and
    // "Directional" that state is the opposite of the expected one, so a pass proves that the
    // lights were switched. For the other texts it equals the expected one, so a pass proves that
    // they were left alone.
    for (const Case& c : cases) {
        level.Floor(0).LightSetting = c.setting;
        level.directional->SetEnabled(!c.spotFirst);
        level.spot->SetEnabled(c.spotFirst);
        level.dayNight->SetLightEnabled(!c.spotFirst);
        world.SetPlayersFloor(0, true);
        EXPECT_EQ(level.directional->IsEnabled(), c.directional) << c.setting;
        EXPECT_EQ(level.spot->IsEnabled(), c.spot) << c.setting;
        EXPECT_EQ(level.dayNight->IsLightEnabled(), c.dayNight) << c.setting;
    }
    // Every other floor is lit by the directional light, whatever its setting.
    level.Floor(1).LightSetting = "Spot";
    world.SetPlayersFloor(1, true);
    EXPECT_TRUE(level.directional->IsEnabled());
    EXPECT_FALSE(level.spot->IsEnabled());
    EXPECT_TRUE(level.dayNight->IsLightEnabled());

    // Without a spot light the day/night lighting is left alone; a missing light is skipped.
    world.SpotLight = nullptr;
    // With both references cleared, "Spot" has nothing to switch on or off. The light objects
    // themselves still exist, and the checks show that they keep the state left by the prison
    // floor.
    world.DirectionalLight = nullptr;
    level.Floor(0).LightSetting = "Spot";
    world.SetPlayersFloor(0, true);
    EXPECT_TRUE(level.dayNight->IsLightEnabled());
    EXPECT_TRUE(level.directional->IsEnabled());
}

TEST_F(GameWorldManagerTest, DownWinsOverUpWhereBothAreValid) {
    level.PlacePlayer(5, 4);
    level.Floor(1).AddUpTransitionPoint(engine::Vector2{5, 4}, Flags::Normal);
    level.Floor(1).AddDownTransitionPoint(engine::Vector2{5, 4}, Flags::Normal);
    // The camera stands away from the player, who is at (5.5, -4.5). World and UI positions
    // therefore differ, and an arrow placed without conversion would be noticed.
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->GetTransform()->SetPosition({6.0f, -3.0f, -10.0f});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    cam->AddComponent<MainCamera>();
    // The offered direction and the arrows are worked out during the frame update, so a frame has
    // to run after the points are added and before anything is checked.
    level.app.Frames(1);
    EXPECT_EQ(world.CurrentTransitionDirection(), TD::Down);
    EXPECT_TRUE(world.isPlayerAtFloorTransitionPoint());
    EXPECT_TRUE(level.downArrow->ActiveSelf());
    EXPECT_FALSE(level.upArrow->ActiveSelf());
    // The arrow stands in the UI where the player is seen.
    const engine::Vector3 seen =
        UICameraHelper::WorldToUIPosition(level.playerObject->GetTransform()->GetPosition());
    // Guards the next check: if the conversion returned its input, the arrow could match without
    // having been converted at all.
    EXPECT_NE(seen, level.playerObject->GetTransform()->GetPosition());
    EXPECT_EQ(level.downArrow->GetTransform()->GetPosition(), seen);

    // Takes no direction of its own but follows the one offered by the last frame. That is Down
    // here, which leads from floor 1 to floor 0.
    ASSERT_TRUE(world.TransitionPlayerBetweenLevels());
    EXPECT_EQ(world.uCurrentFloorIndex, 0);
    // Leaving the point hides the arrow; a point with only Up offers Up.
    level.app.Frames(1);
    EXPECT_EQ(world.CurrentTransitionDirection(), TD::None);
    EXPECT_FALSE(level.downArrow->ActiveSelf());
    // The point is put under the tile where the player has actually arrived, so the test does not
    // depend on the arrival position.
    level.Floor(0).AddUpTransitionPoint(level.PlayerTile(), Flags::Normal);
    level.app.Frames(1);
    EXPECT_EQ(world.CurrentTransitionDirection(), TD::Up);
    EXPECT_TRUE(level.upArrow->ActiveSelf());
    // The offset is added in world space before the conversion to the UI. Adding it afterwards
    // would give a different place on the screen.
    EXPECT_EQ(level.upArrow->GetTransform()->GetPosition(),
              UICameraHelper::WorldToUIPosition(level.playerObject->GetTransform()->GetPosition() +
                                                world.ClimbUpArrowOffset));
}

// A point is usable only if the current floor has one for that direction on the tile and the floor
// it leads to is free there. The boxes are added step by step, so each answer can be put down to
// one change.
TEST_F(GameWorldManagerTest, ASolidColliderOnTheArrivalTileMakesAPointUnusable) {
    level.PlacePlayer(6, 4);
    level.Floor(1).AddDownTransitionPoint(engine::Vector2{6, 4}, Flags::Normal);
    const engine::Vector2 p{6.5f, -4.5f};
    EXPECT_TRUE(world.IsValidTransitionPosition(p, TD::Down));
    EXPECT_FALSE(world.IsValidTransitionPosition(p, TD::Up)) << "no up point";
    EXPECT_FALSE(world.IsValidTransitionPosition(p, TD::None));
    // A trigger and a climbable object are allowed below; another solid box is not.
    engine::BoxCollider2D* trigger = level.Box(6, 4, "Underground");
    // Triggers do not block movement, so one lying on the arrival tile must not make the point
    // unusable.
    trigger->SetIsTrigger(true);
    engine::BoxCollider2D* desk = level.Box(6, 4, "UndergroundNPCWalkable", "Desk");
    desk->GetGameObject()->AddComponent<ClimbableObject>();
    EXPECT_TRUE(world.IsValidTransitionPosition(p, TD::Down));
    // The rock is solid and has no ClimbableObject, unlike the desk on the same tile. It alone
    // turns the answer from true to false.
    level.Box(6, 4, "Underground", "Rock");
    EXPECT_FALSE(world.IsValidTransitionPosition(p, TD::Down));
    // A collider of another floor does not count.
    level.Floor(1).AddUpTransitionPoint(engine::Vector2{6, 4}, Flags::Normal);
    // Going up from floor 1 arrives in the vents, so the boxes on the underground's layers play no
    // part, although they share the same x and y.
    EXPECT_TRUE(world.IsValidTransitionPosition(p, TD::Up));
    // A point for furniture only is no point for a player on the floor.
    level.Floor(1).AddDownTransitionPoint(engine::Vector2{7, 4}, Flags::OnSomething);
    EXPECT_FALSE(world.IsValidTransitionPosition({7.5f, -4.5f}, TD::Down));
    // The count stands for the furniture under the player. Raising it from 0 to 1 is the only
    // change between the two checks, so the flag on the point is what decides.
    level.character->isStandingOnSomethingCount = 1;
    EXPECT_TRUE(world.IsValidTransitionPosition({7.5f, -4.5f}, TD::Down));
}

TEST_F(GameWorldManagerTest, CarryingBlocksEveryFloorChange) {
    // The source needs a clip with samples in it, otherwise IsPlaying could not tell a move that
    // was made from one that was refused.
    auto clip = engine::AudioClip::Create("climb", std::vector<int16_t>(44100, 1000), 1);
    world.TransitionSound = clip.get();
    level.PlacePlayer(5, 4);
    level.Floor(1).AddDownTransitionPoint(engine::Vector2{5, 4}, Flags::Normal);
    level.character->isCarryingObject = true;
    const engine::Vector3 before = level.playerObject->GetTransform()->GetPosition();
    level.app.Frames(1);
    EXPECT_EQ(world.CurrentTransitionDirection(), TD::None) << "no arrow while carrying";
    EXPECT_FALSE(level.downArrow->ActiveSelf());
    // The tile has a valid down point, and the checked move down succeeds once the object is
    // dropped. The refusals here therefore come from carrying alone.
    EXPECT_FALSE(world.TransitionToFloor(0, {5.5f, -4.5f}, true));
    // The player's own moves report the refusal: no sound, no floor change.
    EXPECT_FALSE(world.TransitionPlayerDown(true));
    EXPECT_FALSE(world.TransitionPlayerBetweenLevels());
    EXPECT_FALSE(level.audio->IsPlaying());
    EXPECT_EQ(world.uCurrentFloorIndex, 1);
    // A refused move must leave the position untouched as well as the floor; otherwise the player
    // would be shifted without having changed level.
    EXPECT_EQ(level.playerObject->GetTransform()->GetPosition(), before);

    level.character->isCarryingObject = false;
    EXPECT_TRUE(world.TransitionPlayerDown(true));
    EXPECT_EQ(world.uCurrentFloorIndex, 0);
    EXPECT_TRUE(level.audio->IsPlaying()) << "the move plays the sound";
}

TEST_F(GameWorldManagerTest, ARefusedMoveIsReportedAsRefused) {
    // Without a point under him the checked moves fail and say so.
    level.PlacePlayer(5, 4);
    // The argument true asks for a transition point on the player's tile, while false skips that
    // question. Passing false further down leaves the missing floor as the only reason to refuse.
    EXPECT_FALSE(world.TransitionPlayerDown(true));
    EXPECT_EQ(world.uCurrentFloorIndex, 1);
    EXPECT_TRUE(world.TransitionPlayerUp(true)) << "into the peekable vents no point is needed";
    EXPECT_EQ(world.uCurrentFloorIndex, 2);
    // The statistic goes up by one when the player enters the vents. It is read again at the end
    // to show that none of the refused moves has touched it.
    EXPECT_EQ(level.stats->GetStat(1021), 1);
    EXPECT_FALSE(world.TransitionPlayerUp(true)) << "the roof needs a point";
    world.SetPlayersFloor(3, true);
    // The roof is floor 3, so going up would need floor 4. The same holds at the other end, where
    // going down from floor 0 would need floor -1.
    EXPECT_FALSE(world.TransitionPlayerUp(false)) << "nothing above the roof";
    world.SetPlayersFloor(0, true);
    EXPECT_FALSE(world.TransitionPlayerDown(false)) << "nothing below the underground";
    EXPECT_FALSE(world.TransitionPlayer(TD::None, false));
    EXPECT_FALSE(world.TransitionToFloor(9, {5.5f, -4.5f}, false));
    EXPECT_EQ(level.stats->GetStat(1021), 1) << "refused moves count nothing";
}

TEST_F(GameWorldManagerTest, ClimbingOutOfTheUndergroundIsTheUndergroundEscape) {
    EXPECT_EQ(level.player->ePlayerEscapeMethod, EscapeMethod::Fence);
    // A target may be more than one floor away: this goes from 1 to 2, and the next move drops
    // from 2 straight to 0. Only leaving floor 0 upwards may change the escape method, so Fence
    // has to survive both.
    ASSERT_TRUE(world.TransitionToFloor(2, {4.5f, -3.5f}, false));
    EXPECT_EQ(level.player->ePlayerEscapeMethod, EscapeMethod::Fence) << "from floor 1 upwards";
    ASSERT_TRUE(world.TransitionToFloor(0, {4.5f, -3.5f}, false));
    EXPECT_EQ(level.player->ePlayerEscapeMethod, EscapeMethod::Fence) << "going down";
    // Checked: the underground's up point at the tunnel.
    level.Floor(0).AddUpTransitionPoint(engine::Vector2{3, 3}, Flags::Normal);
    // The point lies on tile (3, 3), so asking from (4, 3) is refused. The position handed in is
    // what gets checked, and it is also where the player arrives after the accepted move.
    EXPECT_FALSE(world.TransitionToFloor(1, Centre(4, 3), true)) << "no point there";
    ASSERT_TRUE(world.TransitionToFloor(1, Centre(3, 3), true));
    EXPECT_EQ(level.player->ePlayerEscapeMethod, EscapeMethod::Underground);
    EXPECT_EQ(level.PlayerTile(), (engine::Vector2{3, 3}));
}

// Entering or leaving the vents also damages a fake vent cover near the vent end of the move. The
// covers are placed to show how near it must be, which one is chosen when several fit, and that
// normal covers are spared.
TEST_F(GameWorldManagerTest, TheVentsAreEnteredOneUnitHigherAndLeftOneLower) {
    engine::GameObject* solitaryObject = engine::GameObject::Create("Solitary");
    solitaryObject->AddComponent<SolitaryManager>();
    auto cover = [](const char* name, engine::Vector3 at, bool fake) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<DamageableItem>();
        auto* c = go->AddComponent<VentCover>();
        c->m_currentVentState = fake ? VentCover::VentStateEnum::Fake : VentCover::VentStateEnum::Normal;
        return c;
    };
    // Counts from a full health of 100, so 0 means untouched and 20 means hit exactly once.
    auto damage = [](const VentCover* c) { return 100 - c->m_DamageableComponent->GetHealth(); };
    level.PlacePlayer(4, 4);
    // The player stands at (4.5, -4.5), so one unit up gives (4.5, -3.5), the centre of tile (4,
    // 3). The covers are placed around this point.
    const engine::Vector3 arrival =
        level.playerObject->GetTransform()->GetPosition() + engine::Vector3{0, 1, 0};
    VentCover* real = cover("Real", arrival, false);
    // Exactly 1.0 away along x, which is already too far because the limit itself is excluded.
    VentCover* edge = cover("OneAway", arrival + engine::Vector3{1.0f, 0.0f, 0.0f}, true);
    // The offsets 0.5 and 0.9 are each below 1, yet the straight distance is about 1.03. That this
    // cover is hit shows that each axis is compared on its own. It also wins over Second, which
    // lies exactly on the arrival point, so the nearest cover is not preferred.
    VentCover* first = cover("First", arrival + engine::Vector3{0.5f, -0.9f, 0.0f}, true);
    VentCover* second = cover("Second", arrival, true);
    level.app.Frames(1);  // the covers register

    ASSERT_TRUE(world.TransitionPlayerUp(true)) << "no transition point is needed";
    EXPECT_EQ(world.uCurrentFloorIndex, 2);
    EXPECT_TRUE(world.IsCurrentLayerVentLayer());
    EXPECT_EQ(level.PlayerTile(), (engine::Vector2{4, 3})) << "one unit higher";
    EXPECT_EQ(damage(real), 0);
    EXPECT_EQ(damage(edge), 0) << "strictly within 1";
    EXPECT_EQ(damage(first), 20);
    EXPECT_EQ(damage(second), 0) << "one cover at most";
    EXPECT_EQ(level.stats->GetStat(1021), 1) << "into the vents";

    // Going down from the vents: one unit lower; the cover at the departure point is damaged.
    first->SetVentState(VentCover::VentStateEnum::Normal, false);
    second->SetVentState(VentCover::VentStateEnum::Normal, false);
    VentCover* atDeparture = cover("Departure", Centre(4, 3), true);
    // Lies exactly one unit under the departure point, on the tile where the player lands. It
    // would be hit instead of Departure if the search were made around the arrival point.
    VentCover* below = cover("Below", Centre(4, 4), true);
    level.app.Frames(1);
    ASSERT_TRUE(world.TransitionPlayerDown(true));
    EXPECT_EQ(world.uCurrentFloorIndex, 1);
    EXPECT_EQ(level.PlayerTile(), (engine::Vector2{4, 4}));
    EXPECT_EQ(damage(atDeparture), 20);
    EXPECT_EQ(damage(below), 0);
    EXPECT_EQ(level.stats->GetStat(1021), 1) << "not counted out of the vents";
}

// The climb from the vents to the roof is refused when it is day, the hint that fits the spotlight
// state is still pending and that hint has an object to show. If one of these is missing, the
// player climbs. Each row of the table changes the conditions and names the outcome.
TEST_F(GameWorldManagerTest, ARoofWarningByDayKeepsThePlayerBelow) {
    // Has to stay alive for the whole test, because the hints are switched on only as long as this
    // object exists.
    test::HintsOn on;
    engine::GameObject* hints = engine::GameObject::Create("Hints");
    TutorialManager* manager = hints->AddComponent<TutorialManager>();
    ExtendedSave* profile = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
    engine::GameObject* withSpot = engine::GameObject::Create("RoofDayWarning", hints->GetTransform());
    withSpot->AddComponent<RoofDayWarningTutorial>();
    engine::GameObject* withoutSpot =
        engine::GameObject::Create("RoofDayWarningNoSpotlight", hints->GetTransform());
    withoutSpot->AddComponent<RoofDayWarningTutorialNoSpotlight>();
    engine::GameObject::Create("Towers")->AddComponent<GuardTowersManager>();
    // With these values hour 12 counts as day, while 23 and 7 do not: the warning begins an hour
    // after StartHour, at 8, so 7 is still too early.
    WorldTime::LightsOutHour = 22;
    WorldTime::StartHour = 7;

    using T = TutorialManager::Tutorials;
    // The fields pending29 and pending30 belong to the hint with spotlights and the one without.
    // Only the one matching `spotlights` matters, which is why a row with just the other hint
    // pending still climbs.
    struct Case {
        const char* what;
        int hour;
        bool spotlights, pending29, pending30, hintObjects, climbs;
    } cases[] = {
        {"spotlights, its hint pending", 12, true, true, false, true, false},
        {"no spotlights, its hint pending", 12, false, false, true, true, false},
        {"spotlights, only the other hint pending", 12, true, false, true, true, true},
        {"no spotlights, only the other hint pending", 12, false, true, false, true, true},
        {"no hint pending", 12, true, false, false, true, true},
        {"the hint cannot be shown", 12, true, true, true, false, true},
        {"after lights out", 23, true, true, true, true, true},
        {"before the start hour + 1", 7, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        // A row that climbs leaves the player on the roof, so every row starts by putting him back
        // into the vents.
        world.SetPlayersFloor(2, true);
        WorldTime::hours = c.hour;
        SetRoofSpotlights(c.spotlights);
        // A set bit means that the hint is still pending. All are set first, then the two roof
        // hints are overwritten from the row. The manager reads them from the profile, so Load has
        // to come after SetBitArray.
        std::vector<bool> bits(TutorialManager::kNumTutorials, true);
        bits[static_cast<size_t>(T::RoofDayWarning)] = c.pending29;
        bits[static_cast<size_t>(T::RoofDayWarningNoSpotlight)] = c.pending30;
        profile->SetBitArray(TutorialManager::sSaveKey, bits);
        manager->Load();
        // Without its object a hint cannot be shown, and then it must not hold the player back
        // either, or he could never get past it.
        RoofDayWarningTutorial::m_game_object = c.hintObjects ? withSpot : nullptr;
        RoofDayWarningTutorialNoSpotlight::m_game_object = c.hintObjects ? withoutSpot : nullptr;
        // Passing false skips the search for a transition point, so the hint is the only thing
        // that can refuse the climb.
        EXPECT_EQ(world.TransitionPlayerUp(false), c.climbs) << c.what;
        EXPECT_EQ(world.uCurrentFloorIndex, c.climbs ? 3 : 2) << c.what;
    }
    // Climbing from the prison floor into the vents is no roof climb.
    world.SetPlayersFloor(1, true);
    // All the conditions that hold the player back are met again, so only the starting floor
    // differs from the first row of the table.
    WorldTime::hours = 12;
    profile->SetBitArray(TutorialManager::sSaveKey, std::vector<bool>(TutorialManager::kNumTutorials, true));
    manager->Load();
    RoofDayWarningTutorial::m_game_object = withSpot;
    SetRoofSpotlights(true);
    EXPECT_TRUE(world.TransitionPlayerUp(false));
    // The patrol route and the clock are static and outlive the fixture. Left as they are, they
    // would carry this test's daytime and spotlights into the tests that run after it.
    RoutinePatrols::ClearAll();
    WorldTime::LightsOutHour = WorldTime::StartHour = -1;
    WorldTime::hours = 0;
}

TEST_F(GameWorldManagerTest, GoingDownOntoFurniturePutsThePlayerOnTop) {
    level.PlacePlayer(5, 4);
    level.character->facingDirection = Character::eDirection::Down;
    // A desk on the underground just below the arrival tile's centre, within 0.25.
    engine::BoxCollider2D* desk = level.Box(5, 4, "UndergroundNPCWalkable", "Desk");
    // The desk is 0.4 high and its centre is 0.4 below the tile's centre, so its upper edge is 0.2
    // below the arrival point. That is inside the 0.25 in which furniture is looked for in the
    // facing direction, here downwards.
    desk->SetSize({1.0f, 0.4f});
    desk->GetTransform()->SetPosition(Centre(5, 4) + engine::Vector3{0.0f, -0.4f, 0.0f});
    auto* climbable = desk->GetGameObject()->AddComponent<ClimbableObject>();
    ASSERT_TRUE(world.TransitionToFloor(0, Centre(5, 4), false));
    EXPECT_EQ(level.character->isStandingOnSomethingCount, 1);
    EXPECT_TRUE(climbable->IsCharacterOnMe(level.character));
    // Standing on furniture triggers the look upwards. From floor 0 the floor above is the prison,
    // so the current floor is darkened but nothing is shown through.
    EXPECT_TRUE(world.isDarkening) << "standing on it the player looks up";
    EXPECT_FALSE(world.isPeeking) << "the prison floor is not peekable";

    // Facing away, or going up, nothing is climbed.
    level.character->isStandingOnSomethingCount = 0;
    climbable->m_EncrochingCharacters.clear();
    ASSERT_TRUE(world.TransitionToFloor(1, Centre(5, 4), false));
    level.character->facingDirection = Character::eDirection::Up;
    ASSERT_TRUE(world.TransitionToFloor(0, Centre(5, 4), false));
    EXPECT_EQ(level.character->isStandingOnSomethingCount, 0);
    EXPECT_FALSE(climbable->IsCharacterOnMe(level.character));
}

TEST_F(GameWorldManagerTest, PeekingShowsTheVentsAndDarkensTheFloor) {
    // The player is on floor 1, so the floor above is the peekable vents. They are marked as being
    // peeked into while the prison floor beneath them is darkened.
    world.PeekAbove();
    EXPECT_TRUE(world.isPeeking);
    EXPECT_TRUE(world.isDarkening);
    EXPECT_TRUE(level.Floor(2).m_IsPeeking);
    EXPECT_TRUE(level.Materials("Prison")->Darken);
    world.DonePeeking();
    EXPECT_FALSE(world.isPeeking);
    EXPECT_FALSE(level.Floor(2).m_IsPeeking);
    EXPECT_FALSE(level.Materials("Prison")->Darken);
    // A floor change ends peeking.
    world.PeekAbove();
    // Goes down without calling DonePeeking first, so the floor change itself has to clear the
    // flags and the mark on the vents.
    world.SetPlayersFloor(0, true);
    EXPECT_FALSE(world.isPeeking);
    EXPECT_FALSE(world.isDarkening);
    EXPECT_FALSE(level.Floor(2).m_IsPeeking);
    // Below a floor that is not peekable the floor is still darkened.
    world.PeekAbove();
    EXPECT_FALSE(world.isPeeking);
    EXPECT_TRUE(world.isDarkening);
    EXPECT_TRUE(level.Materials("Underground")->Darken);
}

TEST_F(GameWorldManagerTest, TileQueriesUseTheCurrentFloorAndABoxInsideTheTile) {
    engine::Vector3 c;
    // Any position inside a tile gives the centre of that tile: x 2.9 falls in column 2 and y -5.1
    // in row 5, hence (2.5, -5.5).
    EXPECT_TRUE(world.GetTileCentreAtWorldPos({2.9f, -5.1f, 0.0f}, c));
    EXPECT_EQ(c, (engine::Vector3{2.5f, -5.5f, 0.0f}));
    EXPECT_FALSE(world.GetTileCentreAtWorldPos(12, 0, c)) << "outside the grid";
    // On failure the output is set to zero and does not keep the centre from the call before, so
    // callers must go by the return value.
    EXPECT_EQ(c, engine::Vector3{});
    EXPECT_FALSE(world.GetTileCentreAtWorldPosOnFloorIndex(0, 0, 2, c)) << "an empty vent cell";
    EXPECT_TRUE(world.GetTileCentreAtWorldPosOnFloorIndex(3, 3, 2, c));
    EXPECT_EQ(world.GetTileAt({0.5f, -0.5f})->GID, 17);
    EXPECT_EQ(world.GetTileAt({-0.5f, -0.5f}), nullptr);

    // Colliders standing 0.05 inside the tile's edge are found, those beyond it not.
    const uint32_t prison = level.Floor(1).GetLayerMask(false, true);
    engine::BoxCollider2D* near = level.Box(7, 5, "Prison");
    // The box reaches 0.1 to each side and the searched area ends 0.45 from the tile's centre. At
    // offset 0.5 its left edge is at 0.4 and is found. At 0.56 it is at 0.46 and is missed,
    // although it still overlaps the tile by 0.04.
    near->SetSize({0.2f, 0.2f});
    near->GetTransform()->SetPosition(Centre(7, 5) + engine::Vector3{0.5f, 0.0f, 0.0f});
    EXPECT_EQ(world.GetCollidersOnTile(Centre(7, 5), prison), 1) << "0.05 into the tile";
    near->GetTransform()->SetPosition(Centre(7, 5) + engine::Vector3{0.56f, 0.0f, 0.0f});
    EXPECT_EQ(world.GetCollidersOnTile(Centre(7, 5), prison), 0) << "not 0.05 into it";
    near->GetTransform()->SetPosition(Centre(7, 5));
    EXPECT_EQ(world.GetCollidersOnTile(Centre(7, 5), level.Floor(0).GetLayerMask(true, true)), 0);
    EXPECT_EQ(world.GetCollidersOnTileOnCurrentLayer(7, 5), 1);
    // The queries return only a count; the colliders themselves are left in this shared list,
    // starting at index 0.
    EXPECT_EQ(VedudevedaPhysics2D::ColliderOverlapList[0], near);
    // The search starts one unit beside the box, whose near edge is 0.9 away and so within the
    // reach of 0.95.
    EXPECT_EQ(world.GetCollidersOnCurrentLayer(Centre(7, 5) + engine::Vector3{1.0f, 0, 0}, 0.95f), 1);
    EXPECT_EQ(world.GetCollidersOnTile({-3.0f, 1.0f, 0.0f}, ~0u), 0) << "no tile";
    world.SetPlayersFloor(2, true);
    // The tile is looked up on the current floor before any collider is searched. The vents have
    // no tile at (7, 5), so the result is 0 even though the mask fits the box. The variant for the
    // main prison floor uses that floor's grid and still finds it.
    EXPECT_EQ(world.GetCollidersOnTile(Centre(7, 5), prison), 0) << "no vent tile there";
    EXPECT_EQ(world.GetCollidersOnTileMainPrisionFloor(Centre(7, 5), prison), 1);

    engine::GameObject* crate = engine::GameObject::Create("Crate");
    // Aligning moves an object in x and y only. The depth of 3 is set here to show that it is
    // kept.
    crate->GetTransform()->SetPosition({0, 0, 3.0f});
    EXPECT_TRUE(world.AlignObjectToTile({3.2f, -3.7f, 0.0f}, crate));
    EXPECT_EQ(crate->GetTransform()->GetPosition(), (engine::Vector3{3.5f, -3.5f, 3.0f}));
    EXPECT_FALSE(world.AlignObjectToTile({0.5f, -0.5f, 0.0f}, crate)) << "an empty vent cell";
}

TEST_F(GameWorldManagerTest, FloorsOfObjectsAndTheMaskOfIsOnSameFloor) {
    engine::GameObject* guard = engine::GameObject::Create("Guard");
    guard->SetLayer(Layer("PrisonNPCWalkable"));
    engine::GameObject* rat = engine::GameObject::Create("Rat");
    // Each floor owns several layers, and an object on any of those used here, walkable or
    // trigger, is assigned to that floor.
    rat->SetLayer(Layer("UndergroundTriggers"));
    EXPECT_EQ(world.GetFloorObjectIsOn(guard), &level.Floor(1));
    EXPECT_EQ(world.GetFloorObjectIsOn(rat), &level.Floor(0));
    EXPECT_EQ(world.GetFloorObjectIsOn(level.playerObject), world.GetCurrentFloor()) << "by name";
    EXPECT_EQ(world.GetFloorObjectIsOn(nullptr), nullptr);

    const uint32_t prisonMask = level.Floor(1).GetLayerMask(true, true);
    // Starts with a value that is no expected result, so the check after the first call proves
    // that the mask was written.
    uint32_t mask = 99;
    EXPECT_TRUE(world.IsOnSameFloor(guard, level.playerObject, mask));
    EXPECT_EQ(mask, prisonMask);
    // The player first: the answer is right, the mask stays 0 (as described).
    EXPECT_TRUE(world.IsOnSameFloor(level.playerObject, guard, mask));
    EXPECT_EQ(mask, 0u);
    EXPECT_FALSE(world.IsOnSameFloor(level.playerObject, rat, mask));
    // The second object may be null: the player still passes and the mask is that of the current
    // floor. A null first object fails and leaves the mask at 0.
    EXPECT_TRUE(world.IsOnSameFloor(level.playerObject, nullptr, mask));
    EXPECT_EQ(mask, prisonMask);
    EXPECT_FALSE(world.IsOnSameFloor(nullptr, guard, mask));
    EXPECT_EQ(mask, 0u);
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    EXPECT_FALSE(world.IsOnSameFloor(stray, nullptr, mask)) << "the default layer is no floor's";
}

TEST_F(GameWorldManagerTest, TheInstanceIsClearedWithTheManager) {
    // Destroys at once, without waiting for the end of a frame, so the static accessors can be
    // asked right away. `world` refers to the destroyed manager from here on and must not be used.
    engine::DestroyImmediate(level.managerObject);
    EXPECT_EQ(GameWorldManager::GetInstance(), nullptr);
    EXPECT_EQ(GameFloorWorld::Get(), nullptr);
}

}  // namespace

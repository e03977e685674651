// Guard towers and spotlights: who is shot at by day and night, the burst's misses, one hit per
// shot, the tracer and its origin; the spotlights' routes and the facing of a tower's rifleman.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "TestApp.h"
#include "ai/AICharacter_Guards.h"
#include "ai/RoutinePatrols.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "regime/AnimatorSetter.h"
#include "regime/GuardTowersManager.h"
#include "regime/SpotlightMovement.h"
#include "regime/WorldTime.h"
#include "world/LocationManager.h"

namespace {

using Loc = LocationTypeEnum;

// Twentieth-of-a-second frames: a half-second shot lasts ten of them.
class GuardTowers : public ::testing::Test {
protected:
    GuardTowers() : m_App(0.05) {
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<AIWorldEventMan>();
        locations = managers->AddComponent<LocationManager>();
        engine::GameObject* p = engine::GameObject::Create("Player");
        p->SetTag("Player");
        stats = p->AddComponent<CharacterStats>();
        character = p->AddComponent<Character>();
        player = p->AddComponent<Player>();
        body = p->AddComponent<engine::CircleCollider2D>();
        p->GetTransform()->SetPosition({10.5f, -10.5f, 0.0f});
        m_App.Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
        // Made once loading has finished, the towers are never started: they act on a map
        // without towers (the stand-down has its own test).
        towers = managers->AddComponent<GuardTowersManager>();
        towers->ShootProjectileAnimation =
            engine::Resources::Load<engine::Template>("Prefabs/Effects/TowerShot");
        towers->GuardTowerDamage = 20.0f;
        towers->ShootProjectTileTimeOnScreen = 0.5f;
        m_App.Frames(1);
        // With lights out at 22 and the day starting at 7, hour 12 is day while 23 and 2 are
        // night.
        WorldTime::LightsOutHour = 22;
        WorldTime::StartHour = 7;
        WorldTime::hours = 12;
        AICharacter_Guards::heat = 0.0f;
        RoutinePatrols::ClearAll();
    }
    ~GuardTowers() override {
        // Hours, heat and patrol routes are static and would outlive this fixture, so they are put
        // back for the next test.
        WorldTime::LightsOutHour = WorldTime::StartHour = -1;
        WorldTime::hours = 0;
        AICharacter_Guards::heat = 0.0f;
        RoutinePatrols::ClearAll();
    }

    // Writes the location straight into the manager, so the player's transform need not move: he
    // stays at (10.5, -10.5) while the tests call him indoors, outdoors or on the roof.
    void Place(Loc where, int hour, float heat) {
        locations->m_eCurrent = where;
        WorldTime::hours = hour;
        AICharacter_Guards::heat = heat;
        // The stats' own frame caps health by strength: off, so a hit reads as 20.
        stats->SetEnabled(false);
    }
    // Plays until `shots` shots have ended (or `frames` frames pass) and returns, for each shot
    // fired, the damage it did; `each` runs before every frame (a spotlight catch, an offence).
    std::vector<float> Shots(int shots, int frames = 200, const std::function<void()>& each = {}) {
        std::vector<float> damage;
        const int base = towers->GetShotsFired();
        // The loop runs until one more shot than asked for has been fired, because damage is
        // credited to the latest shot and a shot is complete only when the next begins. Asked for
        // 3, it stops when a fourth appears, or when the frames run out, and the fourth is then
        // cut off.
        for (int f = 0; f < frames && static_cast<int>(damage.size()) <= shots; ++f) {
            if (each) each();
            // Full health every frame: a hit is what a frame takes off.
            stats->health(100.0f);
            const float before = stats->health();
            m_App.Frames(1);
            const int fired = towers->GetShotsFired() - base;
            // A frame in which a shot starts opens a new entry at 0, so a shot that misses still
            // has its place in the list.
            if (fired > static_cast<int>(damage.size())) damage.resize(static_cast<size_t>(fired), 0.0f);
            // Adding up keeps a second hit by the same shot visible: it would read 40 rather than
            // 20.
            if (fired > 0) damage[static_cast<size_t>(fired - 1)] += before - stats->health();
        }
        if (static_cast<int>(damage.size()) > shots) damage.resize(static_cast<size_t>(shots));
        return damage;
    }
    // Counts from 1, with 0 for no hit: damage of 0, 0, 20 gives 3, meaning two misses first.
    static int FirstHit(const std::vector<float>& damage) {
        for (size_t i = 0; i < damage.size(); ++i) {
            if (damage[i] > 0.0f) return static_cast<int>(i) + 1;
        }
        return 0;
    }

    test::QuietLog m_Quiet;
    test::TestApp m_App;
    LocationManager* locations = nullptr;
    GuardTowersManager* towers = nullptr;
    CharacterStats* stats = nullptr;
    Character* character = nullptr;
    Player* player = nullptr;
    engine::CircleCollider2D* body = nullptr;
};

// By day on the roof and outdoors at high heat the burst misses first, then every shot hits once;
// by night only a spotlight catch starts shooting; indoors and in a takeover nothing happens.
TEST_F(GuardTowers, WhoIsShotAtByDayAndNightOnEverySeed) {
    struct Case {
        const char* what;
        Loc where;
        int hour;
        float heat;
        bool takeover;
        int firstHitLow, firstHitHigh;  // 0, 0: no shot at all
    };
    // The rows bracket the outdoor threshold at 89.9 and 90, while the roof needs no heat. A first
    // hit at shot 3 or 4 means two or three misses; at 1 or 2, none or one.
    const Case cases[] = {
        {"roof by day", Loc::Roof, 12, 0.0f, false, 3, 4},
        {"outdoors by day at 89.9", Loc::Outdoors, 12, 89.9f, false, 0, 0},
        {"outdoors by day at 90", Loc::Outdoors, 12, 90.0f, false, 1, 2},
        {"outdoors at night at 100, no catch", Loc::Outdoors, 23, 100.0f, false, 0, 0},
        {"roof at night, no catch", Loc::Roof, 2, 0.0f, false, 0, 0},
        {"indoors by day at 100", Loc::Indoors, 12, 100.0f, false, 0, 0},
        {"roof by day in a takeover", Loc::Roof, 12, 100.0f, true, 0, 0},
    };
    // The number of misses may vary with the random generator, so the bounds are tried over six
    // seeds, each set afresh for each row to make a failure repeatable.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            engine::Random::InitState(seed);
            // Twelve frames are 0.6 seconds, longer than the half-second a shot lasts, so nothing
            // from the previous row is still in flight when the counting starts.
            Place(Loc::Indoors, 12, 0.0f);
            m_App.Frames(12);  // indoors: any burst ends
            towers->IsPrisonInTakeover = c.takeover;
            const int before = towers->GetShotsFired();
            Place(c.where, c.hour, c.heat);
            // Six shots at ten frames each take about 60 frames; the limit of 120 leaves room for
            // the seventh that closes the sixth.
            std::vector<float> damage = Shots(6, 120);
            towers->IsPrisonInTakeover = false;
            if (c.firstHitLow == 0) {
                EXPECT_EQ(towers->GetShotsFired(), before);
                EXPECT_EQ(FirstHit(damage), 0);
                continue;
            }
            ASSERT_GE(damage.size(), 6u);
            const int first = FirstHit(damage);
            EXPECT_GE(first, c.firstHitLow);
            EXPECT_LE(first, c.firstHitHigh);
            for (size_t i = static_cast<size_t>(first - 1); i < damage.size(); ++i)
                EXPECT_FLOAT_EQ(damage[i], 20.0f) << "shot " << i + 1 << ": one hit, once";
        }
    }
}

TEST_F(GuardTowers, AtNightEachShotNeedsItsOwnCatchAndTheFirstHits) {
    Place(Loc::Outdoors, 23, 100.0f);
    EXPECT_TRUE(Shots(1, 40).empty()) << "no catch, no shot";
    // The catch is used up by the shot it starts: 60 frames would hold about six shots, yet one is
    // fired.
    towers->InformOfSpottingInspotLight();
    std::vector<float> one = Shots(3, 60);
    ASSERT_EQ(one.size(), 1u) << "one catch, one shot";
    EXPECT_FLOAT_EQ(one[0], 20.0f) << "the first shot hits";
    std::vector<float> caught = Shots(3, 80, [&] { towers->InformOfSpottingInspotLight(); });
    EXPECT_GE(caught.size(), 3u);
    for (float d : caught) EXPECT_FLOAT_EQ(d, 20.0f);
}

TEST_F(GuardTowers, AnOffenceOutdoorsStartsABurstAndLeavingEndsIt) {
    Place(Loc::Outdoors, 12, 0.0f);
    towers->InformOfShootableOffense();
    // Heat is 0, so the report alone causes the shot and is spent by it; forty frames leave room
    // for more.
    EXPECT_EQ(Shots(3, 40).size(), 1u) << "one report, one shot";
    // Cutting on and on: a report every frame.
    std::vector<float> damage = Shots(3, 60, [&] { towers->InformOfShootableOffense(); });
    ASSERT_EQ(damage.size(), 3u);
    EXPECT_LE(FirstHit(damage), 2);
    Place(Loc::Indoors, 12, 0.0f);
    m_App.Frames(12);
    // Going indoors resets both the firing state and the aim offset, so a later burst starts
    // afresh.
    EXPECT_FALSE(towers->m_StartedShooting);
    EXPECT_EQ(towers->m_AimOffset, 0);
    Place(Loc::Outdoors, 12, 0.0f);
    const int fired = towers->GetShotsFired();
    // Thirty frames are 1.5 seconds, time for three shots, so a report that had survived the visit
    // indoors would show.
    m_App.Frames(30);
    EXPECT_EQ(towers->GetShotsFired(), fired) << "the offence was cleared when he went in";
}

TEST_F(GuardTowers, TheTracerComesFromTheNearestTowerAndGoesWithItsShot) {
    Place(Loc::Outdoors, 12, 100.0f);
    m_App.Frames(1);
    ASSERT_EQ(towers->GetShotsFired(), 1);
    EXPECT_EQ(towers->GetLastOrigin().x, 0.0f) << "no towers: from the world's origin";
    EXPECT_EQ(towers->GetLastOrigin().y, 0.0f);
    ASSERT_EQ(towers->GetShots().size(), 1u);
    engine::GameObject* tracer = towers->GetShots()[0].Get();
    ASSERT_NE(tracer, nullptr);
    const auto* line = tracer->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetPositionCount(), 2);
    EXPECT_EQ(line->GetPositions()[1].x, towers->GetLastAim().x);
    EXPECT_EQ(line->GetPositions()[1].y, towers->GetLastAim().y);
    // A Ref turns false once its object is destroyed, which the plain pointer could not tell.
    const engine::Ref<engine::GameObject> first(tracer);
    m_App.Frames(12);
    EXPECT_FALSE(first) << "the tracer goes when its shot ends";
    EXPECT_LE(towers->GetShots().size(), 1u) << "only the shot in flight";

    // Two towers the same distance away: the earlier one.
    towers->RegisterGuardTower({40.0f, -10.5f});
    towers->RegisterGuardTower({-19.5f, -10.5f});
    towers->RegisterGuardTower({90.0f, 0.0f});
    // Waits for the burst's misses to run out: at an aim offset of 0 the next shot is aimed at the
    // player himself, not beside him.
    for (int i = 0; i < 20; ++i) {
        m_App.Frames(1);
        if (towers->m_AimOffset == 0) break;
    }
    const int fired = towers->GetShotsFired();
    // Stops at the first new shot, so the origin read below belongs to a shot fired after the
    // towers were registered. The assertion fails if none comes within 20 frames, the time of two
    // shots.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 20; ++i) {
            m_App.Frames(1);
            if (towers->GetShotsFired() > fired) return true;
        }
        return false;
    }());
    EXPECT_EQ(towers->GetLastOrigin().x, 40.0f) << "aimed at him at 10.5: both 29.5 away, the first kept";
}

TEST(GuardTowersStart, AMapWithoutTowersOrRoofSpotlightsHasNone) {
    test::QuietLog quiet;
    test::TestApp app;
    RoutinePatrols::ClearAll();
    engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    struct Case {
        const char* what;
        bool tower, spotlight, standsDown;
    };
    for (const Case c : {Case{"neither", false, false, true}, Case{"a tower", true, false, false},
                         Case{"a roof spotlight route", false, true, false}}) {
        SCOPED_TRACE(c.what);
        // Loading state and routes are static, so each case resets them; otherwise the managers
        // could count as started already and an earlier route would still be there.
        LoadingManager::Reset();
        RoutinePatrols::ClearAll();
        auto* towers = engine::GameObject::Create("Managers")->AddComponent<GuardTowersManager>();
        // Registration has to come before StartManagers, since that is when the manager decides
        // whether the map has any use for it.
        if (c.tower) towers->RegisterGuardTower({5, -5});
        if (c.spotlight)
            RoutinePatrols::AddNonRoutinePatrolPoint(RoutineManager::AgentTypes::RoofSpotlight, 1, {1, 1},
                                                     {1, 1}, 0);
        app.Frames(1);
        LoadingManager::StartManagers();
        // Standing down shows twice: the instance is cleared and the component is disabled, though
        // the object itself still exists.
        EXPECT_EQ(GuardTowersManager::GetInstance() == nullptr, c.standsDown);
        EXPECT_EQ(towers->IsEnabled(), !c.standsDown);
        // Destruction is immediate, so the manager is gone before the next case makes another one.
        engine::DestroyImmediate(towers->GetGameObject());
    }
    RoutinePatrols::ClearAll();
}

TEST_F(GuardTowers, TheTowersAskTheRoofSpotlightRoutes) {
    EXPECT_FALSE(towers->AreThereSpotlights());
    EXPECT_EQ(towers->GetSpotlightPatrol(), nullptr);
    RoutinePatrols::AddNonRoutinePatrolPoint(RoutineManager::AgentTypes::RoofSpotlight, 1, {1, 1}, {1, 1}, 0);
    RoutinePatrols::AddNonRoutinePatrolPoint(RoutineManager::AgentTypes::RoofSpotlight, 2, {5, 1}, {1, 1}, 0);
    EXPECT_TRUE(towers->AreThereSpotlights());
    // Each call hands out a route and uses it up, so asking is not free of effects: with two
    // routes, the third call gives null.
    const Patrol* first = towers->GetSpotlightPatrol();
    const Patrol* second = towers->GetSpotlightPatrol();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(towers->GetSpotlightPatrol(), nullptr) << "one route a spotlight";
}

class Spotlights : public GuardTowers {
protected:
    SpotlightMovement* Light(const char* name) {
        const auto* t = engine::Resources::Load<engine::Template>("Prefabs/MapObjects/Spotlight");
        engine::GameObject* go = t ? engine::Instantiate(t) : nullptr;
        if (go) go->SetName(name);
        return go ? go->GetComponent<SpotlightMovement>() : nullptr;
    }
};

TEST_F(Spotlights, ARouteIsSweptInOrderSurplusLightsGoAndTheScaleFollows) {
    using A = RoutineManager::AgentTypes;
    // The points are added in the order 2, 0, 1, so finding them as 0, 1, 2 on the light proves
    // that they were sorted: x then goes 2, 4, 8.
    RoutinePatrols::AddNonRoutinePatrolPoint(A::RoofSpotlight, 1, {8, -4}, {3, 3}, 2);
    RoutinePatrols::AddNonRoutinePatrolPoint(A::RoofSpotlight, 1, {2, -4}, {1, 1}, 0);
    RoutinePatrols::AddNonRoutinePatrolPoint(A::RoofSpotlight, 1, {4, -4}, {2, 2}, 1);
    SpotlightMovement* light = Light("Light");
    SpotlightMovement* surplus = Light("Surplus");
    ASSERT_NE(light, nullptr);
    ASSERT_NE(surplus, nullptr);
    const engine::Ref<SpotlightMovement> spare(surplus);
    m_App.Frames(2);
    ASSERT_TRUE(light->m_bInitialised);
    EXPECT_FALSE(spare) << "no route left: the movement goes";
    ASSERT_EQ(light->m_PatrolPoints.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(light->m_PatrolPoints[static_cast<size_t>(i)].order, i);
    EXPECT_EQ(light->m_iPatrolPointIndex, 1);
    EXPECT_EQ(light->m_vTargetPos.x, 4.0f);

    // Half way to the target the scale is half way between the sizes.
    light->GetTransform()->SetPosition({3.0f, -4.0f, 0.0f});
    // x 3 lies midway between the points at 2 and 4, whose sizes are 1 and 2, so the scale is 1.5.
    light->UpdateScale();
    EXPECT_NEAR(light->GetTransform()->GetLocalScale().x, 1.5f, 1e-4f);

    // Stepping wraps at both ends.
    light->TargetPoint(1);
    // From index 1 a step forward gives 2, the next wraps to 0, and a step back from 0 wraps to 2.
    EXPECT_EQ(light->m_iPatrolPointIndex, 2);
    light->TargetPoint(1);
    EXPECT_EQ(light->m_iPatrolPointIndex, 0);
    light->TargetPoint(-1);
    EXPECT_EQ(light->m_iPatrolPointIndex, 2);
}

TEST_F(Spotlights, AtAPointTheLightGoesOnAtADrawOfTheChanceOrMoreElseBack) {
    RoutinePatrols::AddNonRoutinePatrolPoint(RoutineManager::AgentTypes::RoofSpotlight, 1, {2, -4}, {1, 1},
                                             0);
    RoutinePatrols::AddNonRoutinePatrolPoint(RoutineManager::AgentTypes::RoofSpotlight, 1, {4, -4}, {1, 1},
                                             1);
    RoutinePatrols::AddNonRoutinePatrolPoint(RoutineManager::AgentTypes::RoofSpotlight, 1, {6, -4}, {1, 1},
                                             2);
    SpotlightMovement* light = Light("Light");
    ASSERT_NE(light, nullptr);
    m_App.Frames(2);
    ASSERT_TRUE(light->m_bInitialised);
    // Arrivals by hand: each one steps and the step is read off the index.
    const auto forwardShare = [&](float chance) {
        // The chance is that of turning back: the light goes on when the draw is at or above it,
        // so 0 always goes forward, 1.5 never does and 0.75 goes forward about one time in four.
        light->Next_Waypoint_Chance = chance;
        int forward = 0;
        for (int i = 0; i < 400; ++i) {
            const int from = light->m_iPatrolPointIndex;
            const engine::Vector2 at = light->m_vTargetPos;
            // Placing the light exactly on its target makes the next FixedUpdate an arrival,
            // without waiting for it to travel.
            light->GetTransform()->SetPosition({at.x, at.y, 0.0f});
            light->FixedUpdate();
            // With three points a step forward and a step back end on different indices; with two
            // they would be the same and the share could not be measured.
            if (light->m_iPatrolPointIndex == (from + 1) % 3) ++forward;
        }
        return forward / 400.0f;
    };
    EXPECT_EQ(forwardShare(0.0f), 1.0f);
    EXPECT_EQ(forwardShare(1.5f), 0.0f);
    // Over 400 draws the share has a standard deviation of about 0.022, so 0.07 allows a little
    // over three of them.
    EXPECT_NEAR(forwardShare(0.75f), 0.25f, 0.07f) << "three times in four it turns back";

    // The player walking into the light is a catch; an inmate or his own trigger is not.
    towers->m_bSpotLightSpotted = false;
    engine::GameObject* inmate = engine::GameObject::Create("Inmate");
    light->OnTriggerEnter2D(inmate->AddComponent<engine::CircleCollider2D>());
    EXPECT_FALSE(towers->m_bSpotLightSpotted);
    light->OnTriggerEnter2D(body);
    EXPECT_TRUE(towers->m_bSpotLightSpotted);
}

TEST_F(GuardTowers, ATowerFacingUpTurnsItsAnimatedChildren) {
    const auto* t = engine::Resources::Load<engine::Template>("Prefabs/MapObjects/GuardTower");
    ASSERT_NE(t, nullptr);
    for (bool up : {false, true}) {
        engine::GameObject* tower = engine::Instantiate(t);
        ASSERT_NE(tower, nullptr);
        // The facing is set before the tower's first frame, so it is in place by the time the
        // rifleman's animator is read.
        if (up) tower->GetComponent<AnimatorSetter>()->SetFacingUp();
        m_App.Frames(1);
        const auto* rifleman =
            tower->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Animator>();
        ASSERT_NE(rifleman, nullptr);
        EXPECT_EQ(rifleman->GetInteger("Direction"), up ? 2 : 0);
    }
}

}  // namespace

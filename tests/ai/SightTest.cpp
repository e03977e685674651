// What an AI character sees: ranges by situation, and what blocks a line of sight.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "AITestUtil.h"
#include "items/ItemContainer.h"
#include "regime/Door.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "world/ObjectCanSeeOver.h"
#include "world/VedudevedaPhysics2D.h"

namespace {

using AILevel = aitest::AILevel;

// Checks AI sight by laying small scenes along the x axis and asking one controller whether it
// sees a point. The parameterised test creates the looker, lets the case's builder place objects
// through the fixture's helpers, runs two frames, fires an optional late hook and then makes a
// single query. The builder takes the fixture by reference while the fixture takes the case as its
// parameter type, which is why this name is declared ahead of both. The later tests skip the
// builders and change hour, routine, combat, state flags or layer on a guard directly.
class SightTest;

// The looker stands at (0, 0) with the default ranges; `build` adds the scene and returns the
// object of interest (null: only the point is asked about).
struct SightCase {
    // Also becomes the last part of the test's name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    // Runs before the first frame, so whatever it creates starts together with the looker.
    std::function<engine::GameObject*(SightTest&)> build;
    // Read only when build returns null; otherwise the position of the returned object is asked
    // about and this stays at its default.
    engine::Vector2 point;
    bool seen;
};
// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class SightTest : public aitest::AILevel, public testing::WithParamInterface<SightCase> {
public:
    // Centred on y = 0, so it stands across a line of sight that runs along the x axis.
    engine::GameObject* Wall(float x) { return Box("Wall", {x, 0.0f}, {0.2f, 2.0f}); }
    engine::GameObject* Person(const std::string& name, float x) {
        return MakeAI(name, {x, 0.0f})->GetGameObject();
    }
    // Both variants share the same box and container, so any difference in sight comes from the
    // item alone.
    engine::GameObject* Bars(float x, bool withItem) {
        engine::GameObject* bars = Box("Bars", {x, 0.0f}, {0.2f, 2.0f});
        auto* container = bars->AddComponent<ItemContainer>();
        // With room for one item, the single sheet fills the container.
        container->iMaxNumItems = 1;
        if (withItem) {
            engine::GameObject* sheet = engine::GameObject::Create("BedSheet");
            sheet->SetTag("GameItem");
            container->AddItem(sheet, true, false, false);
        }
        return bars;
    }
    // A door whose collider stays solid whatever its state, so only the door's own answer counts.
    Door* DoorAt(float x) {
        engine::GameObject* go = Box("Door_Cell", {x, 0.0f}, {0.2f, 2.0f});
        Door* door = go->AddComponent<Door>();
        door->bLocked = true;
        return door;
    }
    // Runs once the scene has started.
    std::function<void()> afterStart;
};

TEST_P(SightTest, LineOfSight) {
    const SightCase& c = GetParam();
    Character* looker = MakeAI("Guard", {0.0f, 0.0f});
    engine::GameObject* target = c.build(*this);
    // Lets the components start before the hook and the query.
    Frames(2);
    // No frame runs between the hook and the query, so the state it sets is exactly what the query
    // meets.
    if (afterStart) afterStart();
    auto* ai = looker->GetComponent<AIBehaviourController>();
    // The position is read after the frames, so it is where the target stands at the moment of the
    // query.
    const engine::Vector3 point =
        target ? target->GetTransform()->GetPosition() : engine::Vector3{c.point.x, c.point.y, 0.0f};
    EXPECT_EQ(ai->CanISeeThisPoint(point, target), c.seen);
}

// Apart from the first two cases, which probe the range of 8 itself, every point or object lies
// within 7.5 units, so what stands in between decides the answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightTest,
    testing::Values(
        SightCase{.name = "ExactlyAtRange",
                  .build = [](SightTest&) { return nullptr; },
                  .point = {8.0f, 0.0f},
                  .seen = true},
        SightCase{.name = "AHairBeyondRange",
                  .build = [](SightTest&) { return nullptr; },
                  .point = {8.001f, 0.0f},
                  .seen = false},
        SightCase{.name = "PointBehindAWall",
                  .build =
                      [](SightTest& t) {
                          t.Wall(3.0f);
                          return nullptr;
                      },
                  .point = {5.0f, 0.0f},
                  .seen = false},
        SightCase{.name = "InmateBeforeAWall",
                  .build =
                      [](SightTest& t) {
                          // The wall is on the line but 2 units past the inmate, so it must not
                          // count.
                          t.Wall(5.0f);
                          return t.Person("Inmate", 3.0f);
                      },
                  .seen = true},
        SightCase{.name = "InmateBehindAWall",
                  .build =
                      [](SightTest& t) {
                          t.Wall(3.0f);
                          return t.Person("Inmate", 5.0f);
                      },
                  .seen = false},
        SightCase{.name = "InmateBehindANamesakeBeforeAWall",
                  .build =
                      [](SightTest& t) {
                          // The namesake is met at 2 and the wall at 3, before the real target at
                          // 5. Accepting a hit because its name matches would wrongly answer true
                          // here.
                          t.Person("Inmate", 2.0f);
                          t.Wall(3.0f);
                          return t.Person("Inmate", 5.0f);
                      },
                  .seen = false},
        SightCase{.name = "ObjectWhoseColliderIsOnASameNamedChild",
                  .build =
                      [](SightTest& t) {
                          // The parent has no collider of its own; only the child with the same
                          // name can be hit. That hit has to count as reaching the locker, or the
                          // locker would hide itself.
                          engine::GameObject* locker = engine::GameObject::Create("Locker");
                          locker->SetLayer(t.m_Prison);
                          locker->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
                          engine::GameObject* body = t.Box("Locker", {5.0f, 0.0f}, {1.0f, 1.0f});
                          body->GetTransform()->SetParent(locker->GetTransform());
                          // Stands just behind the locker, 0.6 past the point asked about, so it
                          // must not matter.
                          t.Wall(5.6f);
                          return locker;
                      },
                  .seen = true},
        SightCase{.name = "EmptyBars",
                  .build =
                      [](SightTest& t) {
                          t.Bars(3.0f, false);
                          return t.Person("Player", 5.0f);
                      },
                  .seen = true},
        SightCase{.name = "BarsWithASheet",
                  .build =
                      [](SightTest& t) {
                          t.Bars(3.0f, true);
                          return t.Person("Player", 5.0f);
                      },
                  .seen = false},
        SightCase{.name = "OpenDoor",
                  .build =
                      [](SightTest& t) {
                          Door* door = t.DoorAt(3.0f);
                          // Set through the hook rather than here, so that it is applied after the
                          // door has started. The door pointer is captured by value because this
                          // lambda outlives the builder.
                          t.afterStart = [door] { door->m_DoorDrawn = false; };
                          return nullptr;
                      },
                  .point = {5.0f, 0.0f},
                  .seen = true},
        SightCase{.name = "InvisibleDoor",
                  .build =
                      [](SightTest& t) {
                          // Set before the first frame, so it also has to survive the door's
                          // start.
                          t.DoorAt(3.0f)->isInvisible = true;
                          return nullptr;
                      },
                  .point = {5.0f, 0.0f},
                  .seen = true},
        SightCase{.name = "ClosedDoor",
                  .build =
                      [](SightTest& t) {
                          // The control for the two cases above: the same door with neither flag
                          // touched blocks the view.
                          t.DoorAt(3.0f);
                          return nullptr;
                      },
                  .point = {5.0f, 0.0f},
                  .seen = false},
        SightCase{.name = "LowFurniture",
                  .build =
                      [](SightTest& t) {
                          // The box lies across the line like a wall; the added component is what
                          // lets sight pass over it.
                          t.Box("Table", {3.0f, 0.0f}, {2.0f, 1.0f})->AddComponent<ObjectCanSeeOver>();
                          return nullptr;
                      },
                  .point = {5.0f, 0.0f},
                  .seen = true},
        SightCase{.name = "WalkableLayerBlocks",
                  .build =
                      [](SightTest& t) {
                          // The fourth argument replaces the default layer, showing that a second
                          // layer blocks as well.
                          t.Box("Crate", {3.0f, 0.0f}, {1.0f, 1.0f}, t.m_Walkable);
                          return nullptr;
                      },
                  .point = {5.0f, 0.0f},
                  .seen = false},
        SightCase{.name = "OtherLayersDoNotBlock",
                  .build =
                      [](SightTest& t) {
                          // The same size and place as the crate above, so only the layer differs.
                          t.Box("Sign", {3.0f, 0.0f}, {1.0f, 1.0f}, 0);
                          return nullptr;
                      },
                  .point = {5.0f, 0.0f},
                  .seen = true},
        SightCase{.name = "TriggersDoNotBlock",
                  .build =
                      [](SightTest& t) {
                          // Keeps the default layer that blocks in the wall cases, so only the
                          // trigger flag lets sight through.
                          t.Box("Area", {3.0f, 0.0f}, {1.0f, 1.0f})
                              ->GetComponent<engine::BoxCollider2D>()
                              ->SetIsTrigger(true);
                          return nullptr;
                      },
                  .point = {5.0f, 0.0f},
                  .seen = true},
        // The looker's own body is hit first; with 31 low boxes after it the buffer is full.
        SightCase{.name = "AWallPastThe32NearestHitsIsMissed",
                  .build =
                      [](SightTest& t) {
                          // Centres run from 0.5 to 6.7. The looker and 32 stools make 33 hits
                          // before the wall at 7.0, which would be the 34th and falls outside the
                          // 32 kept.
                          for (int i = 0; i < 32; ++i)
                              t.Box("Stool", {0.5f + 0.2f * static_cast<float>(i), 0.0f}, {0.1f, 1.0f})
                                  ->AddComponent<ObjectCanSeeOver>();
                          t.Wall(7.0f);
                          return nullptr;
                      },
                  .point = {7.5f, 0.0f},
                  .seen = true},
        SightCase{.name = "AWallThatIsThe32ndHitBlocks",
                  .build =
                      [](SightTest& t) {
                          // Two stools fewer, the last at 6.3: the looker and 30 stools make 31
                          // hits, so the wall is the 32nd and still fits.
                          for (int i = 0; i < 30; ++i)
                              t.Box("Stool", {0.5f + 0.2f * static_cast<float>(i), 0.0f}, {0.1f, 1.0f})
                                  ->AddComponent<ObjectCanSeeOver>();
                          t.Wall(7.0f);
                          return nullptr;
                      },
                  .point = {7.5f, 0.0f},
                  .seen = false}),
    [](const testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

// Lights out after its first hour shortens sight to 4; a fight lengthens it to 10 whatever the hour.
TEST_F(AILevel, SightRangeFollowsLightsOutAndCombat) {
    engine::GameObject::Create("Routine")->AddComponent<RoutineManager>();
    Character* guard = MakeAI("Guard", {0.0f, 0.0f});
    // Stands at 20, beyond each range tested, so he is never on the way to a queried point.
    Character* foe = MakeAI("Inmate", {20.0f, 0.0f});
    Frames(2);
    auto* ai = guard->GetComponent<AIBehaviourController>();
    const engine::Vector3 at5{5.0f, 0.0f, 0.0f};
    const engine::Vector3 at9{9.0f, 0.0f, 0.0f};
    EXPECT_TRUE(ai->CanISeeThisPoint(at5, nullptr)) << "8 by day";
    // 9 lies between the day range of 8 and the fighting range of 10, so the same point can tell
    // them apart later.
    EXPECT_FALSE(ai->CanISeeThisPoint(at9, nullptr));

    RoutineManager::c_ActiveRoutine->RoutineSubType = RoutineManager::RoutineSubTypes::LightsOut;
    // With this span, hour 22 is the first hour and 23 the one after it.
    RoutineManager::c_ActiveRoutine->TimeOfRoutine = {22, 7};
    WorldTime::hours = 22;
    EXPECT_TRUE(ai->CanISeeThisPoint(at5, nullptr)) << "the first hour of lights out is not yet dark";
    WorldTime::hours = 23;
    EXPECT_FALSE(ai->CanISeeThisPoint(at5, nullptr)) << "4 in the full lights out";
    EXPECT_TRUE(ai->CanISeeThisPoint({3.9f, 0.0f, 0.0f}, nullptr));

    guard->combat->AddCombatant(foe->GetGameObject());
    // Without a combatant the checks below would measure the night range instead.
    ASSERT_TRUE(guard->combat->HasCombatants());
    EXPECT_TRUE(ai->CanISeeThisPoint(at9, nullptr)) << "10 in a fight, lights out or not";
    EXPECT_FALSE(ai->CanISeeThisPoint({10.1f, 0.0f, 0.0f}, nullptr));
    // The hour is static and would otherwise stay at 23 for later tests in the same process.
    WorldTime::hours = 0;
}

TEST_F(AILevel, ADownedOrSleepingLookerSeesNothing) {
    Character* guard = MakeAI("Guard", {0.0f, 0.0f});
    Frames(2);
    auto* ai = guard->GetComponent<AIBehaviourController>();
    const engine::Vector3 p{2.0f, 0.0f, 0.0f};
    // Proves the point is visible to begin with, so each refusal below comes from the flag.
    ASSERT_TRUE(ai->CanISeeThisPoint(p, nullptr));
    // Pointers to members let one loop try each flag by itself; no frame runs between setting a
    // flag and asking.
    for (bool Character::*flag : {&Character::isKnockedOut, &Character::isBound, &Character::isAsleep}) {
        guard->*flag = true;
        EXPECT_FALSE(ai->CanISeeThisPoint(p, nullptr));
        // Cleared again so that the next flag is tested alone.
        guard->*flag = false;
    }
}

TEST_F(AILevel, APointOffEveryFloorIsNotSeen) {
    Character* guard = MakeAI("Guard", {0.0f, 0.0f});
    // Only the looker's layer is changed. The point is 1 unit away with nothing in between, so
    // neither range nor a blocker can explain the refusal.
    guard->GetGameObject()->SetLayer(0);
    Frames(2);
    EXPECT_FALSE(guard->GetComponent<AIBehaviourController>()->CanISeeThisPoint({1.0f, 0.0f, 0.0f}, nullptr));
}

}  // namespace

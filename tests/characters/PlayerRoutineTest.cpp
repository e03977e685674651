// The player's routine places: the rule of each period, roll-call attendance and its lockdown, the
// shower time and the cell box.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QuietLog.h"
#include "TestApp.h"
#include "TestJobs.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "characters/PlayerCellTrigger.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "jobs/JobCommon.h"
#include "platform/StatSystem.h"
#include "regime/DoorManager.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

using R = RoutineManager::Routines;
using L = Player::eLocation;

// Each test gets a small level of its own with the event manager, the loading manager, a stat
// system and one tagged player. The active period, the lockdown flag and the world clock are
// statics that outlive a test, so the fixture sets what it needs and the destructor puts the rest
// back.
class PlayerRoutine : public ::testing::Test {
protected:
    // Declared first, so it is built before the app and destroyed after it, and covers the whole
    // life of the level.
    test::QuietLog m_QuietLog;
    PlayerRoutine() {
        Character::ClearAllCharacters();
        engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        stats = engine::GameObject::Create("Stats")->AddComponent<StatSystem>();
        stats->InitStats(1, 0);
        // The id 1001 is what the shower test reads the counter by, so the two must stay equal.
        stats->CreateStat("ShowerTime", 1001, StatSystem::ST_COUNTER);
        go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        charStats = go->AddComponent<CharacterStats>();
        character = go->AddComponent<Character>();
        character->characterID = "Player01";
        player = go->AddComponent<Player>();
        app.Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
        // No RoutineManager object is made here. The tests set the period straight on the static,
        // which needs a period object to stand behind it.
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        RoutineManager::m_bNeedToLockDown = false;
    }
    // This body runs before the members are destroyed, so the app still exists while the statics
    // are reset.
    ~PlayerRoutine() override {
        RoutineManager::c_ActiveRoutine.reset();
        RoutineManager::m_bNeedToLockDown = false;
        WorldTime::day = m_Day;
        WorldTime::seconds = m_Seconds;
        Character::ClearAllCharacters();
    }
    // A job of that kind held by the player.
    void Hire(eJobEnum id) {
        // The job points at the player and nothing is written on the player himself, so clearing
        // m_employee is enough to take the job away again.
        auto* job = test::MakeJob();
        job->jobId = id;
        job->m_employee = character;
    }
    // Runs one check for a given period and place without a frame, so no trigger can change the
    // location in between. The period and place are written first because the check reads them.
    void Check(R period, L where) {
        RoutineManager::SetActiveRoutineType(period);
        player->location = where;
        player->UpdateInAppropriateRoutineLocation();
    }

    // Member initialisers run before the constructor body, so these hold the clock as it was
    // before the test changed it.
    int m_Day = WorldTime::day;
    int m_Seconds = WorldTime::seconds;
    test::TestApp app{0.02};
    StatSystem* stats = nullptr;
    engine::GameObject* go = nullptr;
    CharacterStats* charStats = nullptr;
    Character* character = nullptr;
    Player* player = nullptr;
};

// One row of the table below. The two results differ in a single case, job time without a job: he
// is not in the right place, yet he counts as having attended.
struct PlaceCase {
    const char* what;
    R period;
    L where;
    eJobEnum job;
    bool in;        // isInAppropriateRoutineLocation
    bool attended;  // attendedToAppropriateRoutineLocationOnce
};

TEST_F(PlayerRoutine, EachPeriodHasItsPlace) {
    const PlaceCase cases[] = {
        {"roll call in the roll-call area", R::RollCall, L::Rollcall, eJobEnum::None, true, true},
        {"roll call in the cell", R::RollCall, L::PlayerCell, eJobEnum::None, false, false},
        {"meal time in the canteen", R::MealTime, L::MealHall, eJobEnum::None, true, true},
        {"meal time in the gym", R::MealTime, L::Gym, eJobEnum::None, false, false},
        {"free time anywhere", R::FreeTime, L::OutOfBounds, eJobEnum::None, true, true},
        {"exercise in the gym", R::Excercise, L::Gym, eJobEnum::None, true, true},
        {"shower time in the shower", R::ShowerTime, L::Shower, eJobEnum::None, true, true},
        {"lights out in the cell", R::LightsOut, L::PlayerCell, eJobEnum::None, true, true},
        {"lights out in another cell", R::LightsOut, L::OtherCell, eJobEnum::None, false, false},
        {"job time without a job is never penalised", R::JobTime, L::Gym, eJobEnum::None, false, true},
        {"job time at the job", R::JobTime, L::Job, eJobEnum::Janitor, true, true},
        {"a librarian in the library", R::JobTime, L::Library, eJobEnum::Librarian, true, true},
        {"a janitor in the library", R::JobTime, L::Library, eJobEnum::Janitor, false, false},
        {"a janitor away from work", R::JobTime, L::MealHall, eJobEnum::Janitor, false, false},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Jobs from earlier rows still exist. Without this the librarian row would leave the
        // player holding the janitor's job of the row before as well.
        for (JobCommon* job : engine::FindObjectsOfType<JobCommon>()) job->m_employee = nullptr;
        if (c.job != eJobEnum::None) Hire(c.job);
        // The first row ends with both flags true and the second expects both false, so each row
        // starts from false and shows only what its own check sets.
        player->attendedToAppropriateRoutineLocationOnce = false;
        player->wentToAppropriateRoutineLocation = false;
        Check(c.period, c.where);
        EXPECT_EQ(player->isInAppropriateRoutineLocation, c.in);
        EXPECT_EQ(player->wentToAppropriateRoutineLocation, c.in);
        EXPECT_EQ(player->attendedToAppropriateRoutineLocationOnce, c.attended);
        EXPECT_EQ(player->AreWeInAppropriateRoutineLocation(), c.in);
    }
}

TEST_F(PlayerRoutine, LockdownClearsTheFindingAndANewPeriodAnswersFalseUntilChecked) {
    Check(R::FreeTime, L::Gym);
    EXPECT_TRUE(player->AreWeInAppropriateRoutineLocation());
    // Only the period changes here and the player stays in the gym. The answer turns false because
    // the last check belongs to another period, and the next check makes it true again.
    RoutineManager::SetActiveRoutineType(R::Excercise);
    EXPECT_FALSE(player->AreWeInAppropriateRoutineLocation()) << "the check was made for free time";
    player->UpdateInAppropriateRoutineLocation();
    EXPECT_TRUE(player->AreWeInAppropriateRoutineLocation()) << "in the gym at exercise";

    Check(R::Lockdown, L::PlayerCell);
    EXPECT_FALSE(player->isInAppropriateRoutineLocation);
    EXPECT_FALSE(player->wentToAppropriateRoutineLocation) << "a lockdown forgets the attendance";
}

TEST_F(PlayerRoutine, RollCallAttendance) {
    // Absent: the period's end brings a lockdown.
    RoutineManager::SetActiveRoutineType(R::RollCall);
    // The order matters in each part: the roll call starts, the player is checked at a place, then
    // the period ends and the lockdown is decided.
    AIWorldEventMan::TriggerRollCall();
    Check(R::RollCall, L::PlayerCell);
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_TRUE(RoutineManager::m_bNeedToLockDown);
    EXPECT_FALSE(player->WentToRollCall());

    // One frame in the area is enough; two RollCall events wait for one end, not two.
    RoutineManager::m_bNeedToLockDown = false;
    AIWorldEventMan::TriggerRollCall();
    AIWorldEventMan::TriggerRollCall();
    Check(R::RollCall, L::Rollcall);
    EXPECT_TRUE(player->WentToRollCall());
    // He leaves the area before the period ends, which must not undo the attendance already
    // recorded.
    Check(R::RollCall, L::NowhereSpecial);
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_FALSE(RoutineManager::m_bNeedToLockDown) << "he came";
    EXPECT_FALSE(player->WentToRollCall()) << "cleared for the next roll call";

    // The next period's end is no roll call's end.
    AIWorldEventMan::TriggerRoutineEnded();
    // The attendance is already cleared at this point, so a second wait left over from the doubled
    // event would take him for absent and ask for a lockdown.
    EXPECT_FALSE(RoutineManager::m_bNeedToLockDown);
}

TEST_F(PlayerRoutine, ARollCallHeCannotWalkToFromTheInfirmaryCountsHimPresent) {
    auto* doors = engine::GameObject::Create("Doors")->AddComponent<DoorManager>();
    // The second and third rows each change one condition of the first, which shows that the
    // infirmary and the locked doors are both needed to excuse him.
    struct Case {
        const char* what;
        L where;
        bool outerLocked;
        bool lockdown;
    } cases[] = {
        {"in the infirmary behind the locked outer doors (the 08:00 roll call)", L::Infirmary, true, false},
        {"in the infirmary with the outer doors open: he can walk there", L::Infirmary, false, true},
        {"in his cell behind the locked outer doors", L::PlayerCell, true, true},
    };
    for (const Case& c : cases) {
        RoutineManager::m_bNeedToLockDown = false;
        // Doors and place are set before the event is raised, so the roll call, the check and the
        // period's end all see the same state.
        doors->m_bOuterDoorsLocked = c.outerLocked;
        player->location = c.where;
        RoutineManager::SetActiveRoutineType(R::RollCall);
        AIWorldEventMan::TriggerRollCall();
        player->UpdateInAppropriateRoutineLocation();
        AIWorldEventMan::TriggerRoutineEnded();
        EXPECT_EQ(RoutineManager::m_bNeedToLockDown, c.lockdown) << c.what;
    }
}

TEST_F(PlayerRoutine, ShowerTimeIsCountedFromEntryToExit) {
    player->PlayerLeftShower();
    EXPECT_EQ(stats->GetStat(1001), 0.0f) << "no entry, no time";
    EXPECT_EQ(player->location, L::NowhereSpecial);

    // The clock is set by hand to 28800 seconds on day 2 and later moved to 28895. No frame runs
    // between, so the 95 comes from the world clock alone.
    WorldTime::day = 2;
    WorldTime::seconds = 8 * 3600;
    player->PlayerEnteredShower();
    EXPECT_TRUE(player->isInShower());
    EXPECT_EQ(player->location, L::Shower);
    EXPECT_EQ(charStats->restingModifier, StatModifierEnum::Shower);
    WorldTime::seconds += 95;
    player->PlayerLeftShower();
    EXPECT_FALSE(player->isInShower());
    EXPECT_EQ(player->location, L::NowhereSpecial);
    EXPECT_EQ(charStats->restingModifier, StatModifierEnum::None);
    EXPECT_EQ(stats->GetStat(1001), 95.0f);
    // Leaving twice must not count the same stay twice, so the counter stays at 95.
    player->PlayerLeftShower();
    EXPECT_EQ(stats->GetStat(1001), 95.0f) << "the stamp was reset";
}

TEST_F(PlayerRoutine, CellBoxEdges) {
    // A 2 x 2 box at (10, 20): the cell box is 2.2 x 2.2, from (8.9, 18.9) to (11.1, 21.1).
    engine::GameObject* cell = engine::GameObject::Create("PlayerCellTrigger");
    cell->GetTransform()->SetPosition({10, 20, 0});
    cell->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    auto* box = cell->AddComponent<PlayerCellTrigger>();
    app.Frames(1);
    // The edges are read back from the box because 8.9 and 21.1 have no exact float value, and the
    // edge cases below need points exactly on the stored bounds.
    const engine::Vector2 lo = box->m_vMin, hi = box->m_vMax;
    // Half of 2.2 is 1.1, so the lower x is 10 - 1.1 = 8.9 and the upper y is 20 + 1.1 = 21.1. The
    // tolerance allows for float rounding.
    EXPECT_NEAR(lo.x, 8.9f, 1e-5f);
    EXPECT_NEAR(hi.y, 21.1f, 1e-5f);
    // The upper edges belong to the box and the lower ones do not, except at the lower corner. A
    // point very near that corner counts as inside even when its x lies 0.00005 below the bound.
    struct Case {
        const char* what;
        engine::Vector2 p;
        bool inside;
    } cases[] = {
        {"the middle", {10, 20}, true},
        {"on the upper x edge", {hi.x, 20}, true},
        {"on the upper y edge", {10, hi.y}, true},
        {"on the upper corner", hi, true},
        {"on the lower x edge", {lo.x, 20}, false},
        {"on the lower y edge", {10, lo.y}, false},
        {"on the lower corner", lo, true},
        {"within 0.0001 of the lower corner", {lo.x - 0.00005f, lo.y + 0.00005f}, true},
        {"past the upper x edge", {hi.x + 0.01f, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(box->IsInside(c.p), c.inside);
    }

    // The physics step writes the player's location, and leaving takes only its own value off.
    go->GetTransform()->SetPosition({10, 20, 0});
    // Cleared first, so that PlayerCell can only come from the frame that follows.
    player->location = L::NowhereSpecial;
    app.Frames(1);
    EXPECT_TRUE(box->bPlayerInCell);
    EXPECT_EQ(player->location, L::PlayerCell);
    // At x = 30 he is far past the upper edge of 11.1, so the next frame sees him leave.
    go->GetTransform()->SetPosition({30, 20, 0});
    app.Frames(1);
    EXPECT_FALSE(box->bPlayerInCell);
    EXPECT_EQ(player->location, L::NowhereSpecial);
    // He is still outside and has already left, so a box that reset the location on every frame
    // outside would wipe this value.
    player->location = L::Rollcall;
    app.Frames(1);
    EXPECT_EQ(player->location, L::Rollcall) << "another trigger's location is kept";
}

}  // namespace

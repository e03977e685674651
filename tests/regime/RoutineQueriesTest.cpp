// The routine's class-wide queries: late lights out and the minutes into a period.
#include <gtest/gtest.h>

#include <memory>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "regime/RoutineLocationsManager.h"
#include "regime/RoutineManager.h"
#include "regime/SetRoutineLocation.h"
#include "regime/WorldTime.h"

namespace {

using Routines = RoutineManager::Routines;
using SubTypes = RoutineManager::RoutineSubTypes;

// Each test starts from a fresh period in the static c_ActiveRoutine, shapes it with Activate,
// sets the clock with At and then queries RoutineManager. TearDown empties the pointer so that no
// period reaches the next test. The clock is not put back, so a test must set the time before
// relying on it.
class RoutineQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
    }
    void TearDown() override { RoutineManager::c_ActiveRoutine.reset(); }

    // Rewrites the shared period in place and follows the pointer without a check, so it must not
    // be called once a test has reset c_ActiveRoutine.
    static void Activate(Routines type, SubTypes sub, int start, int end) {
        auto& p = *RoutineManager::c_ActiveRoutine;
        p.RoutineType = type;
        p.RoutineSubType = sub;
        // Both are whole hours, and an end below the start means the period runs past midnight: 22
        // to 8 covers 03:15.
        p.TimeOfRoutine = {start, end};
    }
    static void At(int h, int m) {
        WorldTime::hours = h;
        WorldTime::minutes = m;
    }
    test::TestApp app;
};

TEST_F(RoutineQueriesTest, LightsOutIsStrictOnlyAfterItsFirstHour) {
    Activate(Routines::LightsOut, SubTypes::LightsOut, 22, 8);
    At(22, 30);
    EXPECT_FALSE(RoutineManager::IsSuperLightsOut()) << "22:30 is still the first hour of lights out";
    At(23, 0);
    EXPECT_TRUE(RoutineManager::IsSuperLightsOut());
    At(3, 15);
    EXPECT_TRUE(RoutineManager::IsSuperLightsOut());
    // 20:00 is a full hour after this period's start at 19, so the time alone would pass and the
    // kind of routine has to make the answer false.
    Activate(Routines::FreeTime, SubTypes::EveningFreeTime, 19, 21);
    At(20, 0);
    EXPECT_FALSE(RoutineManager::IsSuperLightsOut()) << "not lights out at all";
    RoutineManager::c_ActiveRoutine.reset();
    EXPECT_FALSE(RoutineManager::IsSuperLightsOut()) << "no active period";
}

TEST_F(RoutineQueriesTest, MarkersFillTheRoutineAndJobPlaces) {
    engine::GameObject::Create("Places")->AddComponent<RoutineLocationsManager>();
    auto mark = [](const char* name, Routines routine, eJobEnum job) {
        // The marker's fields are filled before the next frame runs, and the tables are read only
        // after it.
        auto* m = engine::GameObject::Create(name)->AddComponent<SetRoutineLocation>();
        m->eRoutine = routine;
        m->eJobType = job;
        return m->GetGameObject();
    };
    // This marker names the kitchen job too, but with a roll-call routine it may fill only place
    // 0.
    engine::GameObject* yard = mark("Yard", Routines::RollCall, eJobEnum::Kitchen);
    engine::GameObject* kitchen = mark("Kitchen", Routines::JobTime, eJobEnum::Kitchen);
    engine::GameObject* work = mark("Work", Routines::JobTime, eJobEnum::None);
    mark("Nowhere", Routines::NumRoutines, eJobEnum::Janitor);
    app.Frames(1);
    // References, not copies: the last check sees the tables as the second manager leaves them.
    const auto& places = RoutineLocationsManager::RoutineLocations;
    const auto& jobs = RoutineLocationsManager::JobLocations;
    EXPECT_EQ(places[0].Get(), yard);
    EXPECT_EQ(places[2].Get(), work) << "a later marker replaces the earlier";
    EXPECT_EQ(jobs[static_cast<size_t>(eJobEnum::Kitchen)].Get(), kitchen)
        << "only job-time markers name a job";
    EXPECT_EQ(jobs[static_cast<size_t>(eJobEnum::Janitor)].Get(), nullptr)
        << "no routine, nothing registered";
    for (size_t i : {1u, 3u, 4u, 5u, 6u, 7u}) EXPECT_EQ(places[i].Get(), nullptr) << i;
    // No frame runs before the next check, so the tables must be emptied as soon as the component
    // is added.
    engine::GameObject::Create("Next level")->AddComponent<RoutineLocationsManager>();
    EXPECT_EQ(places[0].Get(), nullptr) << "a new manager empties the tables";
}

}  // namespace

namespace {

// Every named period's place for the player; anything past the last is nowhere special.
TEST(RoutinePeriodLocation, EachPeriodNamesWhereThePlayerMustBe) {
    using P = PlayerLocation;
    // The two casts try a number above the named periods and one below zero; both must fall back
    // to nowhere special instead of failing.
    const std::pair<SubTypes, P> table[] = {
        {SubTypes::NoRoutine, P::NowhereSpecial},
        {SubTypes::MorningRollCall, P::Rollcall},
        {SubTypes::MidDayRollCall, P::Rollcall},
        {SubTypes::EveningRollCall, P::Rollcall},
        {SubTypes::BreakfastTime, P::MealHall},
        {SubTypes::LunchTime, P::MealHall},
        {SubTypes::DinnerTime, P::MealHall},
        {SubTypes::JobTime, P::Job},
        {SubTypes::MorningFreeTime, P::NowhereSpecial},
        {SubTypes::AfternoonFreeTime, P::NowhereSpecial},
        {SubTypes::EveningFreeTime, P::NowhereSpecial},
        {SubTypes::ExcerciseTime, P::Gym},
        {SubTypes::ShowerTime, P::Shower},
        {SubTypes::LightsOut, P::PlayerCell},
        {static_cast<SubTypes>(14), P::NowhereSpecial},
        {static_cast<SubTypes>(-1), P::NowhereSpecial},
    };
    for (const auto& [period, place] : table)
        EXPECT_EQ(RoutineManager::GetRoutinePeriodLocation(period), place)
            << engine::FieldCodec<SubTypes>::Format(period);
}

}  // namespace

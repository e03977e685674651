// The routine's class-wide queries: late lights out and the minutes into a period.
#include <gtest/gtest.h>

#include <memory>

#include "TestApp.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

using Routines = RoutineManager::Routines;
using SubTypes = RoutineManager::RoutineSubTypes;

class RoutineQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
    }
    void TearDown() override { RoutineManager::c_ActiveRoutine.reset(); }

    static void Activate(Routines type, SubTypes sub, int start, int end) {
        auto& p = *RoutineManager::c_ActiveRoutine;
        p.RoutineType = type;
        p.RoutineSubType = sub;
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
    Activate(Routines::FreeTime, SubTypes::EveningFreeTime, 19, 21);
    At(20, 0);
    EXPECT_FALSE(RoutineManager::IsSuperLightsOut()) << "not lights out at all";
    RoutineManager::c_ActiveRoutine.reset();
    EXPECT_FALSE(RoutineManager::IsSuperLightsOut()) << "no active period";
}

}  // namespace

// The first prison's morning roll call played from the title, as a new player meets it: one who
// stays in his cell brings a lockdown; one who walks out to the corridor is counted and the day
// goes on.
//
// Seeds (scripts/seeds test_frontend 'RollCallRun.*'):
//   StayingInTheCellThroughTheMorningRollCallBringsALockdown   1-10
//   APlayerInTheCorridorIsCountedAndNoLockdownFollows          1-10
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"

namespace {

// From the title, in a data folder of its own (a fresh profile).
test::ScriptRun FromTitle(const std::string& script) {
    test::ScratchFolder folder;
    return test::RunScript(script, {"--data-dir", folder.Path()});
}

TEST(RollCallRun, StayingInTheCellThroughTheMorningRollCallBringsALockdown) {
    const test::ScriptRun run = FromTitle("roll_call_missed.input");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("roll_call", "player_location"), "PlayerCell") << run.Mark("roll_call");
    EXPECT_EQ(run.Field("after", "time"), "09:00")
        << "the lockdown comes as the roll call ends: " << run.Mark("after");
}

TEST(RollCallRun, APlayerInTheCorridorIsCountedAndNoLockdownFollows) {
    const test::ScriptRun run = FromTitle("roll_call_attended.input");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("counted", "period"), "MorningRollCall") << run.Mark("counted");
    EXPECT_EQ(run.Field("after", "period"), "BreakfastTime") << run.Mark("after");
}

}  // namespace

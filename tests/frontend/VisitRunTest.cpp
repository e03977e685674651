// People from outside in the first prison, played through the runner: a visit from the title, and
// a day's comings and goings of the warden and the prison worker.
//
// Seeds (scripts/seeds test_frontend 'VisitRun.*'):
//   FromTheTitleAVisitorComesToTheChairOppositeTalksAndGoesHome   1-10
//   TheWorkerComesAtRollCallTheWardenAtFreeTimeBothLeaveByNight   1-10
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"

namespace {

// Plays input scripts through the runner and checks the text fields it reports at named marks.
// Each test first asserts that the script completed, since the marks after a break would tell
// nothing. The visiting field carries both tests: it counts the outsiders who are in the prison at
// that mark, so arrivals and departures show as the number changing.
TEST(VisitRun, FromTheTitleAVisitorComesToTheChairOppositeTalksAndGoesHome) {
    test::ScratchFolder folder;
    const test::ScriptRun run = test::RunScript("title_visit.input", {"--data-dir", folder.Path()});
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("seated", "period"), "AfternoonFreeTime") << run.Mark("seated");
    EXPECT_EQ(run.Field("talking", "visiting"), "3") << "the worker, the warden and the visitor";
    EXPECT_EQ(run.Field("talking", "player_state"), "SittingState");
    EXPECT_EQ(run.Field("gone", "visiting"), "2") << "the visitor home again";
    EXPECT_EQ(run.Field("summary", "solitary"), "0") << "the tools were out of his desk";
}

TEST(VisitRun, TheWorkerComesAtRollCallTheWardenAtFreeTimeBothLeaveByNight) {
    const test::ScriptRun day = test::RunVulmoScript("outside_people_day.input", "11:55");
    ASSERT_TRUE(day.Completed()) << day.Report();
    EXPECT_EQ(day.Field("afternoon", "period"), "AfternoonFreeTime") << day.Mark("afternoon");
    EXPECT_EQ(day.Field("afternoon", "visiting"), "2")
        << "the worker since the roll call, the warden since 14:00";
    // A second, separate run that starts at 20:55 rather than a continuation of the day, so
    // nothing done in the first carries over.
    const test::ScriptRun night = test::RunVulmoScript("outside_people_night.input", "20:55");
    ASSERT_TRUE(night.Completed()) << night.Report();
    EXPECT_EQ(night.Field("evening", "visiting"), "1") << "the worker since the roll call; free time is over";
    EXPECT_EQ(night.Field("night", "visiting"), "0") << night.Mark("night");
    // Leaving takes a person out of visiting but not out of ai. The afternoon's count, with two
    // outsiders present, must therefore equal the night's, with none.
    EXPECT_EQ(night.Field("night", "ai"), day.Field("afternoon", "ai")) << "gone home, still counted";
}

}  // namespace

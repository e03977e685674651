// The cleaning and mail jobs in play: at job time the janitor, the gardener and the mailman are at
// work; and, from the title, a player who takes the yard's rake first leaves the gardener nothing to
// work with, takes the job he loses and rakes the yard the next day.
//
// Seeds (scripts/seeds test_frontend 'CleaningJobsRun.*'):
//   TheRakeTakenFirstCostsTheGardenerHisJobAndThePlayerTakesIt   see the note in the test
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"

namespace {

TEST(CleaningJobsRun, AtHalfPastTenTheJanitorGardenerAndMailmanAreAtWork) {
    test::ScratchFolder folder;
    // Seed 1: the three stand at their stops at 10:30, the cook between his.
    const test::ScriptRun run = test::RunHeadless({"--map", "Vulmo", "--clock", "09:55", "--seed", "1",
                                                   "--frames", "1500", "--data-dir", folder.Path()});
    ASSERT_EQ(run.code, 0) << run.Report();
    EXPECT_EQ(run.Field("summary", "time"), "10:30") << run.Summary();
    EXPECT_EQ(run.Field("summary", "period"), "JobTime");
    EXPECT_EQ(run.Field("summary", "ai_at_place"), "3") << run.Summary();
    EXPECT_EQ(run.Field("summary", "jobs_held"), "4");
}

TEST(CleaningJobsRun, TheRakeTakenFirstCostsTheGardenerHisJobAndThePlayerTakesIt) {
    test::ScratchFolder folder;
    const test::ScriptRun run =
        test::RunScript("gardener_rake.input", {"--data-dir", folder.Path()}, "2", 140000);
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("rake", "period"), "JobTime") << run.Mark("rake");
    EXPECT_NE(run.Field("rake", "inventory").find("Rake"), std::string::npos) << run.Mark("rake");
    const int before = std::stoi(run.Field("before", "jobs_held"));
    const int after = std::stoi(run.Field("after", "jobs_held"));
    // The cook may miss his quota too (see the note); the gardener's job is the one the board offers.
    EXPECT_LE(after, before - 1) << run.Mark("before") << "\n" << run.Mark("after");
    EXPECT_EQ(run.Field("hired", "job"), "Gardener") << run.Mark("hired");
    EXPECT_EQ(run.Field("shift", "day"), "2");
    EXPECT_EQ(run.Field("shift", "quota"), "0/5") << run.Mark("shift");
    EXPECT_EQ(run.Field("raked", "quota"), "1/5") << run.Mark("raked");
}

}  // namespace

// Inmates' own trouble played through the runner on the first prison, from the title: brawls on
// an afternoon around a player who keeps to his cell, and inmates calling for a guard at a hole he
// digs in the canteen in their sight, until the guards find it and a guard answers the call.
//
// Seeds (scripts/seeds test_frontend 'BrawlRun.*:SnitchRun.*'):
//   BrawlRun.InmatesBrawlOnTheAfternoonAndTheSummaryCountsIt      2-10
//   SnitchRun.InmatesWhoDoNotLikeHimCallForAGuardAndTheHoleIsFound  1-10 (on 5 and 8 the trowel
//                                                                   cannot be used on the middle
//                                                                   gap's tile at lunch; he digs
//                                                                   at the west gap)
// Named for the midday shakedown (1), he takes every tool out of his desk instead of the kit.
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class RunInFolder : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    RunInFolder() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~RunInFolder() override { engine::Files::SetDataFolderOverride(""); }
};

using BrawlRun = RunInFolder;
using SnitchRun = RunInFolder;

TEST_F(BrawlRun, InmatesBrawlOnTheAfternoonAndTheSummaryCountsIt) {
    const test::ScriptRun run = test::RunScript("afternoon_fights.input", {}, "2");
    ASSERT_TRUE(run.Completed()) << run.Report();
    const std::string afternoon = run.Mark("afternoon");
    EXPECT_EQ(test::SummaryField(afternoon, "period"), "AfternoonFreeTime") << afternoon;
    EXPECT_EQ(test::SummaryField(afternoon, "player_location"), "PlayerCell");
    const std::string brawl = run.Mark("brawl");
    EXPECT_GT(test::FieldNumber(brawl, "fights"), test::FieldNumber(afternoon, "fights")) << brawl;
    EXPECT_EQ(test::SummaryField(brawl, "player_location"), "PlayerCell") << "none of his doing";
    const std::string evening = run.Mark("evening");
    EXPECT_GE(test::FieldNumber(evening, "fights"), 1) << evening;
    EXPECT_EQ(test::FieldNumber(evening, "snitch_calls"), 0) << "nothing to tell";
}

TEST_F(SnitchRun, InmatesWhoDoNotLikeHimCallForAGuardAndTheHoleIsFound) {
    const test::ScriptRun run = test::RunScript("snitch_canteen.input", {}, "2");
    ASSERT_TRUE(run.Completed()) << run.Report();
    const std::string dug = run.Mark("dug");
    EXPECT_EQ(test::SummaryField(dug, "period"), "LunchTime") << dug;
    EXPECT_EQ(test::SummaryField(dug, "holes"), "1");
    EXPECT_EQ(test::SummaryField(dug, "snitch_calls"), "0") << "nothing seen before the hole";

    const std::string called = run.Mark("called");
    EXPECT_GE(test::FieldNumber(called, "snitch_calls"), 1) << called;
    EXPECT_GE(test::FieldNumber(called, "bubbles"), 1) << "a caller says so";
    const std::string found = run.Mark("found");
    EXPECT_EQ(test::SummaryField(found, "period"), "LunchTime") << found;
    // The guard who answered a call reached the caller's place.
    const std::string answered = run.Mark("answered");
    EXPECT_GE(test::FieldNumber(answered, "guard_responses"), 1) << answered;
    EXPECT_EQ(test::SummaryField(answered, "solitary"), "1") << answered;
}

}  // namespace

// The objective arrow and the illegal-activity panel on the first prison, played from the title:
// the arrow's target follows the routine, and the warning icon opens the explanation.
//
// Seeds (scripts/seeds test_frontend 'ObjectiveRun.*'):
//   FromTheTitleTheArrowFollowsTheRoutineAndTheWarningExplains   1-10
//   TheCanteensNoticeBoardShowsTheRulesUntilPutAway               1-10
#include <gtest/gtest.h>

#include "RunSeed.h"
#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "SummaryField.h"

namespace {

// Field looks a value up at a named mark, so the names "cell", "roll_call" and "panel" have to
// match marks in title_objective.input; renaming one there breaks this test.
TEST(ObjectiveRun, FromTheTitleTheArrowFollowsTheRoutineAndTheWarningExplains) {
    test::ScratchFolder folder;
    const test::ScriptRun run = test::RunScript("title_objective.input", {"--data-dir", folder.Path()});
    // Completion is asserted before the fields are read, because a run that stopped early need not
    // have reached the later marks.
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("cell", "period"), "LightsOut") << run.Mark("cell");
    EXPECT_EQ(run.Field("cell", "objective"), "PlayerCellTrigger") << "home before the roll call";
    EXPECT_EQ(run.Field("roll_call", "objective"), "RollCallArea") << run.Mark("roll_call");
    EXPECT_EQ(run.Field("panel", "panel"), "IllegalActivityInfo") << run.Mark("panel");
    EXPECT_EQ(run.Field("panel", "player_location"), "PlayerCell") << "he missed the roll call";
}

TEST(ObjectiveRun, TheCanteensNoticeBoardShowsTheRulesUntilPutAway) {
    test::ScratchFolder folder;
    // This run skips the title: it loads the map directly with the clock at 13:00, which makes
    // lunch the current period and the canteen the expected objective. The frame count is the
    // upper bound of the run.
    const test::ScriptRun run = test::RunHeadless(
        {"--map", "Vulmo", "--clock", "13:00", "--seed", test::RunSeed("1"), "--data-dir", folder.Path(),
         "--input", test::FixturePath("runs/notice_board.input"), "--frames", "6000"});
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("notice", "panel"), "UI_Custom_Message") << run.Mark("notice");
    EXPECT_EQ(run.Field("notice", "player_location"), "MealHall");
    // A dash stands for no state, so the player is free again in the same mark that shows the
    // arrow working.
    EXPECT_EQ(run.Field("closed", "player_state"), "-") << "closing ends the reading";
    EXPECT_EQ(run.Field("closed", "objective"), "FoodMainTrigger")
        << "the arrow leads to the canteen at lunch";
}

}  // namespace

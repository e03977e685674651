// The objective arrow and the illegal-activity panel on the first prison, played from the title:
// the arrow's target follows the routine, and the warning icon opens the explanation.
//
// Seeds (scripts/seeds test_frontend 'ObjectiveRun.*'):
//   FromTheTitleTheArrowFollowsTheRoutineAndTheWarningExplains   1-10
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "SummaryField.h"

namespace {

TEST(ObjectiveRun, FromTheTitleTheArrowFollowsTheRoutineAndTheWarningExplains) {
    test::ScratchFolder folder;
    const test::ScriptRun run = test::RunScript("title_objective.input", {"--data-dir", folder.Path()});
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("cell", "period"), "LightsOut") << run.Mark("cell");
    EXPECT_EQ(run.Field("cell", "objective"), "PlayerCellTrigger") << "home before the roll call";
    EXPECT_EQ(run.Field("roll_call", "objective"), "RollCallArea") << run.Mark("roll_call");
    EXPECT_EQ(run.Field("panel", "panel"), "IllegalActivityInfo") << run.Mark("panel");
    EXPECT_EQ(run.Field("panel", "player_location"), "PlayerCell") << "he missed the roll call";
}

}  // namespace

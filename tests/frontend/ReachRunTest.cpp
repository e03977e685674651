// What stands on the tile in front of the player is within his reach without pushing into it.
//
// Seeds (scripts/seeds test_frontend 'ReachRun.*'):
//   ATapTurnsHimAndTheDeskInFrontOpensUntouched   1-10
//   UseWithNothingToWorkOnSaysSo                  1-10
#include <gtest/gtest.h>

#include <string>

#include "RunSeed.h"
#include "ScriptRun.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "ToolRun.h"

namespace {

TEST(ReachRun, ATapTurnsHimAndTheDeskInFrontOpensUntouched) {
    const test::ScriptRun run = test::RunVulmoScript("desk_in_front.input", "12:29");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("away", "context").find("Action_Interact"), std::string::npos)
        << "turned away from the desk: " << run.Mark("away");
    EXPECT_EQ(run.Field("open", "player_state"), "OpenContainerState") << run.Mark("open");
    // The tile below the desk is centred at y -9.5 and the desk's front edge is at -8: he stood
    // there, more than half a tile from it, and never moved.
    for (const char* mark : {"away", "facing", "open"})
        EXPECT_EQ(run.Field(mark, "player_position").substr(0, 11), "20.50,-9.54") << run.Mark(mark);
}

// The log carries what the pop-up over him says; the runner's own process keeps it on stderr.
TEST(ReachRun, UseWithNothingToWorkOnSaysSo) {
    const test::ToolRun run = test::RunProgram(
        "cellbreak --headless --map Vulmo --clock 12:29 --frames 8000 --seed " + test::RunSeed("1") +
        " --input '" + test::FixturePath("runs/dig_nowhere.input") + "'");
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    EXPECT_EQ(test::SummaryField(test::MarkLine(run.out, "wall"), "hand"), "Trowel") << run.out;
    EXPECT_NE(run.err.find("the player's dig has nothing to work on here"), std::string::npos) << run.err;
}

}  // namespace

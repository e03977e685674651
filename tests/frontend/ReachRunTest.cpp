// What stands on the tile in front of the player is within his reach without pushing into it.
//
// Seeds (scripts/seeds test_frontend 'ReachRun.*'):
//   ATapTurnsHimAndTheDeskInFrontOpensUntouched   1-10
#include <gtest/gtest.h>

#include <string>

#include "ScriptRun.h"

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

}  // namespace

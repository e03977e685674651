// A push into a one-tile doorway from off its centre slides the player into it.
//
// Seeds (scripts/seeds test_frontend 'DoorwayRun.*'):
//   AnOffCentrePushSlidesIntoTheDoorway   1-10
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "ScriptRun.h"

namespace {

// X and Y of "player_position=X,Y"; false when absent.
bool Position(const std::string& field, float& x, float& y) {
    return std::sscanf(field.c_str(), "%f,%f", &x, &y) == 2;
}

TEST(DoorwayRun, AnOffCentrePushSlidesIntoTheDoorway) {
    const test::ScriptRun run = test::RunVulmoScript("doorway_off_centre.input", "12:29");
    ASSERT_TRUE(run.Completed()) << run.Report();
    // The door's column is x 20..21; the corridor tile below it is centred at y -13.5 and the cell
    // begins above y -11.
    for (const auto& [before, after] : {std::pair{"near", "near_in"}, std::pair{"past", "past_in"}}) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(Position(run.Field(before, "player_position"), x0, y0)) << run.Mark(before);
        ASSERT_TRUE(Position(run.Field(after, "player_position"), x1, y1)) << run.Mark(after);
        EXPECT_GT(x0 - 20.5f, 0.3f) << before << ": off the door's centre before the push";
        EXPECT_GT(y1, -11.5f) << after << ": through the doorway";
        EXPECT_GT(x1, 20.0f) << after;
        EXPECT_LT(x1, 21.0f) << after;
    }
}

}  // namespace

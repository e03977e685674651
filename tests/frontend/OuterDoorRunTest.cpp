// The outer doors through the runner, from the title into a new game on the first prison: before
// 10:00 the canteen's outer door lets nobody out to the yard, however long the player pushes on it
// from inside; at 10:00 it opens and the same push takes him out.
//
// Seeds (scripts/seeds test_frontend 'OuterDoorRun.*'):
//   TheCanteensOuterDoorLetsNobodyOutBeforeTen   1-10
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/GameRunner.h"

namespace {

TEST(OuterDoorRun, TheCanteensOuterDoorLetsNobodyOutBeforeTen) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    testing::internal::CaptureStdout();
    const int rc =
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "12000", "--data-dir",
                 folder.Path(), "--input", test::FixturePath("runs/outer_door.input")});
    const std::string out = testing::internal::GetCapturedStdout();
    GameCustomisationData::ResetStatics();
    ASSERT_EQ(rc, 0) << out;

    const std::string pushing = test::MarkLine(out, "pushing");
    EXPECT_EQ(test::SummaryField(pushing, "period"), "BreakfastTime") << pushing;
    EXPECT_EQ(test::SummaryField(pushing, "player_location"), "MealHall") << pushing;
    EXPECT_EQ(test::SummaryField(pushing, "player_location_kind"), "Indoors") << "still inside: " << pushing;
    EXPECT_TRUE(test::SummaryField(pushing, "player_position").starts_with("37.")) << pushing;

    const std::string outside = test::MarkLine(out, "out");
    EXPECT_GE(test::SummaryField(outside, "time"), std::string("10:00"))
        << "once the doors open: " << outside;
    EXPECT_EQ(test::SummaryField(outside, "player_location_kind"), "Outdoors") << outside;
    EXPECT_EQ(test::SummaryField(outside, "heat"), "0.00") << outside;
}

}  // namespace

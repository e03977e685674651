// The clean-laundry shelf and the laundry bin through the runner, from the title into a new game on
// the first prison: after a morning kept as the routine asks, in the afternoon's free time the
// player takes a jumpsuit from the shelf in the showers and puts it in the bin beside it.
//
// Seeds (scripts/seeds test_frontend 'LaundryRun.*'):
//   AJumpsuitFromTheShelfGoesIntoTheBin   1-10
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

TEST(LaundryRun, AJumpsuitFromTheShelfGoesIntoTheBin) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    testing::internal::CaptureStdout();
    const int rc = RunGame({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "24000",
                            "--data-dir", folder.Path(), "--input", test::FixturePath("runs/laundry.input")});
    const std::string out = testing::internal::GetCapturedStdout();
    GameCustomisationData::ResetStatics();
    ASSERT_EQ(rc, 0) << out;

    const std::string shelf = test::MarkLine(out, "shelf");
    EXPECT_EQ(test::SummaryField(shelf, "period"), "AfternoonFreeTime") << shelf;
    EXPECT_EQ(test::SummaryField(shelf, "player_location"), "Shower") << shelf;
    EXPECT_EQ(test::SummaryField(shelf, "inventory"), "Energy_Bar,-,-,-,-,-") << shelf;
    EXPECT_EQ(test::SummaryField(shelf, "heat"), "0.00") << "a morning as the routine asks: " << shelf;

    const std::string took = test::MarkLine(out, "took");
    EXPECT_EQ(test::SummaryField(took, "inventory"), "Energy_Bar,Inmates_outfit,-,-,-,-") << took;
    EXPECT_EQ(test::SummaryField(took, "outfit"), "Inmates_outfit") << "still wearing his own: " << took;
    EXPECT_EQ(test::SummaryField(took, "items"), test::SummaryField(shelf, "items"))
        << "moved, not made: " << took;

    const std::string bin = test::MarkLine(out, "bin");
    EXPECT_EQ(test::SummaryField(bin, "hand"), "Inmates_outfit") << bin;

    const std::string placed = test::MarkLine(out, "placed");
    EXPECT_EQ(test::SummaryField(placed, "inventory"), "Energy_Bar,-,-,-,-,-")
        << "the slot is empty: " << placed;
    EXPECT_EQ(test::SummaryField(placed, "items"), test::SummaryField(shelf, "items")) << placed;
}

}  // namespace

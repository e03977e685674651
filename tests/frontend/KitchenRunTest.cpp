// The kitchen's job through the runner, from the title into a new game: with the job freed for
// him, the player takes it at the board and at job time cooks a portion: raw food from the crate,
// through an oven, into a canteen tray from the serving strip, which counts one unit of his shift.
// The last frame (the screenshot) shows him on the strip behind the tray he served.
//
// Seeds (scripts/seeds test_frontend 'KitchenRun.*'):
//   ThePlayerCooksAPortionAndItCountsForHisQuota  1-10
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LessonPlayed.h"
#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "TestJobs.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/GameRunner.h"

namespace {

TEST(KitchenRun, ThePlayerCooksAPortionAndItCountsForHisQuota) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    test::WriteLessonPlayedProfile(folder.Path());
    std::filesystem::create_directories("screenshots");
    RunWatch watch;
    bool freed = false;
    watch.levelLoaded = [&freed] { freed = test::FreeJobForThePlayer(eJobEnum::Kitchen); };
    testing::internal::CaptureStdout();
    const int rc =
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "24000", "--data-dir",
                 folder.Path(), "--input", test::FixturePath("runs/kitchen_shift.input"), "--screenshot",
                 "screenshots/kitchen-strip.png"},
                watch);
    const std::string out = testing::internal::GetCapturedStdout();
    GameCustomisationData::ResetStatics();
    ASSERT_EQ(rc, 0) << out;
    ASSERT_TRUE(freed);
    const std::string hired = test::MarkLine(out, "hired");
    EXPECT_EQ(test::SummaryField(hired, "job"), "Kitchen") << hired;
    const std::string raw = test::MarkLine(out, "raw");
    EXPECT_EQ(test::SummaryField(raw, "quota"), "0/6") << raw;
    const std::string cooked = test::MarkLine(out, "cooked");
    EXPECT_EQ(test::SummaryField(cooked, "period"), "JobTime") << cooked;
    const std::string served = test::MarkLine(out, "served");
    EXPECT_EQ(test::SummaryField(served, "quota"), "1/6") << served;
    EXPECT_EQ(test::SummaryField(served, "inventory").find("Cooked_Food"), std::string::npos) << served;
    EXPECT_GT(std::filesystem::file_size("screenshots/kitchen-strip.png"), 0u);
}

}  // namespace

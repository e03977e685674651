// Guards clearing up after the player, played from the title on the first prison headless: the
// rope he drops in the corridor at the morning roll call is walked to and destroyed by a guard.
//
// Seeds (scripts/seeds test_frontend 'GuardDutiesRun.*'):
//   ARopeDroppedInTheCorridorIsDestroyedByAGuard                    1-10
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "frontend/GameRunner.h"

namespace {

TEST(GuardDutiesRun, ARopeDroppedInTheCorridorIsDestroyedByAGuard) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    testing::internal::CaptureStdout();
    const int rc =
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed("2"), "--data-dir", folder.Path(),
                 "--input", test::FixturePath("runs/guard_clears_drop.input"), "--frames", "20000"});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << out;
    const size_t dropped = out.find("mark dropped:"), cleared = out.find("mark cleared:");
    ASSERT_NE(dropped, std::string::npos) << out;
    ASSERT_NE(cleared, std::string::npos) << out;
    const std::string before = out.substr(dropped, cleared - dropped), after = out.substr(cleared);
    EXPECT_EQ(test::SummaryField(before, "inventory").find("Rope"), std::string::npos) << out;
    EXPECT_EQ(test::FieldNumber(after, "items"), test::FieldNumber(before, "items") - 1) << out;
    EXPECT_EQ(test::SummaryField(after, "inventory").find("Rope"), std::string::npos)
        << "not picked up again";
    EXPECT_EQ(test::SummaryField(after, "solitary"), "0") << out;
}

}  // namespace

// Guards clearing up after the player, played from the title on the first prison headless: the
// rope he drops in the corridor at the morning roll call is walked to and destroyed by a guard; the
// sheet he hangs on a cell's bars is taken down in the lockdown that follows a missed roll call; the
// toilet he blocks by flushing things down it is fixed by a guard who sees the flood through the
// cell door the player holds open.
//
// Seeds (scripts/seeds test_frontend 'GuardDutiesRun.*'):
//   ARopeDroppedInTheCorridorIsDestroyedByAGuard                    1-10
//   ASheetOnTheBarsIsTakenDownInTheLockdown                         2-10
//   ABlockedToiletIsFixedByAGuard                                   2-10 (on 1 the midday shakedown
//                                                                   finds the tools in his desk
//                                                                   before a flush blocks it)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Log.h"
#include "frontend/GameRunner.h"
#include "regime/RoutineManager.h"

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

TEST(GuardDutiesRun, ASheetOnTheBarsIsTakenDownInTheLockdown) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    // Each take-down, and whether the prison was in its lockdown then.
    std::vector<std::pair<std::string, bool>> takenDown;
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.message.find("took the sheet off the bars") != std::string::npos)
            takenDown.emplace_back(e.message,
                                   RoutineManager::ActiveRoutineType() == RoutineManager::Routines::Lockdown);
    });
    testing::internal::CaptureStdout();
    const int rc =
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed("2"), "--data-dir", folder.Path(),
                 "--input", test::FixturePath("runs/guard_takes_sheet.input"), "--frames", "40000"});
    const std::string out = testing::internal::GetCapturedStdout();
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(rc, 0) << out;
    ASSERT_NE(out.find("mark warning:"), std::string::npos) << out;
    ASSERT_EQ(takenDown.size(), 1u) << out;
    EXPECT_NE(takenDown[0].first.find("(6, 17)"), std::string::npos) << takenDown[0].first;
    EXPECT_TRUE(takenDown[0].second) << "taken down in the lockdown";
    EXPECT_EQ(test::SummaryField(out.substr(out.find("mark hung:")), "inventory").find("Bed_Sheet"),
              std::string::npos);
}

TEST(GuardDutiesRun, ABlockedToiletIsFixedByAGuard) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    testing::internal::CaptureStdout();
    const int rc =
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed("3"), "--data-dir", folder.Path(),
                 "--input", test::FixturePath("runs/guard_fixes_toilet.input"), "--frames", "80000"});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << out;
    const size_t blocked = out.find("mark blocked:"), fixed = out.find("mark fixed:");
    ASSERT_NE(blocked, std::string::npos) << out;
    ASSERT_NE(fixed, std::string::npos) << "a flush blocked it and a guard fixed it: " << out;
    EXPECT_EQ(test::SummaryField(out.substr(blocked), "blocked_toilets"), "1") << out;
    EXPECT_EQ(test::SummaryField(out.substr(fixed), "blocked_toilets"), "0") << out;
    EXPECT_EQ(test::SummaryField(out.substr(fixed), "solitary"), "0") << "nothing contraband in it";
}

}  // namespace

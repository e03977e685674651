// The end of a solitary stay, played by keys on the first prison headless: the roll call that
// opens the solitary doors counts the player present (the way out of the solitary block stays
// locked until 10:00), so the morning goes on to breakfast instead of another lockdown.
//
// Seeds (scripts/seeds test_frontend 'SolitaryReleaseRun.*'):
//   TheRollCallThatEndsTheStayCountsHimPresent                     1-10 (the run ends at 09:01:
//                                                                  on 6 that roll call's shakedown
//                                                                  finds his desk's tools and the
//                                                                  letter stops the clock at 09:03)
//   FromTheTitleTheWarningTheLetterAndTheQuestionShowAndTakeKeys   1-10
// He misses the roll call in the corner beside his cell door; on the seeds whose first shakedown
// names him (5 by --map; 1, 7, 10 from the title) he stands that one out and misses the midday one.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "frontend/GameRunner.h"

namespace {

TEST(SolitaryReleaseRun, TheRollCallThatEndsTheStayCountsHimPresent) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    testing::internal::CaptureStdout();
    const int rc = RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--seed", test::RunSeed(),
                            "--data-dir", folder.Path(), "--input",
                            test::FixturePath("runs/solitary_release.input"), "--frames", "40000"});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << out;
    const size_t mark = out.find("mark in_solitary:"), summary = out.find("summary:");
    ASSERT_NE(mark, std::string::npos) << out;
    ASSERT_NE(summary, std::string::npos) << out;
    const std::string stay = out.substr(mark, summary - mark), end = out.substr(summary);
    EXPECT_EQ(test::SummaryField(stay, "solitary"), "1")
        << "the letter and the question took him there: " << out;
    EXPECT_EQ(test::SummaryField(end, "day"), "4") << out;
    EXPECT_EQ(test::SummaryField(end, "period"), "BreakfastTime")
        << "no lockdown after the roll call: " << out;
    EXPECT_EQ(test::SummaryField(end, "solitary"), "0") << "released by the roll call: " << out;
}

// A game begun at the title has the level's message boxes: each wait of the script is for one of
// them, and the run fails when one does not show.
TEST(SolitaryReleaseRun, FromTheTitleTheWarningTheLetterAndTheQuestionShowAndTakeKeys) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    testing::internal::CaptureStdout();
    const int rc =
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed(), "--data-dir", folder.Path(), "--input",
                 test::FixturePath("runs/title_lockdown_keys.input"), "--frames", "40000"});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << out;
    for (const char* mark : {"mark warning:", "mark letter:", "mark question:"})
        EXPECT_NE(out.find(mark), std::string::npos) << mark << "\n" << out;
    const std::string end = out.substr(out.find("summary:"));
    EXPECT_EQ(test::SummaryField(end, "player_name"), "\"Ada_Byrne\"") << out;
    EXPECT_EQ(test::SummaryField(end, "solitary"), "1") << out;
}

}  // namespace

// The end of a solitary stay, played by keys on the first prison headless: the roll call that
// opens the solitary doors counts the player present (the way out of the solitary block stays
// locked until 10:00), so the morning goes on to breakfast instead of another lockdown.
//
// Seeds (scripts/seeds test_frontend 'SolitaryReleaseRun.*'):
//   TheRollCallThatEndsTheStayCountsHimPresent                     1-3, 6-10 (4 and 5 as below)
//   FromTheTitleTheWarningTheLetterAndTheQuestionShowAndTakeKeys   2-6, 8, 9 (it runs seed 3)
// On the seeds whose first shakedown names him (4, 5 by --map; 1, 7, 10 from the title) the guard
// who searches his desk after the missed roll call comes into his cell in the lockdown: he finds
// the tools (the warden's letter comes first) or fights the player (the infirmary, and no warning).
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
                            test::FixturePath("runs/solitary_release.input"), "--frames", "20000"});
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
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed("3"), "--data-dir", folder.Path(),
                 "--input", test::FixturePath("runs/title_lockdown_keys.input"), "--frames", "40000"});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << out;
    for (const char* mark : {"mark warning:", "mark letter:", "mark question:"})
        EXPECT_NE(out.find(mark), std::string::npos) << mark << "\n" << out;
    const std::string end = out.substr(out.find("summary:"));
    EXPECT_EQ(test::SummaryField(end, "player_name"), "\"Ada_Byrne\"") << out;
    EXPECT_EQ(test::SummaryField(end, "solitary"), "1") << out;
}

}  // namespace

// The person pop-up through the runner: a tap on an inmate opens it, and Talk answers.
//
// Seeds (scripts/seeds test_frontend 'PersonPopUpRun.*'):
//   FromTheTitleATapOnAnInmateOpensThePopUpAndTalkAnswers   1-10
//   InFreeTimeATapOnAnInmateOpensThePopUpAndTalkAnswers     1-10
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/GameRunner.h"

namespace {

// Both tests play a scripted run, take its "popup" and "talked" summary lines and hand them to
// this shared check. The first line must show the person panel, the second must show it gone and
// Talk answered. One test calls RunGame from the title and captures stdout; the other goes through
// RunVulmoScript with the clock at 14:00.
void ExpectPopUpThenAnswer(const std::string& popup, const std::string& talked) {
    EXPECT_EQ(test::SummaryField(popup, "panel"), "PersonInteraction") << popup;
    EXPECT_EQ(test::SummaryField(talked, "panel"), "-") << talked;
    // He chats (a bubble), or a favour was on offer and is now taken.
    const std::string favours = test::SummaryField(talked, "favours");
    // The empty check comes first because back() on an empty string is undefined. A field ending
    // in 0 counts as nothing taken, and then a bubble is required.
    const bool took = !favours.empty() && favours.back() != '0';
    EXPECT_TRUE(took || test::FieldNumber(talked, "bubbles") >= 1) << talked;
}

TEST(PersonPopUpRun, FromTheTitleATapOnAnInmateOpensThePopUpAndTalkAnswers) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    testing::internal::CaptureStdout();
    const int rc =
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "12000", "--data-dir",
                 folder.Path(), "--input", test::FixturePath("runs/talk_from_title.input")});
    const std::string out = testing::internal::GetCapturedStdout();
    // RunGame ran in this process, so its statics outlive it. They are reset before the ASSERT,
    // which leaves the test at once on failure.
    GameCustomisationData::ResetStatics();
    ASSERT_EQ(rc, 0) << out;
    ExpectPopUpThenAnswer(test::MarkLine(out, "popup"), test::MarkLine(out, "talked"));
}

TEST(PersonPopUpRun, InFreeTimeATapOnAnInmateOpensThePopUpAndTalkAnswers) {
    test::ScratchFolder folder;
    engine::Files::SetDataFolderOverride(folder.Path());
    const test::ScriptRun run = test::RunVulmoScript("popup_talk.input", "14:00");
    // Also put back ahead of the ASSERT, so a failed run doesn't leave the override set for later
    // tests.
    engine::Files::SetDataFolderOverride("");
    ASSERT_TRUE(run.Completed()) << run.Report();
    ExpectPopUpThenAnswer(run.Mark("popup"), run.Mark("talked"));
}

}  // namespace

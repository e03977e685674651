// From the title into the first prison on a fresh profile, headless: the control-scheme choice
// is answered, then P pauses the game and P again resumes it.
//
// Seeds (scripts/seeds test_input_ui 'PauseFromTitle.*'):
//   TheSchemeIsChosenThenPTogglesThePause   1-10
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "frontend/GameRunner.h"

namespace {

TEST(PauseFromTitle, TheSchemeIsChosenThenPTogglesThePause) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    std::filesystem::copy_file(test::FixturePath("saves/continue_vulmo/VulmoSave.bjsn"),
                               std::filesystem::path(folder.Path()) / "VulmoSave.bjsn");
    const std::string script = test::FixturePath("saves/continue_vulmo/scheme_and_pause.input");
    testing::internal::CaptureStdout();
    const int rc = RunGame({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "6000",
                            "--data-dir", folder.Path(), "--input", script});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << out;
    const std::string question = test::MarkLine(out, "question");
    EXPECT_NE(question.find(" loading finished game_state=Running "), std::string::npos) << out;
    EXPECT_EQ(test::SummaryField(test::MarkLine(out, "held"), "time"), test::SummaryField(question, "time"))
        << "the scheme choice shows and holds the clock until it is answered (200 frames are 5 minutes)";
    EXPECT_EQ(test::SummaryField(test::MarkLine(out, "paused"), "game_state"), "Paused") << out;
    EXPECT_EQ(test::SummaryField(test::MarkLine(out, "resumed"), "game_state"), "Running") << out;
}

}  // namespace

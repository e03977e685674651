// From the title into the first prison on a fresh profile, headless: the control-scheme choice
// is answered, then P pauses the game and P again resumes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "frontend/GameRunner.h"

namespace {

// The summary line of a run of that many frames of the script, in a fresh data folder holding
// the first prison's save.
std::string RunFrames(int frames) {
    test::ScratchFolder folder;
    std::filesystem::copy_file(test::FixturePath("saves/continue_vulmo/VulmoSave.bjsn"),
                               std::filesystem::path(folder.Path()) / "VulmoSave.bjsn");
    const std::string script = test::FixturePath("saves/continue_vulmo/scheme_and_pause.input");
    const std::string dataDir = folder.Path();
    const std::string count = std::to_string(frames);
    testing::internal::CaptureStdout();
    const int rc = RunGame({"cellbreak", "--headless", "--frames", count.c_str(), "--data-dir",
                            dataDir.c_str(), "--input", script.c_str()});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0) << out;
    return out;
}

TEST(PauseFromTitle, TheSchemeIsChosenThenPTogglesThePause) {
    test::QuietLog quiet;
    std::string out = RunFrames(1150);
    EXPECT_NE(out.find(" loading finished game_state=Running "), std::string::npos) << out;
    const size_t steps = out.find(" fixed_steps=");
    ASSERT_NE(steps, std::string::npos);
    const std::string stalled = out.substr(steps, out.find(' ', steps + 1) - steps);
    EXPECT_NE(RunFrames(1190).find(stalled), std::string::npos)
        << "the scheme choice shows and holds game time until it is answered";

    out = RunFrames(1850);
    EXPECT_NE(out.find(" game_state=Paused day=1 "), std::string::npos) << out;
    out = RunFrames(1950);
    EXPECT_NE(out.find(" game_state=Running day=1 "), std::string::npos) << out;
}

}  // namespace

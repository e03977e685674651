// From the title into a saved game, headless: the prompt, Start, Continue on the first prison.
//
// Seeds (scripts/seeds test_frontend 'ContinueFromTitle.*'):
//   TheSavedFirstPrisonLoadsThroughTheMenu   1-10
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

// RunGame gets the arguments a command line would give, so the save must lie in the scratch data
// folder before the call, and the run is judged from its exit code and printed lines.
TEST(ContinueFromTitle, TheSavedFirstPrisonLoadsThroughTheMenu) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    std::filesystem::copy_file(test::FixturePath("saves/continue_vulmo/VulmoSave.bjsn"),
                               std::filesystem::path(folder.Path()) / "VulmoSave.bjsn");
    const std::string script = test::FixturePath("saves/continue_vulmo/continue.input");
    const std::string dataDir = folder.Path();
    // Captured just around the run, so the text holds the run's own lines and goes into the
    // failure messages.
    testing::internal::CaptureStdout();
    const int rc = RunGame({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "1300",
                            "--data-dir", dataDir.c_str(), "--input", script.c_str()});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << out;
    // A zero exit code would not show which scene was reached; this line names the map.
    EXPECT_NE(out.find(" scene=MainScene map=Vulmo loading finished"), std::string::npos) << out;
}

}  // namespace

// The level's pause menu played with the keyboard alone, headless: Up and Down move the lit
// button (wrapping), Space and Return press it.
//
// Seeds (scripts/seeds test_frontend 'MenuKeysRun.*'):
//   UpAndDownWalkThePauseMenuAndSpaceOrReturnPressTheLitButton   1-10
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "frontend/GameRunner.h"

namespace {

std::string KeysRun(const test::ScratchFolder& folder, const std::string& script) {
    const std::string path = folder / "keys.input";
    std::ofstream(path) << "version 2\n"
                           // P works once the level's 6.5 s fade-in has cleared (07:59).
                           "wait until time>=08:00 within 900\n"
                           "press p\n"
                           "release p\n"
                           "wait until panel=PauseMenu within 60\n"
                        << script;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--seed", test::RunSeed(), "--data-dir",
                       folder.Path(), "--input", path, "--frames", "1500"}),
              0);
    return testing::internal::GetCapturedStdout();
}

TEST(MenuKeysRun, UpAndDownWalkThePauseMenuAndSpaceOrReturnPressTheLitButton) {
    test::QuietLog quiet;
    test::ScratchFolder resume, quit;
    // Up wraps to Quit, Down comes back to Resume, Space resumes.
    std::string out = KeysRun(resume,
                              "press Up\nrelease Up\npress Down\nrelease Down\npress space\nrelease space\n"
                              "wait until panel=- game_state=Running within 60\nend\n");
    EXPECT_EQ(test::SummaryField(out, "game_state"), "Running") << "Resume: " << out;
    EXPECT_EQ(test::SummaryField(out, "scene"), "MainScene") << out;
    // Down to Quit, Return: the game leaves for the prison list.
    out = KeysRun(quit, "press Down\nrelease Down\npress Return\nrelease Return\nwait 300\nend\n");
    EXPECT_EQ(test::SummaryField(out, "scene"), "TitleScene") << "Quit: " << out;
}

}  // namespace

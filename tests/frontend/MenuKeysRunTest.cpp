// The level's pause menu played with the keyboard alone, headless: Up and Down move the lit
// button of the bar (wrapping), Right leads into a page, Space and Return press it.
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
                           "wait until game_state=Paused within 60\nwait 5\n"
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
    // The bar opens on Player: Up to Crafting, Up wraps to Close, Down and Up again, Space closes.
    std::string out = KeysRun(resume,
                              "press Up\nrelease Up\npress Up\nrelease Up\npress Down\nrelease Down\n"
                              "press Up\nrelease Up\npress space\nrelease space\n"
                              "wait until panel=- game_state=Running within 60\nend\n");
    EXPECT_EQ(test::SummaryField(out, "game_state"), "Running") << "Resume: " << out;
    EXPECT_EQ(test::SummaryField(out, "scene"), "MainScene") << out;
    // Up three times to the load-or-quit page, Return; Right to Load, Down to Quit, Return and
    // Return again for Yes: the game leaves for the prison list.
    out = KeysRun(quit,
                  "press Up\nrelease Up\npress Up\nrelease Up\npress Up\nrelease Up\npress Return\n"
                  "release Return\nwait 5\npress Right\nrelease Right\npress Down\nrelease Down\n"
                  "press Return\nrelease Return\nwait 10\npress Return\nrelease Return\nwait 300\nend\n");
    EXPECT_EQ(test::SummaryField(out, "scene"), "TitleScene") << "Quit: " << out;
}

}  // namespace

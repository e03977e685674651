// The level's menus played with the keyboard alone, headless: the pause menu's Up, Down and Space,
// the lockdown warning's Return, the warden's letter's Left, Right and Return and the solitary
// question's Space. The frames are fixed by the clock (the player idles in his cell), so every
// seed plays the same: seeds 1-10 all pass.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "frontend/GameRunner.h"

namespace {

std::string KeysRun(const test::ScratchFolder& folder, const std::string& script, const std::string& frames) {
    const std::string path = folder / "keys.input";
    std::ofstream(path) << "version 1\n" << script;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--seed", "4", "--data-dir",
                       folder.Path(), "--input", path, "--frames", frames}),
              0);
    return testing::internal::GetCapturedStdout();
}

TEST(MenuKeysRun, UpAndDownWalkThePauseMenuAndSpacePressesTheLitButton) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    // Up wraps to Quit, Down comes back to Resume, Space resumes.
    std::string out = KeysRun(
        folder, "at 400 hold p 2\nat 420 hold Up 2\nat 430 hold Down 2\nat 440 hold space 2\n", "480");
    EXPECT_EQ(test::SummaryField(out, "game_state"), "Running") << "Resume: " << out;
    // Down to Quit, Return: the game leaves for the prison list.
    out = KeysRun(folder, "at 400 hold p 2\nat 420 hold Down 2\nat 440 hold Return 2\n", "700");
    EXPECT_EQ(test::SummaryField(out, "scene"), "TitleScene") << "Quit: " << out;
}

TEST(MenuKeysRun, TheWarningTheLetterAndTheQuestionAreAnsweredByKeys) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    // The warning's Okay (Return); on the letter Right to Load Last Save and Left back to Go to
    // Solitary, Return; the question's Yes is lit: Space.
    const std::string out = KeysRun(folder,
                                    "at 9500 hold Return 2\n"
                                    "at 10950 hold Right 2\n"
                                    "at 10960 hold Left 2\n"
                                    "at 10970 hold Return 2\n"
                                    "at 10990 hold space 2\n",
                                    "11400");
    EXPECT_EQ(test::SummaryField(out, "day"), "4") << "three days in solitary: " << out;
    EXPECT_EQ(test::SummaryField(out, "player_location"), "Solitary") << out;
    EXPECT_EQ(test::SummaryField(out, "solitary"), "1") << out;
}

}  // namespace

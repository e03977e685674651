// The situational hints through the runner: the warden's letter and its chain for a new player
// from the title, the profile keeping what was shown, and the gym's clipboard.
//
// Seeds (scripts/seeds test_frontend 'HintsRun.*'): 1-10 for both.
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"

namespace {

TEST(HintsRun, FromTheTitleTheLetterItsChainAndASecondGameShowingTheLetterAlone) {
    test::ScratchFolder folder;
    const test::ScriptRun run =
        test::RunScript("hints_from_title.input", {"--hints", "on", "--data-dir", folder.Path()}, "1", 20000);
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("letter", "day"), "1");
    EXPECT_EQ(run.Field("letter", "hint"), "WardenLetter");
    EXPECT_EQ(run.Field("early", "hint"), "WardenLetter")
        << "select in the letter's first second does nothing";
    EXPECT_EQ(run.Field("escape", "hint"), "EscapePanel");
    EXPECT_EQ(run.Field("controls", "hint"), "Controls") << "after the escape clipboard";
    EXPECT_EQ(run.Field("routine", "hint"), "RoutineHint");
    EXPECT_EQ(run.Field("routine", "panel"), "-");

    // The profile holds what was shown: a new game re-arms the letter only.
    const test::ScriptRun second =
        test::RunScript("hints_second_game.input",
                        {"--hints", "on", "--map", "Vulmo", "--data-dir", folder.Path()}, "1", 6000);
    ASSERT_TRUE(second.Completed()) << second.Report();
    EXPECT_EQ(second.Field("letter", "hint"), "WardenLetter");
    EXPECT_EQ(second.Field("after", "hint"), "-") << second.Mark("after");
    EXPECT_EQ(second.Field("after", "panel"), "-");
}

TEST(HintsRun, TheGymClipboardShowsWhenThePlayerWalksIn) {
    test::ScratchFolder folder;
    const test::ScriptRun run = test::RunScript(
        "hints_gym.input",
        {"--hints", "on", "--map", "Vulmo", "--clock", "16:00", "--data-dir", folder.Path()}, "1", 12000);
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("gym", "hint"), "GymTutorial");
    EXPECT_EQ(run.Field("gym", "player_location"), "Gym");
    EXPECT_EQ(run.Field("gym", "panel"), "TutorialBlockingPanel") << run.Mark("gym");
}

}  // namespace

// From the title into a new game, headless, as a player does it, through the runs' shared start
// (runs/from_title.input): the prompt, Start, New game on the first prison, a typed name and the
// third look on the customisation screen, Next, Play, Vulmo's intro, and the control-scheme choice
// answered.
//
// Seeds (scripts/seeds test_frontend 'NewGameFromTitle.*'):
//   TheChosenNameAndLookArriveInVulmo   1-10
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/GameRunner.h"

namespace {

TEST(NewGameFromTitle, TheChosenNameAndLookArriveInVulmo) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    const std::string script = test::FixturePath("runs/new_game.input");
    testing::internal::CaptureStdout();
    const int rc = RunGame({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "5000",
                            "--data-dir", folder.Path(), "--input", script});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << out;
    const std::string play = test::MarkLine(out, "play");
    EXPECT_NE(play.find(" scene=MainScene map=Vulmo loading finished"), std::string::npos) << out;
    EXPECT_EQ(test::SummaryField(play, "player_name"), "\"Ada_Byrne\"") << "the typed name, blanks as \"_\"";
    EXPECT_EQ(test::SummaryField(play, "player_look"), "3");
    EXPECT_EQ(GameCustomisationData::GetAnimationNameIndex("Prisoner04"), 3)
        << "the look in the hand-over record";
    // The control-scheme choice shows at 07:52 and holds the clock until it is answered; answered,
    // the morning goes on.
    EXPECT_EQ(test::SummaryField(play, "time"), "07:52") << play;
    EXPECT_EQ(test::SummaryField(play, "panel"), "-") << "the question answered";
    EXPECT_EQ(test::SummaryField(out.substr(out.find("summary:")), "time"), "07:53") << out;
    GameCustomisationData::ResetStatics();
}

}  // namespace

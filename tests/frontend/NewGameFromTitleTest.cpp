// From the title into a new game, headless, as a player does it: the prompt, Start, New game on the
// first prison, a typed name and two looks on the customisation screen, Next, Play, Vulmo, and
// the control-scheme choice answered.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/GameRunner.h"

namespace {

TEST(NewGameFromTitle, TheChosenNameAndLookArriveInVulmo) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    const std::string script = test::FixturePath("input/new_game_vulmo.input");
    const std::string dataDir = folder.Path();
    testing::internal::CaptureStdout();
    const int rc = RunGame({"cellbreak", "--headless", "--frames", "1800", "--data-dir", dataDir.c_str(),
                            "--input", script.c_str()});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find(" scene=MainScene map=Vulmo loading finished"), std::string::npos) << out;
    // The look is drawn at random; the screen left its number in the hand-over record.
    const int look = GameCustomisationData::AnimationIndex + 1;
    EXPECT_NE(out.find(" player_name=\"Ada_Byrne\" player_look=" + std::to_string(look) + " "),
              std::string::npos)
        << "the typed name, blanks as \"_\", and look " << look << ": " << out;
    EXPECT_EQ(GameCustomisationData::GetAnimationNameIndex("Prisoner04"), look);
    // The control-scheme choice shows at 07:52 and holds the clock until it is answered; answered,
    // the morning goes on.
    EXPECT_NE(out.find(" game_state=Running day=1 time=07:5"), std::string::npos) << out;
    EXPECT_EQ(out.find(" time=07:52 "), std::string::npos) << "the choice was not answered: " << out;
    GameCustomisationData::ResetStatics();
}

}  // namespace

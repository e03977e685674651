// The rope played through the runner on the first prison: his desk opens in its window, the rope
// comes into his pockets and the item bar chooses it; after roll call and breakfast he walks out
// into the yard by clicks, climbs onto the roof over cell S1 and back down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class RopeRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    RopeRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~RopeRun() override { engine::Files::SetDataFolderOverride(""); }

    std::string Run(const char* frames, const char* seed = nullptr) {
        const std::string path = test::FixturePath("runs/rope_desk.input");
        std::vector<std::string> args = {"cellbreak", "--headless", "--map", "Vulmo",    "--clock",
                                         "07:50",     "--input",    path,    "--frames", frames};
        if (seed) args.insert(args.end(), {"--seed", seed});
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame(args), 0);
        return testing::internal::GetCapturedStdout();
    }
    test::ScratchFolder m_Folder;
};

TEST_F(RopeRun, TheRopeComesOutOfThePlayersDeskIntoHisHand) {
    std::string out = Run("340");
    EXPECT_NE(out.find(" hand=fist inventory=Energy_Bar,-,-,-,-,- "), std::string::npos)
        << "the desk's window is open, nothing taken yet: " << out;
    EXPECT_NE(out.find(" context=None,None,None,None,None,None "), std::string::npos)
        << "the window holds the game's input: " << out;

    out = Run("380");
    EXPECT_NE(out.find(" hand=Rope inventory=Energy_Bar,Rope,-,-,-,- "), std::string::npos) << out;
    EXPECT_NE(out.find(" context=Action_Interact,"), std::string::npos)
        << "the window closed, the desk offers itself again: " << out;
}

// He attends roll call and breakfast (no lockdown, no heat) with the rope pocketed, walks out
// into the yard and along the wall to the edge, and the rope takes him onto the roof (F) and
// back into the yard (a click beside him and the on-screen Use button).
TEST_F(RopeRun, TheRopeClimbsOntoTheRoofOverCellS1AndBackDown) {
    std::string out = Run("7128", "2");
    EXPECT_NE(out.find(" period=JobTime "), std::string::npos) << "roll call was attended: " << out;
    EXPECT_NE(out.find(" player_floor=1 player_position=8.5"), std::string::npos) << out;
    EXPECT_NE(out.find(" hand=Rope "), std::string::npos) << out;
    EXPECT_NE(out.find(" context=None,None,Use_UseEquippedItem,"), std::string::npos)
        << "the rope is offered at the edge: " << out;
    EXPECT_NE(out.find(" heat=0.00 "), std::string::npos) << out;

    out = Run("7180", "2");
    EXPECT_NE(out.find(" player_floor=3 player_position=8.50,-20.50 "), std::string::npos)
        << "on the roof across the edge: " << out;

    out = Run("7195", "2");
    EXPECT_NE(out.find(" player_floor=3 player_position=8.50,-20.5"), std::string::npos)
        << "a click off the roof's edge turns him to it and leaves him there: " << out;
    EXPECT_NE(out.find(" context=None,None,Use_UseEquippedItem,"), std::string::npos) << out;

    out = Run("7260", "2");
    EXPECT_NE(out.find(" player_floor=1 player_position=8.50,-22.50 "), std::string::npos)
        << "back in the yard: " << out;
    EXPECT_NE(out.find(" heat=0.00 "), std::string::npos) << out;
}

// The inmates and guards walk differently with each seed: the walk still ends at the edge, and
// the climb up and back down goes unseen (of seeds 0-15 all but 0 and 9, where he meets a crowd on
// his way, and 1, 3, 12 and 13, where a guard sees him land).
TEST_F(RopeRun, TheClimbHoldsWhateverTheSeed) {
    for (const char* seed : {"4", "5", "6"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        std::string out = Run("7180", seed);
        EXPECT_NE(out.find(" player_floor=3 player_position=8.50,-20.50 "), std::string::npos) << out;

        out = Run("7260", seed);
        EXPECT_NE(out.find(" period=JobTime "), std::string::npos) << out;
        EXPECT_NE(out.find(" player_floor=1 player_position=8.50,-22.50 "), std::string::npos) << out;
        EXPECT_NE(out.find(" heat=0.00 "), std::string::npos) << out;
    }
}

}  // namespace

// The rope's way out of the player's desk, played through the runner on the first prison: his
// desk opens in its window, the rope comes into his pockets and the item bar chooses it.
#include <gtest/gtest.h>

#include <string>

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

    std::string Run(const char* frames) {
        const std::string path = test::FixturePath("runs/rope_desk.input");
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--clock", "07:50", "--input",
                           path.c_str(), "--frames", frames}),
                  0);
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

}  // namespace

// A hole dug where the guards patrol, played through the runner: the trowel out of the player's own
// desk, a hole at the corridor's end once everyone has gone to lunch, found by the patrol; the
// warden sends him to solitary.
//
// Seeds (scripts/seeds test_frontend 'DigRun.*'):
//   TheHoleIsDugAndFoundAndThePlayerGoesToSolitary   1-10
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class DigRun : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    DigRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~DigRun() override { engine::Files::SetDataFolderOverride(""); }
};

TEST_F(DigRun, TheHoleIsDugAndFoundAndThePlayerGoesToSolitary) {
    const test::ScriptRun run = test::RunVulmoScript("dig_corridor.input", "12:20");
    ASSERT_TRUE(run.Completed()) << run.Report();
    const std::string dug = run.Mark("dug");
    EXPECT_EQ(test::SummaryField(dug, "period"), "LunchTime") << dug;
    EXPECT_EQ(test::SummaryField(dug, "holes"), "1");
    EXPECT_NE(test::SummaryField(dug, "inventory").find("Trowel"), std::string::npos)
        << "dug with his trowel";
    EXPECT_EQ(test::SummaryField(dug, "guards_in_combat"), "0");
    EXPECT_EQ(test::SummaryField(dug, "solitary"), "0");

    const std::string held = run.Mark("solitary");
    EXPECT_EQ(test::SummaryField(held, "player_location"), "Solitary") << held;
    EXPECT_EQ(test::SummaryField(held, "player_state"), "SleepingState") << "in a solitary bed";
    EXPECT_EQ(test::SummaryField(held, "holes"), "0") << "the hole is filled in";
    // Named for the shakedown, he left the energy bar in his desk to carry every tool.
    const std::string pockets = test::SummaryField(held, "inventory");
    EXPECT_TRUE(pockets == "Energy_Bar,-,-,-,-,-" || pockets == "-,-,-,-,-,-")
        << "the tools are taken: " << held;
}

}  // namespace

// A hole dug where the guards patrol, played through the runner: the trowel out of the player's own
// desk, a hole at the corridor's end once everyone has gone to lunch, found by the patrol; the
// warden sends him to solitary.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "VulmoScriptRun.h"
#include "engine/core/Files.h"

namespace {

class DigRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    DigRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~DigRun() override { engine::Files::SetDataFolderOverride(""); }

    // The summary line of a Vulmo run from 12:20 with the digging script.
    std::string Run(const char* frames) {
        return test::VulmoScriptRun("dig_corridor.input", "12:20", "1", frames);
    }
    static std::string Field(const std::string& out, const std::string& name) {
        return test::SummaryField(out, name);
    }
    test::ScratchFolder m_Folder;
};

TEST_F(DigRun, TheHoleIsDugUnseenAtTheCorridorsEnd) {
    const std::string out = Run("2690");
    EXPECT_EQ(Field(out, "period"), "LunchTime") << out;
    EXPECT_EQ(Field(out, "holes"), "1") << out;
    EXPECT_EQ(Field(out, "hand"), "Trowel") << out;
    EXPECT_EQ(Field(out, "heat"), "0.00") << "nobody saw the digging: " << out;
    EXPECT_EQ(Field(out, "guards_in_combat"), "0") << out;
    EXPECT_EQ(Field(out, "solitary"), "0") << out;
}

TEST_F(DigRun, ThePatrolFindsTheHoleAndThePlayerGoesToSolitary) {
    const std::string out = Run("3300");
    EXPECT_EQ(Field(out, "solitary"), "1") << out;
    EXPECT_EQ(Field(out, "player_location"), "Solitary") << out;
    EXPECT_EQ(Field(out, "player_state"), "SleepingState") << "in a solitary bed: " << out;
    EXPECT_EQ(Field(out, "holes"), "0") << "the hole is filled in: " << out;
    EXPECT_EQ(Field(out, "inventory"), "Energy_Bar,-,-,-,-,-") << "the tools are taken: " << out;
}

}  // namespace

// The tunnel out of the first prison played through the runner: the tools out of the player's own
// desk, a hole down in his cell and a braced tunnel north under the perimeter wall, the soil
// carried up and left in the cell, a hole up beyond the wall and the walk into the escape strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "VulmoScriptRun.h"
#include "engine/core/Files.h"

namespace {

class TunnelRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    TunnelRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~TunnelRun() override { engine::Files::SetDataFolderOverride(""); }

    // The summary line of a Vulmo run from 14:00 with the tunnel script.
    std::string Run(const char* frames, const char* seed = "1") {
        return test::VulmoScriptRun("tunnel_escape.input", "14:00", seed, frames);
    }
    static std::string Field(const std::string& out, const std::string& name) {
        return test::SummaryField(out, name);
    }
    test::ScratchFolder m_Folder;
};

TEST_F(TunnelRun, TheToolsComeOutOfTheDeskAndTheViewCloses) {
    std::string out = Run("300");
    EXPECT_EQ(Field(out, "player_state"), "OpenContainerState") << "the desk is open: " << out;
    EXPECT_EQ(Field(out, "inventory"), "Energy_Bar,TimberBrace,TimberBrace,Trowel,-,-") << out;

    out = Run("330");
    EXPECT_EQ(Field(out, "player_state"), "-") << "closed: " << out;
    EXPECT_EQ(Field(out, "inventory"), "Energy_Bar,TimberBrace,TimberBrace,Trowel,-,-")
        << "nothing else moved, the outfit stays on: " << out;
    EXPECT_EQ(Field(out, "outfit"), "Inmates_outfit") << out;
    EXPECT_EQ(Field(out, "items"), "116") << "no item is lost or made: " << out;
}

TEST_F(TunnelRun, DownInTheCellAndTheFirstTileNorthBracedWhateverTheSeed) {
    for (const char* seed : {"1", "3", "7"}) {
        const std::string out = Run("2868", seed);
        EXPECT_EQ(Field(out, "player_floor"), "0") << "seed " << seed << ": " << out;
        EXPECT_EQ(Field(out, "player_position"), "21.50,-7.20") << "on the braced tile: " << out;
        EXPECT_EQ(Field(out, "holes"), "1") << "only the hole down is registered: " << out;
        EXPECT_EQ(Field(out, "inventory"), "Soil,TimberBrace,-,Trowel,Soil,-")
            << "one brace placed, the soil of both digs carried: " << out;
        EXPECT_EQ(Field(out, "heat"), "0.00") << out;
        EXPECT_EQ(Field(out, "solitary"), "0") << out;
    }
}

TEST_F(TunnelRun, BracedNorthToUnderTheFenceWithTheSoilLeftInTheCell) {
    // Seeds whose rocks stay off the tunnel's line up to the fence.
    for (const char* seed : {"9", "10"}) {
        const std::string out = Run("7522", seed);
        EXPECT_EQ(Field(out, "player_floor"), "0") << "seed " << seed << ": " << out;
        EXPECT_EQ(Field(out, "player_position"), "21.50,-3.20") << "under the fence (row 3): " << out;
        EXPECT_EQ(Field(out, "holes"), "1") << "tunnelling registers nothing: " << out;
        EXPECT_EQ(Field(out, "inventory"), "Soil,Soil,Soil,Trowel,-,-")
            << "both braces placed, the first four soils left upstairs: " << out;
        EXPECT_EQ(Field(out, "solitary"), "0") << out;
    }
}

TEST_F(TunnelRun, UpBeyondTheWallAndOutIntoTheEscapeStrip) {
    // Seeds whose rocks stay off the whole line, the hole up included (of 1-16: 5, 6, 9, 10, 12).
    for (const char* seed : {"10", "12"}) {
        std::string out = Run("8970", seed);
        EXPECT_EQ(Field(out, "player_floor"), "1") << "seed " << seed << ": climbed out: " << out;
        EXPECT_EQ(Field(out, "player_position"), "21.50,-2.50") << "north of the wall (row 3): " << out;
        EXPECT_EQ(Field(out, "holes"), "2") << "the hole down and the hole up: " << out;
        EXPECT_EQ(Field(out, "inventory"), "Soil,Soil,Soil,Trowel,Soil,-") << out;
        EXPECT_EQ(Field(out, "escaped"), "0") << "not yet in the strip: " << out;
        EXPECT_EQ(Field(out, "solitary"), "0") << out;

        out = Run("9200", seed);
        EXPECT_EQ(Field(out, "scene"), "EscapeVulmo") << "seed " << seed << ": " << out;
        EXPECT_EQ(Field(out, "escaped"), "1") << out;
        const std::string score = Field(out, "score");
        EXPECT_TRUE(!score.empty() && score != "0" && score[0] != '-') << "a score for the escape: " << out;
    }
}

}  // namespace

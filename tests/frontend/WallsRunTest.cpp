// Walls and fences played through the runner on the first prison with the keyboard: the yard's
// fence cut with the wire cutters out of the player's desk and walked through, and his cell wall
// chipped through with the chisel and mended with its block.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "VulmoScriptRun.h"
#include "engine/core/Files.h"

namespace {

class WallsRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    WallsRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~WallsRun() override { engine::Files::SetDataFolderOverride(""); }

    std::string Run(const char* script, const char* clock, const char* frames, const char* seed = "1") {
        return test::VulmoScriptRun(script, clock, seed, frames);
    }
    static std::string Field(const std::string& out, const std::string& name) {
        return test::SummaryField(out, name);
    }
    // The player's y (north up, so further south is more negative); 0 when the field is missing.
    static float PlayerY(const std::string& out) {
        const std::string p = Field(out, "player_position");
        const size_t comma = p.find(',');
        return comma == std::string::npos ? 0.0f : std::stof(p.substr(comma + 1));
    }
    test::ScratchFolder m_Folder;
};

// The yard's south fence runs along row 46, its tiles from y -46 to -47.
// Seeds whose roll-call line leaves his way east along the corridor free (of 1-12: 1, 4, 8-11).
TEST_F(WallsRun, TheYardFenceIsCutAndThePlayerWalksOutThroughTheGap) {
    for (const char* seed : {"1", "4"}) {
        std::string out = Run("cut_fence.input", "08:40", "5130", seed);
        EXPECT_EQ(Field(out, "hand"), "Wire_Cutters") << "seed " << seed << ": " << out;
        EXPECT_EQ(Field(out, "player_position"), "55.69,-45.60")
            << "in the yard's south-east corner: " << out;
        EXPECT_EQ(Field(out, "fence_holes"), "0") << "three cuts are not through: " << out;

        out = Run("cut_fence.input", "08:40", "5330", seed);
        EXPECT_EQ(Field(out, "fence_holes"), "1") << "seed " << seed << ": " << out;
        EXPECT_EQ(Field(out, "wall_holes"), "0") << out;
        EXPECT_EQ(Field(out, "inventory"), "Energy_Bar,Wire_Cutters,-,-,-,-") << out;
        EXPECT_EQ(Field(out, "solitary"), "0") << "roll call attended, no guard saw the cut: " << out;

        out = Run("cut_fence.input", "08:40", "5400", seed);
        EXPECT_EQ(Field(out, "scene"), "MainScene") << "seed " << seed << ": " << out;
        EXPECT_LT(PlayerY(out), -47.0f) << "beyond the fence line: " << out;
        EXPECT_EQ(Field(out, "fence_holes"), "1") << out;

        out = Run("cut_fence.input", "08:40", "5500", seed);
        EXPECT_EQ(Field(out, "escaped"), "1") << "out of the prison: " << out;
    }
}

// The cell wall east of the player's desk, tile (22, 9).
TEST_F(WallsRun, TheCellWallIsChippedThroughAndItsBlockPutBack) {
    std::string out = Run("chip_wall.input", "14:00", "1400");
    EXPECT_EQ(Field(out, "hand"), "Chisel") << out;
    EXPECT_EQ(Field(out, "player_position"), "21.70,-9.20") << "against the east wall: " << out;
    EXPECT_EQ(Field(out, "wall_holes"), "0") << "six chips are not through: " << out;
    EXPECT_EQ(Field(out, "inventory"), "Energy_Bar,Chisel,-,-,-,-") << out;
    const int items = std::stoi(Field(out, "items"));

    out = Run("chip_wall.input", "14:00", "1600");
    EXPECT_EQ(Field(out, "wall_holes"), "1") << out;
    EXPECT_EQ(Field(out, "inventory"), "Energy_Bar,Chisel,WallBlock,-,-,-") << "the block is his: " << out;
    EXPECT_EQ(Field(out, "items"), std::to_string(items + 1)) << "the block is a new item: " << out;
    EXPECT_EQ(Field(out, "heat"), "0.00") << out;

    out = Run("chip_wall.input", "14:00", "1700");
    EXPECT_EQ(Field(out, "wall_holes"), "0") << "the block went back: " << out;
    EXPECT_EQ(Field(out, "inventory"), "Energy_Bar,Chisel,-,-,-,-") << out;
    EXPECT_EQ(Field(out, "items"), std::to_string(items)) << "used up: " << out;
    EXPECT_EQ(Field(out, "hand"), "fist") << out;
    EXPECT_EQ(Field(out, "solitary"), "0") << out;
}

}  // namespace

// Walls and fences played through the runner on the first prison: the yard's fence cut with the
// wire cutters out of the player's desk and walked through, and his cell wall chipped through with
// the chisel and mended with its block.
//
// Seeds (scripts/seeds test_frontend 'WallsRun.*'):
//   TheYardFenceIsCutAndThePlayerWalksOutThroughTheGap   1-10
//   TheCellWallIsChippedThroughAndItsBlockPutBack        1-10
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class WallsRun : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    WallsRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~WallsRun() override { engine::Files::SetDataFolderOverride(""); }

    // The y of the mark's player_position (north up, so further south is more negative).
    static float PlayerY(const test::ScriptRun& run, const std::string& mark) {
        const std::string p = run.Field(mark, "player_position");
        const size_t comma = p.find(',');
        return comma == std::string::npos
                   ? 0.0f
                   : static_cast<float>(test::Number(p.substr(comma + 1), "player_position's y"));
    }
};

// The yard's south fence runs along row 46, its tiles from y -46 to -47.
TEST_F(WallsRun, TheYardFenceIsCutAndThePlayerWalksOutThroughTheGap) {
    const test::ScriptRun run = test::RunVulmoScript("cut_fence.input", "08:40");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("corner", "hand"), "Wire_Cutters") << run.Mark("corner");
    EXPECT_EQ(run.Field("corner", "fence_holes"), "0");
    EXPECT_GT(PlayerY(run, "corner"), -46.0f) << "inside the fence: " << run.Mark("corner");

    EXPECT_EQ(run.Field("cut", "fence_holes"), "1") << run.Mark("cut");
    EXPECT_EQ(run.Field("cut", "wall_holes"), "0");
    EXPECT_EQ(run.Field("cut", "inventory"), "Energy_Bar,Wire_Cutters,-,-,-,-");
    EXPECT_EQ(run.Field("cut", "solitary"), "0") << "roll call attended, no guard saw the cut";

    EXPECT_EQ(run.Field("beyond", "scene"), "MainScene");
    EXPECT_LT(PlayerY(run, "beyond"), -47.0f) << "beyond the fence line: " << run.Mark("beyond");
    EXPECT_EQ(run.Field("escaped", "escaped"), "1") << "out of the prison: " << run.Mark("escaped");
}

// The cell wall east of the player's desk, tile (22, 9).
TEST_F(WallsRun, TheCellWallIsChippedThroughAndItsBlockPutBack) {
    const test::ScriptRun run = test::RunVulmoScript("chip_wall.input", "14:00");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("chipping", "hand"), "Chisel") << run.Mark("chipping");
    EXPECT_EQ(run.Field("chipping", "wall_holes"), "0");
    EXPECT_EQ(run.Field("chipping", "inventory"), "Energy_Bar,Chisel,-,-,-,-");
    const double items = run.Number("chipping", "items");

    EXPECT_EQ(run.Field("through", "wall_holes"), "1") << run.Mark("through");
    EXPECT_EQ(run.Field("through", "inventory"), "Energy_Bar,Chisel,WallBlock,-,-,-") << "the block is his";
    EXPECT_EQ(run.Number("through", "items"), items + 1) << "the block is a new item";
    EXPECT_EQ(run.Field("through", "heat"), "0.00");

    EXPECT_EQ(run.Field("mended", "wall_holes"), "0") << "the block went back: " << run.Mark("mended");
    EXPECT_EQ(run.Field("mended", "inventory"), "Energy_Bar,Chisel,-,-,-,-");
    EXPECT_EQ(run.Number("mended", "items"), items) << "used up";
    EXPECT_EQ(run.Field("mended", "hand"), "fist");
    EXPECT_EQ(run.Field("mended", "solitary"), "0");
}

}  // namespace

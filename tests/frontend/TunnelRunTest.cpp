// The tunnel out of the first prison played through the runner: the tools out of the player's own
// desk, a hole down in his cell and a braced tunnel north under the perimeter wall, the soil
// carried up and left in the cell, a hole up beyond the wall and the walk into the escape strip.
//
// Seeds (scripts/seeds test_frontend 'TunnelRun.*'):
//   TheToolsComeOutOfTheDeskAndTheBarMakesRoom           1-10
//   DownInTheCellAndTheFirstTileNorthBraced              2, 4-10
//   BracedNorthToUnderTheFenceWithTheSoilLeftInTheCell   2, 5-9
//   UpBeyondTheWallAndOutIntoTheEscapeStrip              2, 5-9
// A tunnel tile turns to rock one time in five as it is dug out, drawn from the run's random
// stream, and the tunnel's one line does not go round a rock (six tiles: all clear about one run
// in four); the test runs seed 2.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

// One run serves the suite.
class TunnelRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Folder = std::make_unique<test::ScratchFolder>();
        engine::Files::SetDataFolderOverride(s_Folder->Path());
        s_Run = std::make_unique<test::ScriptRun>(test::RunVulmoScript("tunnel_escape.input", "14:00", "2"));
        engine::Files::SetDataFolderOverride("");
    }
    static void TearDownTestSuite() {
        s_Run.reset();
        s_Folder.reset();
    }
    static const test::ScriptRun& Run() { return *s_Run; }
    static std::string Field(const std::string& mark, const std::string& name) {
        return Run().Field(mark, name);
    }

    static inline std::unique_ptr<test::ScratchFolder> s_Folder;
    static inline std::unique_ptr<test::ScriptRun> s_Run;
};

TEST_F(TunnelRun, TheToolsComeOutOfTheDeskAndTheBarMakesRoom) {
    ASSERT_FALSE(Run().Mark("tools").empty()) << Run().Report();
    EXPECT_EQ(Field("tools", "player_state"), "-") << "the desk is closed: " << Run().Mark("tools");
    EXPECT_EQ(Field("tools", "inventory"), "-,TimberBrace,TimberBrace,Trowel,-,-");
    EXPECT_EQ(Field("tools", "outfit"), "Inmates_outfit") << "the outfit stays on";
    EXPECT_EQ(Field("tools", "items"), Field("desk", "items")) << "no item is lost or made";
}

TEST_F(TunnelRun, DownInTheCellAndTheFirstTileNorthBraced) {
    ASSERT_FALSE(Run().Mark("braced").empty()) << Run().Report();
    EXPECT_EQ(Field("braced", "player_floor"), "0") << Run().Mark("braced");
    EXPECT_TRUE(Field("braced", "player_position").starts_with("21.50,-7.")) << "on the braced tile";
    EXPECT_EQ(Field("braced", "holes"), "1") << "only the hole down is registered";
    EXPECT_EQ(Field("braced", "inventory"), "Soil,-,TimberBrace,Trowel,Soil,-")
        << "one brace placed, the soil of both digs carried";
    EXPECT_EQ(Field("braced", "solitary"), "0");
}

TEST_F(TunnelRun, BracedNorthToUnderTheFenceWithTheSoilLeftInTheCell) {
    ASSERT_FALSE(Run().Mark("fence").empty()) << Run().Report();
    EXPECT_EQ(Field("soil_left", "player_floor"), "1") << Run().Mark("soil_left");
    EXPECT_EQ(Field("fence", "player_floor"), "0") << Run().Mark("fence");
    EXPECT_TRUE(Field("fence", "player_position").starts_with("21.50,-3.")) << "under the fence (row 3)";
    EXPECT_EQ(Field("fence", "holes"), "1") << "tunnelling registers nothing";
    EXPECT_EQ(Field("fence", "solitary"), "0");
}

TEST_F(TunnelRun, UpBeyondTheWallAndOutIntoTheEscapeStrip) {
    ASSERT_TRUE(Run().Completed()) << Run().Report();
    EXPECT_EQ(Field("out", "player_floor"), "1") << "climbed out: " << Run().Mark("out");
    EXPECT_TRUE(Field("out", "player_position").starts_with("21.50,-2.")) << "north of the wall (row 3)";
    EXPECT_EQ(Field("out", "holes"), "2") << "the hole down and the hole up";
    EXPECT_EQ(Field("out", "escaped"), "0") << "not yet in the strip";

    EXPECT_EQ(Field("escaped", "scene"), "EscapeVulmo") << Run().Mark("escaped");
    const std::string score = Field("escaped", "score");
    EXPECT_TRUE(!score.empty() && score != "0" && score[0] != '-') << "a score for the escape";
}

}  // namespace

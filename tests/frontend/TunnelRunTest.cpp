// The tunnel out of the first prison played through the runner: the tools out of the player's own
// desk, a hole down in his cell and a tunnel north round the rocks he meets, braced where a dig is
// too far from a brace, under the perimeter wall, the soil carried up to his desk and the cell
// floor, a hole up beyond the wall and the walk into the escape strip.
//
// Seeds (scripts/seeds test_frontend 'TunnelRun.*'):
//   TheToolsComeOutOfTheDeskAndTheBarMakesRoom           1-10
//   DownInTheCellAndTheFirstTileNorthDugOut              1-10
//   RoundTheRocksUnderTheWallWithTheSoilCarriedUp        1-4, 6, 8, 10
//   UpBeyondTheWallAndOutIntoTheEscapeStrip              1-4, 6, 8, 10
// On 5, 7 and 9 the route ends short (it runs seed 2): no room left for the soil. Other seeds end
// walled in by rocks, out of braces, with the trowel worn out or with no room left for the soil
// (the run marks which): of seeds 1-60 about four in five escape, which is not yet enough to hold
// on any seed, and which seeds draw that moves with any change of timing.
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
    EXPECT_EQ(test::Number(Field("tools", "items"), "items"),
              test::Number(Field("desk", "items"), "items") - 1)
        << "the bar eaten, nothing else lost or made";
}

TEST_F(TunnelRun, DownInTheCellAndTheFirstTileNorthDugOut) {
    ASSERT_FALSE(Run().Mark("soil_left").empty()) << Run().Report();
    EXPECT_EQ(Field("down", "player_floor"), "0") << Run().Mark("down");
    EXPECT_TRUE(Field("down", "player_position").starts_with("21.50,-8.")) << "below the hole";
    EXPECT_EQ(Field("down", "holes"), "1") << "the hole in the cell floor";
    EXPECT_EQ(Field("down", "inventory"), "Soil,TimberBrace,TimberBrace,Trowel,-,-") << "its soil";
    // Solid earth dug out is a tunnel, or one time in five a rock.
    const std::string first = Field("first", "front");
    EXPECT_TRUE(first == "tunnel" || first == "rock") << Run().Mark("first");
    EXPECT_EQ(Field("first", "inventory"), "Soil,TimberBrace,TimberBrace,Trowel,Soil,-");
    EXPECT_EQ(Field("first", "holes"), "1") << "digging along registers nothing";

    EXPECT_EQ(Field("soil_left", "player_floor"), "1") << Run().Mark("soil_left");
    EXPECT_EQ(Field("soil_left", "inventory"), "-,TimberBrace,TimberBrace,Trowel,-,-") << "the soil left";
    // Pocket top-ups and favours may make things elsewhere meanwhile; nothing is lost.
    EXPECT_GE(test::Number(Field("soil_left", "items"), "items"),
              test::Number(Field("tools", "items"), "items") + 2)
        << "both soils lie in the cell";
    EXPECT_EQ(Field("soil_left", "solitary"), "0");
}

TEST_F(TunnelRun, RoundTheRocksUnderTheWallWithTheSoilCarriedUp) {
    ASSERT_FALSE(Run().Mark("fence").empty()) << Run().Report();
    const std::string fence = Run().Mark("fence");
    EXPECT_EQ(Field("fence", "player_floor"), "0") << fence;
    EXPECT_TRUE(test::SummaryField(fence, "player_position").find(",-3.") != std::string::npos)
        << "under the wall (row 3): " << fence;
    EXPECT_EQ(Field("fence", "front"), "tunnel") << "the ground beyond the wall dug out";
    EXPECT_EQ(Field("fence", "holes"), "1") << "tunnelling registers nothing";
    EXPECT_EQ(Field("fence", "solitary"), "0");
    // Beyond three tiles of the hole no dig goes without a brace: at least one went up.
    const std::string pockets = Field("fence", "inventory");
    int braces = 0;
    for (size_t at = pockets.find("TimberBrace"); at != std::string::npos;
         at = pockets.find("TimberBrace", at + 1))
        ++braces;
    EXPECT_LT(braces, 2) << "a brace set on the way: " << fence;
    EXPECT_NE(pockets.find("Trowel"), std::string::npos) << fence;
}

TEST_F(TunnelRun, UpBeyondTheWallAndOutIntoTheEscapeStrip) {
    ASSERT_TRUE(Run().Completed()) << Run().Report();
    ASSERT_FALSE(Run().Mark("escaped").empty()) << Run().Report();
    EXPECT_EQ(Field("out", "player_floor"), "1") << "climbed out: " << Run().Mark("out");
    EXPECT_TRUE(Field("out", "player_position").find(",-2.") != std::string::npos)
        << "north of the wall (row 3)";
    EXPECT_EQ(Field("out", "holes"), "2") << "the hole down and the hole up";
    EXPECT_EQ(Field("out", "escaped"), "0") << "not yet in the strip";

    EXPECT_EQ(Field("escaped", "scene"), "EscapeVulmo") << Run().Mark("escaped");
    const std::string score = Field("escaped", "score");
    EXPECT_TRUE(!score.empty() && score != "0" && score[0] != '-') << "a score for the escape";
}

}  // namespace

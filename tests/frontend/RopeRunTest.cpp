// The rope played through the runner on the first prison: his desk opens in its window, the rope
// comes into his pockets and the item bar chooses it; after roll call and breakfast he walks out
// into the yard, climbs onto the roof over cell S1 and back down.
//
// Seeds (scripts/seeds test_frontend 'RopeRun.*'):
//   TheRopeComesOutOfThePlayersDeskIntoHisHand       1-10
//   TheRopeClimbsOntoTheRoofOverCellS1AndBackDown    1-10
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

// One run serves the suite.
class RopeRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Folder = std::make_unique<test::ScratchFolder>();
        engine::Files::SetDataFolderOverride(s_Folder->Path());
        s_Run = std::make_unique<test::ScriptRun>(test::RunVulmoScript("rope_desk.input", "07:50"));
        engine::Files::SetDataFolderOverride("");
    }
    static void TearDownTestSuite() {
        s_Run.reset();
        s_Folder.reset();
    }
    static const test::ScriptRun& Run() { return *s_Run; }

    static inline std::unique_ptr<test::ScratchFolder> s_Folder;
    static inline std::unique_ptr<test::ScriptRun> s_Run;
};

TEST_F(RopeRun, TheRopeComesOutOfThePlayersDeskIntoHisHand) {
    ASSERT_TRUE(Run().Completed()) << Run().Report();
    const std::string open = Run().Mark("desk_open");
    EXPECT_EQ(test::SummaryField(open, "hand"), "fist")
        << "the desk's window is open, nothing taken yet: " << open;
    EXPECT_EQ(test::SummaryField(open, "inventory"), "Energy_Bar,-,-,-,-,-");
    EXPECT_EQ(test::SummaryField(open, "context"), "None,None,None,None,None,None")
        << "the window holds the game's input";

    const std::string rope = Run().Mark("rope");
    EXPECT_EQ(test::SummaryField(rope, "hand"), "Rope") << rope;
    EXPECT_EQ(test::SummaryField(rope, "inventory"), "Energy_Bar,Rope,-,-,-,-");
    EXPECT_TRUE(test::SummaryField(rope, "context").starts_with("Action_Interact,"))
        << "the window closed, the desk offers itself again: " << rope;
}

// He attends roll call and breakfast (no lockdown, no heat) with the rope pocketed, walks out into
// the yard and along the wall to the edge, and the rope takes him onto the roof (F) and back into
// the yard (a tap beside him and the on-screen Use button).
TEST_F(RopeRun, TheRopeClimbsOntoTheRoofOverCellS1AndBackDown) {
    ASSERT_TRUE(Run().Completed()) << Run().Report();
    const std::string edge = Run().Mark("edge");
    EXPECT_EQ(test::SummaryField(edge, "period"), "JobTime") << "roll call was attended: " << edge;
    EXPECT_EQ(test::SummaryField(edge, "player_floor"), "1");
    // At the edge in column 8; someone passing may have nudged him a little.
    EXPECT_NEAR(std::stof(test::SummaryField(edge, "player_position")), 8.5f, 0.3f) << edge;
    EXPECT_EQ(test::SummaryField(edge, "heat"), "0.00");

    const std::string roof = Run().Mark("roof");
    EXPECT_EQ(test::SummaryField(roof, "player_floor"), "3") << roof;
    EXPECT_EQ(test::SummaryField(roof, "player_position"), "8.50,-20.50") << "on the roof across the edge";

    const std::string turned = Run().Mark("turned");
    EXPECT_EQ(test::SummaryField(turned, "player_floor"), "3")
        << "a tap off the roof's edge leaves him there";
    EXPECT_TRUE(test::SummaryField(turned, "player_position").starts_with("8.50,-20.")) << turned;

    const std::string yard = Run().Mark("yard");
    EXPECT_EQ(test::SummaryField(yard, "player_floor"), "1") << yard;
    EXPECT_EQ(test::SummaryField(yard, "player_position"), "8.50,-22.50") << "back in the yard";
    EXPECT_EQ(test::SummaryField(yard, "heat"), "0.00") << "unseen";
}

}  // namespace

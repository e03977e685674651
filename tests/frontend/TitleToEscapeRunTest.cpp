// One whole game from the title, played from runs/title_to_escape.input: the runs' shared start
// (the title, Vulmo in the prison list, a typed name and look, the intro, the first-run question),
// the routine (roll calls, breakfast), the tools from the desk, the hole dug down and the first
// tile below, save and quit from the pause menu, Continue from the prison list, the tunnel round
// the rocks from the loaded game, the escape, the results, and back to the title.
//
// Seeds (scripts/seeds test_frontend 'TitleToEscapeRun.*'):
//   ANewPlayerGoesFromTheTitleToRollCallAndBreakfast     1-10
//   QuittingSavesTheGameAndContinueBringsItBack          1-10
//   TheLoadedGameEndsInTheEscapeTheResultsAndTheTitle    1, 3, 6, 7, 9, 10 (on the others the
//                                                         tunnel's route ends short: see
//                                                         TunnelRunTest.cpp)
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "ToolRun.h"

namespace {

// The whole game is one run of its own process (a game continued from the title must not find
// what an earlier run in the same process left behind); the tests read its marks.
class TitleToEscapeRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Folder = std::make_unique<test::ScratchFolder>();
        s_Run = std::make_unique<test::ToolRun>(test::RunProgram(
            "cellbreak --headless --seed " + test::RunSeed("1") + " --frames 60000 --data-dir '" +
            s_Folder->Path() + "' --input '" + test::FixturePath("runs/title_to_escape.input") + "'"));
    }
    static void TearDownTestSuite() {
        s_Run.reset();
        s_Folder.reset();
    }
    static std::string Mark(const std::string& name) { return test::MarkLine(s_Run->out, name); }
    static std::string Field(const std::string& mark, const std::string& name) {
        return test::SummaryField(Mark(mark), name);
    }
    // The items of the mark's inventory, sorted, empty slots and soil left out.
    static std::vector<std::string> Items(const std::string& mark) {
        std::vector<std::string> items;
        std::stringstream list(Field(mark, "inventory"));
        for (std::string item; std::getline(list, item, ',');)
            if (item != "-" && item != "Soil") items.push_back(item);
        std::sort(items.begin(), items.end());
        return items;
    }
    static void ExpectCompleted() {
        ASSERT_EQ(s_Run->code, 0) << s_Run->err << s_Run->out;
        ASSERT_EQ(s_Run->err.find("ended before the script did"), std::string::npos) << s_Run->err;
    }

    static inline std::unique_ptr<test::ScratchFolder> s_Folder;
    static inline std::unique_ptr<test::ToolRun> s_Run;
};

TEST_F(TitleToEscapeRun, ANewPlayerGoesFromTheTitleToRollCallAndBreakfast) {
    const std::string roll = Mark("roll_call");
    ASSERT_FALSE(Mark("breakfast").empty()) << s_Run->err << s_Run->out;
    EXPECT_NE(roll.find(" scene=MainScene map=Vulmo loading finished "), std::string::npos) << roll;
    EXPECT_EQ(Field("roll_call", "game_state"), "Running") << "the control question was answered";
    EXPECT_EQ(Field("roll_call", "period"), "MorningRollCall") << roll;
    EXPECT_EQ(Field("roll_call", "player_name"), "\"Ada_Byrne\"") << "typed on the customisation screen";
    EXPECT_EQ(Field("roll_call", "player_look"), "3") << "stepped on to on the customisation screen";
    EXPECT_EQ(Field("roll_call", "player_location"), "Rollcall") << "walked out of the cell";
    EXPECT_EQ(Field("roll_call", "escaped"), "0");

    EXPECT_EQ(Field("breakfast", "period"), "BreakfastTime") << Mark("breakfast");
    EXPECT_EQ(Field("breakfast", "player_state"), "SittingState");
    EXPECT_EQ(Field("breakfast", "player_location"), "MealHall");
}

TEST_F(TitleToEscapeRun, QuittingSavesTheGameAndContinueBringsItBack) {
    ASSERT_FALSE(Mark("loaded").empty()) << s_Run->err << s_Run->out;
    ASSERT_EQ(Field("before_quit", "period"), "AfternoonFreeTime") << Mark("before_quit");
    ASSERT_EQ(Field("before_quit", "holes"), "1") << "the hole in the cell floor";
    ASSERT_EQ(Items("before_quit"), (std::vector<std::string>{"TimberBrace", "TimberBrace", "Trowel"}))
        << Mark("before_quit");
    EXPECT_EQ(Field("before_quit", "saved"), "0");

    const std::string loaded = Mark("loaded");
    EXPECT_NE(loaded.find(" scene=MainScene map=Vulmo loading finished "), std::string::npos) << loaded;
    EXPECT_EQ(Field("loaded", "saved"), "1") << "Quit saved";
    EXPECT_EQ(Field("loaded", "loaded"), "1") << "Continue loaded it";
    EXPECT_EQ(Field("loaded", "day"), Field("before_quit", "day"));
    EXPECT_EQ(Field("loaded", "period"), "AfternoonFreeTime");
    // A save made in a period resumes at the period's start.
    EXPECT_TRUE(Field("loaded", "time").starts_with("14:")) << loaded;
    EXPECT_EQ(Field("loaded", "player_name"), Field("before_quit", "player_name"));
    EXPECT_EQ(Field("loaded", "player_floor"), Field("before_quit", "player_floor"));
    EXPECT_EQ(Field("loaded", "player_location"), "PlayerCell");
    EXPECT_EQ(Field("loaded", "holes"), "1");
    EXPECT_EQ(Items("loaded"), Items("before_quit"));
}

// The tunnel goes on from the hole and the tile below it as saved (dug out: a tunnel or a rock), with
// the braces and the trowel loaded: the escape shows the loaded game kept them.
// The statistics in the profile hold the escape: Vulmo's level index (0) among the prisons escaped
// and the tunnel (Underground, 5) among the ways out, each counted once.
TEST_F(TitleToEscapeRun, TheLoadedGameEndsInTheEscapeTheResultsAndTheTitle) {
    ExpectCompleted();
    EXPECT_EQ(Field("title", "scene"), "TitleScene") << Mark("title");
    EXPECT_EQ(Field("title", "escaped"), "1");
    EXPECT_GT(std::stoi(Field("title", "score")), 0);

    const test::ToolRun dump = test::RunTool("profile dump '" + *s_Folder / "ExtendedSave.xml" + "'");
    ASSERT_EQ(dump.code, 0) << dump.err;
    for (const char* entry :
         {"<EscapeIDs_HS_1015>1</EscapeIDs_HS_1015>", "<EscapeIDs_KEY_10150>0</EscapeIDs_KEY_10150>",
          "<EscapeIDs_V_10150>1</EscapeIDs_V_10150>",
          "<EscapeMethodsIDs_HS_1023>1</EscapeMethodsIDs_HS_1023>",
          "<EscapeMethodsIDs_KEY_10230>5</EscapeMethodsIDs_KEY_10230>"})
        EXPECT_NE(dump.out.find(entry), std::string::npos) << entry << " in the profile:\n" << dump.out;
}

}  // namespace

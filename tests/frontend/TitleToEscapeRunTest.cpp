// One whole game from the title, played from runs/title_to_escape.input with --seed 15: the
// start-up, the title, Vulmo in the prison list, a typed name and look, the intro, the first-run
// question, the routine (roll calls, breakfast), the tools from the desk, the tunnel dug halfway,
// save and quit from the pause menu, Continue from the prison list, the rest of the tunnel from the
// loaded game, the escape, the results, and back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "ToolRun.h"

namespace {

const std::string kScript = "runs/title_to_escape.input";
// Frames of the script: the player in the corridor at the morning roll call; seated at breakfast
// with his tray; in his cell after
// dropping the tunnel's soil, just before the pause; the continued game loaded; back at the title
// after the results.
constexpr int kAtRollCall = 2400;
constexpr int kAtBreakfast = 5400;
constexpr int kBeforeQuit = 21950;
constexpr int kLoaded = 22300;
constexpr int kEnd = 27200;

// Each run is its own process: a game continued from the title must not find what an earlier run
// in the same process left behind.
std::string Play(int frames, const test::ScratchFolder& folder = test::ScratchFolder()) {
    const test::ToolRun run =
        test::RunProgram("cellbreak --headless --seed 15 --frames " + std::to_string(frames) +
                         " --data-dir '" + folder.Path() + "' --input '" + test::FixturePath(kScript) + "'");
    EXPECT_EQ(run.code, 0) << run.out;
    return run.out;
}

// The items of the summary's inventory, sorted, empty slots left out.
std::vector<std::string> Items(const std::string& out) {
    std::vector<std::string> items;
    std::stringstream list(test::SummaryField(out, "inventory"));
    for (std::string item; std::getline(list, item, ',');)
        if (item != "-") items.push_back(item);
    std::sort(items.begin(), items.end());
    return items;
}

TEST(TitleToEscapeRun, TheKeyboardTakesANewPlayerFromTheTitleToRollCallAndBreakfast) {
    const std::string out = Play(kAtRollCall);
    EXPECT_NE(out.find(" scene=MainScene map=Vulmo loading finished "), std::string::npos) << out;
    EXPECT_EQ(test::SummaryField(out, "game_state"), "Running") << "the control question was answered";
    EXPECT_EQ(test::SummaryField(out, "period"), "MorningRollCall") << out;
    EXPECT_EQ(test::SummaryField(out, "player_name"), "\"Ada_Byrne\"") << "typed on the customisation screen";
    EXPECT_EQ(test::SummaryField(out, "player_look"), "8") << "two looks on from the drawn one";
    EXPECT_EQ(test::SummaryField(out, "player_location"), "Rollcall") << "walked out of the cell: " << out;
    EXPECT_EQ(test::SummaryField(out, "escaped"), "0");

    const std::string meal = Play(kAtBreakfast);
    EXPECT_EQ(test::SummaryField(meal, "period"), "BreakfastTime") << meal;
    EXPECT_EQ(test::SummaryField(meal, "player_state"), "SittingState") << meal;
    EXPECT_EQ(test::SummaryField(meal, "player_location"), "MealHall") << meal;
}

TEST(TitleToEscapeRun, QuittingSavesTheGameAndContinueBringsItBack) {
    const std::string before = Play(kBeforeQuit);
    ASSERT_EQ(test::SummaryField(before, "period"), "AfternoonFreeTime") << before;
    ASSERT_EQ(test::SummaryField(before, "holes"), "1") << "the hole in the cell floor: " << before;
    ASSERT_EQ(Items(before), (std::vector<std::string>{"TimberBrace", "Trowel"})) << before;
    EXPECT_EQ(test::SummaryField(before, "saved"), "0") << before;

    const std::string loaded = Play(kLoaded);
    EXPECT_NE(loaded.find(" scene=MainScene map=Vulmo loading finished "), std::string::npos) << loaded;
    EXPECT_EQ(test::SummaryField(loaded, "saved"), "1") << "Quit saved: " << loaded;
    EXPECT_EQ(test::SummaryField(loaded, "loaded"), "1") << "Continue loaded it: " << loaded;
    EXPECT_EQ(test::SummaryField(loaded, "day"), test::SummaryField(before, "day"));
    EXPECT_EQ(test::SummaryField(loaded, "period"), "AfternoonFreeTime") << loaded;
    // A save made in a period resumes at the period's start.
    EXPECT_TRUE(test::SummaryField(loaded, "time").starts_with("14:0")) << loaded;
    EXPECT_EQ(test::SummaryField(loaded, "player_name"), test::SummaryField(before, "player_name"));
    EXPECT_EQ(test::SummaryField(loaded, "player_floor"), test::SummaryField(before, "player_floor"));
    EXPECT_EQ(test::SummaryField(loaded, "player_location"), "PlayerCell") << loaded;
    EXPECT_EQ(test::SummaryField(loaded, "holes"), "1") << loaded;
    EXPECT_EQ(Items(loaded), Items(before)) << loaded;
}

// The rest of the tunnel is walked, not dug again, and digging on needs the saved brace: the escape
// shows the loaded game kept both.
// The statistics in the profile hold the escape: Vulmo's level index (0) among the prisons
// escaped and the tunnel (Underground, 5) among the ways out, each counted once.
TEST(TitleToEscapeRun, TheLoadedGameEndsInTheEscapeTheResultsAndTheTitle) {
    const test::ScratchFolder folder;
    const std::string out = Play(kEnd, folder);
    EXPECT_EQ(test::SummaryField(out, "scene"), "TitleScene") << out;
    EXPECT_EQ(test::SummaryField(out, "escaped"), "1") << out;
    EXPECT_GT(std::stoi(test::SummaryField(out, "score")), 0) << out;

    const test::ToolRun dump = test::RunTool("profile dump '" + folder / "ExtendedSave.xml" + "'");
    ASSERT_EQ(dump.code, 0) << dump.err;
    for (const char* entry :
         {"<EscapeIDs_HS_1015>1</EscapeIDs_HS_1015>", "<EscapeIDs_KEY_10150>0</EscapeIDs_KEY_10150>",
          "<EscapeIDs_V_10150>1</EscapeIDs_V_10150>",
          "<EscapeMethodsIDs_HS_1023>1</EscapeMethodsIDs_HS_1023>",
          "<EscapeMethodsIDs_KEY_10230>5</EscapeMethodsIDs_KEY_10230>"})
        EXPECT_NE(dump.out.find(entry), std::string::npos) << entry << " in the profile:\n" << dump.out;
}

}  // namespace

// One whole game from the title, played from runs/title_to_escape.input with --seed 20: the
// start-up, the title, Vulmo in the prison list, a typed name and look, the intro, the first-run
// question, the routine (roll calls, breakfast), the free-time autosave, quit from the pause menu
// (which saves nothing), Continue from the prison list, the tools from the desk and the tunnel in
// the loaded game, the escape, the results, and back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "ToolRun.h"

namespace {

const std::string kScript = "runs/title_to_escape.input";
// Frames of the script: the player in the corridor at the morning roll call; seated at breakfast
// with his tray; in his cell once free time has begun and the game has saved itself, just before
// the pause; the continued game loaded; back at the title after the results.
constexpr int kAtRollCall = 2400;
constexpr int kAtBreakfast = 5400;
constexpr int kBeforeQuit = 17058;
constexpr int kLoaded = 17500;
constexpr int kEnd = 27600;

struct Played {
    std::string out;
    std::string save;  // the save file's bytes at the end, "" for none
};

// Each run is its own process: a game continued from the title must not find what an earlier run
// in the same process left behind.
Played Play(int frames, const test::ScratchFolder& folder = test::ScratchFolder()) {
    const test::ToolRun run =
        test::RunProgram("cellbreak --headless --seed 20 --frames " + std::to_string(frames) +
                         " --data-dir '" + folder.Path() + "' --input '" + test::FixturePath(kScript) + "'");
    EXPECT_EQ(run.code, 0) << run.out;
    std::ifstream in(folder / "VulmoSave.bjsn", std::ios::binary);
    return {run.out, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(TitleToEscapeRun, TheKeyboardTakesANewPlayerFromTheTitleToRollCallAndBreakfast) {
    const std::string out = Play(kAtRollCall).out;
    EXPECT_NE(out.find(" scene=MainScene map=Vulmo loading finished "), std::string::npos) << out;
    EXPECT_EQ(test::SummaryField(out, "game_state"), "Running") << "the control question was answered";
    EXPECT_EQ(test::SummaryField(out, "period"), "MorningRollCall") << out;
    EXPECT_EQ(test::SummaryField(out, "player_name"), "\"Ada_Byrne\"") << "typed on the customisation screen";
    EXPECT_EQ(test::SummaryField(out, "player_look"), "6") << "two looks on from the one drawn with seed 20";
    EXPECT_EQ(test::SummaryField(out, "player_location"), "Rollcall") << "walked out of the cell: " << out;
    EXPECT_EQ(test::SummaryField(out, "escaped"), "0");

    const std::string meal = Play(kAtBreakfast).out;
    EXPECT_EQ(test::SummaryField(meal, "period"), "BreakfastTime") << meal;
    EXPECT_EQ(test::SummaryField(meal, "player_state"), "SittingState") << meal;
    EXPECT_EQ(test::SummaryField(meal, "player_location"), "MealHall") << meal;
}

TEST(TitleToEscapeRun, QuitSavesNothingAndContinueBringsBackTheAutosave) {
    const Played before = Play(kBeforeQuit);
    const std::string& out = before.out;
    ASSERT_EQ(test::SummaryField(out, "period"), "AfternoonFreeTime") << out;
    ASSERT_EQ(test::SummaryField(out, "player_location"), "PlayerCell") << out;
    ASSERT_NE(test::SummaryField(out, "saved"), "0") << "free time's autosave: " << out;
    ASSERT_FALSE(before.save.empty());

    const Played loaded = Play(kLoaded);
    const std::string& back = loaded.out;
    EXPECT_NE(back.find(" scene=MainScene map=Vulmo loading finished "), std::string::npos) << back;
    EXPECT_EQ(test::SummaryField(back, "loaded"), "1") << "Continue loaded it: " << back;
    EXPECT_EQ(loaded.save, before.save) << "quitting (or continuing) changed the save file";
    EXPECT_EQ(test::SummaryField(back, "day"), test::SummaryField(out, "day"));
    EXPECT_EQ(test::SummaryField(back, "period"), "AfternoonFreeTime") << back;
    // A save made in a period resumes at the period's start.
    EXPECT_TRUE(test::SummaryField(back, "time").starts_with("14:0")) << back;
    for (const char* field : {"player_name", "player_floor", "player_location", "inventory", "hand"})
        EXPECT_EQ(test::SummaryField(back, field), test::SummaryField(out, field)) << field;
}

// The loaded game plays on: the tools from the desk, the tunnel, the escape. The statistics in the
// profile hold the escape: Vulmo's level index (0) among the prisons escaped and the tunnel
// (Underground, 5) among the ways out, each counted once.
TEST(TitleToEscapeRun, TheLoadedGameEndsInTheEscapeTheResultsAndTheTitle) {
    const test::ScratchFolder folder;
    const std::string out = Play(kEnd, folder).out;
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

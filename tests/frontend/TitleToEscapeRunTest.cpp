// One whole game from the title, played from runs/title_to_escape.input: the title, Vulmo in the
// prison list, a typed name and look, the first-run question and the whole lesson, Vulmo's intro,
// the routine (roll calls, breakfast), the free-time autosave, quit from the pause menu (which
// saves nothing), Continue from the prison list, and in the loaded game the tools from the desk,
// the tunnel, the escape, the results, and back to the title.
//
// Seeds (scripts/seeds test_frontend 'TitleToEscapeRun.*'):
//   ANewPlayerGoesFromTheTitleToRollCallAndBreakfast     1-10
//   QuitSavesNothingAndContinueBringsBackTheAutosave     1-10
//   TheLoadedGameEndsInTheEscapeTheResultsAndTheTitle    1, 3, 5-8, 10 (on 2, 4 and 9 the rocks send
//                                                        the tunnel round so far that the soil finds
//                                                        no room: no_room; which seeds draw that moves
//                                                        with any change of timing)
// The run plays seed 1. Named for a roll call's shakedown (the morning's on 4, the midday's on 1),
// he hides his desk's tools through the search (hide_tools_at_roll_call.input). At breakfast an
// inmate knocked out in a fight at the tables (3, 6) loses his portion, so the run waits for all
// but one to sit with theirs. The escape needs the continue; a tunnel tile can turn to rock as it
// is dug out (one in five, drawn from the run's random stream), and the tunnel's route goes round
// it (tunnel_on.input).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "ToolRun.h"
#include "engine/core/Files.h"

namespace {

// The whole game is one run of its own process (a game continued from the title must not find
// what an earlier run in the same process left behind); the tests read its marks.
class TitleToEscapeRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Folder = std::make_unique<test::ScratchFolder>();
        s_Run = std::make_unique<test::ToolRun>(Play(*s_Folder, 60000));
    }
    static test::ToolRun Play(const test::ScratchFolder& folder, int frames) {
        return test::RunProgram("cellbreak --headless --seed " + test::RunSeed("1") + " --frames " +
                                std::to_string(frames) + " --data-dir '" + folder.Path() + "' --input '" +
                                test::FixturePath("runs/title_to_escape.input") + "'");
    }
    // The same game played again in a folder of its own up to the frame of the mark (a run is the
    // same for the same seed): the save file's bytes then, "" for none.
    static std::string SaveBytesAt(const std::string& mark) {
        const double frames = test::Number(Field(mark, "frames"), "frames of mark " + mark);
        if (!(frames > 0)) return {};
        const test::ScratchFolder folder;
        const test::ToolRun cut = Play(folder, static_cast<int>(frames));
        const std::string summary = cut.out.substr(std::min(cut.out.rfind("summary:"), cut.out.size()));
        EXPECT_EQ(test::SummaryField(summary, "saved"), Field(mark, "saved"))
            << "the cut run played another game: " << cut.err << cut.out;
        std::ifstream in(folder / "VulmoSave.bjsn", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void TearDownTestSuite() {
        s_Run.reset();
        s_Folder.reset();
    }
    static std::string Mark(const std::string& name) { return test::MarkLine(s_Run->out, name); }
    static std::string Field(const std::string& mark, const std::string& name) {
        return test::SummaryField(Mark(mark), name);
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

// The free-time autosave is made (he waits for it in the canteen); back in his cell, Quit writes
// nothing (the save file's bytes after quitting and continuing are those of the autosave) and
// Continue loads it.
TEST_F(TitleToEscapeRun, QuitSavesNothingAndContinueBringsBackTheAutosave) {
    ASSERT_FALSE(Mark("loaded").empty()) << s_Run->err << s_Run->out;
    ASSERT_EQ(Field("before_quit", "period"), "AfternoonFreeTime") << Mark("before_quit");
    ASSERT_EQ(Field("before_quit", "player_location"), "PlayerCell") << Mark("before_quit");
    const std::string saved = Field("before_quit", "saved");
    ASSERT_NE(saved, "0") << "the autosaves: " << Mark("before_quit");

    const std::string loaded = Mark("loaded");
    EXPECT_NE(loaded.find(" scene=MainScene map=Vulmo loading finished "), std::string::npos) << loaded;
    EXPECT_EQ(Field("loaded", "saved"), saved) << "Quit saved";
    EXPECT_EQ(Field("loaded", "loaded"), "1") << "Continue loaded it";
    EXPECT_EQ(Field("loaded", "day"), Field("before_quit", "day"));
    EXPECT_EQ(Field("loaded", "period"), "AfternoonFreeTime");
    // A save made in a period resumes at the period's start.
    EXPECT_TRUE(Field("loaded", "time").starts_with("14:")) << loaded;
    for (const char* field : {"player_name", "player_floor", "player_location", "inventory", "hand", "holes"})
        EXPECT_EQ(Field("loaded", field), Field("before_quit", field)) << field;

    const std::string autosave = SaveBytesAt("before_quit");
    ASSERT_FALSE(autosave.empty()) << "no save file after the free-time autosave";
    EXPECT_TRUE(SaveBytesAt("loaded") == autosave) << "quitting or continuing changed the save file";
}

// The tunnel is dug in the loaded game from the tools its desk kept.
// The statistics in the profile hold the escape, under the local user the game signed in by itself
// ("local:1" without its colon): among the prisons escaped the lesson's way out (the tutorial's
// level index, 6) and Vulmo's (0), and the tunnel (Underground, 5) among the ways out, counted once.
TEST_F(TitleToEscapeRun, TheLoadedGameEndsInTheEscapeTheResultsAndTheTitle) {
    ASSERT_NO_FATAL_FAILURE(ExpectCompleted());
    ASSERT_FALSE(Mark("title").empty()) << s_Run->err << s_Run->out;
    EXPECT_EQ(Field("title", "scene"), "TitleScene") << Mark("title");
    EXPECT_EQ(Field("title", "escaped"), "1");
    EXPECT_GT(test::Number(Field("title", "score"), "score"), 0) << Mark("title");

    const test::ToolRun dump = test::RunTool("profile dump '" + *s_Folder / "ExtendedSave.xml" + "'");
    ASSERT_EQ(dump.code, 0) << dump.err;
    for (const char* entry :
         {"<PlayGamesAutoSignIn>1</PlayGamesAutoSignIn>", "<PreviosusUser>local1</PreviosusUser>",
          "<EscapeIDs_HS_1015local1>2</EscapeIDs_HS_1015local1>",
          "<EscapeIDs_KEY_10150local1>0</EscapeIDs_KEY_10150local1>",
          "<EscapeIDs_V_10150local1>1</EscapeIDs_V_10150local1>",
          "<EscapeIDs_KEY_10151local1>6</EscapeIDs_KEY_10151local1>",
          "<EscapeIDs_V_10151local1>1</EscapeIDs_V_10151local1>",
          "<EscapeMethodsIDs_HS_1023local1>1</EscapeMethodsIDs_HS_1023local1>",
          "<EscapeMethodsIDs_KEY_10230local1>5</EscapeMethodsIDs_KEY_10230local1>"})
        EXPECT_NE(dump.out.find(entry), std::string::npos) << entry << " in the profile:\n" << dump.out;
}

// On the results the poster is saved (into the pictures folder of the run's data folder, under a
// name made from the typed one) and shared (the desktop's outbox: the text and the picture); the
// games service holds Vulmo's score with its days and the escape achievement complete.
TEST_F(TitleToEscapeRun, TheResultsSaveAndShareThePosterAndTheServiceHoldsTheScore) {
    ASSERT_FALSE(Mark("poster_shared").empty()) << s_Run->err << s_Run->out;
    const std::string pictures = *s_Folder / "Pictures/cellbreak";
    const std::string poster =
        pictures + "/Wanted/Ada_Byrne_Vulmo_Meadows" + Field("title", "score") + ".png";
    std::string bytes;
    ASSERT_TRUE(engine::Files::ReadText(poster, bytes)) << poster;
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    std::vector<engine::FolderEntry> shared;
    ASSERT_TRUE(engine::Files::List(pictures + "/Shared", shared));
    ASSERT_EQ(shared.size(), 2u) << "the post's text and picture";
    EXPECT_TRUE(shared[0].name.ends_with(".png") && shared[1].name.ends_with(".txt"))
        << shared[0].name << ", " << shared[1].name;
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(pictures + "/Shared/" + shared[1].name, text));
    EXPECT_TRUE(text.starts_with("I escaped from Vulmo Meadows in ")) << text;
    EXPECT_TRUE(text.ends_with(" with a score of " + Field("title", "score") + "!")) << text;

    std::string service;
    ASSERT_TRUE(engine::Files::ReadText(*s_Folder / "GamesService.xml", service));
    EXPECT_NE(service.find("<Score board=\"Escape.Vulmo\" value=\"" + Field("title", "score") + "\""),
              std::string::npos)
        << service;
    EXPECT_NE(service.find("<Score board=\"Escape.Vulmo.Days\""), std::string::npos) << service;
    EXPECT_NE(service.find("<Achievement id=\"ach.escapeVulmo\" percent=\"100\" />"), std::string::npos)
        << service;
}

}  // namespace

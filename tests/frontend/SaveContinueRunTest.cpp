// Saving and continuing through the runner on the first prison: a run that takes the rope from
// the player's desk and saves with --save-at, then a --continue run from the same data folder.
//
// Seeds (scripts/seeds test_frontend 'SaveContinueRun.*'): each test 1-10.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class SaveContinueRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    SaveContinueRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~SaveContinueRun() override { engine::Files::SetDataFolderOverride(""); }

    // The run's summary line; the exit code must be 0.
    std::string Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"cellbreak", "--headless", "--map", "Vulmo", "--seed", test::RunSeed()});
        testing::internal::CaptureStdout();
        const int rc = RunGame(args);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, 0) << out;
        // The summary line, after the script's marks.
        return out.substr(std::min(out.rfind("summary:"), out.size()));
    }

    // From 08:05 (so the save is one made during roll call, not a start-of-day one) the rope
    // comes out of the desk once the picture has faded in (by frame 600, the cell shut to everyone
    // else); the save is made at frame 700, the last one.
    std::string PlayAndSave(const char* format) {
        const std::string script = test::FixturePath("runs/take_rope.input");
        return Run({"--clock", "08:05", "--input", script, "--save-at", "700", "--frames", "701",
                    "--save-format", format});
    }

    bool Exists(const char* file) const { return std::filesystem::exists(m_Folder / file); }

    test::ScratchFolder m_Folder;
};

TEST_F(SaveContinueRun, AContinuedGameHasThePlayerWhereAndAsHeWasSaved) {
    const std::string played = PlayAndSave("typed");
    EXPECT_EQ(test::SummaryField(played, "saved"), "1") << played;
    EXPECT_EQ(test::SummaryField(played, "loaded"), "0");
    ASSERT_EQ(test::SummaryField(played, "inventory"), "Energy_Bar,Rope,-,-,-,-")
        << "the script no longer takes the rope: " << played;
    ASSERT_TRUE(Exists("VulmoSave.bjsn"));

    // Well after loading has finished: nobody walks into the player's cell.
    const std::string continued = Run({"--continue", "--frames", "200"});
    EXPECT_EQ(test::SummaryField(continued, "loaded"), "1") << continued;
    EXPECT_EQ(test::SummaryField(continued, "saved"), "0") << "continuing writes no save of its own";
    for (const char* field : {"player_position", "player_floor", "inventory", "outfit"})
        EXPECT_EQ(test::SummaryField(continued, field), test::SummaryField(played, field)) << field;
    EXPECT_EQ(test::SummaryField(continued, "period"), "MorningRollCall")
        << "the game resumes in its period: " << continued;
}

TEST_F(SaveContinueRun, TheFrontEndsContinueLoadsWhatTheRunnerSaved) {
    const std::string played = PlayAndSave("typed");
    ASSERT_EQ(test::SummaryField(played, "saved"), "1") << played;
    // From the title: the prompt (and with this profile, whose game was left in progress, the
    // game continues from there), else Start and Continue on the first prison.
    const std::string script = test::FixturePath("saves/continue_vulmo/continue.input");
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "1300", "--input",
                       script}),
              0);
    std::string continued = testing::internal::GetCapturedStdout();
    EXPECT_NE(continued.find(" map=Vulmo loading finished"), std::string::npos) << continued;
    EXPECT_EQ(test::SummaryField(continued, "loaded"), "1") << continued;
    for (const char* field : {"player_position", "inventory", "outfit"})
        EXPECT_EQ(test::SummaryField(continued, field), test::SummaryField(played, field)) << field;
}

TEST_F(SaveContinueRun, TheXmlFormatIsForThisRunOnlyAndKeepsThePocketAndThePlace) {
    const std::string played = PlayAndSave("xml");
    EXPECT_EQ(test::SummaryField(played, "saved"), "1") << played;
    EXPECT_TRUE(Exists("VulmoSave.xml"));
    EXPECT_FALSE(Exists("VulmoSave.bjsn"));

    // Without --save-format the run goes back to the typed text, which has no save to continue.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--continue", "--save-format", "typed",
                       "--frames", "1"}),
              2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no saved game of \"Vulmo\""), std::string::npos);

    // The XML save keeps what the typed text keeps: the place and the period too.
    const std::string continued = Run({"--continue", "--save-format", "xml", "--frames", "200"});
    EXPECT_EQ(test::SummaryField(continued, "loaded"), "1") << continued;
    for (const char* field : {"inventory", "outfit", "player_position", "period"})
        EXPECT_EQ(test::SummaryField(continued, field), test::SummaryField(played, field)) << field;
}

TEST_F(SaveContinueRun, BadOrMisplacedSaveOptionsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--map", "Vulmo", "--continue"}, "no saved game of \"Vulmo\" in the data folder"},
        {{"--continue"}, "--continue needs --map"},
        {{"--map", "Vulmo", "--continue", "--clock", "09:00"}, "--clock and --continue exclude each other"},
        {{"--map", "Vulmo", "--save-format", "json"}, "--save-format wants typed or xml"},
        {{"--map", "Vulmo", "--save-at", "-3"}, "--save-at wants a frame number"},
        {{"--map", "Vulmo", "--save-at", "soon"}, "--save-at wants a frame number"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"cellbreak", "--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(args), 2) << c.message;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

}  // namespace

// Escape during play, played through the runner: it asks to quit (Yes leaves for the title without
// saving, No or Escape again stays), closes an open desk instead, and the press that closes the
// pause menu asks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class BackKeyRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    test::ScratchFolder m_Folder;
    BackKeyRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~BackKeyRun() override { engine::Files::SetDataFolderOverride(""); }

    std::string Run(const std::string& script, int frames) {
        const std::string path = (std::filesystem::path(m_Folder.Path()) / "back.input").string();
        std::ofstream(path) << "version 1\n" << script;
        const std::vector<std::string> args = {"cellbreak", "--headless", "--map",    "Vulmo",
                                               "--clock",   "14:00",      "--seed",   "3",
                                               "--input",   path,         "--frames", std::to_string(frames)};
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame(args), 0);
        return testing::internal::GetCapturedStdout();
    }
    // The save file's bytes, "" when there is none.
    std::string SaveBytes() const {
        std::ifstream in(std::filesystem::path(m_Folder.Path()) / "VulmoSave.bjsn", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(BackKeyRun, EscapeAsksToQuitAndYesLeavesForTheTitleWithTheSaveFileAsItWas) {
    // The same run stopped before the question: the free-time autosave it has made by then.
    const std::string before = Run("at 400 hold Escape 2\n", 390);
    const std::string saved = SaveBytes();
    ASSERT_EQ(test::SummaryField(before, "saved"), "1") << before;
    ASSERT_FALSE(saved.empty());
    std::filesystem::remove(std::filesystem::path(m_Folder.Path()) / "VulmoSave.bjsn");
    std::string out = Run("at 400 hold Escape 2\nat 430 hold Return 2\n", 480);
    EXPECT_EQ(test::SummaryField(out, "scene"), "TitleScene") << out;
    EXPECT_EQ(SaveBytes(), saved) << "quitting changed the save file";
}

TEST_F(BackKeyRun, EscapeLeavesThePlayerInTheGameWhenItIsNotAQuitQuestion) {
    struct Case {
        const char* what;
        const char* script;
    };
    // Each ends with Return, which would answer Yes to a question still showing.
    const Case cases[] = {
        {"No by Escape, then asked again and answered No",
         "at 400 hold Escape 2\nat 430 hold Escape 2\n"
         "at 460 hold Escape 2\nat 490 hold Escape 2\n"
         "at 520 hold Return 2\n"},
        {"the pause menu closed by Escape", "at 400 hold p 2\nat 430 hold Escape 2\nat 460 hold Return 2\n"},
        {"the desk closed by Escape",
         "at 150 hold w 40\nat 218 hold Space 2\nat 260 hold Escape 2\n"
         "at 290 hold Return 2\n"},
    };
    for (const Case& c : cases) {
        const std::string out = Run(c.script, 560);
        EXPECT_EQ(test::SummaryField(out, "scene"), "MainScene") << c.what << ": " << out;
        EXPECT_EQ(test::SummaryField(out, "game_state"), "Running") << c.what;
        EXPECT_EQ(test::SummaryField(out, "player_state"), "-") << c.what;
    }
}

}  // namespace

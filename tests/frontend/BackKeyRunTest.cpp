// Escape during play, played through the runner: it asks to quit (Yes leaves for the title without
// saving, No or Escape again stays), closes an open desk instead, and the press that closes the
// pause menu asks nothing.
//
// Seeds (scripts/seeds test_frontend 'BackKeyRun.*'):
//   EscapeAsksToQuitAndYesLeavesTheSaveFileAsItWas          1-10
//   EscapeLeavesThePlayerInTheGameWhenItIsNotAQuitQuestion  1-10
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FreeTimeRun.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class BackKeyRun : public test::FreeTimeRun {
protected:
    // Vulmo from 14:00 with the script; the script ends the run.
    std::string Run(const std::string& script) { return RunFreeTime(script, 30); }
    // The save file's bytes, "" when there is none.
    std::string SaveBytes() const {
        std::ifstream in(std::filesystem::path(m_Folder.Path()) / "VulmoSave.bjsn", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(BackKeyRun, EscapeAsksToQuitAndYesLeavesTheSaveFileAsItWas) {
    // He is in his cell in free time: the game saves itself. The same run ended there gives the
    // save file as it was before the question.
    const std::string autosaved = "wait until saved=1 within 900\n";
    const std::string before = Run(autosaved);
    const std::string saved = SaveBytes();
    ASSERT_FALSE(saved.empty()) << before;
    std::filesystem::remove(std::filesystem::path(m_Folder.Path()) / "VulmoSave.bjsn");

    const std::string out = Run(autosaved +
                                "press Escape\nrelease Escape\nwait until panel!=- within 60\n"
                                "press Return\nrelease Return\nwait until scene=TitleScene within 300\n");
    EXPECT_EQ(test::SummaryField(out, "scene"), "TitleScene") << out;
    EXPECT_TRUE(SaveBytes() == saved) << "quitting changed the save file";
}

TEST_F(BackKeyRun, EscapeLeavesThePlayerInTheGameWhenItIsNotAQuitQuestion) {
    struct Case {
        const char* what;
        std::string script;
    };
    const std::string tap = "press Escape\nrelease Escape\n";
    // Each ends with Return, which would answer Yes to a question still showing.
    const Case cases[] = {
        {"No by Escape, then asked again and answered No",
         tap + "wait until panel!=- within 60\n" + tap + "wait until panel=- within 60\n" + tap +
             "wait until panel!=- within 60\n" + tap + "wait until panel=- within 60\n"},
        {"the pause menu closed by Escape", "press p\nrelease p\nwait until game_state=Paused within 60\n" +
                                                tap + "wait until game_state=Running within 60\n"},
        {"the desk closed by Escape", "include \"" + test::FixturePath("runs/open_desk.input") + "\"\n" +
                                          tap + "wait until player_state=- within 60\n"},
    };
    for (const Case& c : cases) {
        const std::string out = Run(c.script + "wait 10\npress Return\nrelease Return\n");
        EXPECT_EQ(test::SummaryField(out, "scene"), "MainScene") << c.what << ": " << out;
        EXPECT_EQ(test::SummaryField(out, "game_state"), "Running") << c.what;
        EXPECT_EQ(test::SummaryField(out, "player_state"), "-") << c.what;
    }
}

}  // namespace

// The pause menu played through the runner: its bar opens a page beside it, the page shown last is
// the one it reopens on, settings are stored in the profile, and Quit's Yes leaves for the title
// (that it writes no file is BackKeyRun's: both answers run the same quit).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FreeTimeRun.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "framework/ExtendedSave.h"
#include "framework/SoundManager.h"
#include "frontend/GameRunner.h"

namespace {

class PauseMenuRun : public test::FreeTimeRun {
protected:
    std::string Run(const std::string& script) { return RunFreeTime(script, 10); }
    // Down n times on the bar (from Player, where a fresh program opens), then Return.
    static std::string Page(int downs) {
        std::string s = "press p\nrelease p\nwait until game_state=Paused within 60\nwait 5\n";
        for (int i = 0; i < downs; ++i) s += "press Down\nrelease Down\nwait 2\n";
        return s + "press Return\nrelease Return\nwait 5\n";
    }
};

TEST_F(PauseMenuRun, TheBarOpensOnePageAndTheMenuReopensOnIt) {
    struct Case {
        int downs;
        const char* page;
    };
    const Case cases[] = {{2, "Controls"}, {3, "Help"}, {4, "Audio"}, {5, "Quit"}};
    for (const Case& c : cases) {
        const std::string out =
            Run(Page(c.downs) + "wait until pause_page=" + c.page + " within 30\npress p\nrelease p\n" +
                "wait until pause_page=- within 30\npress p\nrelease p\nwait until game_state=Paused within "
                "60\n");
        EXPECT_EQ(test::SummaryField(out, "pause_page"), c.page) << out;
        EXPECT_EQ(test::SummaryField(out, "game_state"), "Paused");
    }
    const std::string closed = Run(Page(6));
    EXPECT_EQ(test::SummaryField(closed, "pause_page"), "-") << "Close shuts the menu: " << closed;
    EXPECT_EQ(test::SummaryField(closed, "game_state"), "Running");
}

// The bar and the notebook's tab headers sit beside the open page: the mouse reaches them (a
// click the run cannot make fails it).
TEST_F(PauseMenuRun, BarAndTabHeadersTakeClicksWhileAPageIsOpen) {
    const std::string out = Run(Page(3) +
                                "wait until pause_page=Help within 30\nclick Journal within 30\n"
                                "wait until pause_page=Journal within 30\nclick NotesHeader within 30\n"
                                "wait until panel=Notes within 30\nclick JournalHeader within 30\nwait until "
                                "panel=Journal within 30\nclick Close within 30\n"
                                "wait until pause_page=- within 30\n");
    EXPECT_EQ(test::SummaryField(out, "pause_page"), "-") << out;
    EXPECT_EQ(test::SummaryField(out, "game_state"), "Running");
}

TEST_F(PauseMenuRun, MusicSwitchedOffIsStoredInTheProfile) {
    const std::string out =
        Run(Page(4) + "press Right\nrelease Right\nwait 2\npress Return\nrelease Return\nwait 30\n");
    EXPECT_EQ(test::SummaryField(out, "pause_page"), "Audio") << out;
    // The profile as the next start reads it.
    test::TestApp app;
    auto* profile = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
    app.Frames(1);
    ASSERT_EQ(profile->result(), ExtSaveResult::kSuccess);
    EXPECT_EQ(profile->GetFloat(SoundManager::sMusicVolume, -1.0f), 0.0f);
    EXPECT_EQ(profile->GetInt(SoundManager::sMusicStatus, -1), 0);
    EXPECT_EQ(profile->GetFloat(SoundManager::sSoundVolume, 1.0f), 1.0f) << "sound left alone";
}

TEST_F(PauseMenuRun, QuitsYesReachesTheTitle) {
    const std::string out = Run("wait until saved=1 within 900\n" + Page(5) +
                                "press Right\nrelease Right\nwait 2\npress Down\nrelease Down\nwait 2\n"
                                "press Return\nrelease Return\nwait 20\n"
                                "press Return\nrelease Return\nwait until scene=TitleScene within 300\n");
    EXPECT_EQ(test::SummaryField(out, "scene"), "TitleScene") << out;
}

}  // namespace

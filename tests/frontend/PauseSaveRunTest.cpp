// The pause menu's load-or-quit page against the save file, played through the runner: Quit's Yes
// leaves for the title and a Continue then finds the game as last saved (not as it was quit), also
// when it was quit in a lockdown; Load's Yes reloads the last save in place.
//
// Seeds (scripts/seeds test_frontend 'PauseSaveRun.*'):
//   QuitsYesLeavesAndContinueFindsTheLastSaveNotTheQuitTime   1-10
//   QuitInALockdownContinuesOnTheSavedDayWithoutIt            1-10
//   LoadsYesReloadsTheLastSaveInPlace                         1-10
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunSeed.h"
#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "TestApp.h"

namespace {

class PauseSaveRun : public testing::Test {
protected:
    // Vulmo from the clock, saved at frame 60, then the script (after the menu walk's include).
    test::ScriptRun Play(const std::string& clock, const std::string& script) {
        const std::string path = (std::filesystem::path(m_Folder.Path()) / "run.input").string();
        std::ofstream(path) << "version 2\nwait until saved=1 within 600\n" << script;
        return test::RunHeadless({"--map", "Vulmo", "--clock", clock, "--save-at", "60", "--hints", "off",
                                  "--seed", test::RunSeed("3"), "--data-dir", m_Folder.Path(), "--input",
                                  path, "--frames", "9000"});
    }
    test::ScriptRun Continue() {
        const std::string path = (std::filesystem::path(m_Folder.Path()) / "continue.input").string();
        std::ofstream(path) << "version 2\nwait until loaded=1 within 900\nmark loaded\nwait 5\nend\n";
        return test::RunHeadless({"--map", "Vulmo", "--continue", "--hints", "off", "--seed",
                                  test::RunSeed("3"), "--data-dir", m_Folder.Path(), "--input", path,
                                  "--frames", "3000"});
    }
    static std::string Menu() {
        return "include \"" + test::FixturePath("runs/pause_load_or_quit.input") + "\"\n";
    }
    // From Load: Down to Quit, Return, and Return again for Yes.
    static std::string QuitYes() {
        return "press Down\nrelease Down\nwait 2\npress Return\nrelease Return\n"
               "wait until panel=MessageBoxSmall_(Clone) within 60\nmark asked\npress Return\nrelease "
               "Return\n"
               "wait until scene=TitleScene within 300\nend\n";
    }
    // Out of his cell first, so that free time there does not save the game again.
    static std::string HalfAnHourLater() {
        return "walk to 20 10 within 900\nwait until time>=14:30 within 6000\n";
    }

    test::ScratchFolder m_Folder;
};

TEST_F(PauseSaveRun, QuitsYesLeavesAndContinueFindsTheLastSaveNotTheQuitTime) {
    const test::ScriptRun quit = Play("14:00", HalfAnHourLater() + Menu() + QuitYes());
    ASSERT_TRUE(quit.Completed()) << quit.Report();
    EXPECT_EQ(quit.Field("paused", "time"), "14:30");
    EXPECT_EQ(quit.Field("summary", "scene"), "TitleScene");

    const test::ScriptRun back = Continue();
    ASSERT_TRUE(back.Completed()) << back.Report();
    EXPECT_EQ(back.Field("loaded", "loaded"), "1");
    const std::string time = back.Field("loaded", "time");
    EXPECT_GE(time, "14:00");
    EXPECT_LT(time, "14:10") << "the saved game, not the one quit at 14:30";
}

TEST_F(PauseSaveRun, QuitInALockdownContinuesOnTheSavedDayWithoutIt) {
    // He stays in his cell through the morning roll call: a lockdown.
    const test::ScriptRun quit =
        Play("07:50", "wait until period=Lockdown within 6000\n" + Menu() + QuitYes());
    ASSERT_TRUE(quit.Completed()) << quit.Report();
    EXPECT_EQ(quit.Field("paused", "period"), "Lockdown");
    EXPECT_EQ(quit.Field("summary", "scene"), "TitleScene");

    const test::ScriptRun back = Continue();
    ASSERT_TRUE(back.Completed()) << back.Report();
    EXPECT_NE(back.Field("loaded", "period"), "Lockdown");
    EXPECT_EQ(back.Field("loaded", "day"), quit.Field("paused", "day"));
    EXPECT_LT(back.Field("loaded", "time"), "08:00");
}

TEST_F(PauseSaveRun, LoadsYesReloadsTheLastSaveInPlace) {
    const test::ScriptRun run =
        Play("14:00",
             HalfAnHourLater() + Menu() +
                 "press Return\nrelease Return\nwait until panel=MessageBoxSmall_(Clone) within 60\n"
                 "press Return\nrelease Return\nwait until loaded=1 within 900\nmark loaded\nwait 5\nend\n");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("loaded", "scene"), "MainScene");
    const std::string time = run.Field("loaded", "time");
    EXPECT_GE(time, "14:00");
    EXPECT_LT(time, "14:10") << "the save as it was, not the game at 14:30";
    EXPECT_EQ(run.Field("loaded", "loaded"), "1") << "continued (a restart loads nothing)";
}

}  // namespace

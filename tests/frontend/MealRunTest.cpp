// Lunch on the first prison through the runner: the inmates take their portions and sit down, and
// the player walks in, takes a tray and sits with them.
//
// Seeds (scripts/seeds test_frontend 'MealRun.*'):
//   ThePlayerTakesATrayAndSitsDownInTheCanteen   1-10
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class MealRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    MealRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~MealRun() override { engine::Files::SetDataFolderOverride(""); }
    std::string Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"cellbreak", "--headless", "--map", "Vulmo"});
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame(args), 0);
        return testing::internal::GetCapturedStdout();
    }
    test::ScratchFolder m_Folder;
};

TEST_F(MealRun, AtLunchEveryInmateSitsWithItsPortion) {
    // From the start of lunch: a start in the midday roll call leaves the player in his cell, who
    // misses it and sends the prison into a lockdown.
    const std::string out = Run({"--clock", "13:00", "--frames", "2000"});
    EXPECT_NE(out.find(" period=LunchTime "), std::string::npos) << out;
    EXPECT_NE(out.find(" ai_at_place=11 "), std::string::npos) << "the 11 inmates seated: " << out;
}

TEST_F(MealRun, ThePlayerTakesATrayAndSitsDownInTheCanteen) {
    const test::ScriptRun run = test::RunVulmoScript("canteen_lunch.input", "12:40");
    ASSERT_TRUE(run.Completed()) << run.Report();
    const std::string seated = run.Mark("seated");
    EXPECT_EQ(test::SummaryField(seated, "period"), "LunchTime") << "no lockdown: " << seated;
    EXPECT_EQ(test::SummaryField(seated, "player_position"), "41.50,-22.50") << "on the chair: " << seated;
    EXPECT_EQ(test::SummaryField(seated, "player_state"), "SittingState");
    EXPECT_EQ(test::SummaryField(seated, "player_location"), "MealHall");
    EXPECT_EQ(test::SummaryField(seated, "ai_at_place"), "11") << "the inmates stay seated";
}

}  // namespace

// Beds played through the runner on the first prison: the inmates asleep in their beds at lights
// out, and the player's first use of his bed showing the sleeping hint before he lies down.
//
// Seeds (scripts/seeds test_frontend 'BedsRun.*'):
//   WithAFreshProfileTheFirstBedUseShowsTheHintAndTheSecondLiesDown   1-10
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class BedsRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    BedsRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~BedsRun() override { engine::Files::SetDataFolderOverride(""); }

    // A run with a profile of its own.
    std::string Run(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"cellbreak", "--headless", "--map", "Vulmo"};
        argv.insert(argv.end(), args.begin(), args.end());
        engine::Files::SetDataFolderOverride(m_Folder / ("run" + std::to_string(++m_Runs)));
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame(argv), 0);
        return testing::internal::GetCapturedStdout();
    }
    static std::string Field(const std::string& out, const std::string& name) {
        return test::SummaryField(out, name);
    }
    test::ScratchFolder m_Folder;
    int m_Runs = 0;
};

TEST_F(BedsRun, AtLightsOutTheElevenInmatesLieAsleepInTheirBeds) {
    const std::string shot = m_Folder / "night.png";
    const std::string out = Run({"--clock", "22:00", "--frames", "1500", "--screenshot", shot});
    EXPECT_EQ(Field(out, "period"), "LightsOut") << out;
    EXPECT_EQ(Field(out, "ai_at_place"), "11") << "every inmate asleep in his own bed: " << out;
    EXPECT_TRUE(engine::Files::Exists(shot));
}

TEST_F(BedsRun, WithAFreshProfileTheFirstBedUseShowsTheHintAndTheSecondLiesDown) {
    engine::Files::SetDataFolderOverride(m_Folder / "fresh");
    const test::ScriptRun run = test::RunVulmoScript("bed_first_use.input", "19:10");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("hint", "period"), "EveningFreeTime") << run.Mark("hint");
    EXPECT_EQ(run.Field("hint", "player_state"), "-") << "the hint, not the bed";
    EXPECT_TRUE(run.Field("hint", "panel").starts_with("MessageBox")) << run.Mark("hint");
    EXPECT_EQ(run.Field("lying", "player_state"), "SleepingState") << run.Mark("lying");
}

}  // namespace

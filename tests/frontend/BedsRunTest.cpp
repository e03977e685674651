// Beds played through the runner on the first prison: the inmates asleep in their beds at lights
// out, and the player's first use of his bed showing the sleeping hint before he lies down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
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
    const std::string script = test::FixturePath("runs/bed_first_use.input");
    std::string out = Run({"--clock", "19:10", "--input", script, "--frames", "390"});
    EXPECT_EQ(Field(out, "period"), "EveningFreeTime") << out;
    EXPECT_EQ(Field(out, "player_state"), "-") << "the hint, not the bed: " << out;
    out = Run({"--clock", "19:10", "--input", script, "--frames", "460"});
    EXPECT_EQ(Field(out, "player_state"), "SleepingState") << out;
}

}  // namespace

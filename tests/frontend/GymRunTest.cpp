// Exercise time on the first prison through the runner: the player gets on a treadmill and runs,
// earning speed, while the inmates work out on the other machines.
//
// Seeds (scripts/seeds test_frontend 'GymRun.*'):
//   ThePlayerRunsOnATreadmillAndGainsSpeedWhileTheInmatesTrain   1-10
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

TEST(GymRun, ThePlayerRunsOnATreadmillAndGainsSpeedWhileTheInmatesTrain) {
    test::ScratchFolder folder;
    engine::Files::SetDataFolderOverride(folder.Path());
    const test::ScriptRun run = test::RunVulmoScript("gym_treadmill.input", "12:29");
    engine::Files::SetDataFolderOverride("");
    ASSERT_TRUE(run.Completed()) << run.Report();

    EXPECT_EQ(run.Field("on", "period"), "ExcerciseTime") << "no lockdown: " << run.Mark("on");
    EXPECT_EQ(run.Field("on", "player_location"), "Gym");
    EXPECT_EQ(run.Field("on", "player_speed"), "30.0");
    EXPECT_EQ(run.Field("trained", "player_state"), "UsingTreadmillState") << run.Mark("trained");
    // Each reward adds 0.1 speed and 1 fatigue (the map's energy cost): 40 presses of 0.5 against
    // the decay fill five or six repetitions, rewarded on every second.
    const float speedGain = run.Number("trained", "player_speed") - 30.0f;
    const float fatigueGain = run.Number("trained", "player_fatigue") - run.Number("on", "player_fatigue");
    EXPECT_NEAR(speedGain, 0.1f * fatigueGain, 0.051f) << run.Mark("trained");
    EXPECT_GE(speedGain, 0.15f) << "at least two rewards";
    EXPECT_LE(speedGain, 0.35f) << "at most three";
    EXPECT_EQ(run.Field("trained", "player_strength"), "30.0") << "the treadmill trains speed only";
    // The player keeps his machine; the inmates fill the others (at most seven).
    EXPECT_EQ(run.Field("inmates", "player_state"), "UsingTreadmillState");
    const double training = run.Number("inmates", "ai_at_place");
    EXPECT_GE(training, 6);
    EXPECT_LE(training, 7);
}

}  // namespace

// The runner's clock: the day, time and period in the summary line, and --clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

// Calls RunGame inside the test process with command-line arguments and searches the text it
// prints. Run puts the program name first, checks the exit code and returns stdout followed by
// stderr, so one string holds both the summary and any error message. The data folder override
// lasts as long as the fixture, so runs within one test share a folder.
class ClockOption : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    // m_Folder is built before this body runs and destroyed after the destructor's body, so the
    // override is cleared while the folder object still exists.
    ClockOption() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~ClockOption() override { engine::Files::SetDataFolderOverride(""); }
    std::string Run(std::vector<std::string> args, int expectedCode = 0) {
        args.insert(args.begin(), "cellbreak");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(args), expectedCode);
        const std::string err = testing::internal::GetCapturedStderr();
        return testing::internal::GetCapturedStdout() + err;
    }
    test::ScratchFolder m_Folder;
};

TEST_F(ClockOption, TheFirstPrisonsMorningReachesItsRollCall) {
    const std::string out = Run({"--headless", "--map", "Vulmo", "--frames", "1500"});
    EXPECT_NE(out.find(" day=1 time=08:"), std::string::npos) << out;
    EXPECT_NE(out.find(" period=MorningRollCall player_floor="), std::string::npos) << out;
}

TEST_F(ClockOption, AtTheMorningRollCallEveryInmateStandsAtItsPlace) {
    const std::string out = Run({"--headless", "--map", "Vulmo", "--clock", "08:05", "--frames", "1200"});
    EXPECT_NE(out.find(" period=MorningRollCall "), std::string::npos) << out;
    // The space after 11 keeps a longer number such as 110 from matching.
    EXPECT_NE(out.find(" ai_at_place=11 "), std::string::npos) << "the 11 inmates: " << out;
}

TEST_F(ClockOption, AStartBeforeMidnightRunsIntoTheNextDaysLightsOut) {
    const std::string out = Run({"--headless", "--map", "Vulmo", "--clock", "23:58", "--frames", "1200"});
    EXPECT_NE(out.find(" day=2 time=00:"), std::string::npos) << out;
    EXPECT_NE(out.find(" period=LightsOut "), std::string::npos) << out;
}

TEST_F(ClockOption, BadTimesAndAClockWithoutAMapAreRefused) {
    // In turn: an hour past 23, a missing leading zero, a minute past 59, no digits, and a sign in
    // a string of the right length.
    for (const char* bad : {"24:00", "7:50", "12:60", "noon", "-1:00"}) {
        const std::string out = Run({"--headless", "--map", "Vulmo", "--clock", bad, "--frames", "1"}, 2);
        EXPECT_NE(out.find("--clock wants a time of day"), std::string::npos) << bad << ": " << out;
    }
    // 12:00 is a valid time, so only the absent map can cause this refusal.
    EXPECT_NE(Run({"--headless", "--clock", "12:00", "--frames", "1"}, 2).find("--clock needs --map"),
              std::string::npos);
}

}  // namespace

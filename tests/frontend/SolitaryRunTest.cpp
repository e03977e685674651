// The first prison headless, played as a player would: he idles in his cell through the morning
// roll call, the lockdown that follows warns and runs out, and the warden's letter sends him to
// solitary three days later.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class SolitaryRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    SolitaryRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~SolitaryRun() override { engine::Files::SetDataFolderOverride(""); }
    test::ScratchFolder m_Folder;
};

TEST_F(SolitaryRun, AMissedRollCallEndsInSolitaryOnTheFourthDay) {
    // At 60 frames a second the roll call runs from 08:00 to 09:00 and the lockdown three game
    // hours from there; its warning box shows at 11:30 (frame 9,300 or so) and waits for Okay, the
    // expiry (12:00) shows the letter; then the fade, the move and, before 08:00 on day 4, the
    // solitary doors' roll call.
    const std::string script = m_Folder / "solitary.txt";
    std::ofstream(script) << "version 1\n"
                             "at 9500 move 640 273\n"  // the warning's Okay
                             "at 9501 press mouse0\n"
                             "at 9502 release mouse0\n"
                             "at 10900 move 500 200\n"  // the letter's Go to Solitary
                             "at 10901 press mouse0\n"
                             "at 10902 release mouse0\n"
                             "at 10910 move 518 253\n"  // Go to solitary? Yes
                             "at 10911 press mouse0\n"
                             "at 10912 release mouse0\n";
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--input", script, "--frames", "11350"}),
              0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" day=4 time=07:"), std::string::npos)
        << "the schedule's start three days on: " << out;
    EXPECT_NE(out.find(" player_floor=1 "), std::string::npos) << out;
    EXPECT_NE(out.find(" player_state=SleepingState player_location=Solitary "), std::string::npos)
        << "in a solitary bed: " << out;
    EXPECT_NE(out.find(" heat=0.00 "), std::string::npos) << out;
    EXPECT_NE(out.find(" solitary=1"), std::string::npos) << out;
}

}  // namespace

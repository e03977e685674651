// The first prison's morning roll call played from outside: a player who stays in his cell brings
// a lockdown; one who walks out to the corridor is counted and the day goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class RollCallRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    RollCallRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~RollCallRun() override { engine::Files::SetDataFolderOverride(""); }
    std::string Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"cellbreak", "--headless", "--map", "Vulmo", "--clock", "07:58"});
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame(args), 0);
        return testing::internal::GetCapturedStdout();
    }
    // Out of the cell door once it opens at 08:00 and down into the corridor.
    std::string WalkToRollCall() {
        const std::string script = m_Folder / "to_roll_call.txt";
        std::ofstream(script) << "version 1\n"
                                 "at 200 hold Down 60\n";
        return script;
    }
    test::ScratchFolder m_Folder;
};

// 60 frames a second, 86 game seconds a real one: 09:00 is about 2,600 frames after 07:58.
TEST_F(RollCallRun, StayingInTheCellThroughTheMorningRollCallBringsALockdown) {
    const std::string out = Run({"--frames", "2800"});
    EXPECT_NE(out.find(" time=09:"), std::string::npos) << out;
    EXPECT_NE(out.find(" period=Lockdown "), std::string::npos) << out;
}

TEST_F(RollCallRun, APlayerInTheCorridorIsCountedAndNoLockdownFollows) {
    const std::string script = WalkToRollCall();
    std::string out = Run({"--input", script, "--frames", "600"});
    EXPECT_NE(out.find(" period=MorningRollCall "), std::string::npos) << out;
    EXPECT_NE(out.find(" player_location=Rollcall "), std::string::npos) << out;

    out = Run({"--input", script, "--frames", "2800"});
    EXPECT_NE(out.find(" time=09:"), std::string::npos) << out;
    EXPECT_NE(out.find(" period=BreakfastTime "), std::string::npos) << out;
}

}  // namespace

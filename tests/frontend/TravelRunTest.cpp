// Tap-to-walk played through the runner on the first prison, with the mouse standing in for the
// finger: a click in the corridor, and a click on an inmate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class TravelRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    TravelRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~TravelRun() override { engine::Files::SetDataFolderOverride(""); }

    // The summary line of a Vulmo run from 12:29 with the script.
    std::string Run(const char* script, const char* frames) {
        const std::string path = test::FixturePath(std::string("runs/") + script);
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--clock", "12:29", "--input",
                           path.c_str(), "--frames", frames}),
                  0);
        return testing::internal::GetCapturedStdout();
    }
    // The player's tile in the summary; (-1, -1) when it is missing.
    static std::pair<int, int> PlayerTile(const std::string& out) {
        const size_t at = out.find(" player_position=");
        float x = -1.0f, y = 1.0f;
        if (at == std::string::npos || std::sscanf(out.c_str() + at, " player_position=%f,%f", &x, &y) != 2)
            return {-1, -1};
        return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(-y))};
    }
    test::ScratchFolder m_Folder;
};

TEST_F(TravelRun, AClickInTheCorridorWalksThePlayerOutOfHisCellToThatTile) {
    // Read on arrival: afterwards a guard walking to his roll-call post shoulders him aside.
    const std::string out = Run("tap_corridor.input", "410");
    EXPECT_EQ(PlayerTile(out), (std::pair<int, int>{27, 13})) << out;
    EXPECT_NE(out.find(" player_floor=1 "), std::string::npos) << out;
}

TEST_F(TravelRun, AClickOnAnInmateEndsBesideHim) {
    // He stands at roll call on the corridor's south row; the player ends on the tile beside his.
    const std::string out = Run("tap_inmate.input", "600");
    EXPECT_EQ(PlayerTile(out), (std::pair<int, int>{18, 14})) << out;
}

}  // namespace

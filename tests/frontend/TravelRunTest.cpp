// Tap-to-walk played through the runner on the first prison, with the mouse standing in for the
// finger: a tap in the corridor, and a tap on an inmate.
//
// Seeds (scripts/seeds test_frontend 'TravelRun.*'):
//   ATapInTheCorridorWalksThePlayerOutOfHisCellToThatTile   1-10
//   ATapOnAnInmateEndsBesideHimFacingHim                    1-10
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class TravelRun : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    TravelRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~TravelRun() override { engine::Files::SetDataFolderOverride(""); }
};

TEST_F(TravelRun, ATapInTheCorridorWalksThePlayerOutOfHisCellToThatTile) {
    const test::ScriptRun run = test::RunVulmoScript("tap_corridor.input", "12:29");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("arrived", "player_floor"), "1") << run.Mark("arrived");
    EXPECT_EQ(run.Field("arrived", "player_location"), "Rollcall") << "out in the corridor";
}

TEST_F(TravelRun, ATapOnAnInmateEndsBesideHimFacingHim) {
    const test::ScriptRun run = test::RunVulmoScript("tap_inmate.input", "12:29");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_TRUE(run.Field("beside", "context").starts_with("Action_TalkToNPC,Stats_OpenNPCProfileMenu,"))
        << run.Mark("beside");
    EXPECT_EQ(run.Field("beside", "player_location"), "Rollcall") << run.Mark("beside");
}

}  // namespace

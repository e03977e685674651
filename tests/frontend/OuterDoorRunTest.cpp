// The outer doors through the runner on the first prison: before 10:00 the canteen's outer door
// lets nobody out to the yard, however long the player pushes on it from inside; at 10:00 it
// opens and the same push takes him out.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "VulmoScriptRun.h"
#include "engine/core/Files.h"

namespace {

class OuterDoorRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    OuterDoorRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~OuterDoorRun() override { engine::Files::SetDataFolderOverride(""); }
    test::ScratchFolder m_Folder;
};

TEST_F(OuterDoorRun, TheCanteensOuterDoorLetsNobodyOutBeforeTen) {
    const std::string inside = test::VulmoScriptRun("outer_door.input", "08:50", "1", "2900");
    EXPECT_EQ(test::SummaryField(inside, "time"), "09:58") << inside;
    EXPECT_EQ(test::SummaryField(inside, "player_location_kind"), "Indoors") << inside;
    EXPECT_EQ(test::SummaryField(inside, "player_position"), "37.65,-23.60")
        << "pushing on the door from the canteen: " << inside;

    const std::string out = test::VulmoScriptRun("outer_door.input", "08:50", "1", "3300");
    EXPECT_EQ(test::SummaryField(out, "period"), "JobTime") << out;
    EXPECT_EQ(test::SummaryField(out, "player_location_kind"), "Outdoors") << "out in the yard: " << out;
    EXPECT_EQ(test::SummaryField(out, "heat"), "0.00") << out;
}

}  // namespace

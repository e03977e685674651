// The first prison headless, played as a player would: he idles in his cell through the morning
// roll call, the lockdown that follows warns and runs out, and the warden's letter sends him to
// solitary three days later. It starts with --map: from the title no message box opens yet, so the
// warning and the letter's buttons would not show.
//
// Seeds (scripts/seeds test_frontend 'SolitaryRun.*'):
//   AMissedRollCallEndsInSolitaryOnTheFourthDay   1-3, 6-10 (on 4 and 5 the shakedown's guard
//                                                 comes into his cell in the lockdown: his letter
//                                                 comes first, or he fights the player)
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class SolitaryRun : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    SolitaryRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~SolitaryRun() override { engine::Files::SetDataFolderOverride(""); }
};

TEST_F(SolitaryRun, AMissedRollCallEndsInSolitaryOnTheFourthDay) {
    const test::ScriptRun run = test::RunScript("lockdown_to_solitary.input", {"--map", "Vulmo"});
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("warning", "time"), "11:30") << "the lockdown's warning: " << run.Mark("warning");
    EXPECT_EQ(run.Field("letter", "time"), "12:00") << "the lockdown ran out: " << run.Mark("letter");
    const std::string held = run.Mark("solitary");
    EXPECT_TRUE(test::SummaryField(held, "time").starts_with("07:"))
        << "the schedule's start three days on: " << held;
    EXPECT_EQ(test::SummaryField(held, "player_floor"), "1");
    EXPECT_EQ(test::SummaryField(held, "player_location"), "Solitary") << "in a solitary bed";
    EXPECT_EQ(test::SummaryField(held, "heat"), "0.00");
}

}  // namespace

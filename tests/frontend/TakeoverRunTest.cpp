// The inmate takeover as a player meets it on the first prison from the title: he picks a fight
// with a guard at the morning roll call and loses it. Six guards need two knocked out to start an
// attempt, so the prison stays quiet, no lockdown follows and he wakes in the infirmary.
//
// Seeds (scripts/seeds test_frontend 'TakeoverRun.*'):
//   AFightLostToTheGuardsLeavesThePrisonQuiet   1-10 (on 7 and 10 he lies out with 0.1 health)
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class TakeoverRun : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    TakeoverRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~TakeoverRun() override { engine::Files::SetDataFolderOverride(""); }
};

TEST_F(TakeoverRun, AFightLostToTheGuardsLeavesThePrisonQuiet) {
    const test::ScriptRun run = test::RunScript("title_guard_knockout.input", {});
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("line", "takeover"), "quiet") << run.Mark("line");
    EXPECT_EQ(run.Field("line", "checkpoint"), "(absent)") << "the first prison has no gate";
    const std::string down = run.Mark("down");
    EXPECT_EQ(test::SummaryField(down, "takeover"), "quiet") << down;
    // Out, he heals a little in the frames before the mark (0.1 on 7 and 10).
    EXPECT_EQ(test::SummaryField(down, "knocked_out"), "1") << "the guards won: " << down;
    EXPECT_LT(test::FieldNumber(down, "player_health"), 0.5f) << "the guards won: " << down;
    const std::string woke = run.Mark("infirmary");
    EXPECT_EQ(test::SummaryField(woke, "takeover"), "quiet") << woke;
    EXPECT_NE(test::SummaryField(woke, "period"), "Lockdown") << woke;
    EXPECT_EQ(test::SummaryField(woke, "solitary"), "0") << "no rampage without an attempt: " << woke;
}

}  // namespace

// The first prison headless, played as a player would: he idles in his cell through the morning
// roll call (the midday one when the morning's shakedown names him), the lockdown that follows
// warns and runs out, and the warden's letter sends him to solitary three days later. It starts with --map:
// from the title no message box opens yet, so the warning and the letter's buttons would not show.
//
// Seeds (scripts/seeds test_frontend 'SolitaryRun.*'):
//   AMissedRollCallEndsInSolitaryOnTheFourthDay   1-10
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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
    // The lockdown begins as the missed roll call ends, warns 2:30 on and runs out 3 hours on.
    struct Lockdown {
        const char* begins;
        const char* warning;
        const char* letter;
    };
    static constexpr Lockdown kLockdowns[] = {{"09:00", "11:30", "12:00"}, {"13:00", "15:30", "16:00"}};
    const std::string begins = run.Field("lockdown", "time");
    const auto* lockdown = std::find_if(std::begin(kLockdowns), std::end(kLockdowns),
                                        [&](const Lockdown& l) { return begins == l.begins; });
    ASSERT_NE(lockdown, std::end(kLockdowns))
        << "after the morning or midday roll call: " << run.Mark("lockdown");
    EXPECT_EQ(run.Field("warning", "time"), lockdown->warning)
        << "the lockdown's warning: " << run.Mark("warning");
    EXPECT_EQ(run.Field("letter", "time"), lockdown->letter)
        << "the lockdown ran out: " << run.Mark("letter");
    const std::string held = run.Mark("solitary");
    EXPECT_TRUE(test::SummaryField(held, "time").starts_with("07:"))
        << "the schedule's start three days on: " << held;
    EXPECT_EQ(test::SummaryField(held, "player_floor"), "1");
    EXPECT_EQ(test::SummaryField(held, "player_location"), "Solitary") << "in a solitary bed";
    EXPECT_EQ(test::SummaryField(held, "heat"), "0.00");
}

}  // namespace

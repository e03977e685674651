// The roll call's shakedown on the first prison, played through the runner: the leading guard names
// two desks, the guards search them after the roll call, and the tools in the player's own desk send
// him to solitary unless he takes them out first.
//
// Seeds (scripts/seeds test_frontend 'ShakedownRun.*'):
//   FromTheTitleTheToolsInHisDeskAreFoundOnlyWhenHeIsNamed   1-10
//   NamedWithTheToolsInHisDeskHeGoesToSolitary              1-10
//   TheToolsTakenOutAfterTheRollCallAreNotFound             1-10
// The --map runs play the first seed from the run's own on whose first shakedown he is the primary
// target (about one in ten: 11, 24, 26 and 51 of 1-60 today).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunSeed.h"
#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "SummaryField.h"

namespace {

// "ID1,ID2" of a shakedown field, split; both empty when it holds no comma.
std::pair<std::string, std::string> Targets(const std::string& field) {
    const size_t comma = field.find(',');
    if (comma == std::string::npos) return {};
    return {field.substr(0, comma), field.substr(comma + 1)};
}

// Two different inmates' ids, or the player's and an inmate's.
void ExpectTwoTargets(const test::ScriptRun& run, const std::string& mark) {
    const auto [first, second] = Targets(run.Field(mark, "shakedown"));
    EXPECT_TRUE(first.starts_with("Prisoner")) << run.Mark(mark);
    EXPECT_TRUE(second.starts_with("Prisoner")) << run.Mark(mark);
    EXPECT_NE(second, "Prisoner04") << "the player is only ever the primary target";
    EXPECT_NE(first, second);
}

TEST(ShakedownRun, FromTheTitleTheToolsInHisDeskAreFoundOnlyWhenHeIsNamed) {
    test::ScratchFolder folder;
    const test::ScriptRun run = test::RunScript("title_shakedown.input", {"--data-dir", folder.Path()});
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("named", "player_location"), "Rollcall") << run.Mark("named");
    ExpectTwoTargets(run, "named");
    ExpectTwoTargets(run, "ended");
    if (Targets(run.Field("named", "shakedown")).first == "Prisoner04") {
        EXPECT_FALSE(run.Mark("in_solitary").empty()) << run.Report();
        EXPECT_EQ(run.Field("summary", "solitary"), "1");
    } else {
        EXPECT_FALSE(run.Mark("spared").empty()) << run.Report();
        EXPECT_TRUE(run.Mark("letter").empty()) << "no letter for somebody else's desk";
        EXPECT_EQ(run.Field("summary", "solitary"), "0");
    }
}

// From the run's seed on, the first seed of a --map Vulmo game whose first shakedown names the player
// (Prisoner04) as its primary target; "" when none of the next 100 does.
std::string SeedNamingThePlayer() {
    const int from = std::stoi(test::RunSeed("1"));
    for (int seed = from; seed < from + 100; ++seed) {
        test::ScratchFolder folder;
        const test::ScriptRun run =
            test::RunHeadless({"--map", "Vulmo", "--clock", "08:00", "--seed", std::to_string(seed),
                               "--frames", "60", "--data-dir", folder.Path()});
        if (run.Field("summary", "shakedown").starts_with("Prisoner04,")) return std::to_string(seed);
    }
    return "";
}

// The script on Vulmo from 08:00 on a seed that names him at the first roll call.
test::ScriptRun RunNamed(const std::string& script) {
    const std::string seed = SeedNamingThePlayer();
    EXPECT_FALSE(seed.empty()) << "no seed names him";
    test::ScratchFolder folder;
    return test::RunHeadless({"--map", "Vulmo", "--clock", "08:00", "--seed", seed, "--data-dir",
                              folder.Path(), "--input", test::FixturePath("runs/" + script), "--frames",
                              "20000"});
}

TEST(ShakedownRun, NamedWithTheToolsInHisDeskHeGoesToSolitary) {
    const test::ScriptRun run = RunNamed("shakedown_found.input");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_TRUE(run.Field("named", "shakedown").starts_with("Prisoner04,")) << run.Mark("named");
    EXPECT_EQ(run.Field("ended", "solitary"), "0") << "the search comes after the roll call";
    EXPECT_EQ(run.Field("summary", "solitary"), "1") << run.Report();
}

TEST(ShakedownRun, TheToolsTakenOutAfterTheRollCallAreNotFound) {
    const test::ScriptRun run = RunNamed("shakedown_desk_emptied.input");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_TRUE(run.Field("named", "shakedown").starts_with("Prisoner04,")) << run.Mark("named");
    EXPECT_EQ(run.Field("after", "solitary"), "0") << run.Report();
    EXPECT_EQ(run.Field("after", "inventory"), "Chisel,Wire_Cutters,Rope,Trowel,TimberBrace,TimberBrace");
}

}  // namespace

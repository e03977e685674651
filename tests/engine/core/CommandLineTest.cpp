// Runner options: accepted forms and one-line errors.
#include <gtest/gtest.h>

#include "engine/core/CommandLine.h"

namespace {

// Runs the parser over a table of argument lists, then reads back the stored values of one
// accepted line. Each row becomes its own test, with the same two game options declared beside the
// built-in ones. Rejected rows must name their cause in a message of a single line.
struct Case {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    // A piece of the expected message, read only when ok is false, so accepted rows leave it
    // empty.
    const char* errorPart;
};
// gtest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, Parse) {
    const Case& c = GetParam();
    engine::RunnerOptions o;
    std::string err;
    // The bool tells whether the option takes a value: --map consumes the next argument, --flag
    // stands alone.
    std::vector<engine::OptionSpec> game{{"--map", true, ""}, {"--flag", false, ""}};
    EXPECT_EQ(engine::CommandLine::Parse(c.args, game, o, err), c.ok) << err;
    if (!c.ok) {
        EXPECT_NE(err.find(c.errorPart), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << "one line";
    }
}

// The seed 99999999999 is above 4294967295, the largest 32-bit value. The lambda turns the row
// name into the test's suffix, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Runner, CommandLineCases,
                         ::testing::Values(Case{"all",
                                                {"--headless", "--frames", "600", "--dt=0.02", "--seed", "7",
                                                 "--data-dir", "/tmp/x"},
                                                true,
                                                ""},
                                           Case{"game_option", {"--map", "Vulmo", "--flag"}, true, ""},
                                           Case{"unknown", {"--nope"}, false, "unknown option"},
                                           Case{"frames_text", {"--frames", "ten"}, false, "--frames"},
                                           Case{"frames_negative", {"--frames", "-1"}, false, "--frames"},
                                           Case{"missing_value", {"--seed"}, false, "needs a value"},
                                           Case{"dt_zero", {"--dt", "0"}, false, "--dt"},
                                           Case{"seed_big", {"--seed", "99999999999"}, false, "--seed"},
                                           Case{"flag_value", {"--headless=1"}, false, "takes no value"},
                                           Case{"empty_value", {"--map", ""}, false, "not an empty one"},
                                           Case{"empty_inline_value", {"--map="}, false, "not an empty one"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, Values) {
    engine::RunnerOptions o;
    std::string err;
    ASSERT_TRUE(engine::CommandLine::Parse({"--headless", "--frames", "5", "--dt", "0.5", "--map=Vulmo"},
                                           {{"--map", true, ""}}, o, err));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 5);
    // Dereferencing dt relies on the assertion above, which ends the test if parsing failed.
    EXPECT_DOUBLE_EQ(*o.dt, 0.5);
    // Only the game's own option lands in extra; the three built-in ones do not. The assertion
    // also guards the index below.
    ASSERT_EQ(o.extra.size(), 1u);
    EXPECT_EQ(o.extra[0].second, "Vulmo");
}

}  // namespace

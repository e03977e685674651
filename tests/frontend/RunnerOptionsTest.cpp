// The runner's own options: --help, and values that name nothing refused before anything starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QuietLog.h"
#include "frontend/GameRunner.h"

namespace {

// Calls RunGame in this process with a list of arguments and checks the exit code and the captured
// output. Help must return 0 and print the usage to stdout; an unusable option value must return 2
// and explain itself on stderr. The refusals form one table, run through a single parameterised
// test.
TEST(RunnerOptions, HelpPrintsTheUsageAndEveryOption) {
    for (const char* help : {"--help", "-h"}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame({"cellbreak", "--headless", help}), 0) << help;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind("usage: cellbreak ", 0), 0u) << out;
        for (const char* part : {"--headless", "--frames N", "--dt SECONDS", "--seed N", "--data-dir DIR",
                                 "--map VALUE", "--floor VALUE", "--input VALUE", "--screenshot VALUE",
                                 "--test-scene VALUE", "sounds, ui, messagebox, controls", "--help"})
            EXPECT_NE(out.find(part), std::string::npos) << "the help does not name " << part;
    }
}

struct Refused {
    // Becomes the test's name through the generator at the end, so it must be unique and made of
    // letters and digits.
    const char* name;
    std::vector<std::string> args;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class RunnerRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(RunnerRefuses, WithExitTwo) {
    const test::QuietLog quiet;
    // One headless frame, so a value accepted by mistake ends the run quickly and fails on the
    // exit code.
    std::vector<std::string> args = {"cellbreak", "--headless", "--frames", "1"};
    // "<folder>" stands for a real directory, filled in when the test runs.
    for (const std::string& a : GetParam().args) args.push_back(a == "<folder>" ? testing::TempDir() : a);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(args), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
}

// An empty value is tried both as a separate argument and after "=". The insets fail once for
// having three numbers and once for a negative one, with the same message.
INSTANTIATE_TEST_SUITE_P(Values, RunnerRefuses,
                         ::testing::Values(Refused{"InputFolder", {"--input", "<folder>"}, "is a folder"},
                                           Refused{"EmptyMap", {"--map", ""}, "--map needs a value"},
                                           Refused{
                                               "EmptyScreenshot", {"--screenshot", ""}, "--screenshot needs"},
                                           Refused{"EmptyInlineMap", {"--map="}, "--map needs a value"},
                                           Refused{"ThreeInsets",
                                                   {"--safe-area-insets", "96,0,0"},
                                                   "--safe-area-insets wants LEFT,TOP,RIGHT,BOTTOM"},
                                           Refused{"NegativeInset",
                                                   {"--safe-area-insets", "96,-1,0,0"},
                                                   "--safe-area-insets wants LEFT,TOP,RIGHT,BOTTOM"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

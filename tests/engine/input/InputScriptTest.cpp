// The input script format: commands, errors with line numbers, and the runner's --input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "InputTestUtil.h"
#include "engine/input/Input.h"
#include "engine/os/DeviceInfo.h"
#include "frontend/GameRunner.h"

using engine::InputEvent;
using engine::InputScript;
using engine::SourceError;
using inputtest::InputTest;

namespace {

// Checks how script text turns into timed events and how those are played. Parse returns the
// commands it could read and reports errors through a vector the caller passes in, so the format
// tests look at both. Playing is checked through the input module of a test app, stepped frame by
// frame, and through RunGame, by its exit code and output. BadLine is one refused line with the
// complaint it must cause.
struct BadLine {
    const char* name;
    const char* line;
    const char* message;  // part of the error text
};

// googletest finds this by argument lookup, so it must stay in BadLine's namespace; without it a
// failing case prints as raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.name;
}

class BadLines : public ::testing::TestWithParam<BadLine> {};

// The bad line sits on line 3 between two good ones; both good ones survive.
TEST_P(BadLines, AreReportedWithTheirLineAndSkipped) {
    const BadLine& c = GetParam();
    std::vector<SourceError> errors;
    InputScript s =
        InputScript::Parse(std::string("# header\nat 1 press a\n") + c.line + "\nat 2 release a\n", errors);
    ASSERT_EQ(errors.size(), 1u) << "one error for the bad line";
    EXPECT_EQ(errors[0].Line, 3);
    EXPECT_NE(errors[0].Message.find(c.message), std::string::npos) << errors[0].ToString();
    ASSERT_EQ(s.GetCommands().size(), 2u) << "the good lines are kept";
    EXPECT_EQ(s.GetCommands()[1].line, 4);
}

// In hold_past_end the frame passes by itself, but 99999999 + 5 ends too late, so the hold is
// blamed. bad_escape reaches the parser as a backslash and an n, not as a newline. In bad_utf8 the
// byte C3 needs a follower from 80 to BF and gets 28.
INSTANTIATE_TEST_SUITE_P(
    Input, BadLines,
    ::testing::Values(BadLine{"no_command", "at 5", "expected"},
                      BadLine{"frame_zero", "at 0 press a", "FRAME must be"},
                      BadLine{"frame_negative", "at -3 press a", "FRAME must be"},
                      BadLine{"frame_huge", "at 99999999999999999999 press a", "FRAME must be"},
                      BadLine{"frame_text", "at soon press a", "FRAME must be"},
                      BadLine{"unknown_command", "at 1 jump", "unknown command \"jump\""},
                      BadLine{"unknown_key", "at 1 press Hyperspace", "unknown key \"Hyperspace\""},
                      BadLine{"unknown_legacy_code", "at 1 press 999", "unknown key"},
                      BadLine{"controller_code_is_no_key", "at 1 press 330", "unknown key"},
                      BadLine{"missing_key", "at 1 press", "press needs KEY"},
                      BadLine{"extra_word", "at 1 release a b", "release needs KEY"},
                      BadLine{"hold_zero", "at 1 hold a 0", "hold needs a number of frames"},
                      BadLine{"hold_past_end", "at 99999999 hold a 5", "hold needs"},
                      BadLine{"move_text", "at 1 move left 3", "move needs two numbers"},
                      BadLine{"move_nan", "at 1 move nan 3", "move needs two numbers"},
                      BadLine{"move_inf", "at 1 move 1 inf", "move needs two numbers"},
                      BadLine{"touch_id", "at 1 touch 64 1 1 began", "finger id from 0 to 63"},
                      BadLine{"touch_phase", "at 1 touch 1 1 1 lifted", "touch phase must be"},
                      BadLine{"touch_short", "at 1 touch 1 1 began", "touch needs ID X Y PHASE"},
                      BadLine{"button_name", "at 1 button z", "unknown controller button \"z\""},
                      BadLine{"button_mode", "at 1 button a sideways", "button needs down, up"},
                      BadLine{"stick_range", "at 1 stick leftx 1.5", "from -1 to 1"},
                      BadLine{"trigger_range", "at 1 stick lefttrigger -0.5", "from 0 to 1"},
                      BadLine{"stick_axis", "at 1 stick +leftx 1", "unknown controller axis"},
                      BadLine{"axis_range", "at 1 axis Horizontal 2", "axis value must be"},
                      BadLine{"disconnect_args", "at 1 disconnect now", "disconnect takes no arguments"},
                      BadLine{"open_quote", "at 1 text \"hello", "quote is not closed"},
                      BadLine{"bad_escape", "at 1 text \"a\\nb\"", "backslash"},
                      BadLine{"quote_inside", "at 1 text ab\"c\"", "quote may only start"},
                      BadLine{"bad_utf8", "at 1 text \"\xC3\x28\"", "not valid UTF-8"},
                      BadLine{"late_version", "version 1", "version must be the first"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers a byte order mark, mixed line ends, blank lines, capitals and a last line without a
// newline. Six commands give eight events, since the hold and the button each add a release.
TEST(InputScriptFormat, CommandsBecomeTimedEvents) {
    std::vector<SourceError> errors;
    InputScript s = InputScript::Parse(
        "\xEF\xBB\xBFversion 1\r\n"
        "at 3 hold \"left shift\" 2   # comment\r\n"
        "\n"
        "   # only a comment\n"
        "at 1 press 27\n"
        "at 3 button dpup\n"
        "at 2 touch 4 1.5 -2 began\n"
        "AT 2 Text \"say \\\"hi\\\" # not a comment\"\n"
        "at 1 connect \"My Pad\"",
        errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    using T = InputEvent::Type;
    struct Expect {
        int frame;
        T type;
    };
    // Sorted by frame, then by place in the text: the connect on the last line comes second. The
    // hold from 3 for 2 frames releases at 5; the button, given no length, releases one frame
    // later, at 4.
    const Expect expect[] = {{1, T::KeyDown},
                             {1, T::ControllerConnected},
                             {2, T::Touch},
                             {2, T::Text},
                             {3, T::KeyDown},
                             {3, T::ControllerButtonDown},
                             {4, T::ControllerButtonUp},
                             {5, T::KeyUp}};
    ASSERT_EQ(s.GetCommands().size(), std::size(expect));
    for (size_t i = 0; i < std::size(expect); ++i) {
        EXPECT_EQ(s.GetCommands()[i].frame, expect[i].frame) << "command " << i;
        EXPECT_EQ(s.GetCommands()[i].event.type, expect[i].type) << "command " << i;
    }
    EXPECT_EQ(s.GetCommands()[0].event.code, SDLK_ESCAPE);
    EXPECT_EQ(s.GetCommands()[1].event.text, "My Pad");
    EXPECT_EQ(s.GetCommands()[2].event.x, 1.5f);
    EXPECT_EQ(s.GetCommands()[2].event.y, -2.0f);
    // Inside quotes a # is plain text, and an escaped quote does not end the string.
    EXPECT_EQ(s.GetCommands()[3].event.text, "say \"hi\" # not a comment");
    EXPECT_EQ(s.GetCommands()[4].event.code, SDLK_LSHIFT);
    EXPECT_EQ(s.GetLastFrame(), 5);
}

// A version that is too new voids the whole script, so even the good press is dropped; a line
// refused in BadLines costs only itself.
TEST(InputScriptFormat, NewerVersionIsRejected) {
    std::vector<SourceError> errors;
    InputScript s = InputScript::Parse("# made by a newer build\nversion 3\nat 1 press a\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Line, 2);
    EXPECT_TRUE(s.GetCommands().empty());
}

TEST(InputScriptFormat, GarbageNeverCrashes) {
    std::string junk;
    // 7919 is odd, so the formula passes through all 256 byte values before it repeats; 4096 bytes
    // hold each 16 times, zero and newline included.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919 + 13) % 256);
    std::vector<SourceError> errors;
    InputScript::Parse(junk, errors);
    // The length is spelled out because a string made from the pointer alone would end at the zero
    // byte.
    InputScript::Parse(std::string("at 1 text \"\0\"\n", 13), errors);
    EXPECT_FALSE(errors.empty());
}

// Of 55 errors the first 20 are kept, and one extra entry counts the other 35. Parsing goes on
// past the cap, so the last line still becomes a command.
TEST(InputScriptFormat, ErrorsAreCappedWithACount) {
    std::string text;
    for (int i = 0; i < 55; ++i) text += "at 1 jump\n";
    text += "at 2 press a\n";
    std::vector<SourceError> errors;
    InputScript s = InputScript::Parse(text, errors);
    ASSERT_EQ(errors.size(), static_cast<size_t>(InputScript::kMaxErrors) + 1);
    EXPECT_EQ(errors[19].Line, 20);
    EXPECT_EQ(errors.back().ToString(), "and 35 more errors");
    EXPECT_EQ(s.GetCommands().size(), 1u) << "the good line after the bad ones still counts";
}

// The quoted text alone fills the limit; with 11 bytes before it and the closing quote the line
// has 4108. It is dropped whole, not cut short.
TEST(InputScriptFormat, ALineBeyondTheLimitIsAnError) {
    std::vector<SourceError> errors;
    InputScript s = InputScript::Parse(
        "at 1 text \"" + std::string(InputScript::kMaxLineBytes, 'x') + "\"\nat 2 press a\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "line 1: the line is longer than 4096 bytes");
    EXPECT_EQ(s.GetCommands().size(), 1u);
}

// The script stops running in the frame of its last command, yet that frame's key edge can still
// be read.
TEST_F(InputTest, ScriptEndsAfterItsLastCommand) {
    inputtest::Play(In(), "at 2 press a\n");
    EXPECT_TRUE(In().IsScriptRunning());
    Frame();
    EXPECT_TRUE(In().IsScriptRunning());
    Frame();
    EXPECT_FALSE(In().IsScriptRunning());
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::A));
}

// Two runs of the same script give the same state frame by frame.
TEST(InputScriptFormat, RunsAreRepeatable) {
    const char* text =
        "at 1 connect\nat 2 press Right\nat 3 stick leftx -0.9\nat 4 touch 0 5 5 began\nat 6 release Right\n";
    std::vector<std::string> runs;
    for (int run = 0; run < 2; ++run) {
        // A new app for each run keeps held keys and connected pads of the first out of the
        // second.
        test::TestApp app;
        inputtest::Play(*engine::InputModule::Get(), text);
        std::string trace;
        for (int f = 0; f < 8; ++f) {
            app.Frames(1);
            auto* p = engine::Input::GetPlayer(0);
            trace += std::to_string(p->GetAxis("Horizontal")) + " " +
                     std::to_string(engine::Input::TouchCount()) + ";";
        }
        runs.push_back(trace);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// The stream is a temporary that closes at the end of its statement, so the text is written out
// before the path is returned. The caller deletes the file.
std::string WriteTemp(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

TEST(Runner, PlaysAnInputScriptHeadless) {
    const std::string good = WriteTemp("e8_input_good.txt", "at 1 press Escape\nat 2 release Escape\n");
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--frames", "3", "--input", good}), 0);
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--frames", "1", "--input", good + ".missing"}), 2);
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--frames", "1", "--device-model", "AFTMM"}), 0);
    EXPECT_EQ(engine::DeviceInfo::GetModel(), "AFTMM");
    // The model was read after RunGame had returned, so it outlives the run and has to be set back
    // for later tests.
    engine::DeviceInfo::SetModel("");
    EXPECT_EQ(engine::DeviceInfo::GetModel(), "linux-desktop");
    std::remove(good.c_str());
}

// A script with errors is refused before the run, every error listed with its line: those of
// the format and the fields the game does not show.
TEST(Runner, RefusesAScriptWithErrorsBeforeTheRun) {
    const std::string bad = WriteTemp("e8_input_bad.txt",
                                      "version 2\n"
                                      "at 1 press Escape\n"
                                      "at 2 bogus\n"
                                      "wait until perod=LunchTime within 60\n"
                                      "walk to nowhere near\n"
                                      "release Escape\n");
    // Both captures start before the run. The checks up to their collection use EXPECT, as leaving
    // the test early would keep them open.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--frames", "3", "--input", bad}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no run, so no summary";
    // Each text is searched on its own, so the order of the errors is not fixed. The added newline
    // makes the match reach the end of the line.
    for (const std::string line : {bad + ": line 3: unknown command \"bogus\"",
                                   bad + ": line 5: walk to NAME near X Y needs two tile numbers from 0",
                                   bad + ": line 4: the summary has no field \"perod\" to wait on",
                                   "cellbreak: the input script " + bad + " has errors; nothing was run"})
        EXPECT_NE(err.find(line + "\n"), std::string::npos) << line << "\n" << err;
    std::remove(bad.c_str());
}

}  // namespace

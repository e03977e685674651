// The input script's steps: stretches and their timing, conditions, time-outs, the end, includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "InputTestUtil.h"
#include "ScratchFolder.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"

using engine::InputScript;
using engine::InputScriptHost;
using engine::SourceError;
using Kind = InputScript::Step::Kind;

namespace {

// Parses a script that is meant to have no faults. Each error is added as a non-fatal failure with
// its text, and the script is still returned, so the caller's own checks run as well.
InputScript ParseClean(const std::string& text) {
    std::vector<SourceError> errors;
    InputScript s = InputScript::Parse(text, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    return s;
}

// Each step closes a stretch, and frame numbers start again at 1 after it. A line without "at"
// comes one frame after the line before it: "at 5 press a" is 5, "hold b 3" presses at 6 and
// releases at 6 + 3 = 9, so the wait begins at 10.
TEST(InputScriptSteps, StepsSplitTheScriptIntoStretchesOfTimedCommands) {
    const InputScript s = ParseClean(
        "version 2\n"
        "at 5 press a\n"                                              // stretch 0, frame 5
        "hold b 3\n"                                                  // frame 6, its release 9
        "wait until period=LunchTime|Lockdown heat<10.5 within 90\n"  // begins at 10
        "press c\n"                                                   // stretch 1, frame 1
        "release c\n"                                                 // frame 2
        "at 40 walk to 27 13\n"                                       // begins at 40, the default time-out
        "walk to Desk near 21 9 within 600\n"
        "walk to \"Chuck Vance\"\n"
        "click LookRight until player_look=3 within 50\n"
        "wait 30\n"
        "mark \"before the end\"\n"
        "walk ahead within 300\n"
        "walk to mark \"before the end\"\n"
        "at 7 press d\n"  // stretch 9, frame 7
        "end\n");
    struct C {
        int stretch, frame;
    };
    // The nine steps from the first wait to the walk to the mark close stretches 0 to 8, so "press
    // d" lands in stretch 9. The hold appears as two commands, its press and its release.
    const C commands[] = {{0, 5}, {0, 6}, {0, 9}, {1, 1}, {1, 2}, {9, 7}};
    // Sizes are asserted before the loop, which indexes both lists with the same i.
    ASSERT_EQ(s.GetCommands().size(), std::size(commands));
    for (size_t i = 0; i < std::size(commands); ++i) {
        EXPECT_EQ(s.GetCommands()[i].stretch, commands[i].stretch) << "command " << i;
        EXPECT_EQ(s.GetCommands()[i].frame, commands[i].frame) << "command " << i;
    }
    struct S {
        Kind kind;
        int frame, within;
        const char* text;
    };
    // A walk's "within" is kept in its own field and left out of the step's text. For "wait 30"
    // the field holds the 30 frames themselves. The end has frame 8, one after "at 7 press d".
    const S steps[] = {
        {Kind::WaitUntil, 10, 90, "wait until period=LunchTime|Lockdown heat<10.5"},
        {Kind::Walk, 40, InputScript::kDefaultWithin, "walk to 27 13"},
        {Kind::Walk, 1, 600, "walk to Desk near 21 9"},
        {Kind::Walk, 1, InputScript::kDefaultWithin, "walk to \"Chuck Vance\""},
        {Kind::Click, 1, 50, "click LookRight until player_look=3"},
        {Kind::Wait, 1, 30, "wait 30"},
        {Kind::Mark, 1, 0, "mark \"before the end\""},
        {Kind::Walk, 1, 300, "walk ahead"},
        {Kind::Walk, 1, InputScript::kDefaultWithin, "walk to mark \"before the end\""},
        {Kind::End, 8, 0, "end"},
    };
    ASSERT_EQ(s.GetSteps().size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        const InputScript::Step& step = s.GetSteps()[i];
        EXPECT_EQ(step.kind, steps[i].kind) << "step " << i;
        // A step belongs to the stretch it closes, so its index and its stretch number are the
        // same.
        EXPECT_EQ(step.stretch, static_cast<int>(i)) << "step " << i;
        EXPECT_EQ(step.frame, steps[i].frame) << "step " << i;
        // The zeros in the table for marks and the end only fill the column; their time-out is not
        // compared.
        if (step.kind != Kind::Mark && step.kind != Kind::End) {
            EXPECT_EQ(step.within, steps[i].within) << "step " << i;
        }
        EXPECT_EQ(step.ToString(), steps[i].text);
    }
    EXPECT_EQ(s.GetSteps()[0].line, 4);
    EXPECT_EQ(s.GetSteps()[2].name, "Desk");
    EXPECT_TRUE(s.GetSteps()[2].hasTile);
    EXPECT_EQ(s.GetSteps()[2].tileX, 21);
    EXPECT_EQ(s.GetSteps()[3].name, "Chuck Vance");
    EXPECT_FALSE(s.GetSteps()[3].hasTile);
    EXPECT_TRUE(s.GetSteps()[7].ahead);
    // A mark's name goes into a field of its own and name stays empty, so a walk to a mark cannot
    // be taken for a walk to somebody of that name.
    EXPECT_EQ(s.GetSteps()[8].mark, "before the end");
    EXPECT_TRUE(s.GetSteps()[8].name.empty());
}

// One faulty script line. Its line number needs no field, as the test always places it second.
struct BadStep {
    const char* name;
    const char* line;
    const char* message;
};

void PrintTo(const BadStep& c, std::ostream* os) {
    *os << c.name;
}

class BadSteps : public ::testing::TestWithParam<BadStep> {};

// Places the bad line between two good commands. Both must survive and no step may appear, so a
// faulty line leaves nothing half-built behind.
TEST_P(BadSteps, AreReportedWithTheirLineAndSkipped) {
    const BadStep& c = GetParam();
    std::vector<SourceError> errors;
    const InputScript s = InputScript::Parse(std::string("press a\n") + c.line + "\nrelease a\n", errors);
    ASSERT_EQ(errors.size(), 1u) << c.line;
    EXPECT_EQ(errors[0].Line, 2);
    EXPECT_NE(errors[0].Message.find(c.message), std::string::npos) << errors[0].ToString();
    EXPECT_TRUE(s.GetSteps().empty());
    EXPECT_EQ(s.GetCommands().size(), 2u);
}

// Cases with the same kind of fault may expect different texts: "near 3" does not fit the form at
// all and gets the general walk message, while "near x y" fits it and is faulted for its numbers.
// include_from_text fails because Parse is given a bare text, with no file that an include could
// be found from.
INSTANTIATE_TEST_SUITE_P(
    Input, BadSteps,
    ::testing::Values(BadStep{"walk_nowhere", "walk", "walk needs"},
                      BadStep{"walk_without_to", "walk 3 4", "walk needs"},
                      BadStep{"walk_negative_tile", "walk to -3 4", "two tile numbers"},
                      BadStep{"walk_near_what", "walk to Desk near 3", "walk to needs X Y or NAME"},
                      BadStep{"walk_near_text", "walk to Desk near x y", "near X Y needs two tile numbers"},
                      BadStep{"within_text", "walk to 3 4 within soon", "within needs a number"},
                      BadStep{"within_zero", "wait until heat=0 within 0", "within needs a number"},
                      BadStep{"wait_nothing", "wait", "wait needs"},
                      BadStep{"wait_zero", "wait 0", "wait needs a number of frames"},
                      BadStep{"wait_until_nothing", "wait until within 5", "wait needs"},
                      BadStep{"condition_without_op", "wait until LunchTime", "a condition is FIELD=VALUE"},
                      BadStep{"condition_field", "wait until Period=LunchTime", "summary field's name"},
                      BadStep{"condition_empty_value", "wait until period=", "empty value"},
                      BadStep{"condition_empty_alternative", "wait until period=A||B", "empty value"},
                      BadStep{"ordered_not_a_number", "wait until heat>hot", "one number, time"},
                      BadStep{"ordered_alternatives", "wait until heat>1|2", "one number, time"},
                      BadStep{"relative_no_number", "wait until heat>start+x", "start+N"},
                      BadStep{"relative_alone", "wait until heat>start", "start+N"},
                      BadStep{"tile_not_a_tile", "wait until player_position@27", "names tiles X,Y"},
                      BadStep{"tile_negative", "wait until player_position@-1,3", "names tiles X,Y"},
                      BadStep{"click_nothing", "click", "click needs NAME"},
                      BadStep{"click_until_nothing", "click Okay until", "click needs NAME"},
                      BadStep{"click_extra", "click Okay now", "click needs NAME"},
                      BadStep{"mark_nameless", "mark", "mark needs a NAME"},
                      BadStep{"end_args", "end now", "end takes no arguments"},
                      BadStep{"label_with_frame", "at 3 label here", "label takes no frame"},
                      BadStep{"label_nameless", "label", "label needs a NAME"},
                      BadStep{"label_bad_name", "label a-b", "label needs a NAME"},
                      BadStep{"label_times_zero", "label here 0", "label needs a NAME"},
                      BadStep{"goto_nowhere", "goto", "goto needs the NAME"},
                      BadStep{"or_bad_name", "wait until heat=0 or \"a b\"", "or needs the NAME of a label"},
                      BadStep{"include_with_frame", "at 3 include \"x.input\"", "include takes no frame"},
                      BadStep{"include_from_text", "include \"x.input\"",
                              "include needs a script read from a file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScriptSteps, AJumpToNoLabelIsAnErrorAtItsLine) {
    std::vector<SourceError> errors;
    InputScript::Parse("press a\ngoto nowhere\nwalk to 3 4 within 9 or elsewhere\nlabel nowhere\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "line 3: there is no label elsewhere");
}

// The mark "here" is known and "there" is not, so only the third line is reported.
TEST(InputScriptSteps, AWalkToNoMarkIsAnErrorAtItsLine) {
    std::vector<SourceError> errors;
    InputScript::Parse("mark here\nwalk to mark here\nwalk to mark there within 9\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "line 3: there is no mark there");
}

TEST(InputScriptSteps, NothingMayFollowTheEndButALabel) {
    std::vector<SourceError> errors;
    const InputScript s =
        InputScript::Parse("end\npress a\n# a comment is fine\nlabel more\npress a\nlabel more\n", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].ToString(), "line 2: nothing may follow \"end\" but a label");
    EXPECT_EQ(errors[1].ToString(), "line 6: the label more is there already");
    EXPECT_EQ(s.GetCommands().size(), 1u) << "the line after the label runs";
}

struct CompareCase {
    const char* condition;
    // Empty when the host does not show the field, which is not the same as an empty text.
    std::optional<std::string> value;
    bool holds;
};

// With = one alternative must equal the whole value, and with ~ one must equal a whole item of the
// comma list, so "Trowels" does not match Trowel. A field that is not shown fails the positive
// forms and satisfies != and !~.
TEST(InputScriptSteps, ConditionsCompareTheFieldsValue) {
    // For tiles, X is the whole part of x, and Y the whole part of -y: "27.99,-13.01" is still
    // 27,13, while "28.00" is tile 28 and "-12.99" is row 12. Times compare in minutes, so 08:05
    // is 485 and 12:00 is 720. A value that is no number fails an ordered comparison.
    const CompareCase cases[] = {
        {"period=LunchTime", "LunchTime", true},
        {"period=LunchTime", "LunchTimeX", false},
        {"period=LunchTime|Lockdown", "Lockdown", true},
        {"period=LunchTime", std::nullopt, false},
        {"period!=LunchTime|Lockdown", "JobTime", true},
        {"period!=LunchTime", "LunchTime", false},
        {"period!=LunchTime", std::nullopt, true},  // carrying!=Inmate once he carries nothing
        {"player_name=Ada_Byrne", "\"Ada_Byrne\"", true},
        {"inventory~Trowel", "Energy_Bar,-,Trowel,-", true},
        {"inventory~Trowel", "Trowels,-", false},
        {"inventory~Soil|Rock", "-,Rock", true},
        {"inventory!~Soil", "Trowel,-,Soil", false},
        {"inventory!~Soil", "Trowel,-,Soils", true},
        {"carrying!~Inmate", std::nullopt, true},
        {"heat<10", "9.50", true},
        {"heat<10", "10.00", false},
        {"heat<=10", "10.00", true},
        {"heat>=-1", "0", true},
        {"heat>2", "oops", false},
        {"time>=08:05", "08:05", true},
        {"time>=08:05", "08:04", false},
        {"time<12:00", "09:59", true},
        {"time>12:00", "7.00", false},  // hours are not minutes: 7 < 720
        {"player_position@27,13", "27.44,-13.50", true},
        {"player_position@27,13", "27.99,-13.01", true},
        {"player_position@27,13", "28.00,-13.50", false},
        {"player_position@27,13", "27.50,-12.99", false},
        {"player_position@26,13|27,13", "26.10,-13.90", true},
        {"player_position@27,13", "27,13,5", false},
        {"heat>start+10", "9.0", false},  // no start value: a click's until
    };
    for (const CompareCase& c : cases) {
        std::vector<SourceError> errors;
        const InputScript s = InputScript::Parse(std::string("wait until ") + c.condition + "\n", errors);
        ASSERT_TRUE(errors.empty()) << c.condition;
        ASSERT_EQ(s.GetSteps().size(), 1u);
        const auto& cond = s.GetSteps()[0].conditions.at(0);
        // The view points into c.value, which lives as long as the table, so nothing dangles
        // during the call.
        EXPECT_EQ(cond.HoldsFor(c.value ? std::optional<std::string_view>(*c.value) : std::nullopt), c.holds)
            << c.condition << " for " << (c.value ? *c.value : "(not shown)");
        // The text must come back exactly as written, since failure messages quote the step in
        // this form.
        EXPECT_EQ(cond.ToString(), c.condition);
    }
}

// A host whose fields the test sets, and which counts the polls of its steps.
class FakeHost : public InputScriptHost {
public:
    // A name missing from the map counts as a field that is not shown.
    std::map<std::string, std::string> fields;
    // One entry for each Poll, as the step's text and the frame count it was given, for example
    // "walk to 3 3 0".
    std::vector<std::string> polled;
    // Frames a walk takes.
    int walkFrames = 3;

    // An empty text raises no objection, so no step is turned down in these tests.
    std::string Check(const InputScript::Step&) const override { return {}; }
    std::optional<std::string> Field(const std::string& name) const override {
        auto it = fields.find(name);
        return it == fields.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Records the call, then ends a walk once its frame count reaches walkFrames and any other
    // step at once. The count starts at 0, so a walk of 3 frames is polled four times, with 0, 1,
    // 2 and 3.
    Status Poll(const InputScript::Step& step, int frames, const Send&, std::string&) override {
        polled.push_back(step.ToString() + " " + std::to_string(frames));
        if (step.kind == Kind::Walk) return frames >= walkFrames ? Status::Done : Status::Running;
        return Status::Done;
    }
    // A fixed text, so that a failed walk's message can be compared in full.
    std::string Explain(const InputScript::Step&) const override { return "he stands on 1 2"; }
};

// Runs scripts through the real input module, with FakeHost standing in for the game.
class ScriptPlayer : public inputtest::InputTest {
protected:
    FakeHost m_Host;
    engine::InputScriptPlayer& Player() { return In().GetScriptPlayer(); }
    // Sets the host before the script starts, on every call. This member hides the free function
    // of the same name, hence the qualified call.
    void Play(const std::string& text) {
        Player().SetHost(&m_Host);
        inputtest::Play(In(), text);
    }
    // The player holds a pointer to m_Host, which is destroyed before the base fixture, so the
    // pointer is cleared first.
    ~ScriptPlayer() override { Player().SetHost(nullptr); }
};

// Frame 1 presses a, and the wait begins in frame 2. The condition is met in frame 7, which also
// presses z; frame 8 releases a, "wait 2" begins in frame 9 and ends in frame 11, where z is
// released at once.
TEST_F(ScriptPlayer, TheCommandsAfterAWaitRunInTheFrameItsConditionHolds) {
    Play("press a\nwait until period=LunchTime\npress z\nrelease a\nwait 2\nrelease z\n");
    Frame();
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::A));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Z)) << "waiting for lunch";
    m_Host.fields["period"] = "LunchTime";
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Z)) << "in the frame the condition is seen";
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::A));
    Frame();
    Frame();
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Z)) << "the wait of two frames";
    EXPECT_TRUE(Player().IsRunning());
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Z));
    // The script stops running in the same frame as its last command, not one frame later.
    EXPECT_FALSE(Player().IsRunning());
    EXPECT_FALSE(Player().GetFailure());
}

// Lines need not be in frame order. The walk starts in frame 2 and is polled in frames 2 to 5,
// while "release a" is still carried out in frame 4. Space belongs to the next stretch and comes
// in the frame the walk ends.
TEST_F(ScriptPlayer, CommandsOfAStretchDueLaterRunWhileItsStepWaits) {
    Play("at 1 press a\nat 4 release a\nat 2 walk to 3 3\npress Space\n");
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::A));
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::A)) << "frame 4, the walk still under way";
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Space)) << "the walk's third frame";
    EXPECT_EQ(m_Host.polled,
              (std::vector<std::string>{"walk to 3 3 0", "walk to 3 3 1", "walk to 3 3 2", "walk to 3 3 3"}));
}

TEST_F(ScriptPlayer, AStepNotDoneInTimeStopsTheScriptWithItsLineAndReason) {
    Play("press a\n\nwait until period=LunchTime heat<5 within 4\npress z\n");
    m_Host.fields["heat"] = "7.20";
    // The wait begins in frame 2, so after five frames it is still open, and frame 6, four frames
    // after its start, ends it.
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_TRUE(Player().IsRunning()) << "four frames after its start it may still end";
    Frame();
    ASSERT_TRUE(Player().GetFailure());
    EXPECT_EQ(Player().GetFailure()->ToString(),
              "line 3: wait until period=LunchTime heat<5: not done within 4 frames "
              "(period=(not shown) heat=7.20)");
    EXPECT_FALSE(Player().IsRunning());
    // A failed step also asks the application to quit, so an unattended run does not hang.
    EXPECT_TRUE(m_App.App().IsQuitRequested());
    Frame();
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Z)) << "nothing after the failed step runs";

    // The host's account of a walk.
    m_Host.walkFrames = 100;
    // Starts a new script after a failure. This walk begins in frame 1 and runs out in frame 3,
    // well before the 100 frames the host wants; the reason in brackets now comes from the host's
    // Explain.
    Play("walk to 9 9 within 2\n");
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(Player().GetFailure());
    EXPECT_EQ(Player().GetFailure()->ToString(),
              "line 1: walk to 9 9: not done within 2 frames (he stands on 1 2)");
}

// With "or again" a time-out jumps to the label instead of failing the script. The number after
// the label limits how often it may be passed, and passing it once more is itself a failure,
// reported at the label's line.
TEST_F(ScriptPlayer, AStepNotDoneInTimeGoesOnAtItsLabelAndALabelBoundsTheLoop) {
    // Each round taps a and waits two frames for lunch; the fourth round is one too many.
    Play(
        "label again 3\npress a\nrelease a\nwait until period=LunchTime within 2 or again\n"
        "goto done\npress Space\nlabel done\npress z\n");
    int taps = 0;
    // The limit of 20 frames keeps a script that never stops from hanging the test.
    for (int i = 0; i < 20 && Player().IsRunning(); ++i) {
        Frame();
        taps += engine::Input::GetKeyDown(engine::KeyCode::A);
    }
    ASSERT_TRUE(Player().GetFailure());
    EXPECT_EQ(Player().GetFailure()->ToString(), "line 1: label again 3: passed more than 3 times");
    // The fourth pass fails at the label, before its "press a", so there are three taps and not
    // four.
    EXPECT_EQ(taps, 3);

    // Playing again starts afresh: the old failure is gone and the label's passes are counted from
    // the beginning.
    Play(
        "label again 3\npress a\nrelease a\nwait until period=LunchTime within 2 or again\n"
        "goto done\npress Space\nlabel done\npress z\n");
    bool space = false, z = false;
    for (int i = 0; i < 20 && Player().IsRunning(); ++i) {
        // Set before the seventh frame, when the first round has already timed out, so the script
        // has taken the jump at least once before the condition holds.
        if (i == 6) m_Host.fields["period"] = "LunchTime";
        Frame();
        // GetKeyDown is true only in the frame of the press, so the result is gathered over all
        // frames.
        space |= engine::Input::GetKeyDown(engine::KeyCode::Space);
        z |= engine::Input::GetKeyDown(engine::KeyCode::Z);
    }
    EXPECT_FALSE(Player().GetFailure());
    EXPECT_FALSE(space) << "the goto skips it";
    EXPECT_TRUE(z);
}

// Both conditions must hold together. The health starts at 12.4, so 11.3 is already below 11.4,
// and only the heat, which needs 20 + 15.5 = 35.5, keeps the wait open in the second frame.
TEST_F(ScriptPlayer, AStartValueIsTheFieldWhenTheWaitBegan) {
    m_Host.fields["heat"] = "20.00";
    Play("wait until heat>=start+15.5 player_health<start-1\npress a\n");
    // Set after Play but before the first frame: the start value is read when the wait begins, not
    // when the script is loaded.
    m_Host.fields["player_health"] = "12.4";
    Frame();
    m_Host.fields["heat"] = "35.49";
    m_Host.fields["player_health"] = "11.3";
    Frame();
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::A)) << "15.49 up is not 15.5";
    m_Host.fields["heat"] = "35.50";
    Frame();
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::A));
}

// "end" has a frame of its own after "press a", so the quit is requested in the second frame and
// not in the first.
TEST_F(ScriptPlayer, EndQuitsAndStepsNeedingTheGameFailWithoutIt) {
    Play("press a\nend\n");
    Frame();
    EXPECT_FALSE(m_App.App().IsQuitRequested());
    Frame();
    EXPECT_TRUE(m_App.App().IsQuitRequested());
    EXPECT_FALSE(Player().IsRunning());

    Player().SetHost(nullptr);
    // Calls the free function, because the fixture's own Play would set the host again.
    inputtest::Play(In(), "walk to 1 1\n");
    Frame();
    ASSERT_TRUE(Player().GetFailure());
    // Without a host the step fails in its first frame and does not wait for its time-out.
    EXPECT_EQ(Player().GetFailure()->ToString(), "line 1: walk to 1 1: no game plays this step");
}

// A label after the end makes the lines below it valid, but the script does not run on into them;
// they need a jump. Eight frames are enough for z, the wait of 3 and a to show if it did.
TEST_F(ScriptPlayer, NothingAfterTheEndRunsInItsFrameOrLater) {
    Play("mark before\nend\nlabel more\nmark after\npress z\nwait 3\npress a\n");
    for (int i = 0; i < 8; ++i) {
        Frame();
        EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Z)) << "frame " << i + 1;
        EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::A)) << "frame " << i + 1;
    }
    // Only the first mark reached the host: neither the end nor anything after it was polled.
    EXPECT_EQ(m_Host.polled, (std::vector<std::string>{"mark before 0"}));
    EXPECT_TRUE(m_App.App().IsQuitRequested());
    EXPECT_FALSE(Player().IsRunning());
    EXPECT_FALSE(Player().GetFailure());
}

TEST(InputScriptSteps, AnIncludedFileIsReadInPlaceAndItsErrorsNameIt) {
    test::ScratchFolder folder;
    // An ofstream does not create folders, so "parts" has to exist before the file is written.
    std::filesystem::create_directories(folder / "parts");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before LoadFile reads it.
    std::ofstream(folder / "parts/prefix.input")
        << "version 2\nclick Start\n\njump\nwait until scene=MainScene\n";
    std::ofstream(folder / "run.input")
        << "# the run\ninclude \"parts/prefix.input\"\npress a\ninclude \"nothing.input\"\n";
    std::ofstream(folder / "loop.input") << "include loop.input\n";
    std::vector<SourceError> errors;
    InputScript s;
    // LoadFile succeeds although an include is missing and a line is bad; such faults are only
    // listed, and the good lines are kept.
    ASSERT_TRUE(InputScript::LoadFile(folder / "run.input", s, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].ToString(), "line 2: parts/prefix.input line 4: unknown command \"jump\"");
    EXPECT_EQ(errors[1].Line, 4);
    EXPECT_NE(errors[1].Message.find("cannot read the input script"), std::string::npos) << errors[1];
    ASSERT_EQ(s.GetSteps().size(), 2u);
    EXPECT_EQ(s.GetSteps()[0].ToString(), "click Start");
    EXPECT_EQ(s.GetSteps()[1].line, 2) << "an included line stands at its include";
    ASSERT_EQ(s.GetCommands().size(), 1u);
    // The click and the wait from the included file closed stretches 0 and 1.
    EXPECT_EQ(s.GetCommands()[0].stretch, 2) << "after the included steps";
    EXPECT_EQ(s.GetCommands()[0].line, 3);

    // Cleared so that the checks below see only the errors of loop.input. That file includes
    // itself, and the depth limit is what ends the recursion.
    errors.clear();
    ASSERT_TRUE(InputScript::LoadFile(folder / "loop.input", s, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().Message.find("includes nest deeper than 8"), std::string::npos) << errors.back();
}

}  // namespace

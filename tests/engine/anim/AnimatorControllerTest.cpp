// Controller files: what they hold, and every structural error refused with its line.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"

namespace {

// Feeds controller XML held in string literals to the parser and checks both outcomes: a good text
// gives an object with the declared values, a bad one gives null and fills the error text. Parse
// passes the fixed source name "test.controller", which is why expected messages can carry a file
// and a line. Most refusals are rows of one table, run by a parameterised test that wraps each
// body in the same root and parameter block. Faults in the root or in the parameter block do not
// fit that wrapper, so they have a test of their own.
std::unique_ptr<engine::AnimatorController> Parse(const std::string& text, std::string& error) {
    return engine::AnimatorController::Parse(text, "test.controller", error);
}

// The layer stands before the parameters and state B's transition names A, so this also holds the
// parser to accepting conditions whose parameters are declared later in the text.
TEST(AnimatorController, ReadsParametersLayersStatesAndTransitions) {
    std::string error;
    auto c = Parse(R"(<AnimatorController>
  <Layer name="Base" entry="B" weight="0.5">
    <State name="A" fps="6" loop="false" />
    <State name="B">
      <Transition to="A" exitTime="0.75" duration="0.1">
        <Condition parameter="Go" mode="Greater" value="2" />
        <Condition parameter="Ready" mode="False" />
      </Transition>
    </State>
    <AnyState>
      <Transition to="B"><Condition parameter="Hit" /></Transition>
    </AnyState>
  </Layer>
  <Parameters>
    <Int name="Go" default="-4" />
    <Bool name="Ready" default="true" />
    <Float name="Lean" default="0.25" />
    <Trigger name="Hit" />
  </Parameters>
</AnimatorController>)",
                   error);
    ASSERT_NE(c, nullptr) << error;
    ASSERT_EQ(c->GetParameters().size(), 4u);
    // Parameters keep their file order: Go is 0, Ready 1, Lean 2 and Hit 3. These are also the
    // indices FindParameter returns.
    EXPECT_EQ(c->GetParameters()[0].defaultInt, -4);
    EXPECT_TRUE(c->GetParameters()[1].defaultBool);
    EXPECT_FLOAT_EQ(c->GetParameters()[2].defaultFloat, 0.25f);
    EXPECT_EQ(c->GetParameters()[3].type, engine::AnimatorParameterType::Trigger);
    EXPECT_EQ(c->FindParameter("Lean"), 2);
    // Lookup is case-sensitive, and an unknown name gives -1 rather than an error.
    EXPECT_EQ(c->FindParameter("lean"), -1);
    const auto& layer = c->GetLayers().at(0);
    // A is state 0 and B is state 1, so entry="B" must give 1; a parser that fell back to the
    // first state would give 0.
    EXPECT_EQ(layer.entryState, 1);
    EXPECT_FLOAT_EQ(layer.weight, 0.5f);
    EXPECT_FALSE(layer.states[0].loop);
    EXPECT_FLOAT_EQ(layer.states[0].frameRate, 6.0f);
    // State A has a frame rate but no frames, and its length comes out as 0.
    EXPECT_FLOAT_EQ(layer.states[0].Length(), 0.0f);
    const auto& t = layer.states[1].transitions.at(0);
    EXPECT_EQ(t.destination, 0);
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.exitTime, 0.75f);
    EXPECT_FLOAT_EQ(t.duration, 0.1f);
    // A fatal check, because the lines after it index both conditions.
    ASSERT_EQ(t.conditions.size(), 2u);
    EXPECT_EQ(t.conditions[0].mode, engine::AnimatorConditionMode::Greater);
    EXPECT_FLOAT_EQ(t.conditions[0].threshold, 2.0f);
    EXPECT_EQ(t.conditions[1].mode, engine::AnimatorConditionMode::False);
    // The Hit condition carries no mode attribute; for a trigger parameter the mode follows from
    // the type. A numeric parameter must state one, as the NumericWithoutMode row shows.
    EXPECT_EQ(layer.anyStateTransitions.at(0).conditions.at(0).mode, engine::AnimatorConditionMode::Trigger);
}

// One refusal to check. The name becomes part of the test's name, so it must be unique in the
// table and hold just letters, digits and underscores.
struct BadCase {
    const char* name;
    const char* body;  // inside <AnimatorController>, after the parameters
    // Matched as a substring, so a row may leave out the file and line when the wording alone
    // identifies the error.
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase; without it a failure would print the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}
class BadControllers : public testing::TestWithParam<BadCase> {};

TEST_P(BadControllers, AreRefusedNamingTheLine) {
    const BadCase& c = GetParam();
    std::string text = std::string(
                           "<AnimatorController>\n<Parameters><Int name=\"N\"/><Bool name=\"B\"/>"
                           "<Trigger name=\"T\"/></Parameters>\n") +
                       c.body + "\n</AnimatorController>";
    std::string error;
    EXPECT_EQ(Parse(text, error), nullptr);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// A row should break one rule at a time, or another error may be reported first.
// UnknownDestination, for example, gives exitTime="1" so that the rule demanding an exit time or a
// condition is met, and NumericWithoutValue gives a mode so that just the value is lacking.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadControllers,
    testing::Values(
        BadCase{"NoLayer", "", "test.controller:1: the controller has no <Layer>"},
        BadCase{"UnknownElement", "<Layer name=\"L\"><State name=\"S\"/><Stat/></Layer>",
                "test.controller:3: unknown element <Stat> in <Layer>"},
        BadCase{"UnknownAttribute", "<Layer name=\"L\"><State name=\"S\" speed=\"2\"/></Layer>",
                "unknown attribute \"speed\" on <State>"},
        BadCase{"LayerWithoutStates", "<Layer name=\"L\"/>", "layer \"L\" has no <State>"},
        BadCase{"StateWithoutName", "<Layer name=\"L\"><State/></Layer>", "<State> needs name"},
        BadCase{"DuplicateState", "<Layer name=\"L\"><State name=\"S\"/><State name=\"S\"/></Layer>",
                "state \"S\" is declared twice"},
        BadCase{"DuplicateLayer",
                "<Layer name=\"L\"><State name=\"S\"/></Layer><Layer name=\"L\"><State name=\"S\"/></Layer>",
                "layer \"L\" is declared twice"},
        BadCase{"UnknownEntry", "<Layer name=\"L\" entry=\"X\"><State name=\"S\"/></Layer>",
                "the entry state \"X\" is not a state"},
        BadCase{"UnknownDestination",
                "<Layer name=\"L\"><State name=\"S\"><Transition to=\"X\" exitTime=\"1\"/></State></Layer>",
                "no state \"X\" in layer \"L\""},
        BadCase{"UnknownParameter",
                "<Layer name=\"L\"><State name=\"S\"><Transition to=\"S\"><Condition "
                "parameter=\"Q\"/></Transition></State></Layer>",
                "unknown parameter \"Q\""},
        BadCase{"NumericWithoutMode",
                "<Layer name=\"L\"><State name=\"S\"><Transition to=\"S\"><Condition "
                "parameter=\"N\"/></Transition></State></Layer>",
                "needs mode="},
        BadCase{"NumericWithoutValue",
                "<Layer name=\"L\"><State name=\"S\"><Transition to=\"S\"><Condition parameter=\"N\" "
                "mode=\"Less\"/></Transition></State></Layer>",
                "needs value="},
        BadCase{"IntWithFraction",
                "<Layer name=\"L\"><State name=\"S\"><Transition to=\"S\"><Condition parameter=\"N\" "
                "mode=\"Less\" value=\"1.5\"/></Transition></State></Layer>",
                "value=\"1.5\" is not a valid value"},
        BadCase{"ModeNotForBool",
                "<Layer name=\"L\"><State name=\"S\"><Transition to=\"S\"><Condition parameter=\"B\" "
                "mode=\"Greater\" value=\"0\"/></Transition></State></Layer>",
                "mode \"Greater\" does not suit the parameter \"B\""},
        BadCase{"TriggerWithValue",
                "<Layer name=\"L\"><State name=\"S\"><Transition to=\"S\"><Condition parameter=\"T\" "
                "value=\"1\"/></Transition></State></Layer>",
                "takes no value"},
        BadCase{"NoConditionsNoExitTime",
                "<Layer name=\"L\"><State name=\"S\"><Transition to=\"S\"/></State></Layer>",
                "needs an exitTime"},
        BadCase{"ZeroFps", "<Layer name=\"L\"><State name=\"S\" fps=\"0\"/></Layer>", "fps must be above 0"},
        BadCase{"NanDuration",
                "<Layer name=\"L\"><State name=\"S\"><Transition to=\"S\" exitTime=\"1\" "
                "duration=\"nan\"/></State></Layer>",
                "duration=\"nan\" is not a valid value"},
        BadCase{"FrameWithoutAtlas",
                "<Layer name=\"L\"><State name=\"S\"><Frame sprite=\"A\"/></State></Layer>",
                "no atlas for the frame"},
        BadCase{"Text", "<Layer name=\"L\"><State name=\"S\">oops</State></Layer>",
                "text is not allowed in <State>"},
        BadCase{"TwoAnyStates", "<Layer name=\"L\"><State name=\"S\"/><AnyState/><AnyState/></Layer>",
                "a layer has one <AnyState>"}),
    [](const auto& info) { return std::string(info.param.name); });

// One error string serves all five calls. Each expected text is different, so a message left over
// from an earlier call cannot satisfy a later check.
TEST(AnimatorController, WrongRootVersionAndMalformedXmlAreRefused) {
    std::string error;
    EXPECT_EQ(Parse("<Template/>", error), nullptr);
    EXPECT_NE(error.find("starts with <AnimatorController>"), std::string::npos) << error;
    // The layer and state are complete, leaving the version as the fault.
    EXPECT_EQ(Parse("<AnimatorController version=\"2\"><Layer name=\"L\"><State "
                    "name=\"S\"/></Layer></AnimatorController>",
                    error),
              nullptr);
    EXPECT_NE(error.find("version 2 is not supported"), std::string::npos) << error;
    EXPECT_EQ(Parse("<AnimatorController><Layer", error), nullptr);
    EXPECT_NE(error.find("malformed XML"), std::string::npos) << error;
    // This text has no layer either, so the bad parameter kind has to be reported even though the
    // missing layer is also an error.
    EXPECT_EQ(Parse("<AnimatorController><Parameters><Vector name=\"V\"/></Parameters></AnimatorController>",
                    error),
              nullptr);
    EXPECT_NE(error.find("unknown parameter kind <Vector>"), std::string::npos) << error;
    // Names are shared across kinds: a Bool V and an Int V clash although their types differ.
    EXPECT_EQ(Parse("<AnimatorController><Parameters><Bool name=\"V\"/><Int "
                    "name=\"V\"/></Parameters></AnimatorController>",
                    error),
              nullptr);
    EXPECT_NE(error.find("parameter \"V\" is declared twice"), std::string::npos) << error;
}

}  // namespace

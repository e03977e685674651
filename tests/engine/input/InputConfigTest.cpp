// The action-mapping data reader: what it keeps and what it reports.
#include <gtest/gtest.h>

#include "engine/input/InputConfig.h"

using engine::InputConfig;

namespace {

// One faulty entry for the reader. Each case holds a single fault, because the test insists on
// exactly one error.
struct BadEntry {
    const char* name;
    const char* xml;      // inside <input version="1"> with the action "A" defined on line 2
    const char* message;  // part of the error
    int line;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case by name,
// not as raw bytes.
void PrintTo(const BadEntry& c, std::ostream* os) {
    *os << c.name;
}

class BadEntries : public ::testing::TestWithParam<BadEntry> {};

// Puts the faulty entry between a good action and a good map. The map comes after the fault, so
// finding it shows that the reader went on and did not stop at the error.
TEST_P(BadEntries, AreReportedAndSkipped) {
    const BadEntry& c = GetParam();
    std::string xml =
        std::string("<input version=\"1\">\n<action name=\"A\"/>\n") + c.xml +
        "\n<map controller=\"keyboard\" category=\"K\" layout=\"K\"><key action=\"A\" key=\"Space\"/></map>\n"
        "</input>\n";
    InputConfig cfg;
    std::vector<std::string> errors;
    // Parse still returns true: a bad entry costs only itself, unlike the whole-file faults in
    // BadFiles.
    ASSERT_TRUE(InputConfig::Parse(xml, "in.xml", cfg, errors));
    // The message looks at errors[0] only if there is one. This must be an ASSERT, as the lines
    // below index the vector.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0]);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    // The error has to begin with file and line, for instance "in.xml:3: ", so the search is
    // pinned to position 0.
    EXPECT_EQ(errors[0].rfind("in.xml:" + std::to_string(c.line) + ": ", 0), 0u) << errors[0];
    // FindAction gives an index. In the duplicate_action case this also shows that the first
    // definition keeps its place.
    EXPECT_EQ(cfg.FindAction("A"), 0) << "the good action is kept";
    const auto* keys = cfg.FindMap(engine::ControllerType::Keyboard, "K", "K");
    ASSERT_NE(keys, nullptr) << "the good map is kept";
    EXPECT_EQ(keys->bindings.size(), 1u);
}

// The lambda turns each case's name into the test's name, so names must be unique and made of
// letters, digits and underscores, or GoogleTest refuses them.
INSTANTIATE_TEST_SUITE_P(
    Input, BadEntries,
    ::testing::Values(
        BadEntry{"duplicate_action", "<action name=\"A\" type=\"axis\"/>", "defined twice", 3},
        BadEntry{"nameless_action", "<action/>", "needs a name", 3},
        BadEntry{"action_type", "<action name=\"B\" type=\"trigger\"/>", "button or axis", 3},
        BadEntry{"sensitivity", "<action name=\"B\" sensitivity=\"fast\"/>", "sensitivity must be a number",
                 3},
        BadEntry{"unknown_attribute", "<action name=\"B\" colour=\"red\"/>", "unknown attribute \"colour\"",
                 3},
        BadEntry{"unknown_element", "<macro/>", "unknown element <macro>", 3},
        BadEntry{"map_controller", "<map controller=\"wheel\" category=\"C\" layout=\"L\"/>",
                 "keyboard or joystick", 3},
        BadEntry{"map_names", "<map controller=\"joystick\" category=\"\" layout=\"L\"/>",
                 "category and a layout", 3},
        BadEntry{"duplicate_map",
                 "<map controller=\"joystick\" category=\"C\" layout=\"L\"/>\n"
                 "<map controller=\"joystick\" category=\"C\" layout=\"L\"/>",
                 "map C/L is defined twice", 4},
        BadEntry{"unknown_action",
                 "<map controller=\"joystick\" category=\"C\" layout=\"L\">\n<button action=\"B\" "
                 "button=\"a\"/></map>",
                 "unknown action \"B\"", 4},
        BadEntry{
            "unknown_key",
            "<map controller=\"keyboard\" category=\"C\" layout=\"L\"><key action=\"A\" key=\"Any\"/></map>",
            "unknown key \"Any\"", 3},
        BadEntry{"unknown_button",
                 "<map controller=\"joystick\" category=\"C\" layout=\"L\"><button action=\"A\" "
                 "button=\"z\"/></map>",
                 "unknown controller button", 3},
        BadEntry{"unknown_axis",
                 "<map controller=\"joystick\" category=\"C\" layout=\"L\"><axis action=\"A\" "
                 "axis=\"wheel\"/></map>",
                 "unknown controller axis", 3},
        BadEntry{"pole",
                 "<map controller=\"joystick\" category=\"C\" layout=\"L\"><axis action=\"A\" axis=\"leftx\" "
                 "pole=\"up\"/></map>",
                 "pole must be", 3},
        BadEntry{"deadzone",
                 "<map controller=\"joystick\" category=\"C\" layout=\"L\"><axis action=\"A\" axis=\"leftx\" "
                 "deadzone=\"1\"/></map>",
                 "deadzone must be a number from 0 to 0.95", 3},
        BadEntry{"zero_value",
                 "<map controller=\"joystick\" category=\"C\" layout=\"L\"><button action=\"A\" button=\"a\" "
                 "value=\"0\"/></map>",
                 "must not be 0", 3},
        BadEntry{
            "key_in_joystick_map",
            "<map controller=\"joystick\" category=\"C\" layout=\"L\"><key action=\"A\" key=\"a\"/></map>",
            "unknown element <key> in a Joystick map", 3},
        BadEntry{"bad_bool",
                 "<map controller=\"joystick\" category=\"C\" layout=\"L\"><axis action=\"A\" axis=\"leftx\" "
                 "invert=\"yes\"/></map>",
                 "invert must be true or false", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A text that fails as a whole. There is no line field: where the position matters it is part of
// the expected message.
struct BadFile {
    const char* name;
    const char* xml;
    const char* message;
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class BadFiles : public ::testing::TestWithParam<BadFile> {};

// Here Parse returns false with a single error, and the configuration must hold no actions or
// maps, so a caller cannot end up with half a file.
TEST_P(BadFiles, AreRejectedWhole) {
    InputConfig cfg;
    std::vector<std::string> errors;
    EXPECT_FALSE(InputConfig::Parse(GetParam().xml, "in.xml", cfg, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
    EXPECT_TRUE(cfg.actions.empty());
    EXPECT_TRUE(cfg.maps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Input, BadFiles,
    ::testing::Values(BadFile{"not_xml", "<input version=\"1\">\n<action", "in.xml:2: not valid XML"},
                      BadFile{"empty", "", "in.xml:1: not valid XML"},
                      BadFile{"other_root", "<inputs version=\"1\"/>", "root element must be <input>"},
                      BadFile{"newer", "<input version=\"2\"/>", "unsupported version \"2\""},
                      BadFile{"no_version", "<input/>", "unsupported version \"\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened is told through the same errors list as a parse fault, with a false
// result.
TEST(InputConfigFile, MissingFileIsReported) {
    InputConfig cfg;
    std::vector<std::string> errors;
    EXPECT_FALSE(InputConfig::LoadFile("/nonexistent/input.xml", cfg, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot open"), std::string::npos);
}

// Reads one map and one action with values set explicitly and checks that they reach the parsed
// structures. The action stands after the map that uses it, so names can only be resolved once the
// whole document is known.
TEST(InputConfigFile, BindingValuesAreRead) {
    InputConfig cfg;
    std::vector<std::string> errors;
    ASSERT_TRUE(InputConfig::Parse(R"(<input version="1">
      <map controller="joystick" category="C" layout="L" deadzone="0.3">
        <axis action="M" axis="righty" invert="true" pole="negative"/>
        <button action="M" button="DPLEFT" value="-0.5"/>
      </map>
      <action name="M" type="axis" sensitivity="2" gravity="0" snap="false"/>
    </input>)",
                                   "in.xml", cfg, errors));
    // GoogleTest evaluates the streamed message only when the expectation fails, and then errors
    // has a first element, so errors[0] is not touched on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(cfg.actions.size(), 1u);
    EXPECT_EQ(cfg.actions[0].type, engine::ActionType::Axis);
    EXPECT_FLOAT_EQ(cfg.actions[0].sensitivity, 2.0f);
    EXPECT_FALSE(cfg.actions[0].snap);
    const auto* m = cfg.FindMap(engine::ControllerType::Joystick, "C", "L");
    ASSERT_NE(m, nullptr) << "maps may come before the actions";
    ASSERT_EQ(m->bindings.size(), 2u);
    // Bindings keep the order of the document, so index 0 is the axis and index 1 the button.
    EXPECT_TRUE(m->bindings[0].invert);
    EXPECT_EQ(m->bindings[0].pole, engine::AxisPole::Negative);
    // The axis element gives no deadzone of its own and so takes the 0.3 of its map.
    EXPECT_FLOAT_EQ(m->bindings[0].deadzone, 0.3f) << "from the map";
    // The sign of the value is kept, so a button can push an axis action the negative way. The
    // name "DPLEFT" in capitals is accepted too.
    EXPECT_FLOAT_EQ(m->bindings[1].value, -0.5f);
}

}  // namespace

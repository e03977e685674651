// Developer-channel lines, writer colours, the caller-location line and the on-screen log.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Log.h"
#include "framework/LogUtil.h"
#include "framework/LogUtilText.h"

namespace log_util_test {

using Cat = Log::Category;

// The exact shape of a developer-channel line, with the time stamp fixed.
struct DebugLineCase {
    // Used as the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* text;
    Cat category;
    // Bold wraps the whole first line. The channel prefix has a bold tag of its own whatever this
    // says, hence the doubled <b><b> in some expected texts.
    bool bold, italic;
    // Zero and negative sizes both mean that no size tag is written.
    int size;
    const char* expect;
};
void PrintTo(const DebugLineCase& c, std::ostream* os) {
    *os << c.name;
}
class DebugLine : public testing::TestWithParam<DebugLineCase> {};

// The time is passed in as text, so the whole line can be compared exactly. From the outside in,
// the tags are colour, bold, italic and size, followed by the channel prefix, the time, two spaces
// and the message.
TEST_P(DebugLine, HasTheTagsPrefixAndTimeInOrder) {
    const DebugLineCase& c = GetParam();
    EXPECT_EQ(Log::FormatDebugLine(c.text, c.category, c.bold, c.italic, c.size, "12:34:56.78"), c.expect);
}

// The default channel has neither colour nor prefix. In a text of several lines only the first is
// styled: the tags close before the first break and the rest follows untouched. With "\ntwo" that
// first line is empty, so the tags enclose just the time and its two spaces.
INSTANTIATE_TEST_SUITE_P(
    Formats, DebugLine,
    testing::Values(
        DebugLineCase{"plain", "hello", Cat::Default, false, false, 0, "12:34:56.78  hello"},
        DebugLineCase{"alder", "hello", Cat::Alder, false, false, 0,
                      "<color=brown><b>[ALDER] </b>12:34:56.78  hello</color>"},
        DebugLineCase{"borin_bold", "hello", Cat::Borin, true, false, 0,
                      "<color=green><b><b>[BORIN] </b>12:34:56.78  hello</b></color>"},
        DebugLineCase{"cadel_italic_sized", "hello", Cat::Cadel, false, true, 14,
                      "<color=orange><i><size=14><b>[CADEL] </b>12:34:56.78  hello</size></i></color>"},
        DebugLineCase{
            "todo_every_style", "hello", Cat::Todo, true, true, 20,
            "<color=#702030ff><b><i><size=20><b>[TODO] </b>12:34:56.78  hello</size></i></b></color>"},
        DebugLineCase{"default_bold_no_colour", "hello", Cat::Default, true, false, 0,
                      "<b>12:34:56.78  hello</b>"},
        DebugLineCase{"negative_size_has_no_tag", "hello", Cat::Default, false, false, -3,
                      "12:34:56.78  hello"},
        DebugLineCase{"two_lines_style_the_first", "one\ntwo", Cat::Alder, true, false, 0,
                      "<color=brown><b><b>[ALDER] </b>12:34:56.78  one</b></color>\ntwo"},
        DebugLineCase{"leading_break_closes_before_it", "\ntwo", Cat::Default, false, true, 0,
                      "<i>12:34:56.78  </i>\ntwo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Log, DebugOutWritesOnlyInADevelopmentBuildWithTheContextsName) {
    test::TestApp app;
    engine::MemoryLogSink log;
    // The build flag is global. It is put back right after the last write and before the ASSERT,
    // which could leave the test early and pass a changed flag on to others.
    const bool wasDev = engine::Log::IsDevelopmentBuild();
    engine::GameObject* go = engine::GameObject::Create("Warden");
    engine::Log::SetDevelopmentBuild(false);
    Log::DebugOut("quiet", Cat::Alder, go);
    EXPECT_TRUE(log.Entries().empty());

    engine::Log::SetDevelopmentBuild(true);
    Log::DebugOut("loud", Cat::Default, go);
    Log::DebugOut("channel", Cat::Cadel, nullptr, false, false, 0);
    engine::Log::SetDevelopmentBuild(wasDev);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].context, "Warden");
    // The real clock supplies the time here, so only its shape is matched: four pairs of digits,
    // then two spaces and the message.
    EXPECT_TRUE(std::regex_match(log.Entries()[0].message, std::regex(R"(\d\d:\d\d:\d\d\.\d\d  loud)")))
        << log.Entries()[0].message;
    EXPECT_TRUE(std::regex_match(
        log.Entries()[1].message,
        std::regex(R"(<color=orange><b>\[CADEL\] </b>\d\d:\d\d:\d\d\.\d\d  channel</color>)")))
        << log.Entries()[1].message;
    // A null context is accepted and gives an entry with an empty context name.
    EXPECT_EQ(log.Entries()[1].context, "");
}

// Six calls leave two entries. Warnings and errors reach the log with their text unchanged, tags
// included, and without the time stamp of a developer line.
TEST(Log, WarningsErrorsAndSilentChannels) {
    engine::MemoryLogSink log;
    Log::WarningOut("<b>as is</b>");
    Log::ErrorOut("broken");
    Log::DebugAlder("a");
    Log::DebugBorin("b");
    Log::DebugCadel("c");
    Log::Todo("d");
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].message, "<b>as is</b>");
    EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[1].message, "broken");
}

// Writer colours: only four writers are coloured, and "</Color>" closes them as written.
struct ColourCase {
    const char* name;
    LogUser user;
    const char* expect;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}
class WriterColour : public testing::TestWithParam<ColourCase> {};

TEST_P(WriterColour, WrapsTheMessage) {
    EXPECT_EQ(LogUtil::ColourTheText("msg", GetParam().user), GetParam().expect);
}

// The last four users take the uncoloured path, where the message comes back without any tag, not
// even an empty one.
INSTANTIATE_TEST_SUITE_P(
    Users, WriterColour,
    testing::Values(ColourCase{"TMX", LogUser::TMX, "<color=cyan>msg</Color>"},
                    ColourCase{"Quests", LogUser::Quests, "<color=pink>msg</Color>"},
                    ColourCase{"Essential", LogUser::Essential, "<color=#ffa0a0>msg</Color>"},
                    ColourCase{"MapError", LogUser::MapError, "<color=orange>msg</Color>"},
                    ColourCase{"Default", LogUser::Default, "msg"},
                    ColourCase{"SaveGame", LogUser::SaveGame, "msg"},
                    ColourCase{"Assert", LogUser::Assert, "msg"},
                    ColourCase{"NumLogUsers", LogUser::NumLogUsers, "msg"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Where(int line, const char* method) {
    return std::string("\ntests/framework/LogUtilTest.cpp: <b>") + method + "</b> - Line <b>" +
           std::to_string(line) + "</b>\n\n";
}

// Each returns the line it logged from.
struct Caller {
    // The return has to stay directly below the log call, because __LINE__ - 1 is taken as the
    // line of that call. The location must be this method's and not that of the test calling it.
    static int Report(const char* s) {
        LogUtil::LogError(s, LogUser::MapError);
        return __LINE__ - 1;
    }
    // A template, because its full signature would also carry the template argument; the expected
    // method name is the bare "Typed".
    template <class T>
    int Typed(T) {
        LogUtil::Log("typed", LogUser::Default);
        return __LINE__ - 1;
    }
};

TEST(LogUtil, MessagesEndWithTheCallersLocation) {
    engine::MemoryLogSink log;
    // clang-format off
    const int line = __LINE__; LogUtil::Log("tiles", LogUser::TMX);
    // Expected at line + 1, so it must stay directly below the first call. The formatter is
    // switched off around the pair because splitting the first line in two would break both
    // expectations.
    LogUtil::LogWarning("plain", LogUser::Jobs);
    // clang-format on
    const int reportLine = Caller::Report("no map");
    const int typedLine = Caller{}.Typed(3);
    // Inside a lambda the enclosing function is the closure's call operator, so the name to expect
    // is "operator()" and not the test's.
    auto lambda = [] {
        LogUtil::Log("in a lambda", LogUser::Default);
        return __LINE__ - 1;
    };
    const int lambdaLine = lambda();
    ASSERT_EQ(log.Entries().size(), 5u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    // gtest puts the body of a TEST into a method called TestBody, which is the caller's name seen
    // here.
    EXPECT_EQ(log.Entries()[0].message, "<color=cyan>tiles</Color>" + Where(line, "TestBody"));
    EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[1].message, "plain" + Where(line + 1, "TestBody"));
    EXPECT_EQ(log.Entries()[2].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[2].message, "<color=orange>no map</Color>" + Where(reportLine, "Report"));
    EXPECT_EQ(log.Entries()[3].message, "typed" + Where(typedLine, "Typed"));
    EXPECT_EQ(log.Entries()[4].message, "in a lambda" + Where(lambdaLine, "operator()"));
}

// Five calls leave one entry. The exception's what() text is the whole message, with no colour and
// no caller location added, and the context reads "Exception" where other entries carry an
// object's name.
TEST(LogUtil, ExceptionsAreErrorEntriesAndFormatsDoNothing) {
    engine::MemoryLogSink log;
    LogUtil::LogException(std::runtime_error("disk full"), LogUser::SaveGame);
    LogUtil::LogFormat("{0}", 1, "two");
    LogUtil::LogErrorFormat("{0}", 3.0);
    LogUtil::StartLogReflection();
    LogUtil::StopLogReflection();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].message, "disk full");
    EXPECT_EQ(log.Entries()[0].context, "Exception");
}

// The on-screen log is static state in LogUtil, shared by all tests in the process. A test here
// starts from the limits and the empty text that SetUp puts in place.
class OnScreenLog : public testing::Test {
protected:
    // The limits are set again each time because a test may lower them, as the one with 45
    // characters does. Clearing also works before any on-screen text has been created.
    void SetUp() override {
        LogUtil::SetGUIMaxLineBreaks(20);
        LogUtil::SetGUIMaxCharacters(3000);
        LogUtil::LogGUIClear();
    }
    // Dereferences the text object, which exists only after the first error, warning or debug
    // line, so call it after one of those.
    static const std::string& Text() { return LogUtil::m_ImmediateGUILogText->text; }
    // Declared before the sink, so it is built first and destroyed last.
    test::TestApp app;
    engine::MemoryLogSink log;
};

// The object is created by the first GUI call and then found by name. The break sits inside the
// colour tag for errors and warnings but after it for debug lines, so the expected text is not
// uniform.
TEST_F(OnScreenLog, IsCreatedOnFirstUseWithItsLinesColoured) {
    LogUtil::GUILogError("e", LogUser::Default);
    LogUtil::GUILogWarning("w", LogUser::Default);
    LogUtil::GUILogDebug("d", LogUser::TMX);
    engine::GameObject* go = engine::GameObject::Find("LogUtil_GUITEXT");
    ASSERT_NE(go, nullptr);
    LogUtilText* text = go->GetComponent<LogUtilText>();
    // The component found by name and the one LogUtil holds must be the same object, or the later
    // checks would look at a text that nobody writes to.
    EXPECT_EQ(text, LogUtil::m_ImmediateGUILogText.Get());
    EXPECT_EQ(text->anchor, LogUtilText::Anchor::UpperLeft);
    EXPECT_EQ(go->GetTransform()->GetLocalPosition(), (engine::Vector3{0.0f, 0.85f, 0.0f}));
    EXPECT_EQ(text->fontSize, 15);
    EXPECT_TRUE(text->bold && text->italic && text->richText);
    EXPECT_EQ(Text(),
              "<color=#800000ff>ERROR: e\n</color>"
              "<color=#ffa500ff>WARNING: w\n</color>"
              "<color=#222222ff>DEBUG: d</color>\n");
    EXPECT_EQ(LogUtil::m_LineBreaks, 3);
    ASSERT_EQ(log.Entries().size(), 1u) << "only the debug line is also logged";
    // Only the start is compared, since the caller's location follows the break. The logged copy
    // is coloured for its writer, cyan for TMX, while the copy on screen has the debug grey.
    EXPECT_TRUE(log.Entries()[0].message.starts_with("<color=cyan>d</Color>\n"));
}

// The limit is tested before a line is added. With 20 lines present the log is still full and
// intact; the next call empties it and then writes, which leaves one line and a count of 1, not
// 21.
TEST_F(OnScreenLog, TheTwentyFirstLineEmptiesTheLogFirst) {
    for (int i = 0; i < 20; ++i) LogUtil::GUILogWarning(std::to_string(i), LogUser::Default);
    EXPECT_EQ(LogUtil::m_LineBreaks, 20);
    EXPECT_NE(Text().find("WARNING: 19"), std::string::npos);
    LogUtil::GUILogError("twenty", LogUser::Default);
    EXPECT_EQ(Text(), "<color=#800000ff>ERROR: twenty\n</color>");
    EXPECT_EQ(LogUtil::m_LineBreaks, 1);
}

// The test uses the text already on screen, not the line about to be added. At 45 characters the
// second line is still appended and brings the total to 86, so the third call finds more than 45
// and starts again with an empty text.
TEST_F(OnScreenLog, ALongTextIsEmptiedBeforeTheNextLine) {
    LogUtil::SetGUIMaxCharacters(45);
    // 17 for the opening tag, 9 for "WARNING: ", 10 digits, 1 break and 8 for the closing tag make
    // 45.
    LogUtil::GUILogWarning("0123456789", LogUser::Default);  // 45 characters with its tags
    LogUtil::GUILogWarning("second", LogUser::Default);
    EXPECT_EQ(LogUtil::m_LineBreaks, 2) << "45 is not longer than 45";
    LogUtil::GUILogWarning("third", LogUser::Default);
    EXPECT_EQ(Text(), "<color=#ffa500ff>WARNING: third\n</color>");
    EXPECT_EQ(LogUtil::m_LineBreaks, 1);
}

// The updating text is a separate object that holds one value: a new call replaces the old text,
// so it does not grow and needs no limit. The six-digit colour gets "ff" added as its alpha,
// turning 00ff00 into #00ff00ff, and the DEBUG prefix stays outside the tag.
TEST_F(OnScreenLog, UpdatingTextIsReplacedAndBothToggle) {
    LogUtil::GUILogDebug_Updating("fps 60", LogUser::Default, "ff8000");
    LogUtil::GUILogDebug_Updating("fps 59", LogUser::Default, "00ff00");
    engine::GameObject* go = engine::GameObject::Find("LogUtil_GUITEXT_UPDATING");
    ASSERT_NE(go, nullptr);
    LogUtilText* updating = go->GetComponent<LogUtilText>();
    EXPECT_EQ(updating->text, "DEBUG: <color=#00ff00ff>fps 59</color>");
    EXPECT_EQ(updating->anchor, LogUtilText::Anchor::UpperRight);
    EXPECT_EQ(go->GetTransform()->GetLocalPosition(), (engine::Vector3{0.99f, 0.85f, 0.0f}));
    // Creates the ordinary log text, which the checks after the toggle dereference.
    LogUtil::GUILogWarning("w", LogUser::Default);
    LogUtil::ToggleGUILog();
    EXPECT_FALSE(updating->IsEnabled());
    EXPECT_FALSE(LogUtil::m_ImmediateGUILogText->IsEnabled());
    LogUtil::ToggleGUILog();
    EXPECT_TRUE(updating->IsEnabled());
    LogUtil::LogGUIClear();
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(LogUtil::m_LineBreaks, 0);
    // Neither the updating text nor a warning on screen is passed on to the log, unlike
    // GUILogDebug, which writes to both.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace log_util_test

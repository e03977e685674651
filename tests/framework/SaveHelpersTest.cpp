// The save records' text helpers, save-id names, ParseEnum and the XML read guard.
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "SaveTestRecords.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/xml/XmlReader.h"
#include "framework/SafeRead.h"
#include "framework/SaveGame.h"

namespace {

// Checks the static text helpers that saves are built on: numbers and booleans to text and back,
// names for files and records, enum names, and the guard that bounds XML reads. The conversion
// helpers take a fallback and return it when the text does not parse, so nearly every bad input is
// paired with a fallback that shows up in the result. The XML tests share one pattern: Reader
// opens a string, ReadTo moves to an element, and the guard or predicate is tried from that
// position.
TEST(SaveTextHelpers, NumbersAndBooleansInBothDirections) {
    EXPECT_EQ(SaveGame::IntToString(-42), "-42");
    EXPECT_EQ(SaveGame::IntToString(2147483647), "2147483647");
    EXPECT_EQ(SaveGame::StringToInt(" 17 ", 5), 17);
    EXPECT_EQ(SaveGame::StringToInt("+3", 5), 3);
    EXPECT_EQ(SaveGame::StringToInt("3.5", 5), 5) << "not a whole number";
    EXPECT_EQ(SaveGame::StringToInt("99999999999", 5), 5) << "out of range";
    EXPECT_EQ(SaveGame::StringToInt("", 5), 5);
    // The cast gives the null its pointer type; a bare nullptr has a type of its own and could fit
    // more than one overload.
    EXPECT_EQ(SaveGame::StringToInt(static_cast<const char*>(nullptr), 5), 5) << "a missing attribute";

    EXPECT_EQ(SaveGame::FloatToString(0.1f), "0.1");
    EXPECT_EQ(SaveGame::FloatToString(-25.5f), "-25.5");
    EXPECT_EQ(SaveGame::FloatToString(1234567.0f), "1234567");
    // Eight digits do not fit in seven, so the text turns to an exponent and the last digit is
    // rounded: 1.2345678 becomes 1.234568.
    EXPECT_EQ(SaveGame::FloatToString(12345678.0f), "1.234568e+07") << "at most 7 significant digits";
    EXPECT_EQ(SaveGame::FloatToString(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(SaveGame::FloatToString(0.00001f), "1e-05");
    EXPECT_FLOAT_EQ(SaveGame::StringToFloat("1e-05", 0.0f), 0.00001f);
    EXPECT_FLOAT_EQ(SaveGame::StringToFloat("-25.5", 0.0f), -25.5f);
    EXPECT_FLOAT_EQ(SaveGame::StringToFloat("1,5", 9.0f), 9.0f) << "a decimal comma is no number";
    EXPECT_FLOAT_EQ(SaveGame::StringToFloat(static_cast<const char*>(nullptr), 9.0f), 9.0f);
    // The comparison is exact, and -1 is not in the list, so a failed parse cannot pass as a
    // value. Seven digits do not restore every float: 0.3333333 lies nearest to the float just
    // below 1.0f / 3.0f, which is why that value is not listed here.
    for (float f : {0.0f, 0.1f, -3.75f, 77.5f, 123.4567f, 1e-20f}) {
        EXPECT_EQ(SaveGame::StringToFloat(SaveGame::FloatToString(f), -1.0f), f) << f;
    }

    EXPECT_EQ(SaveGame::BoolToString(true), "True");
    EXPECT_EQ(SaveGame::BoolToString(false), "False");
    // The fallback is the opposite of the expected result, so the answer can only come from the
    // text.
    EXPECT_TRUE(SaveGame::StringToBool("TRUE", false));
    EXPECT_TRUE(SaveGame::StringToBool(" true ", false));
    EXPECT_FALSE(SaveGame::StringToBool("fAlSe", true));
    EXPECT_TRUE(SaveGame::StringToBool("1", true)) << "only the words count";
    EXPECT_FALSE(SaveGame::StringToBool("yes", false));
    EXPECT_TRUE(SaveGame::StringToBool(static_cast<const char*>(nullptr), true));
}

// A locale with a decimal comma and digit grouping, as some players' systems have.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one char of value 3, meaning groups of three digits: a stream using this
    // locale prints 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(SaveTextHelpers, IgnoreTheProcessLocale) {
    // The new locale owns the facet and deletes it with its last user, so there is no delete here.
    // A stream picks up the global locale when it is constructed, so the change has to come before
    // the calls under test.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    EXPECT_EQ(SaveGame::FloatToString(1234.5f), "1234.5");
    EXPECT_EQ(SaveGame::IntToString(1234567), "1234567");
    EXPECT_FLOAT_EQ(SaveGame::StringToFloat("1234.5", 0.0f), 1234.5f);
    // The global locale belongs to the whole process and would change number text in later tests.
    // The checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    std::locale::global(previous);
}

// One input with its two expected names. The field name becomes the suffix of the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct NameCase {
    const char* name;
    const char* text;
    const char* fileName;  // SanitiseName
    const char* saveId;    // SanitiseSaveID
};

class SaveNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SaveNames, AreValidXmlAndTypedTextNames) {
    const NameCase& c = GetParam();
    EXPECT_EQ(SaveGame::SanitiseName(c.text), c.fileName);
    const std::string id = SaveGame::SanitiseSaveID(c.text);
    EXPECT_EQ(id, c.saveId);
    // An empty text gives an empty id, which is no valid name in either format, so the name checks
    // apply only to the others.
    if (!id.empty()) {
        EXPECT_TRUE(engine::XmlWriter::IsValidName(id)) << id;
        EXPECT_TRUE(BasicJSon::IsValidName(id)) << id;
        EXPECT_EQ(SaveGame::SanitiseSaveID(id), id) << "sanitising twice changes nothing";
    }
}

// Each replaced character gives one underscore, so "../maps" starts with three. A leading digit or
// dash stays in a file name but gets an underscore before it in an id, because an XML name cannot
// start with either. The invalid_utf8 literal is split because a hex escape takes in every hex
// digit that follows, and b is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveNames,
    ::testing::Values(NameCase{"plain", "Vulmo", "Vulmo", "Vulmo"},
                      NameCase{"blanks", "Center Perks 2", "Center_Perks_2", "Center_Perks_2"},
                      NameCase{"path", "../maps/a.b", "___maps_a_b", "___maps_a_b"},
                      NameCase{"typed_text_marks", "a{b}c:d[e]f", "a_b_c_d_e_f", "a_b_c_d_e_f"},
                      NameCase{"digit_first", "2Fast", "2Fast", "_2Fast"},
                      NameCase{"dash_first", "-x", "-x", "_-x"},
                      NameCase{"letters_kept", "Zoë_Łódź", "Zoë_Łódź", "Zoë_Łódź"},
                      NameCase{"emoji", "a😀b", "a😀b", "a😀b"},
                      NameCase{"invalid_utf8",
                               "a\xff"
                               "b",
                               "a_b", "a_b"},
                      NameCase{"controls", "a\tb\nc", "a_b_c", "a_b_c"}, NameCase{"empty", "", "", ""}),
    [](const ::testing::TestParamInfo<NameCase>& i) { return std::string(i.param.name); });

TEST(SaveFileNames, MapNamesWithBlanksGetUnderscores) {
    engine::Files::SetDataFolderOverride("/data");
    EXPECT_EQ(SaveGame::FormatSaveName("Center Perks"), "/data/Center_PerksSave.xml");
    EXPECT_EQ(SaveGame::FormatSaveName_BasicJSon("Center Perks"), "/data/Center_PerksSave.bjsn");
    // The six characters of "../../" become six underscores and the slash after etc a seventh, so
    // no separator or dot from the map name is left in the path.
    EXPECT_EQ(SaveGame::FormatSaveName_BasicJSon("../../etc/x"), "/data/______etc_xSave.bjsn")
        << "a map name never leaves the data folder";
    engine::Files::SetDataFolderOverride("");
}

TEST(ParseEnum, NamesInAnyCaseAndUnknownNamesFail) {
    using savetest::CrateKind;
    engine::MemoryLogSink log;
    EXPECT_EQ(SaveGame::ParseEnum<CrateKind>("Metal"), CrateKind::Metal);
    EXPECT_EQ(SaveGame::ParseEnum<CrateKind>("cardBOARD"), CrateKind::Cardboard);
    EXPECT_EQ(SaveGame::ParseEnum<RoutineManager::RoutineSubTypes>("lightsout"),
              RoutineManager::RoutineSubTypes::LightsOut);
    // Counted before the failing calls below, so it covers the three successful parses alone.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(SaveGame::ParseEnum<CrateKind>("Plastic"), std::nullopt);
    EXPECT_EQ(SaveGame::ParseEnum<CrateKind>("1"), std::nullopt) << "names only";
    EXPECT_EQ(SaveGame::ParseEnum<CrateKind>(static_cast<const char*>(nullptr)), std::nullopt);
    EXPECT_TRUE(log.Contains("\"Plastic\" is not a value of CrateKind"))
        << "outside a load a failure is only logged";
}

// <Save><a/><b><c/></b><d/></Save>, read from the start.
engine::XmlReader Reader(std::string text) {
    engine::XmlReader r;
    // An ASSERT returns without a value and so does not compile in a function that returns a
    // reader; a parse error is recorded and the test goes on.
    EXPECT_TRUE(r.OpenString(std::move(text))) << r.GetError();
    return r;
}

// Leaves the reader on the start of the first matching element and uses up everything before it;
// running out of input fails the test.
void ReadTo(engine::XmlReader& r, std::string_view element) {
    while (r.Read()) {
        if (SaveGame::IsStartingElement(r, element)) return;
    }
    ADD_FAILURE() << "no element " << element;
}

TEST(SafeRead, PassesTheElementsEndButNotItsParents) {
    engine::XmlReader r = Reader("<Save><a/><b><c/></b><d/></Save>");
    ReadTo(r, "a");
    SafeRead guard(r);
    std::vector<std::string> seen;
    while (guard.Read(r))
        seen.push_back(std::string(engine::ToString(r.NodeType())) + ":" + std::string(r.Name()));
    // The empty <c/> has a single entry since it has no end node, while <b> shows up at both its
    // start and its end.
    EXPECT_EQ(seen, (std::vector<std::string>{"Element:b", "Element:c", "EndElement:b", "Element:d"}))
        << "a guard on an empty element reads its following siblings";
    EXPECT_EQ(r.NodeType(), engine::XmlNodeType::EndElement);
    EXPECT_EQ(r.Name(), "Save") << "it stops on the parent's end";
    EXPECT_FALSE(guard.Read(r)) << "and at the end of the input";
}

TEST(SafeRead, ALookupForAMissingChildRunsIntoTheNextRecord) {
    engine::XmlReader r = Reader("<Save><Desk_1><Item/></Desk_1><Desk_2><DeskPos X=\"1\"/></Desk_2></Save>");
    ReadTo(r, "Desk_1");
    SafeRead guard(r);
    bool found = false;
    // Desk_1 holds only an Item, so the loop reads past its end and stops on the DeskPos that
    // belongs to Desk_2.
    while (guard.Read(r)) {
        if (SaveGame::IsStartingElement(r, "DeskPos")) {
            found = true;
            break;
        }
    }
    EXPECT_TRUE(found) << "the quirk records rely on: the guard does not stop at the record's end";
}

TEST(XmlTests, IsEndElementHoldsOnAnyEmptyElement) {
    engine::XmlReader r = Reader("<Save><a></a><b/></Save>");
    ReadTo(r, "a");
    EXPECT_TRUE(SaveGame::IsStartingElement(r, "a"));
    EXPECT_FALSE(SaveGame::IsEndElement(r, "a")) << "<a></a> is not empty";
    // Nothing stands between <a> and </a>, so one read lands on the end node, where the name does
    // decide the answer.
    r.Read();
    EXPECT_TRUE(SaveGame::IsEndElement(r, "a"));
    EXPECT_FALSE(SaveGame::IsEndElement(r, "b"));
    r.Read();
    EXPECT_TRUE(SaveGame::IsStartingElement(r, "b"));
    EXPECT_TRUE(SaveGame::IsEndElement(r, "zzz")) << "an empty element is an end for any name";
}

TEST(SaveRoutineField, ReadsFromSceneText) {
    using Codec = engine::FieldCodec<SaveGame::SaveRoutine>;
    SaveGame::SaveRoutine slot;
    std::string error;
    ASSERT_TRUE(Codec::Parse("EveningRollCall 45", slot, &error)) << error;
    EXPECT_EQ(slot.m_When, RoutineManager::RoutineSubTypes::EveningRollCall);
    EXPECT_EQ(slot.m_WithinMinutes, 45);
    // The slot still holds 45 from the parse before, so the 30 below shows that a missing number
    // is set to the default and not left as it was.
    ASSERT_TRUE(Codec::Parse("LunchTime", slot, &error)) << error;
    EXPECT_EQ(slot.m_WithinMinutes, 30) << "the default window";
    EXPECT_EQ(Codec::Format(slot), "LunchTime 30");
    EXPECT_FALSE(Codec::Parse("Teatime 10", slot, &error));
    EXPECT_FALSE(Codec::Parse("LunchTime soon", slot, &error));
}

}  // namespace

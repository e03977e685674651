// Text tables and lookup: variants and exact keys, fallbacks, language selection, registration,
// the table reader and the shipped tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/os/DeviceInfo.h"
#include "framework/Localization.h"
#include "framework/LocalizationTable.h"
#include "platform/ContentBundle.h"

namespace {
using engine::Files;
using engine::PreferenceStore;

// Checks text lookup end to end: small CSV tables are written into a scratch folder, the static
// Localization store reads them at the first lookup, and the tests compare what comes back for
// keys, variants, languages and extra tables. The store, the preference file, the data root and
// the device model are process-wide, so the fixture sets or clears them around each test. Nothing
// may be looked up before a test has finished changing its files, preferences or model. The last
// two tests use the table reader directly, on text in memory and on the shipped files.
const char* const kMainTable =
    "KEY,English,French\n"
    "Text.Tip1,Tip one,Astuce un\n"
    "Text.Tip2,Tip two,\n"
    "Text.Tip.3,Tip three,Astuce trois\n"
    "Text.Plain,Plain,Simple\n"
    "Text.Empty,,\n"
    "Text.EmptyVariant1,,\n"
    "Text.Foo Mobile,Foo on a phone,\n"
    "Text.Gift.Rank0,Rank zero,\n"
    "Text.Gift.Rank1,Rank one,\n"
    "Text.Gift.Rank2,Rank two,\n"
    "Text.Gift.Rank3,Rank three,\n"
    "\n"
    "Text.Short,Short row\n"
    "X,a key of one character\n"
    "Text.OnlyKey\n"
    "\"Text.Quoted\",\"Commas, \"\"quotes\"\"\\nand a break\",\n";

// Tables under a scratch data root, a private preference file, a fresh store.
class TextTables : public ::testing::Test {
protected:
    // Only prepares state: Reset empties the store and the tables are written after it, because
    // reading waits for the first lookup. A test can therefore still replace a table, set the
    // model or store a language in its own body. The fixed seed makes the random draws repeatable.
    void SetUp() override {
        PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        engine::DataRoots::SetSourceRoot(m_Dir / "data");
        engine::Random::InitState(7);
        Localization::Reset();
        WriteTable(Localization::kMainTable, kMainTable);
        WriteTable(Localization::kSequelTable, "KEY,English,French\nText.Sequel,Out now,Disponible\n");
    }
    // These setters change static state that outlives the fixture object, so paths into this
    // test's folder must not stay behind for the next test. It runs before m_Dir is destroyed.
    void TearDown() override {
        Localization::Reset();
        engine::DataRoots::SetSourceRoot("");
        engine::DeviceInfo::SetModel("");
        PreferenceStore::SetFilePath("");
    }
    // Maps a resource path to a file: "Maps/ExtraTexts" becomes data/Resources/Maps/ExtraTexts.csv
    // in the scratch folder, and another root, such as "bundleA", gives a bundle its own tree. An
    // existing file is replaced. A failed ASSERT leaves only this helper, not the calling test,
    // which would go on without its table.
    void WriteTable(const std::string& resourcePath, const std::string& text,
                    const std::string& root = "data") {
        const std::string path = m_Dir / (root + "/Resources/" + resourcePath + ".csv");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(Files::WriteText(path, text));
    }
    // gtest builds a new fixture object for each test, so no test sees tables or preferences
    // written by another.
    test::ScratchFolder m_Dir;
};

// One key and the text it must give in English. A case that expects its own key back is a miss: an
// unresolved key is shown as it is.
struct LookupCase {
    // Becomes the test's name suffix, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* key;
    const char* expected;
};
// gtest finds this through the argument's namespace, so it must stay beside LookupCase. Without it
// a failing case would be printed as raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.key << " -> \"" << c.expected << "\"";
}

// Takes the parameter through WithParamInterface because TextTables already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class Lookup : public TextTables, public ::testing::WithParamInterface<LookupCase> {};

// This is the first lookup after Reset, so a case also covers reading the tables and cannot depend
// on the cases before it.
TEST_P(Lookup, GetFollowsTheExactKeyThenTheVariantRule) {
    EXPECT_EQ(Localization::Get(GetParam().key), GetParam().expected);
}

// An exact key wins over counting: Text.Gift.Rank1 gives "Rank one", though the first row of its
// stem is "Rank zero". With no exact row the number counts rows of the stem from 1, so
// Text.Gift.Rank4 gives the fourth row, "Rank three", and Text.Tip3 finds the row written as
// Text.Tip.3. Numbers outside the rows, 0 and 4 for the three tips, give the key back, and so does
// one too large for a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Keys, Lookup,
    ::testing::Values(
        LookupCase{.name = "NumberedVariant", .key = "Text.Tip2", .expected = "Tip two"},
        LookupCase{
            .name = "DotBeforeTheNumberNamesTheSameVariant", .key = "Text.Tip.2", .expected = "Tip two"},
        LookupCase{.name = "VariantCountsRowsNotTheirNumbers", .key = "Text.Tip3", .expected = "Tip three"},
        LookupCase{.name = "VariantPastTheEnd", .key = "Text.Tip4", .expected = "Text.Tip4"},
        LookupCase{.name = "VariantZero", .key = "Text.Tip0", .expected = "Text.Tip0"},
        LookupCase{.name = "HugeVariantNumber",
                   .key = "Text.Tip99999999999999999999",
                   .expected = "Text.Tip99999999999999999999"},
        LookupCase{.name = "StemGivesTheFirstRow", .key = "Text.Tip", .expected = "Tip one"},
        LookupCase{.name = "PlainKey", .key = "Text.Plain", .expected = "Plain"},
        LookupCase{.name = "MissingKey", .key = "Text.Missing", .expected = "Text.Missing"},
        LookupCase{.name = "PlainKeyWithEmptyTextGivesTheKey", .key = "Text.Empty", .expected = "Text.Empty"},
        LookupCase{.name = "NumberedKeyWithEmptyTextGivesEmpty", .key = "Text.EmptyVariant1", .expected = ""},
        LookupCase{.name = "DigitEndingKeyZero", .key = "Text.Gift.Rank0", .expected = "Rank zero"},
        LookupCase{.name = "DigitEndingKeyOne", .key = "Text.Gift.Rank1", .expected = "Rank one"},
        LookupCase{.name = "DigitEndingKeyThree", .key = "Text.Gift.Rank3", .expected = "Rank three"},
        LookupCase{
            .name = "DigitEndingStemStillCountsRows", .key = "Text.Gift.Rank4", .expected = "Rank three"},
        LookupCase{.name = "ShortRowIsPadded", .key = "Text.Short", .expected = "Short row"},
        LookupCase{.name = "KeyOfOneCharacterIsIgnored", .key = "X", .expected = "X"},
        LookupCase{.name = "RowWithOnlyAKeyIsIgnored", .key = "Text.OnlyKey", .expected = "Text.OnlyKey"},
        LookupCase{.name = "OneCharacterKeyHasNoNumber", .key = "5", .expected = "5"},
        LookupCase{
            .name = "QuotedCells", .key = "Text.Quoted", .expected = "Commas, \"quotes\"\nand a break"},
        LookupCase{.name = "SequelTable", .key = "Text.Sequel", .expected = "Out now"},
        LookupCase{.name = "MobileFormIsNotUsedByGet", .key = "Text.Foo", .expected = "Text.Foo"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// Comparing the whole set checks both directions: a text from outside the stem would add an
// element, and a row that is never drawn would leave one out. With even draws over three rows, the
// chance of missing one in 200 tries is negligible.
TEST_F(TextTables, RandomVariantsStayInRangeAndReachEveryRow) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Localization::GetRandomValueFromKey("Text.Tip"));
    EXPECT_EQ(seen, (std::set<std::string>{"Tip one", "Tip two", "Tip three"}));
    EXPECT_EQ(Localization::GetRandomValueFromKey("Text.Nothing"), "Text.Nothing");
    // No variants under the key itself: the row written under it.
    EXPECT_EQ(Localization::GetRandomValueFromKey("Text.Gift.Rank2"), "Rank two");
    // The variant of a stem is not cut from the key.
    EXPECT_EQ(Localization::GetRandomValueFromKey("Text.Tip3"), "Text.Tip3");
}

// The random lookup has to load the tables by itself. If it relied on an earlier Get, the store
// would still be empty here and the key would come back.
TEST_F(TextTables, RandomVariantBeforeAnyOtherLookupReadsTheTables) {
    EXPECT_EQ(Localization::GetRandomValueFromKey("Text.Plain"), "Plain");
}

// A key exists if it is a stem with variants, a written row, or has a row with " Mobile" added.
// This is stricter than Get, which resolves Text.Tip3 by counting, and wider for Text.Foo, which
// Get does not find.
TEST_F(TextTables, ExistsChecksTheKeyAndItsMobileForm) {
    EXPECT_TRUE(Localization::Exists("Text.Tip")) << "a stem";
    EXPECT_TRUE(Localization::Exists("Text.Tip2")) << "a row written under that key";
    EXPECT_FALSE(Localization::Exists("Text.Tip3")) << "written Text.Tip.3: no stem is cut";
    EXPECT_TRUE(Localization::Exists("Text.Foo")) << "only Text.Foo Mobile is written";
    EXPECT_TRUE(Localization::Exists("Text.Gift.Rank0"));
    EXPECT_FALSE(Localization::Exists("Text.Missing"));
    EXPECT_FALSE(Localization::Exists("X"));
}

// The fallback works cell by cell. Text.Tip2 has an empty French cell and Text.Short has none at
// all, and both show the English text. When English is empty too, a plain key gives itself, while
// the numbered Text.EmptyVariant1 gives an empty text.
TEST_F(TextTables, EmptyCellsFallBackToEnglish) {
    Localization::language("French");
    EXPECT_EQ(Localization::language(), "French");
    EXPECT_EQ(Localization::Get("Text.Tip1"), "Astuce un");
    EXPECT_EQ(Localization::Get("Text.Tip2"), "Tip two");
    EXPECT_EQ(Localization::Get("Text.Short"), "Short row");
    EXPECT_EQ(Localization::Get("Text.Sequel"), "Disponible");
    EXPECT_EQ(Localization::Get("Text.Empty"), "Text.Empty");
    EXPECT_EQ(Localization::Get("Text.EmptyVariant1"), "");
    // The pointer is null when nothing matches, so it is checked with ASSERT before the next check
    // dereferences it.
    ASSERT_NE(Localization::GetAllLanguages("Text.Tip.1"), nullptr);
    // A row holds the texts in the header's language order, without the key cell.
    EXPECT_EQ(*Localization::GetAllLanguages("Text.Tip.1"), (Localization::Row{"Tip one", "Astuce un"}));
    // Only three tips are written, so a ninth variant has no row to point to.
    EXPECT_EQ(Localization::GetAllLanguages("Text.Tip9"), nullptr);
}

// The preference is written before anything is looked up, since the stored name is taken when the
// tables are first read. The known languages are the header's cells after KEY.
TEST_F(TextTables, FirstUseSelectsTheStoredLanguage) {
    PreferenceStore::SetString(Localization::kLanguagePreference, "French");
    EXPECT_EQ(Localization::Get("Text.Plain"), "Simple");
    EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "French"}));
}

TEST_F(TextTables, SelectingALanguageStoresItAndWritingItAgainDoesNothing) {
    EXPECT_EQ(Localization::Get("Text.Plain"), "Plain");
    EXPECT_FALSE(PreferenceStore::HasKey(Localization::kLanguagePreference)) << "first use stores nothing";
    Localization::language("French");
    EXPECT_EQ(PreferenceStore::GetString(Localization::kLanguagePreference), "French");
    PreferenceStore::SetFilePath(m_Dir / "prefs.xml");  // drops memory: only what was saved remains
    EXPECT_EQ(PreferenceStore::GetString(Localization::kLanguagePreference), "French") << "saved to the file";
    // A marker value: if selecting French a second time stored the name again, it would overwrite
    // this text and the last check would fail.
    PreferenceStore::SetString(Localization::kLanguagePreference, "Changed elsewhere");
    Localization::language("French");
    EXPECT_EQ(PreferenceStore::GetString(Localization::kLanguagePreference), "Changed elsewhere");
}

// No column matches the unknown name, so even keys that were found a moment ago miss in Get,
// GetRandomValueFromKey and Exists. The state can be left again: selecting a known language brings
// the texts back.
TEST_F(TextTables, UnknownLanguageShowsKeysUntilAKnownOneIsSelected) {
    EXPECT_EQ(Localization::Get("Text.Plain"), "Plain");
    Localization::language("Klingon");
    EXPECT_EQ(Localization::Get("Text.Plain"), "Text.Plain");
    EXPECT_EQ(Localization::GetRandomValueFromKey("Text.Tip"), "Text.Tip");
    EXPECT_FALSE(Localization::Exists("Text.Plain"));
    Localization::language("French");
    EXPECT_EQ(Localization::Get("Text.Plain"), "Simple");
    EXPECT_EQ(PreferenceStore::GetString(Localization::kLanguagePreference), "French")
        << "a selection after a failed one is stored";
}

// French is selected first so that the return to English, the first language of the header, is a
// visible change and not just the starting state.
TEST_F(TextTables, EmptyLanguageNameGoesBackToTheFirstLanguage) {
    Localization::language("French");
    Localization::language("");
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_EQ(Localization::Get("Text.Plain"), "Plain");
}

// Having no tables is not fatal: lookups give their keys back. The current language still reads
// "English" although no header supplied it, while the list of known languages stays empty.
TEST_F(TextTables, MissingTablesLeaveKeysAsThemselves) {
    engine::DataRoots::SetSourceRoot(m_Dir / "nothing here");
    Localization::Reset();
    engine::MemoryLogSink log;
    EXPECT_EQ(Localization::Get("Text.Plain"), "Text.Plain");
    EXPECT_EQ(Localization::Get("Text.Tip2"), "Text.Tip2");
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_TRUE(Localization::knownLanguages().empty());
}

// The TV table replaces the main one instead of adding to it, which is why Text.Tip1 is no longer
// found. The model has to be set before the first lookup, when the table is chosen.
TEST_F(TextTables, TvBoxReadsItsOwnMainTable) {
    WriteTable(Localization::kTVTable, "KEY,English,French\nText.Plain,Plain on the TV,\n");
    engine::DeviceInfo::SetModel("AFTMM");
    EXPECT_EQ(Localization::Get("Text.Plain"), "Plain on the TV");
    EXPECT_EQ(Localization::Get("Text.Tip1"), "Text.Tip1");
    // Drops the TV rows, so that the next lookup chooses a table again for the new model. Being an
    // Android TV device is not enough to get the TV table.
    Localization::Reset();
    engine::DeviceInfo::SetModel("SHIELD Android TV");
    EXPECT_EQ(Localization::Get("Text.Plain"), "Plain");
}

// The first Get loads the game's tables, so the new file is merged into a store already in use.
// Its Text.Tip4 joins the stem Text.Tip as the fourth row, after the three from the main table.
TEST_F(TextTables, AddLanguageFileRegistersEachPathOnceAndMergesVariants) {
    WriteTable("Maps/ExtraTexts", "KEY,English,French\nText.Tip4,Tip four,\nText.Plain,Not the first,\n");
    EXPECT_EQ(Localization::Get("Text.Tip4"), "Text.Tip4");
    EXPECT_TRUE(Localization::AddLanguageFile("Maps/ExtraTexts"));
    EXPECT_FALSE(Localization::AddLanguageFile("Maps/ExtraTexts"));
    EXPECT_EQ(Localization::Get("Text.Tip4"), "Tip four");
    EXPECT_EQ(Localization::Get("Text.Plain"), "Plain") << "the first row written under a key wins";
    // Three rows from the main table and one from the added file; reading the file twice would
    // give five.
    EXPECT_EQ(Localization::hashtable().at("Text.Tip").size(), 4u) << "read once";
    // A full reload (after a failed selection) reads it again, after the game's tables.
    Localization::language("Klingon");
    Localization::language("English");
    // Still four, so the reload rebuilds the rows from nothing and does not append to the old
    // ones.
    EXPECT_EQ(Localization::hashtable().at("Text.Tip").size(), 4u);
    EXPECT_EQ(Localization::Get("Text.Tip4"), "Tip four");
}

// Both bundles hold a table under the same resource path. A registration is therefore identified
// by path and bundle together: repeating it for a is refused, while the same path for b is
// accepted.
TEST_F(TextTables, BundleTablesAreReadFromEachBundle) {
    WriteTable(Localization::kBundleTable, "KEY,English,French\nText.Extra.A,From bundle A,\n", "bundleA");
    WriteTable(Localization::kBundleTable, "KEY,English,French\nText.Extra.B,From bundle B,\n", "bundleB");
    // The test's shared pointers must be the only owners. Resetting b closes that bundle only
    // because registering a table does not keep the bundle alive.
    auto a = std::make_shared<ContentBundle>(m_Dir / "bundleA");
    auto b = std::make_shared<ContentBundle>(m_Dir / "bundleB");
    EXPECT_EQ(Localization::Get("Text.Plain"), "Plain");
    EXPECT_TRUE(Localization::AddLanguageFile(Localization::kBundleTable, a));
    EXPECT_FALSE(Localization::AddLanguageFile(Localization::kBundleTable, a));
    EXPECT_TRUE(Localization::AddLanguageFile(Localization::kBundleTable, b));
    EXPECT_EQ(Localization::Get("Text.Extra.A"), "From bundle A");
    EXPECT_EQ(Localization::Get("Text.Extra.B"), "From bundle B");
    // A closed bundle is skipped on the next full read.
    b.reset();
    // The detour through an unknown name forces the full read; the closed bundle's rows are gone
    // after it.
    Localization::language("Klingon");
    Localization::language("English");
    EXPECT_EQ(Localization::Get("Text.Extra.A"), "From bundle A");
    EXPECT_EQ(Localization::Get("Text.Extra.B"), "Text.Extra.B");
}

// Registering early must neither stand in for loading the game's tables nor get ahead of them.
// Order decides twice here: the main table's Text.Plain is first and wins, and the bundle's
// Text.Tip9 lands behind three tips, so it answers to Text.Tip4.
TEST_F(TextTables, TableRegisteredBeforeFirstUseComesAfterTheGameTables) {
    WriteTable(Localization::kBundleTable,
               "KEY,English,French\nText.Plain,Bundle plain,\nText.Tip9,Bundle tip,\n", "bundle");
    auto bundle = std::make_shared<ContentBundle>(m_Dir / "bundle");
    EXPECT_TRUE(Localization::AddLanguageFile(Localization::kBundleTable, bundle));
    EXPECT_EQ(Localization::Get("Text.Plain"), "Plain") << "the main table was read, and first";
    EXPECT_EQ(Localization::Get("Text.Tip4"), "Bundle tip") << "its variants follow the game's";
}

TEST_F(TextTables, TablesWithOtherLanguagesAreReadByName) {
    WriteTable("Maps/Reordered",
               "KEY,French,English,German\nText.Reordered,En français,In English,Auf Deutsch\n");
    WriteTable("Maps/NotATable", "just one cell\nText.Lost,Lost\n");
    engine::MemoryLogSink log;
    // Loads the game's tables first, which fixes the languages as English and French. The files
    // added next are then read during the call itself, so their messages are already in the log
    // when it is checked.
    EXPECT_EQ(Localization::Get("Text.Plain"), "Plain");
    EXPECT_TRUE(Localization::AddLanguageFile("Maps/Reordered"));
    // True means that the path was newly registered, not that the table was usable: this one has
    // no language header and none of its rows are taken.
    EXPECT_TRUE(Localization::AddLanguageFile("Maps/NotATable"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "other languages"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no language header"));
    // English is the second text column in this file but the first in the main table. Matching by
    // position would give the French text here.
    EXPECT_EQ(Localization::Get("Text.Reordered"), "In English");
    EXPECT_EQ(Localization::Get("Text.Lost"), "Text.Lost");
    Localization::language("French");
    EXPECT_EQ(Localization::Get("Text.Reordered"), "En français");
}

// Replaces the fixture's main table before the first lookup, so English and Korean are the
// languages of this test. The font follows the selected language: the same request gives a
// different answer once Korean is active.
TEST_F(TextTables, KoreanLabelsUseTheKoreanFont) {
    WriteTable(Localization::kMainTable, "KEY,English,Korean\nText.UI.On,On,켜짐\n");
    EXPECT_EQ(Localization::GetLanguageFont(""), "");
    Localization::language("Korean");
    EXPECT_EQ(Localization::Get("Text.UI.On"), "켜짐");
    EXPECT_EQ(Localization::GetLanguageFont(""), "NanumGothic");
    // A request for a bold face is answered with the bold Korean face, so the weight survives the
    // change of font.
    EXPECT_EQ(Localization::GetLanguageFont("DejaVuSans-Bold"), "NanumGothicBold");
}

// Each line of the sample after the first two has one defect, and the test pins down which of them
// cost a row and which are only reported.
TEST(LocalizationTableTest, ReadsCellsAndReportsWhatTheGameLeavesOut) {
    // The text starts with a UTF-8 byte order mark and mixes both kinds of line ending, neither of
    // which may end up in a cell. The first header cell may hold any name. The N after \xBF also
    // ends the escape; a letter from A to F there would be read as part of it.
    const LocalizationTable t = LocalizationTable::Read(
        "\xEF\xBB\xBFNOT KEY,English,French\r\n"
        "Text.A,\"a, b\",c\r\n"
        "Text.B,one,two,three\n"
        "Text.A,again,\n"
        "Q,too short\n"
        "Text.Bad,\xC3\x28,\n"
        "Text.Open,\"never closed,\nText.Swallowed,x\n");
    EXPECT_TRUE(t.IsTextTable());
    EXPECT_EQ(t.Languages(), (std::vector<std::string>{"English", "French"}));
    // Only the row with the one-character key Q is dropped. The repeated Text.A, the row with
    // invalid UTF-8 and the unclosed one are kept, and Text.Swallowed has no row because it lies
    // inside the open quote.
    ASSERT_EQ(t.Rows().size(), 5u);
    EXPECT_EQ(t.Rows()[0].texts, (std::vector<std::string>{"a, b", "c"}));
    EXPECT_EQ(t.Rows()[1].texts.size(), 3u) << "extra cells are kept";
    EXPECT_EQ(t.Rows()[4].key, "Text.Open");
    std::vector<int> lines;
    for (const auto& p : t.Problems()) lines.push_back(p.line);
    // Counting the header as 1: an extra cell on 3, a repeated key on 4, a key too short on 5,
    // bytes that are not UTF-8 on 6 and a quote that never closes on 7.
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 7})) << ::testing::PrintToString(t.Problems().size());

    // A header with a key column but no language is not a text table, and neither is an empty
    // text.
    EXPECT_FALSE(LocalizationTable::Read("KEY\nText.A,a\n").IsTextTable());
    EXPECT_FALSE(LocalizationTable::Read("").IsTextTable());
    // Stem removes the trailing digits and then a dot before them, so Text.Tip.12 and Text.Tip12
    // share one stem. A key made only of digits leaves nothing.
    EXPECT_EQ(LocalizationTable::Stem("Text.Tip.12"), "Text.Tip");
    EXPECT_EQ(LocalizationTable::Stem("Text.Tip"), "Text.Tip");
    EXPECT_EQ(LocalizationTable::Stem("42"), "");
}

// Every shipped table reads cleanly, and the TV table holds the same keys as the main table.
TEST(ShippedTextTables, ReadCleanlyAndTheTvTableMatchesTheMainTable) {
    // Filled in the order of the names below, so index 0 is the main table and index 1 the TV
    // table.
    std::vector<std::vector<std::string>> keys;
    for (const char* name : {"LocalizationNew", "LocalizationAmazonTV", "Vezarareze2Upsell"}) {
        std::string text;
        ASSERT_TRUE(Files::ReadText(test::DataPath(std::string("Resources/UI/") + name + ".csv"), text))
            << name;
        const LocalizationTable t = LocalizationTable::Read(text);
        // The streamed part runs only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(t.Problems().empty())
            << name << " line " << t.Problems().front().line << ": " << t.Problems().front().message;
        EXPECT_EQ(t.Languages(), (std::vector<std::string>{"English", "French", "German", "Korean", "Polish",
                                                           "Russian", "Spanish"}))
            << name;
        keys.emplace_back();
        for (const auto& row : t.Rows()) keys.back().push_back(row.key);
    }
    // Comparing vectors makes order and repeated keys count as well. Variants are numbered by row
    // position, so a different order could give one key different texts on the two devices.
    EXPECT_EQ(keys[0], keys[1])
        << "LocalizationAmazonTV must list the keys of LocalizationNew, in the same order";
}

}  // namespace

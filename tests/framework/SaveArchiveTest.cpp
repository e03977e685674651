// One record description serving both save formats: round trips, fields only one format carries,
// fallbacks, ranges, counted XML lists, and the save version check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveLevel.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/xml/XmlReader.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "framework/SaveVersion.h"

namespace {

using Type = SaveGame::SaveType;

enum class Lock : int32_t { Open = 0, Shut = 1 };
ENGINE_ENUM_NAMES(Lock, Open, Shut)

struct LockerState {
    int32_t coins = 0;
    float weight = 0.0f;
    bool wet = false;
    std::string label;
    int32_t level = 0;
    engine::Vector3 at;
    Lock lock = Lock::Open;
    std::vector<int32_t> keys;
    int32_t polish = 0;  // typed text only
    int32_t dust = 0;    // XML only

    // The defaulted comparison takes in each field, so a field added to the struct is compared
    // without further work. PrintTo has to be extended by hand.
    bool operator==(const LockerState&) const = default;
};

// Found by the test library through the argument's namespace and used in failure messages. The
// lock is cast because a scoped enum has no stream output, and the keys show as a count.
void PrintTo(const LockerState& s, std::ostream* os) {
    *os << "coins " << s.coins << " weight " << s.weight << " wet " << s.wet << " label '" << s.label
        << "' level " << s.level << " lock " << static_cast<int>(s.lock) << " keys " << s.keys.size()
        << " polish " << s.polish << " dust " << s.dust;
}

// Described once: values of every kind, a ranged value, one value each format alone carries, a
// child, and a counted list.
class Locker : public engine::Component, public Saveable {
public:
    LockerState s;

    // The hand-written saves in the tests use this id as the record's name, so the two have to
    // change together.
    std::string GetSID() override { return "Locker"; }
    // The same calls serve writing and reading: each field is passed by reference, and the archive
    // either takes its value or fills it in.
    void DescribeRecord(SaveArchive& a) override {
        // The two fallbacks differ so that a test can tell which was used: a missing value reads
        // as 5 from XML and as -5 from typed text.
        a.Value("Coins", s.coins, {.fallback = 5, .textFallback = -5});
        a.Value("Weight", s.weight);
        a.Value("Wet", s.wet);
        a.Value("Label", s.label, {.fallback = "none"});
        // The range limits what is read instead of refusing it: 99 becomes 10 and -4 becomes 0.
        a.Value("Level", s.level, {.min = 0, .max = 10});
        a.Value("Polish", s.polish, {.only = SaveFormat::TypedText});
        a.Value("Dust", s.dust, {.only = SaveFormat::Xml});
        a.Vector3("At", "X", "Y", "Z", s.at);
        // A missing child is skipped as a whole, so the lock keeps its value, while a missing
        // plain value is set to its fallback.
        a.Child("Door", [this](SaveArchive& door) { door.Value("Lock", s.lock); });
        a.List("Keys", "Key", s.keys, [](SaveArchive& key, int32_t& id) { key.Value("Id", id); },
               {.xmlCount = "Num"});
    }
};

class SaveArchiveTest : public savetest::SaveLevel, public ::testing::WithParamInterface<Type> {
protected:
    void SetUp() override {
        // The base goes first because it prepares the level and m_Save, which the locker and the
        // helpers below work with.
        SaveLevel::SetUp();
        m_Locker = Make<Locker>("Locker");
    }
    bool Xml() const { return GetParam() == Type::Original; }
    // Goes through text in memory, without a file. A failure is reported with its error, and the
    // text is still returned, so the calling test carries on.
    std::string Write() {
        std::string text, error;
        EXPECT_TRUE(m_Save->WriteSaveText(GetParam(), text, error)) << error;
        return text;
    }
    // Hands back the outcome for tests that expect a refusal; the overload below is for loads that
    // have to succeed.
    bool Read(const std::string& text, std::string& error) {
        return Xml() ? m_Save->LoadXmlText(text, "locker.xml", error)
                     : m_Save->LoadBasicJSonText(text, error);
    }
    void Read(const std::string& text) {
        std::string error;
        EXPECT_TRUE(Read(text, error)) << error;
    }

    Locker* m_Locker = nullptr;
};

TEST_P(SaveArchiveTest, ARecordDescribedOnceRoundTrips) {
    // None of these values equals its default or a fallback, so one that was not written or read
    // shows up. The fractions are exact in binary, and the label holds characters that XML must
    // escape.
    const LockerState saved{
        .coins = -12,
        .weight = 2.5f,
        .wet = true,
        .label = "a <b> & \"c\"",
        .level = 7,
        .at = {1.5f, -2.25f, 3.0f},
        .lock = Lock::Shut,
        .keys = {4, 8, 15},
        .polish = 3,
        .dust = 9,
    };
    m_Locker->s = saved;
    const std::string text = Write();
    EXPECT_EQ(text.find(Xml() ? "Polish" : "Dust"), std::string::npos) << "carried by the other format only";
    EXPECT_NE(text.find(Xml() ? "Dust=\"9\"" : "Polish:I{3}"), std::string::npos) << text;

    // Both one-format fields start at 77. XML then reads dust as 9 and leaves polish at 77; typed
    // text reads polish as 3 and leaves dust at 77.
    m_Locker->s = {.polish = 77, .dust = 77};
    Read(text);
    LockerState expected = saved;
    (Xml() ? expected.polish : expected.dust) = 77;
    EXPECT_EQ(m_Locker->s, expected) << "a value the format does not carry is not read either";
}

TEST_P(SaveArchiveTest, MissingValuesTakeTheFormatsFallbacksAndRangesHold) {
    // These starting values differ from the fallbacks, so a field that was merely left alone is
    // not mistaken for one that was reset.
    m_Locker->s = {.coins = 1, .label = "kept", .lock = Lock::Shut, .keys = {1}};
    // Neither text carries a version number, and both still load.
    Read(Xml() ? "<Save><Locker Level=\"99\" Weight=\"heavy\"/></Save>" : "Prison:{Locker:{Level:I{-4}}}");
    EXPECT_EQ(m_Locker->s.coins, Xml() ? 5 : -5);
    EXPECT_EQ(m_Locker->s.weight, 0.0f) << "an unreadable number is the fallback";
    EXPECT_EQ(m_Locker->s.label, "none");
    EXPECT_EQ(m_Locker->s.level, Xml() ? 10 : 0) << "limited to the range";
    EXPECT_EQ(m_Locker->s.lock, Lock::Shut) << "a missing child is not read";
    EXPECT_TRUE(m_Locker->s.keys.empty()) << "a missing list reads as no entries";
}

TEST_P(SaveArchiveTest, ANewerSaveIsRefusedAndAnOlderOneLoads) {
    m_Locker->s.coins = 3;
    std::string newer = Write();
    const int current = static_cast<int>(kCurrentSaveVersion);
    // Builds the version entry exactly as each format writes it, so it can be found in the saved
    // text and swapped.
    auto number = [this](int v) {
        return Xml() ? "SaveGameVersionNumber=\"" + std::to_string(v) + "\""
                     : "SaveGameVersionNumber:I{" + std::to_string(v) + "}";
    };
    const std::string from = number(current);
    // Has to stop the test when the entry is not found, because replace throws for a position past
    // the end.
    ASSERT_NE(newer.find(from), std::string::npos) << newer;
    // Copied before the version in the other text is raised, so both variants start from the same
    // save.
    std::string older = newer;
    newer.replace(newer.find(from), from.size(), number(current + 1));
    older.replace(older.find(from), from.size(), number(0));

    // The save holds 3, so 0 afterwards means nothing was applied and 3 means the load went
    // through.
    m_Locker->s.coins = 0;
    std::string error;
    EXPECT_FALSE(Read(newer, error));
    EXPECT_NE(error.find("it was saved by a newer version of the game (save version " +
                         std::to_string(current + 1) + "; this game reads save versions up to " +
                         std::to_string(current) + ")"),
              std::string::npos)
        << error;
    EXPECT_EQ(m_Locker->s.coins, 0) << "nothing is applied";
    Read(older);
    EXPECT_EQ(m_Locker->s.coins, 3);
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveArchiveTest, ::testing::Values(Type::BasicJSon, Type::Original),
                         [](const auto& i) { return i.param == Type::BasicJSon ? "TypedText" : "Xml"; });

// XML: a count caps the entries a reader takes, in file order over every entry kind of the group;
// other elements are not entries.
TEST(SaveArchiveXml, ACountCapsTheEntriesInFileOrder) {
    engine::XmlReader reader;
    ASSERT_TRUE(
        reader.OpenString("<R><G Count=\"3\"><B Id=\"1\"/><Other/><A Id=\"2\"/><B Id=\"3\"/>"
                          "<A Id=\"4\"/></G></R>"));
    // Brings the reader to the R element, from which the tree is then read.
    ASSERT_TRUE(reader.Read());
    const SaveXmlElement root = SaveXmlElement::Read(reader);
    std::vector<int32_t> as, bs;
    SaveArchive a = SaveArchive::Reading(root);
    auto id = [](SaveArchive& e, int32_t& v) { e.Value("Id", v); };
    // With a count of 3 the entries B 1, A 2 and B 3 are in and A 4 is out; "Other" uses up no
    // place. The cap belongs to the group, so listing the A entries first does not let A 4 in
    // ahead of B 3.
    EXPECT_TRUE(a.Group("G", {.xmlCount = "Count"}, [&](SaveArchive& g) {
        g.List("As", "A", as, id);
        g.List("Bs", "B", bs, id);
    }));
    EXPECT_EQ(as, std::vector<int32_t>{2});
    EXPECT_EQ(bs, (std::vector<int32_t>{1, 3}));
    // A missing group answers false without running its callback.
    EXPECT_FALSE(a.Group("Missing", {}, [](SaveArchive&) { ADD_FAILURE() << "not visited"; }));
}

}  // namespace

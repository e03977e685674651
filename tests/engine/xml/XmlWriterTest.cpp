// Streaming writer: exact layout, refusals, escaping through the reader, invariant numbers.
#include "engine/xml/XmlWriter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>

#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/xml/XmlReader.h"

namespace {
using engine::XmlWriter;

// Drives the streaming writer call by call and checks the exact text, the refusals and what the
// reader gets back. The writer tracks open elements and whether the current start tag still
// accepts attributes, so the order of calls decides what is legal. A refused call returns false
// and leaves the writer failed, and ToString or SaveFile then refuses too. The number tests also
// cover XmlConvert, whose parsing must accept the same format whatever the locale.
TEST(XmlWriter, IndentedLayoutAndAttributeOrder) {
    XmlWriter w;
    ASSERT_TRUE(w.WriteDeclaration());
    ASSERT_TRUE(w.WriteComment(" saved game "));
    ASSERT_TRUE(w.WriteStartElement("Save"));
    ASSERT_TRUE(w.WriteAttribute("version", 3));
    ASSERT_TRUE(w.WriteAttribute("b", "second"));
    ASSERT_TRUE(w.WriteAttribute("a", "third"));
    // Started and ended with nothing between, so it collapses to <Empty />. Blank below receives
    // an empty string, which counts as content and forces a separate end tag.
    ASSERT_TRUE(w.WriteStartElement("Empty"));
    ASSERT_TRUE(w.WriteEndElement());
    ASSERT_TRUE(w.WriteElementString("Name", "Tom"));
    ASSERT_TRUE(w.WriteStartElement("List"));
    ASSERT_TRUE(w.WriteStartElement("Item"));
    ASSERT_TRUE(w.WriteAttribute("on", true));
    ASSERT_TRUE(w.WriteEndElement());
    ASSERT_TRUE(w.WriteEndElement());
    ASSERT_TRUE(w.WriteStartElement("Blank"));
    ASSERT_TRUE(w.WriteString(""));
    std::string out;
    ASSERT_TRUE(w.ToString(out)) << "open elements are closed";
    EXPECT_EQ(out,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<!-- saved game -->\n"
              "<Save version=\"3\" b=\"second\" a=\"third\">\n"
              "  <Empty />\n"
              "  <Name>Tom</Name>\n"
              "  <List>\n"
              "    <Item on=\"true\" />\n"
              "  </List>\n"
              "  <Blank></Blank>\n"
              "</Save>\n");

    // Without indentation no space or line break is added, so the text t follows directly after
    // the child.
    XmlWriter flat(false);
    flat.WriteStartElement("a");
    flat.WriteStartElement("b");
    flat.WriteEndElement();
    flat.WriteString("t");
    ASSERT_TRUE(flat.ToString(out));
    EXPECT_EQ(out, "<a><b />t</a>");
}

TEST(XmlWriter, RefusesInvalidNamesAndNeverWritesABrokenFile) {
    for (const char* bad : {"1bad", "", "a b", "a<b", "-x", ".x", "a\"b", "a>", "\xff"}) {
        // A new sink for each name lets the count be exactly one; the second writer, whose refusal
        // may log as well, is created after the count is taken.
        engine::MemoryLogSink log;
        XmlWriter w;
        EXPECT_FALSE(w.WriteStartElement(bad)) << "element name \"" << bad << "\"";
        EXPECT_FALSE(w.IsOk());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "a refusal is logged";
        XmlWriter a;
        a.WriteStartElement("ok");
        EXPECT_FALSE(a.WriteAttribute(bad, "1")) << "attribute name \"" << bad << "\"";
    }
    // Letters outside ASCII are valid in names when they are proper UTF-8, unlike the lone byte
    // 0xFF above.
    for (const char* good : {"a", "_x", "x.y-z9", "ns:el", "Élan", "名前"}) {
        EXPECT_TRUE(XmlWriter::IsValidName(good)) << good;
    }

    test::ScratchFolder dir;
    const std::string path = dir / "save.xml";
    // An earlier save is put in place so that the test can show that a refused SaveFile leaves it
    // as it was.
    ASSERT_TRUE(engine::Files::WriteText(path, "<old/>"));
    engine::MemoryLogSink log;
    XmlWriter w;
    w.WriteStartElement("Save");
    EXPECT_FALSE(w.WriteStartElement("1bad"));
    EXPECT_FALSE(w.WriteStartElement("Fine")) << "a failed writer refuses everything after";
    EXPECT_FALSE(w.SaveFile(path));
    std::string content;
    ASSERT_TRUE(engine::Files::ReadText(path, content));
    EXPECT_EQ(content, "<old/>");
    EXPECT_TRUE(log.Contains("save.xml"));
}

TEST(XmlWriter, RefusesIllFormedSequences) {
    // The lambdas capture nothing, so they convert to plain function pointers. Each chain of &&
    // stops at the first refusal; the offending call comes last.
    struct Case {
        const char* name;
        bool (*calls)(XmlWriter&);
    };
    const Case cases[] = {
        {"duplicate attribute",
         [](XmlWriter& w) {
             return w.WriteStartElement("a") && w.WriteAttribute("x", 1) && w.WriteAttribute("x", 2);
         }},
        {"attribute after text",
         [](XmlWriter& w) {
             return w.WriteStartElement("a") && w.WriteString("t") && w.WriteAttribute("x", 1);
         }},
        {"attribute after child",
         [](XmlWriter& w) {
             return w.WriteStartElement("a") && w.WriteStartElement("b") && w.WriteEndElement() &&
                    w.WriteAttribute("x", 1);
         }},
        {"second root",
         [](XmlWriter& w) {
             return w.WriteStartElement("a") && w.WriteEndElement() && w.WriteStartElement("b");
         }},
        {"text outside root", [](XmlWriter& w) { return w.WriteString("t"); }},
        {"end without start", [](XmlWriter& w) { return w.WriteEndElement(); }},
        {"late declaration", [](XmlWriter& w) { return w.WriteStartElement("a") && w.WriteDeclaration(); }},
        {"double dash comment", [](XmlWriter& w) { return w.WriteComment("a -- b"); }},
        {"dash ending comment", [](XmlWriter& w) { return w.WriteComment("a -"); }},
    };
    for (const Case& c : cases) {
        engine::MemoryLogSink log;
        XmlWriter w;
        EXPECT_FALSE(c.calls(w)) << c.name;
        std::string out;
        // The refusal has to stick: even where the text written so far would be well-formed, as
        // with the second root, no document is handed out.
        EXPECT_FALSE(w.ToString(out)) << c.name;
    }
    XmlWriter none;
    engine::MemoryLogSink log;
    std::string out;
    EXPECT_FALSE(none.ToString(out)) << "a document needs a root element";
}

TEST(XmlWriter, ValuesSurviveTheRoundTripThroughTheReader) {
    // XML parsers turn a literal tab or line break in an attribute into a space, and CR LF into
    // LF. These characters survive only if the writer escapes them as character references.
    const std::string attr = "a & b < c > d \"q\" 's'\ttab\nline\r\nend";
    // The sequence ]]> may not appear literally in XML text, so its > has to be escaped.
    const std::string text = "x <y> & ]]> \"z\"\nline\r\n\tend";
    engine::MemoryLogSink log;
    XmlWriter w;
    w.WriteStartElement("r");
    w.WriteAttribute("v", attr);
    // The explicit length covers the four bytes a, 0x01, z and 0xC3. XML 1.0 forbids the control
    // character, and 0xC3 starts a UTF-8 sequence that never continues.
    w.WriteAttribute("bad", std::string("a\x01z\xc3", 4));
    w.WriteString(text);
    std::string out;
    ASSERT_TRUE(w.ToString(out));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "U+FFFD"));

    engine::XmlReader r;
    ASSERT_TRUE(r.OpenString(out)) << r.GetError() << "\n" << out;
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(std::string(r.GetAttribute("v")), attr);
    // Each unusable byte is replaced by U+FFFD, which is EF BF BD in UTF-8, and the letters around
    // it stay.
    EXPECT_EQ(std::string(r.GetAttribute("bad")), "a\xEF\xBF\xBDz\xEF\xBF\xBD");
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(std::string(r.Value()), text);
}

// Pretends the process runs in a locale with a decimal comma and digit grouping.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits, so a stream using this locale prints 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(XmlWriter, NumbersIgnoreTheProcessLocale) {
    // The locale takes ownership of the facet, so it is not deleted here. This sets the locale
    // that new C++ streams pick up; the C functions have their own, changed below.
    std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const char* cOld = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the returned string.
    std::string savedC = cOld ? cOld : "C";
    // Takes the first of these locales that is installed. If none is, the C locale stays as it was
    // and only the C++ side is put to the test.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) break;
    }
    XmlWriter w(false);
    w.WriteStartElement("n");
    w.WriteAttribute("f", 1234.5f);
    w.WriteAttribute("d", 0.1);
    w.WriteAttribute("i", -1234567);
    w.WriteAttribute("tiny", 1e-30f);
    std::string out;
    ASSERT_TRUE(w.ToString(out));
    float f = 0;
    bool parsed = engine::XmlConvert::TryParse("1234.5", f);
    // Both locales are restored before the results are compared, so the checks themselves run
    // under the old settings.
    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(old);
    EXPECT_EQ(out, "<n f=\"1234.5\" d=\"0.1\" i=\"-1234567\" tiny=\"1e-30\" />");
    EXPECT_TRUE(parsed);
    EXPECT_EQ(f, 1234.5f);
}

TEST(XmlConvert, Parsing) {
    int i = 7;
    // Surrounding white space and a leading plus sign are accepted.
    EXPECT_TRUE(engine::XmlConvert::TryParse(" +42\n", i));
    EXPECT_EQ(i, 42);
    // The whole text has to be one decimal integer within range: 99999999999 does not fit a 32-bit
    // int, and "4 2" has leftovers after its first number.
    for (const char* bad : {"", "4 2", "0x10", "1.5", "+-1", "99999999999", "abc", "+"}) {
        i = 7;
        EXPECT_FALSE(engine::XmlConvert::TryParse(bad, i)) << bad;
        EXPECT_EQ(i, 7) << "unchanged on failure";
    }
    float f = 0;
    EXPECT_TRUE(engine::XmlConvert::TryParse("-1.25e2", f));
    EXPECT_EQ(f, -125.0f);
    EXPECT_TRUE(engine::XmlConvert::TryParse("INF", f));
    EXPECT_TRUE(std::isinf(f));
    EXPECT_FALSE(engine::XmlConvert::TryParse("1,5", f));
    // The largest float is about 3.4e38; too large a number is refused instead of becoming
    // infinity, which only the explicit INF gives.
    EXPECT_FALSE(engine::XmlConvert::TryParse("1e99", f)) << "out of float range";
    float shortest = 0.1f;
    float back = 0;
    // The text must carry enough digits to give back exactly the same float.
    EXPECT_TRUE(engine::XmlConvert::TryParse(engine::XmlConvert::ToString(shortest), back));
    EXPECT_EQ(back, shortest);
    bool b = false;
    // The && also checks the parsed value, since the return value reports only success.
    EXPECT_TRUE(engine::XmlConvert::TryParse("true", b) && b);
    EXPECT_TRUE(engine::XmlConvert::TryParse("0", b) && !b);
    EXPECT_FALSE(engine::XmlConvert::TryParse("yes", b));
    uint8_t u = 0;
    // A uint8_t ends at 255, and -1 must be refused, not wrapped round to 255.
    EXPECT_FALSE(engine::XmlConvert::TryParse("256", u));
    EXPECT_FALSE(engine::XmlConvert::TryParse("-1", u));
}

}  // namespace

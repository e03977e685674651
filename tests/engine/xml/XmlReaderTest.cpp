// Pull reader: node sequence, depth, empty elements, attributes and located errors.
#include "engine/xml/XmlReader.h"

#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "engine/core/Files.h"

namespace {
using engine::XmlNodeType;
using engine::XmlReader;

// Runs the pull reader over small documents and compares what it reports after each Read. ReadAll
// flattens a document into Step records and ExpectSteps compares them with a written-out list,
// while the attribute test drives the reader by hand because attributes belong to the current
// node. The last test covers documents refused when they are opened. Step owns its strings, so its
// records stay valid after the reader moves on.
struct Step {
    XmlNodeType type;
    std::string name;
    int depth;
    bool empty;
    std::string value;
};

std::vector<Step> ReadAll(XmlReader& r) {
    std::vector<Step> out;
    while (r.Read()) {
        out.push_back(
            {r.NodeType(), std::string(r.Name()), r.Depth(), r.IsEmptyElement(), std::string(r.Value())});
    }
    return out;
}

// ASSERT_EQ leaves only this helper, not the calling test, but it does keep the loop from indexing
// past the shorter list.
void ExpectSteps(const std::vector<Step>& got, const std::vector<Step>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i) + " " + want[i].name);
        // Compared as text so that a failure prints the node kinds by name.
        EXPECT_EQ(engine::ToString(got[i].type), engine::ToString(want[i].type));
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].depth, want[i].depth);
        EXPECT_EQ(got[i].empty, want[i].empty);
        EXPECT_EQ(got[i].value, want[i].value);
    }
}

TEST(XmlReader, DepthAndEmptyElements) {
    XmlReader r;
    ASSERT_TRUE(r.OpenString("<a><b/><c></c></a>"));
    // The two ways to write an element without content differ: <b/> is one node marked empty,
    // while <c></c> gives a start and an end node, neither marked empty. An end node has the same
    // depth as its start.
    ExpectSteps(ReadAll(r), {
                                {XmlNodeType::Element, "a", 0, false, ""},
                                {XmlNodeType::Element, "b", 1, true, ""},
                                {XmlNodeType::Element, "c", 1, false, ""},
                                {XmlNodeType::EndElement, "c", 1, false, ""},
                                {XmlNodeType::EndElement, "a", 0, false, ""},
                            });
    // At the end the reader drops its current node, and further reads keep returning false.
    EXPECT_TRUE(r.IsEof());
    EXPECT_EQ(r.NodeType(), XmlNodeType::None);
    EXPECT_FALSE(r.Read());
}

TEST(XmlReader, EveryNodeKind) {
    XmlReader r;
    ASSERT_TRUE(
        r.OpenString("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                     "<!-- top -->\n"
                     "<save v=\"2\">\n"
                     "  <name first=\"a &amp; b\" last='x/>y'>Tom &lt;3<![CDATA[<raw>]]></name>\n"
                     "  <e />\n"
                     "</save>"));
    // Line breaks outside the root give no node, while those inside it are Whitespace one level
    // below their parent. Entities arrive decoded, CDATA is a Text node of its own, and the "/>"
    // inside the quoted attribute does not end the tag.
    ExpectSteps(ReadAll(r), {
                                {XmlNodeType::XmlDeclaration, "xml", 0, false, ""},
                                {XmlNodeType::Comment, "", 0, false, " top "},
                                {XmlNodeType::Element, "save", 0, false, ""},
                                {XmlNodeType::Whitespace, "", 1, false, "\n  "},
                                {XmlNodeType::Element, "name", 1, false, ""},
                                {XmlNodeType::Text, "", 2, false, "Tom <3"},
                                {XmlNodeType::Text, "", 2, false, "<raw>"},
                                {XmlNodeType::EndElement, "name", 1, false, ""},
                                {XmlNodeType::Whitespace, "", 1, false, "\n  "},
                                {XmlNodeType::Element, "e", 1, true, ""},
                                {XmlNodeType::Whitespace, "", 1, false, "\n"},
                                {XmlNodeType::EndElement, "save", 0, false, ""},
                            });
}

TEST(XmlReader, AttributesByIndexAndName) {
    XmlReader r;
    ASSERT_TRUE(r.OpenString("<?xml version=\"1.0\"?>\n<r>\n<p z=\"1\" a=\"two\" m=\"\"/>\n</r>"));
    ASSERT_TRUE(r.Read());
    // The declaration's version is read like an attribute of an element.
    EXPECT_STREQ(r.GetAttribute("version"), "1.0");
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.AttributeCount(), 0);
    // Skips the whitespace between the tags. The loop also ends when the document runs out, which
    // the next check catches.
    while (r.Read() && r.Name() != "p") {
    }
    ASSERT_EQ(r.Name(), "p");
    EXPECT_EQ(r.Line(), 3);
    ASSERT_EQ(r.AttributeCount(), 3);
    EXPECT_STREQ(r.AttributeName(0), "z") << "document order is kept";
    EXPECT_STREQ(r.AttributeName(1), "a");
    EXPECT_STREQ(r.GetAttribute(1), "two");
    EXPECT_STREQ(r.GetAttribute(2), "");
    EXPECT_STREQ(r.GetAttribute("m"), "") << "present but empty";
    // A missing attribute is a null pointer and an empty one is "", so a caller has to test for
    // null before using the text.
    EXPECT_EQ(r.GetAttribute("missing"), nullptr);
    EXPECT_EQ(r.GetAttribute(3), nullptr);
    EXPECT_EQ(r.GetAttribute(-1), nullptr);
    EXPECT_EQ(r.AttributeName(3), nullptr);
    // The first Read passes the line break after p, the second reaches </r>.
    ASSERT_TRUE(r.Read());
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.NodeType(), XmlNodeType::EndElement);
    EXPECT_EQ(r.AttributeCount(), 0) << "an end element has no attributes";
}

TEST(XmlReader, MalformedInputNamesSourceAndLine) {
    test::ScratchFolder dir;
    const std::string path = dir / "broken.xml";
    // <b> is still open when </a> arrives on the third line, and that is the line the error must
    // name.
    ASSERT_TRUE(engine::Files::WriteText(path, "<a>\n  <b>\n</a>\n"));
    XmlReader r;
    // The mismatch is found while opening, before the first Read, so a caller never receives the
    // leading nodes of a malformed document.
    EXPECT_FALSE(r.OpenFile(path));
    EXPECT_EQ(r.GetError().File, path);
    EXPECT_EQ(r.GetError().Line, 3);
    EXPECT_GT(r.GetError().Column, 0);
    EXPECT_NE(r.GetError().ToString().find(path + ":3:"), std::string::npos) << r.GetError();
    EXPECT_FALSE(r.Read());

    struct Case {
        const char* text;
        const char* expect;
    };
    // One reader takes all the cases in turn, so a failed open must not affect the next. Each
    // expected text is searched for within the message; most stop after the line number, leaving
    // the column open.
    for (const Case& c :
         {Case{"", "<bad>:1:1:"}, Case{"   ", "<bad>:1:"},
          Case{"<a>\n<b x=\"1\" x=\"2\"/></a>", "<bad>:2: malformed XML: attribute \"x\" repeated"},
          Case{"<a>&bogus;</a>x<", "<bad>:1:"}, Case{"<a></b>", "<bad>:1:"}}) {
        EXPECT_FALSE(r.OpenString(c.text, "<bad>")) << c.text;
        EXPECT_NE(r.GetError().ToString().find(c.expect), std::string::npos)
            << c.text << " -> " << r.GetError();
    }
    EXPECT_FALSE(r.OpenFile(dir / "missing.xml"));
    EXPECT_NE(r.GetError().ToString().find("missing.xml"), std::string::npos);
}

}  // namespace

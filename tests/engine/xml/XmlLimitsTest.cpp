// The limits of every XML document read, and the writer writing back what they let through.
#include <gtest/gtest.h>

#include <string>

#include "engine/xml/XmlDocument.h"
#include "engine/xml/XmlWriter.h"

namespace {
using engine::XmlDocument;

// Feeds documents just past the reader's limits and expects a refusal with its location, then
// takes a document exactly at the depth limit through the writer and back. Nested puts each
// opening tag on its own line, so the element at depth n starts on line n, and both tests build on
// it.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>\n";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

TEST(XmlLimits, BeyondTheLimitsIsRefusedWithTheLineAndElement) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* element;
        const char* message;
    };
    const std::string longName(XmlDocument::kMaxNameBytes + 1, 'n');
    const Case cases[] = {
        {"depth", Nested(XmlDocument::kMaxDepth + 1), XmlDocument::kMaxDepth + 1, "a",
         "nested deeper than 256"},
        {"element name", "<r>\n<" + longName + "/></r>", 2, "nnnnnnnn", "element name longer than 1024"},
        {"attribute name", "<r>\n<b " + longName + "=\"1\"/></r>", 2, "b", "attribute name longer than 1024"},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        engine::SourceError error;
        EXPECT_FALSE(doc.LoadString(c.text, "big.xml", error)) << c.name;
        EXPECT_EQ(error.File, "big.xml") << c.name;
        EXPECT_EQ(error.Line, c.line) << c.name;
        // Only the first eight characters are compared, which keeps the table short for the
        // over-long name; shorter names are compared whole.
        EXPECT_EQ(error.Element.substr(0, 8), c.element) << c.name;
        EXPECT_NE(error.Message.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(doc.DocumentElement()) << c.name << ": nothing of a refused document stays";
    }
}

TEST(XmlLimits, TheWriterWritesBackTheDeepestDocumentAccepted) {
    XmlDocument doc;
    engine::SourceError error;
    ASSERT_TRUE(doc.LoadString(Nested(XmlDocument::kMaxDepth), "deep.xml", error)) << error;
    engine::XmlWriter w(true);
    for (int i = 0; i < XmlDocument::kMaxDepth; ++i) ASSERT_TRUE(w.WriteStartElement("a"));
    std::string text;
    // The elements are still open here; ToString closes them.
    ASSERT_TRUE(w.ToString(text));
    // Allows two lines per level, each with at most kMaxIndentDepth steps of two spaces plus 8
    // characters for the tag and line break. Unlimited indentation would grow with the square of
    // the depth.
    EXPECT_LT(text.size(), 2 * XmlDocument::kMaxDepth * (2 * engine::XmlWriter::kMaxIndentDepth + 8))
        << "indentation stops growing";
    EXPECT_TRUE(doc.LoadString(text, "again.xml", error)) << error;
}

}  // namespace

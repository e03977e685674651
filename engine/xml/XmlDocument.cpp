// Loading XML documents with located errors.
#include "engine/xml/XmlDocument.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/NameTable.h"

namespace engine {

// Parses XML text into a pugixml tree and accepts it only after two walks over its elements, one
// for size limits and one for repeated attributes. LoadFile reads the text and hands it to
// LoadString, which does the parsing and checking and empties the tree on any failure. The source
// text is kept beside the tree, because line numbers are found by looking up a node's byte offset
// among the line starts of that text. That table is built at the first lookup and cleared with
// each load.
bool XmlDocument::LoadFile(const std::string& path, SourceError& error, unsigned flags) {
    std::string text;
    std::string reason;
    if (!Files::ReadText(path, text, kMaxBytes, &reason)) {
        m_Doc.reset();
        m_Text.clear();
        m_Source = path;
        m_LineStarts.clear();
        error = SourceError{.Message = reason};
        return false;
    }
    return LoadString(std::move(text), path, error, flags);
}

bool XmlDocument::LoadString(std::string text, std::string sourceName, SourceError& error, unsigned flags) {
    m_Text = std::move(text);
    m_Source = std::move(sourceName);
    m_LineStarts.clear();
    // Set before the checks, so each refusal below already names its source.
    error = SourceError{.File = m_Source};
    if (m_Text.size() > kMaxBytes) {
        m_Doc.reset();
        return error.Set("the text is " + std::to_string(m_Text.size()) + " bytes, more than the " +
                         std::to_string(kMaxBytes) + " an XML document may hold");
    }
    pugi::xml_parse_result r = m_Doc.load_buffer(m_Text.data(), m_Text.size(), flags, pugi::encoding_utf8);
    if (!r) {
        size_t at = static_cast<size_t>(std::max<ptrdiff_t>(r.offset, 0));
        error.Line = LineAt(at);
        error.Column = ColumnAt(at);
        error.Message = std::string("malformed XML: ") + r.description();
    } else if (!m_Doc.document_element()) {
        error.Message = "malformed XML: no root element";
    } else if (CheckLimits(error) && CheckUniqueAttributes(error)) {
        // CheckLimits runs first, so the attribute check meets only trees of bounded size. Success
        // also clears the File set above.
        error = {};
        return true;
    }
    m_Doc.reset();
    return false;
}

namespace {
// Elements with more attributes than this are checked through a hash table.
constexpr size_t kScannedAttributes = 8;

// The first attribute of the element whose name comes again later on it, or a null attribute.
pugi::xml_attribute FirstRepeated(pugi::xml_node n) {
    size_t count = 0;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) ++count;
    // Up to 8 attributes need at most 28 comparisons, done without allocating.
    if (count <= kScannedAttributes) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
                if (std::strcmp(a.name(), b.name()) == 0) return a;
            }
        }
        return {};
    }
    std::vector<pugi::xml_attribute> attributes;
    attributes.reserve(count);
    NameTable seen;
    size_t first = NameTable::npos;  // position of the earliest attribute that is repeated
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        // The index stored is the position the attribute takes in the push_back below, so the
        // callback can look names up by it. Repeats are appended too, which keeps positions in
        // step.
        const size_t held = seen.Insert(name, NameTable::Hash(name), attributes.size(),
                                        [&](size_t i) { return std::string_view(attributes[i].name()); });
        // The minimum makes both paths agree. For names x, y, y, x the second y finds position 1,
        // then the second x finds 0, so x is returned, as in the pairwise scan.
        if (held != NameTable::npos) first = std::min(first, held);
        attributes.push_back(a);
    }
    return first == NameTable::npos ? pugi::xml_attribute() : attributes[first];
}
}  // namespace

// pugixml accepts an element naming an attribute twice; XML does not, and readers by name would
// silently see only the first.
bool XmlDocument::CheckUniqueAttributes(SourceError& error) const {
    // An explicit stack keeps nesting off the call stack. The last child is popped first, so with
    // several faulty elements the one reported need not be the earliest in the text.
    std::vector<pugi::xml_node> stack{m_Doc.document_element()};
    while (!stack.empty()) {
        pugi::xml_node n = stack.back();
        stack.pop_back();
        if (pugi::xml_attribute a = FirstRepeated(n)) {
            // This is the line of the element, even when the attribute stands on a later one.
            error.Line = LineOf(n);
            return error.Set(std::string("malformed XML: attribute \"") + a.name() + "\" repeated on <" +
                             n.name() + ">");
        }
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) stack.push_back(c);
        }
    }
    return true;
}

bool XmlDocument::CheckLimits(SourceError& error) const {
    struct Item {
        pugi::xml_node node;
        int depth;
    };
    // The root counts as depth 1, so an element at exactly kMaxDepth passes and its child is
    // refused.
    std::vector<Item> stack{{m_Doc.document_element(), 1}};
    size_t elements = 0;
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        const pugi::xml_node n = item.node;
        auto refuse = [&](const std::string& what) {
            error.Line = LineOf(n);
            // The name may itself be the oversized part, so only its first 64 bytes go into the
            // error.
            error.Element = std::string(n.name()).substr(0, 64);
            return error.Set(what);
        };
        // Checked before the children are pushed, so nothing below a refused element is visited.
        if (item.depth > kMaxDepth)
            return refuse("elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (++elements > kMaxElements)
            return refuse("more than " + std::to_string(kMaxElements) + " elements");
        if (std::strlen(n.name()) > kMaxNameBytes)
            return refuse("an element name longer than " + std::to_string(kMaxNameBytes) + " bytes");
        size_t attributes = 0;
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            if (++attributes > kMaxAttributes)
                return refuse("more than " + std::to_string(kMaxAttributes) + " attributes on one element");
            if (std::strlen(a.name()) > kMaxNameBytes)
                return refuse("an attribute name longer than " + std::to_string(kMaxNameBytes) + " bytes");
        }
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) stack.push_back({c, item.depth + 1});
        }
    }
    return true;
}

int XmlDocument::LineAt(size_t offset) const {
    if (m_LineStarts.empty()) {
        m_LineStarts.push_back(0);
        for (size_t i = 0; i < m_Text.size(); ++i) {
            if (m_Text[i] == '\n') m_LineStarts.push_back(i + 1);
        }
    }
    auto it = std::upper_bound(m_LineStarts.begin(), m_LineStarts.end(), offset);
    return static_cast<int>(it - m_LineStarts.begin());
}

int XmlDocument::ColumnAt(size_t offset) const {
    int line = LineAt(offset);
    // Columns count bytes from 1, so a multi-byte UTF-8 character advances them by more than one.
    return static_cast<int>(offset - m_LineStarts[static_cast<size_t>(line - 1)]) + 1;
}

int XmlDocument::LineOf(pugi::xml_node node) const {
    ptrdiff_t off = node.offset_debug();
    // A null node has offset -1; 0 stands for an unknown line, which Where leaves out.
    if (off < 0 || static_cast<size_t>(off) > m_Text.size()) return 0;
    return LineAt(static_cast<size_t>(off));
}

std::string XmlDocument::Where(pugi::xml_node node) const {
    int line = LineOf(node);
    return line > 0 ? m_Source + ":" + std::to_string(line) : m_Source;
}

SourceError XmlDocument::ErrorAt(pugi::xml_node node, std::string message) const {
    return SourceError{.File = m_Source,
                       .Line = LineOf(node),
                       .Element = node ? node.name() : "",
                       .Message = std::move(message)};
}

}  // namespace engine

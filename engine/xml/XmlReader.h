// Forward-only pull reader over a parsed XML document, one node at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/xml/XmlDocument.h"

namespace engine {

enum class XmlNodeType {
    None,            // before the first Read and after the last
    Element,         // a start tag, or an empty element "<b/>" (see IsEmptyElement)
    EndElement,      // the end tag of an element written "<c>...</c>"
    Text,            // character data, entities resolved; CDATA sections read as text
    Whitespace,      // character data made only of spaces, tabs and line breaks
    Comment,         // Value() is the comment's text
    XmlDeclaration,  // "<?xml ...?>": Name() is "xml", version and encoding are attributes
};

const char* ToString(XmlNodeType type);

class XmlReader {
public:
    // Both parse the whole document first; on malformed XML they return false, log nothing and
    // leave the error (the source, the line and column) in GetError().
    bool OpenFile(const std::string& path);
    bool OpenString(std::string text, std::string sourceName = "<string>");
    const SourceError& GetError() const { return m_Error; }
    const std::string& SourceName() const { return m_Doc.SourceName(); }

    // Moves to the next node in document order; false once the document is done (or not open).
    bool Read();
    bool IsEof() const { return m_Eof; }

    XmlNodeType NodeType() const { return m_Type; }
    // Element and end-element name; "xml" for the declaration; "" otherwise.
    std::string_view Name() const;
    // Text, whitespace and comment content; "" otherwise.
    std::string_view Value() const;
    // 0 for the document element; an end element has its start's depth and text inside an element
    // is one deeper than the element.
    int Depth() const { return m_Depth; }
    // True for "<b/>" (no end element follows), false for "<c></c>".
    bool IsEmptyElement() const { return m_Type == XmlNodeType::Element && m_Empty; }
    // 1-based line of the current node (an end element: of its start tag); 0 when unknown.
    int Line() const;

    // Attributes of the current element or declaration, in document order.
    int AttributeCount() const { return static_cast<int>(m_Attributes.size()); }
    // Null when the index is outside 0..AttributeCount()-1.
    const char* AttributeName(int index) const;
    const char* GetAttribute(int index) const;
    // Null when the current node has no attribute of that name.
    const char* GetAttribute(std::string_view name) const;

private:
    bool Open(bool ok);
    bool Supported(pugi::xml_node node) const;
    pugi::xml_node FirstSupported(pugi::xml_node node) const;
    pugi::xml_node NextSupported(pugi::xml_node node) const;
    void Enter(pugi::xml_node node);
    bool WrittenEmpty(pugi::xml_node element) const;

    XmlDocument m_Doc;
    SourceError m_Error;
    bool m_Open = false;
    bool m_Started = false;
    bool m_Eof = false;
    pugi::xml_node m_Node;
    XmlNodeType m_Type = XmlNodeType::None;
    int m_Depth = 0;
    bool m_Empty = false;
    std::vector<pugi::xml_attribute> m_Attributes;
};

}  // namespace engine

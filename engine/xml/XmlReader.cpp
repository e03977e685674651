// Pull reader: walks the pugixml tree, emitting an end element after an element's children.
#include "engine/xml/XmlReader.h"

namespace engine {
namespace {
// Presents a parsed pugixml tree as a stream of nodes in document order. Open resets the cursor
// after a load, each Read moves m_Node to the first child, the next sibling or back up to the
// parent, and Enter classifies the node reached and collects its attributes. The tree has no
// end-element nodes, so an end element is m_Node standing on the element again with m_Type
// changed. Read therefore chooses its next step from m_Type and m_Empty as well as m_Node. The
// accessors only look at this state, which lasts until the next Read or open.
constexpr unsigned kReaderFlags =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_ws_pcdata;

// An empty string counts as whitespace, since the loop finds nothing against it.
bool AllWhitespace(const char* s) {
    for (; *s; ++s) {
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') return false;
    }
    return true;
}
}  // namespace

const char* ToString(XmlNodeType type) {
    switch (type) {
        case XmlNodeType::None:
            return "None";
        case XmlNodeType::Element:
            return "Element";
        case XmlNodeType::EndElement:
            return "EndElement";
        case XmlNodeType::Text:
            return "Text";
        case XmlNodeType::Whitespace:
            return "Whitespace";
        case XmlNodeType::Comment:
            return "Comment";
        case XmlNodeType::XmlDeclaration:
            return "XmlDeclaration";
    }
    return "?";
}

bool XmlReader::OpenFile(const std::string& path) {
    return Open(m_Doc.LoadFile(path, m_Error, kReaderFlags));
}

bool XmlReader::OpenString(std::string text, std::string sourceName) {
    return Open(m_Doc.LoadString(std::move(text), std::move(sourceName), m_Error, kReaderFlags));
}

bool XmlReader::Open(bool ok) {
    // A successful load also clears the error left by an earlier failed one.
    if (ok) m_Error = {};
    m_Open = ok;
    m_Started = false;
    // A failed load starts at the end, so IsEof is true at once and Read returns false without
    // touching the tree.
    m_Eof = !ok;
    m_Node = pugi::xml_node();
    m_Type = XmlNodeType::None;
    m_Depth = 0;
    m_Empty = false;
    m_Attributes.clear();
    return ok;
}

bool XmlReader::Supported(pugi::xml_node node) const {
    switch (node.type()) {
        case pugi::node_element:
        case pugi::node_pcdata:
        case pugi::node_cdata:
        case pugi::node_comment:
        case pugi::node_declaration:
            return true;
        default:
            return false;
    }
}

// Returns the node itself when it is supported, otherwise the nearest supported sibling after it.
// A null node goes in and comes out as null, so callers can pass first_child() or next_sibling()
// unchecked.
pugi::xml_node XmlReader::FirstSupported(pugi::xml_node node) const {
    while (node && !Supported(node)) node = node.next_sibling();
    return node;
}

pugi::xml_node XmlReader::NextSupported(pugi::xml_node node) const {
    return FirstSupported(node.next_sibling());
}

// An element without children is either "<b/>" or "<c></c>"; only the source tells them apart.
bool XmlReader::WrittenEmpty(pugi::xml_node element) const {
    // The offset indexes the text as loaded, which works because Text() is kept unchanged by
    // parsing. A negative offset means the node has no place in the source, and it then counts as
    // empty.
    ptrdiff_t off = element.offset_debug();
    const std::string& text = m_Doc.Text();
    if (off < 0) return true;
    // Holds the open quote character, because a '>' may stand inside an attribute value. In <b
    // t="x>y"/> the first '>' is passed over, and the second has '/' before it, so the element is
    // empty.
    char quote = 0;
    for (size_t i = static_cast<size_t>(off); i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i > 0 && text[i - 1] == '/';
        }
    }
    return true;
}

void XmlReader::Enter(pugi::xml_node node) {
    m_Node = node;
    m_Attributes.clear();
    m_Empty = false;
    switch (node.type()) {
        case pugi::node_element:
            m_Type = XmlNodeType::Element;
            // The source is scanned only for elements without supported children. The result
            // decides whether Read will emit an end element.
            m_Empty = !FirstSupported(node.first_child()) && WrittenEmpty(node);
            break;
        case pugi::node_declaration:
            m_Type = XmlNodeType::XmlDeclaration;
            break;
        case pugi::node_comment:
            m_Type = XmlNodeType::Comment;
            break;
        case pugi::node_pcdata:
            // Only plain character data can become Whitespace. CDATA takes the default branch and
            // stays Text even when it holds nothing but blanks.
            m_Type = AllWhitespace(node.value()) ? XmlNodeType::Whitespace : XmlNodeType::Text;
            break;
        default:
            m_Type = XmlNodeType::Text;
            break;
    }
    if (m_Type == XmlNodeType::Element || m_Type == XmlNodeType::XmlDeclaration) {
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            m_Attributes.push_back(a);
    }
}

bool XmlReader::Read() {
    if (!m_Open || m_Eof) return false;
    pugi::xml_node next;
    if (!m_Started) {
        m_Started = true;
        next = FirstSupported(m_Doc.Doc().first_child());
        m_Depth = 0;
    } else if (m_Type == XmlNodeType::Element && !m_Empty) {
        next = FirstSupported(m_Node.first_child());
        if (next) {
            ++m_Depth;
        } else {
            // An element written as <c></c>: m_Node and m_Depth stay as they are. With the type
            // now EndElement, the next Read takes the sibling branch instead of looking for
            // children again.
            m_Type = XmlNodeType::EndElement;
            m_Attributes.clear();
            return true;
        }
    } else {
        // Reached after text, a comment, the declaration, an empty element or an end element,
        // whose children are already done.
        next = NextSupported(m_Node);
        if (!next) {
            pugi::xml_node parent = m_Node.parent();
            // The parent of a top-level node is the document, not an element, so running out of
            // siblings there ends the reading. For <a><b/></a> the stream is a at depth 0, b at
            // depth 1, then the end of a at depth 0.
            if (parent && parent.type() == pugi::node_element) {
                m_Node = parent;
                --m_Depth;
                m_Type = XmlNodeType::EndElement;
                m_Attributes.clear();
                return true;
            }
        }
    }
    if (!next) {
        m_Eof = true;
        m_Node = pugi::xml_node();
        m_Type = XmlNodeType::None;
        m_Attributes.clear();
        return false;
    }
    Enter(next);
    return true;
}

std::string_view XmlReader::Name() const {
    switch (m_Type) {
        case XmlNodeType::Element:
        case XmlNodeType::EndElement:
            return m_Node.name();
        case XmlNodeType::XmlDeclaration:
            return "xml";
        default:
            return {};
    }
}

std::string_view XmlReader::Value() const {
    switch (m_Type) {
        case XmlNodeType::Text:
        case XmlNodeType::Whitespace:
        case XmlNodeType::Comment:
            return m_Node.value();
        default:
            return {};
    }
}

int XmlReader::Line() const {
    return m_Node ? m_Doc.LineOf(m_Node) : 0;
}

const char* XmlReader::AttributeName(int index) const {
    if (index < 0 || index >= AttributeCount()) return nullptr;
    return m_Attributes[static_cast<size_t>(index)].name();
}

const char* XmlReader::GetAttribute(int index) const {
    if (index < 0 || index >= AttributeCount()) return nullptr;
    return m_Attributes[static_cast<size_t>(index)].value();
}

// Compares names in document order, case-sensitively. The returned pointer belongs to the
// document's tree, so it does not outlive the next open.
const char* XmlReader::GetAttribute(std::string_view name) const {
    for (const pugi::xml_attribute& a : m_Attributes) {
        if (name == a.name()) return a.value();
    }
    return nullptr;
}

}  // namespace engine

// Streaming writer: name checks, escaping and indentation.
#include "engine/xml/XmlWriter.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/NameTable.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Builds XML text in m_Out one call at a time, with m_Stack holding the elements still open. The
// writing calls make their checks before they append, and the first refusal is kept in m_Error,
// which blocks whatever is called later. A start tag stays unclosed after its name, so attributes
// can still follow and WriteEndElement can choose the short form; the next content closes it.
// ToString and SaveFile both go through Finish, which closes open elements and requires a root.
// The code point tests at the top follow the character classes of XML 1.0.
bool IsNameStart(long c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Adds the characters allowed only after the first one: "a-1" is a valid name, "1a" and "-a" are
// not.
bool IsNameChar(long c) {
    return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The gaps leave out most control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
bool IsXmlChar(long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

std::string Quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}
}  // namespace

bool XmlWriter::IsValidName(std::string_view name) {
    if (name.empty()) return false;
    size_t i = 0;
    bool first = true;
    while (i < name.size()) {
        // DecodeUtf8 moves i past the character it reads; a negative result marks invalid UTF-8
        // and makes the name invalid.
        long c = DecodeUtf8(name, i);
        if (c < 0 || !(first ? IsNameStart(c) : IsNameChar(c))) return false;
        first = false;
    }
    return true;
}

bool XmlWriter::Refuse(std::string message) {
    // Keeps and logs only the first error, the cause of the failed state. The constant false lets
    // callers refuse and return in one statement.
    if (m_Error.empty()) {
        m_Error = std::move(message);
        Log::Error("XML writer: " + m_Error);
    }
    return false;
}

bool XmlWriter::Check() {
    return m_Error.empty();
}

// Must run before any content is appended, or the content would land inside the tag. The attribute
// names go with it, since they matter for one start tag only.
void XmlWriter::CloseStartTag() {
    if (!m_StartTagOpen) return;
    m_Out += '>';
    m_StartTagOpen = false;
    ClearAttributeNames();
}

// The names are read back from the start tag already written.
bool XmlWriter::AddAttributeName(std::string_view name) {
    const size_t at = m_Out.size() + 1;  // after the blank written before the name
    const size_t held =
        m_AttributeNames.Insert(name, NameTable::Hash(name), m_AttributeSpans.size(), [&](size_t i) {
            return std::string_view(m_Out).substr(m_AttributeSpans[i].first, m_AttributeSpans[i].second);
        });
    if (held != NameTable::npos) return false;
    // Records an offset and a length, not a view, because m_Out may reallocate as it grows. With
    // m_Out holding "<a" the size is 2, the blank goes to index 2 and the name starts at 3.
    // WriteAttribute must therefore append exactly one blank and the name right after this call.
    m_AttributeSpans.emplace_back(at, name.size());
    return true;
}

void XmlWriter::ClearAttributeNames() {
    m_AttributeNames.Clear();
    m_AttributeSpans.clear();
}

void XmlWriter::NewLine(size_t depth) {
    // With nothing written yet there is no line to end, and an XML declaration must stand at the
    // very start.
    if (!m_Indent || m_Out.empty()) return;
    m_Out += '\n';
    // Bounded, so a deep document costs no more than its size times a constant.
    m_Out.append(std::min<size_t>(depth, kMaxIndentDepth) * 2, ' ');
}

void XmlWriter::Escape(std::string_view text, bool attribute) {
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        long c = DecodeUtf8(text, i);
        if (c < 0 || !IsXmlChar(c)) {
            // Warns once per writer, however many characters are replaced.
            if (!m_WarnedBadChar) {
                m_WarnedBadChar = true;
                Log::Warning("XML writer: a character XML cannot hold was written as U+FFFD");
            }
            m_Out += "\xEF\xBF\xBD";
            continue;
        }
        switch (c) {
            case '&':
                m_Out += "&amp;";
                break;
            case '<':
                m_Out += "&lt;";
                break;
            // Escaping '>' everywhere also keeps the sequence "]]>", which XML forbids in text,
            // out of the output.
            case '>':
                m_Out += "&gt;";
                break;
            case '"':
                m_Out += attribute ? "&quot;" : "\"";
                break;
            case '\r':
                // A parser turns a raw carriage return into a line feed, so only a reference
                // brings it back unchanged.
                m_Out += "&#13;";
                break;
            case '\n':
                // In an attribute value a parser reads a raw line feed or tab as a blank, so both
                // are written as references there. In text they survive as they are.
                m_Out += attribute ? "&#10;" : "\n";
                break;
            case '\t':
                m_Out += attribute ? "&#9;" : "\t";
                break;
            default:
                // Copies the character's original bytes, from start up to where decoding stopped.
                m_Out.append(text.substr(start, i - start));
                break;
        }
    }
}

bool XmlWriter::WriteDeclaration() {
    if (!Check()) return false;
    if (!m_Out.empty()) return Refuse("the declaration must come first");
    m_Out += R"(<?xml version="1.0" encoding="utf-8"?>)";
    return true;
}

bool XmlWriter::WriteComment(std::string_view text) {
    if (!Check()) return false;
    if (text.find("--") != std::string_view::npos || (!text.empty() && text.back() == '-'))
        return Refuse("a comment cannot hold \"--\" or end with \"-\"");
    CloseStartTag();
    // Once the parent holds text, a line break and indentation would become part of that text, so
    // the comment follows directly.
    bool inline_ = false;
    if (!m_Stack.empty()) {
        m_Stack.back().hasChildren = true;
        inline_ = m_Stack.back().hasText;
    }
    if (!inline_) NewLine(m_Stack.size());
    m_Out += "<!--";
    // Comments are not escaped; only characters XML cannot hold are replaced.
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        long c = DecodeUtf8(text, i);
        if (c < 0 || !IsXmlChar(c)) {
            m_Out += "\xEF\xBF\xBD";
        } else {
            m_Out.append(text.substr(start, i - start));
        }
    }
    m_Out += "-->";
    return true;
}

bool XmlWriter::WriteStartElement(std::string_view name) {
    if (!Check()) return false;
    if (!IsValidName(name)) return Refuse("invalid element name " + Quoted(name));
    // m_RootWritten stays set after the root closes, so an empty stack with the flag set means a
    // second root.
    if (m_Stack.empty() && m_RootWritten) return Refuse("a second root element " + Quoted(name));
    CloseStartTag();
    bool inline_ = false;
    if (!m_Stack.empty()) {
        m_Stack.back().hasChildren = true;
        inline_ = m_Stack.back().hasText;
    }
    if (!inline_) NewLine(m_Stack.size());
    m_Out += '<';
    m_Out += name;
    m_Stack.push_back({std::string(name)});
    m_StartTagOpen = true;
    m_RootWritten = true;
    return true;
}

bool XmlWriter::WriteAttribute(std::string_view name, std::string_view value) {
    if (!Check()) return false;
    if (!IsValidName(name)) return Refuse("invalid attribute name " + Quoted(name));
    if (!m_StartTagOpen) return Refuse("attribute " + Quoted(name) + " outside a start tag");
    // Stands last among the checks because it records the name as well as testing it.
    if (!AddAttributeName(name))
        return Refuse("attribute " + Quoted(name) + " written twice on " + Quoted(m_Stack.back().name));
    m_Out += ' ';
    m_Out += name;
    m_Out += "=\"";
    Escape(value, true);
    m_Out += '"';
    return true;
}

bool XmlWriter::WriteString(std::string_view text) {
    if (!Check()) return false;
    if (m_Stack.empty()) return Refuse("text outside the root element");
    CloseStartTag();
    // Stops indentation for the rest of this element, including before its end tag.
    m_Stack.back().hasText = true;
    Escape(text, false);
    return true;
}

bool XmlWriter::WriteElementString(std::string_view name, std::string_view text) {
    return WriteStartElement(name) && WriteString(text) && WriteEndElement();
}

bool XmlWriter::WriteEndElement() {
    if (!Check()) return false;
    if (m_Stack.empty()) return Refuse("an end element with no element open");
    // Taken off the stack first, so m_Stack.size() below is the element's own depth and its end
    // tag lines up with its start tag. The name is still needed for that end tag.
    Open top = std::move(m_Stack.back());
    m_Stack.pop_back();
    if (m_StartTagOpen) {
        m_Out += " />";
        m_StartTagOpen = false;
        ClearAttributeNames();
    } else {
        // The end tag gets its own line only after child elements or comments; <a></a> and
        // elements with text stay unbroken.
        if (top.hasChildren && !top.hasText) NewLine(m_Stack.size());
        m_Out += "</";
        m_Out += top.name;
        m_Out += '>';
    }
    if (m_Stack.empty()) m_RootClosed = true;
    return true;
}

bool XmlWriter::WriteEndDocument() {
    while (!m_Stack.empty()) {
        if (!WriteEndElement()) return false;
    }
    return Check();
}

bool XmlWriter::Finish() {
    if (!WriteEndDocument()) return false;
    // The stack is empty by now, so the flag can be unset only if no element was ever started.
    if (!m_RootClosed) return Refuse("the document has no root element");
    // Adds the final line break only when it is missing, so ToString followed by SaveFile yields
    // the same text.
    if (m_Indent && (m_Out.empty() || m_Out.back() != '\n')) m_Out += '\n';
    return true;
}

// On failure out is left untouched. The writer keeps its text, so the call can be repeated.
bool XmlWriter::ToString(std::string& out) {
    if (!Finish()) return false;
    out = m_Out;
    return true;
}

bool XmlWriter::SaveFile(const std::string& path) {
    if (!Finish()) {
        Log::Error("XML writer: \"" + path + "\" not written: " + m_Error);
        return false;
    }
    return Files::WriteText(path, m_Out);
}

}  // namespace engine

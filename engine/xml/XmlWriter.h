// Streaming XML writer: well-formed output or a refusal, never a broken file.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/NameTable.h"
#include "engine/xml/XmlConvert.h"

namespace engine {

// Builds a document in memory, then hands it out as a string or writes it to a file atomically.
// A call that would make the document ill-formed (an invalid or repeated name, an attribute after
// content, a second root, "--" in a comment...) is refused: it returns false, logs an error and
// puts the writer in a failed state in which every later call, ToString and SaveFile fail too, so
// a half-written or broken document never reaches a file.
// Text and attribute values are escaped; characters XML cannot hold (controls other than tab,
// line feed and carriage return, invalid UTF-8) are written as U+FFFD with a warning.
class XmlWriter {
public:
    // With indentation each element and comment starts a new line, two spaces per depth (up to
    // kMaxIndentDepth levels), except inside elements that hold text.
    static constexpr size_t kMaxIndentDepth = 64;
    explicit XmlWriter(bool indent = true) : m_Indent(indent) {}
    void SetIndent(bool indent) { m_Indent = indent; }

    // True for an XML 1.0 name: a letter, '_', ':' or a non-ASCII name character first, then those,
    // digits, '-' and '.'.
    static bool IsValidName(std::string_view name);

    // `<?xml version="1.0" encoding="utf-8"?>`; only as the first thing written.
    bool WriteDeclaration();
    bool WriteComment(std::string_view text);
    bool WriteStartElement(std::string_view name);
    // Attributes are written in call order; only right after WriteStartElement or another attribute.
    bool WriteAttribute(std::string_view name, std::string_view value);
    bool WriteAttribute(std::string_view name, const char* value) {
        return WriteAttribute(name, std::string_view(value ? value : ""));
    }
    bool WriteAttribute(std::string_view name, const std::string& value) {
        return WriteAttribute(name, std::string_view(value));
    }
    // Numbers in the invariant C locale (see XmlConvert), booleans as "true" / "false".
    template <class T>
    requires std::is_arithmetic_v<T>
    bool WriteAttribute(std::string_view name, T value) {
        return WriteAttribute(name, std::string_view(XmlConvert::ToString(value)));
    }
    // Text content of the open element (an empty string still makes it "<a></a>").
    bool WriteString(std::string_view text);
    // An element with only text: start, text, end.
    bool WriteElementString(std::string_view name, std::string_view text);
    // "<a/>" when nothing was written inside, else "</a>".
    bool WriteEndElement();
    // Closes every open element.
    bool WriteEndDocument();

    bool IsOk() const { return m_Error.empty(); }
    const std::string& GetError() const { return m_Error; }
    int GetOpenElementCount() const { return static_cast<int>(m_Stack.size()); }

    // Closes open elements and returns the document; false when the writer failed or no root
    // element was written.
    bool ToString(std::string& out);
    // As ToString, then an atomic write (see Files::WriteText): on any failure the old file stays.
    bool SaveFile(const std::string& path);

private:
    struct Open {
        std::string name;
        bool hasChildren = false;
        bool hasText = false;
    };
    bool Refuse(std::string message);
    bool Check();
    void CloseStartTag();
    // False when the open start tag already has an attribute of that name.
    bool AddAttributeName(std::string_view name);
    void ClearAttributeNames();
    void NewLine(size_t depth);
    void Escape(std::string_view text, bool attribute);
    bool Finish();

    bool m_Indent;
    std::string m_Out;
    std::string m_Error;
    std::vector<Open> m_Stack;
    // Names of the open start tag's attributes: where each stands in m_Out, and their table.
    std::vector<std::pair<size_t, size_t>> m_AttributeSpans;
    NameTable m_AttributeNames;
    bool m_StartTagOpen = false;
    bool m_RootWritten = false;
    bool m_RootClosed = false;
    bool m_WarnedBadChar = false;
};

}  // namespace engine

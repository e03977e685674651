// Field lists, enum names and the text forms of vectors and colours.
#include "engine/core/FieldTable.h"

#include "engine/core/AsciiCase.h"
#include "engine/xml/XmlWriter.h"

namespace engine {

// ---------------------------------------------------------------- FieldList

const FieldInfo* FieldList::Find(std::string_view name) const {
    // A linear scan in declaration order. Add refuses repeated names, so at most one field can
    // match. The returned pointer stays good while the list grows, because the vector moves only
    // the unique_ptrs and not the fields they own.
    for (const auto& f : m_Fields) {
        if (f->Name() == name) return f.get();
    }
    return nullptr;
}

void FieldList::Add(std::unique_ptr<FieldInfo> field) {
    // A reference into the field object itself. Moving the unique_ptr into m_Fields hands over
    // ownership without moving that object.
    const std::string& name = field->Name();
    if (!XmlWriter::IsValidName(name)) {
        m_Errors.push_back("field name \"" + name + "\" is not a valid XML name");
    } else if (name == "enabled") {
        m_Errors.push_back("field name \"enabled\" is reserved for the component's enabled flag");
    } else if (Find(name)) {
        // The first declaration wins and the refused field is destroyed on return. Inherit adds
        // the base class's fields to this same list, so reusing a base field's name also ends up
        // here.
        m_Errors.push_back("field \"" + name + "\" is declared twice");
    } else {
        m_Fields.push_back(std::move(field));
    }
}

// ---------------------------------------------------------------- EnumNames

EnumNames::EnumNames(const char* typeName, const char* names, const std::vector<long long>& values)
    : m_TypeName(typeName) {
    std::string_view rest(names);
    size_t i = 0;
    // Pairs names with values by position and stops at the shorter of the two. For "Open, Closed"
    // with {0, 1}, the comma is at 4, giving "Open" = 0; the rest " Closed" is trimmed and gets 1.
    while (!rest.empty() && i < values.size()) {
        size_t comma = rest.find(',');
        std::string_view part = XmlConvert::Trim(rest.substr(0, comma));
        m_Entries.emplace_back(std::string(part), values[i++]);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

const char* EnumNames::NameOf(long long value) const {
    for (const auto& [name, v] : m_Entries) {
        // When two names share a value, the one declared first is returned. The pointer refers to
        // the stored entry, so it must not outlive this object.
        if (v == value) return name.c_str();
    }
    return nullptr;
}

bool EnumNames::ValueOf(std::string_view name, long long& value) const {
    for (const auto& [n, v] : m_Entries) {
        if (n == name) {
            value = v;
            return true;
        }
    }
    return false;
}

bool EnumNames::ValueOfIgnoringCase(std::string_view name, long long& value) const {
    for (const auto& [n, v] : m_Entries) {
        // Names that differ only in case resolve to the first one declared. As in ValueOf, value
        // is left alone when nothing matches.
        if (AsciiEqualsIgnoringCase(n, name)) {
            value = v;
            return true;
        }
    }
    return false;
}

std::string EnumNames::List() const {
    std::string out;
    for (const auto& [n, v] : m_Entries) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// ---------------------------------------------------------------- text forms

namespace detail {

bool ParseNumbers(std::string_view text, float* out, int minCount, int maxCount, int& count) {
    count = 0;
    size_t i = 0;
    // A run of separators counts as one, so "1, 2", "1 2" and "1,,2" all give two numbers.
    auto sep = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; };
    while (i < text.size()) {
        while (i < text.size() && sep(text[i])) ++i;
        if (i >= text.size()) break;
        size_t start = i;
        while (i < text.size() && !sep(text[i])) ++i;
        // Tested before parsing, so a surplus number fails the call instead of being written past
        // the end of out. Numbers already stored stay there on failure.
        if (count == maxCount) return false;
        if (!XmlConvert::TryParse(text.substr(start, i - start), out[count])) return false;
        ++count;
    }
    return count >= minCount;
}

bool ParseColor(std::string_view text, Color& out) {
    text = XmlConvert::Trim(text);
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        uint32_t v = 0;
        for (char c : hex) {
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            // Each digit shifts the earlier ones up by four bits; eight digits exactly fill the 32
            // bits.
            v = v * 16 + static_cast<uint32_t>(d);
        }
        // Six digits carry no alpha, so an opaque one is appended: "#FF8000" becomes 0xFF8000FF.
        if (hex.size() == 6) v = (v << 8) | 0xFF;
        out = Color::FromRGBA32(v);
        return true;
    }
    // Alpha starts at 1 and keeps that value when only three numbers are given. Parsing into a
    // local array leaves out untouched on failure.
    float f[4] = {0, 0, 0, 1};
    int n = 0;
    if (!ParseNumbers(text, f, 3, 4, n)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

std::string FormatFloats(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
        // Single spaces between the values are separators ParseNumbers accepts.
        if (!out.empty()) out += ' ';
        out += XmlConvert::ToString(v);
    }
    return out;
}

std::string Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

}  // namespace detail
}  // namespace engine

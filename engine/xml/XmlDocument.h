// A whole XML document in memory (pugixml) that remembers its source, for errors with line numbers.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace engine {

class XmlDocument {
public:
    // pugixml's defaults plus the declaration; comments and whitespace-only text are dropped.
    static constexpr unsigned kDefaultFlags = pugi::parse_default | pugi::parse_declaration;

    // On malformed XML returns false with an error naming the source, its line and column and
    // what is wrong ("Maps/a.xml:3:14: malformed XML: ..."); the error is also logged unless error
    // is given.
    bool LoadFile(const std::string& path, unsigned flags = kDefaultFlags, std::string* error = nullptr);
    bool LoadString(std::string text, std::string sourceName = "<string>", unsigned flags = kDefaultFlags,
                    std::string* error = nullptr);

    pugi::xml_document& Doc() { return m_Doc; }
    const pugi::xml_document& Doc() const { return m_Doc; }
    pugi::xml_node DocumentElement() const { return m_Doc.document_element(); }
    const std::string& SourceName() const { return m_Source; }
    // The text as loaded, unchanged by parsing.
    const std::string& Text() const { return m_Text; }

    // 1-based line of a node of this document; 0 when unknown (a node added after loading).
    int LineOf(pugi::xml_node node) const;
    // 1-based line and column of a byte offset into Text().
    int LineAt(size_t offset) const;
    int ColumnAt(size_t offset) const;
    // "source:line" of the node, or just the source when the line is unknown.
    std::string Where(pugi::xml_node node) const;

private:
    std::string CheckUniqueAttributes() const;

    pugi::xml_document m_Doc;
    std::string m_Source;
    std::string m_Text;
    mutable std::vector<size_t> m_LineStarts;
};

}  // namespace engine

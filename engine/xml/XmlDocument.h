// A whole XML document in memory (pugixml) that remembers its source, for errors with line numbers.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/SourceError.h"

namespace engine {

class XmlDocument {
public:
    // pugixml's defaults plus the declaration; comments and whitespace-only text are dropped.
    static constexpr unsigned kDefaultFlags = pugi::parse_default | pugi::parse_declaration;

    // Limits of every document read (saves, maps, tilesets, tables, preferences, templates): a
    // text larger than kMaxBytes, elements nested deeper than kMaxDepth, more than kMaxElements
    // elements, an element with more than kMaxAttributes attributes or a name longer than
    // kMaxNameBytes is refused with an error naming the line and the element. XmlWriter writes
    // whatever stays within them.
    static constexpr size_t kMaxBytes = size_t{64} << 20;
    static constexpr int kMaxDepth = 256;
    static constexpr size_t kMaxElements = size_t{1} << 22;
    static constexpr size_t kMaxAttributes = size_t{1} << 20;
    static constexpr size_t kMaxNameBytes = 1024;

    // On malformed XML returns false with the error: the source, its line and column and what is
    // wrong ("malformed XML: ..."; ToString gives "Maps/a.xml:3:14: malformed XML: ..."). A file
    // that cannot be read gives the reason alone, which names the path.
    bool LoadFile(const std::string& path, SourceError& error, unsigned flags = kDefaultFlags);
    bool LoadString(std::string text, std::string sourceName, SourceError& error,
                    unsigned flags = kDefaultFlags);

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
    // An error blamed on a node of this document: the source, the node's line and its name.
    SourceError ErrorAt(pugi::xml_node node, std::string message) const;

private:
    bool CheckUniqueAttributes(SourceError& error) const;
    bool CheckLimits(SourceError& error) const;

    pugi::xml_document m_Doc;
    std::string m_Source;
    std::string m_Text;
    mutable std::vector<size_t> m_LineStarts;
};

}  // namespace engine

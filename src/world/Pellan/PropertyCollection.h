// The properties of one map element, found by the text hash of their names.
#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "world/Pellan/Property.h"

namespace Pellan {

// Names are keyed by their hash exactly as written, so the typed readers are exact and
// case-sensitive: looking up "floorid" does not find "FloorID". A missing property, or a missing
// collection (the static readers take a null pointer), reads as "", 0, 0.0f or false; a value
// that does not parse leaves that default.
class PropertyCollection {
public:
    // The game's text hash: h = h * 31 + unit over the name's UTF-16 units, wrapping int32.
    static int32_t Hash(std::string_view name);
    // Compile-time form for ASCII names (every name the game reads); equal to Hash.
    static constexpr int32_t HashAscii(std::string_view name) {
        uint32_t h = 0;
        for (char c : name) h = h * 31u + static_cast<unsigned char>(c);
        return static_cast<int32_t>(h);
    }

    // Adds the <property> children of a <properties> element in file order. A name repeated with
    // the same value is ignored; with another value reading fails with "Multiple properties of name
    // {0} exist with different values: {1} and {2}" in error (what was added before stays).
    // Unknown children are skipped.
    bool Read(pugi::xml_node properties, std::string& error);
    // The same rule for one property.
    bool Add(Property property, std::string& error);
    // Replaces the value of a property of that name, or adds it.
    void Set(std::string_view name, std::string value);

    const Property* Find(int32_t nameHash) const;
    const Property* Find(std::string_view name) const { return Find(Hash(name)); }
    // Both names lower-cased (ASCII, culture-independent) before hashing: for lookups of map
    // settings whose names a person types in any case.
    const Property* FindIgnoringCase(std::string_view name) const;

    size_t Count() const { return m_Properties.size(); }
    bool Empty() const { return m_Properties.empty(); }
    // In file order.
    const std::vector<Property>& All() const { return m_Properties; }

    std::string GetPropertyAsString(int32_t nameHash) const;
    int GetPropertyAsInt(int32_t nameHash) const;
    float GetPropertyAsFloat(int32_t nameHash) const;
    // "true" and "false" in any case; anything else is false.
    bool GetPropertyAsBoolean(int32_t nameHash) const;

    static std::string GetString(const PropertyCollection* c, int32_t nameHash) {
        return c ? c->GetPropertyAsString(nameHash) : std::string();
    }
    static int GetInt(const PropertyCollection* c, int32_t nameHash) {
        return c ? c->GetPropertyAsInt(nameHash) : 0;
    }
    static float GetFloat(const PropertyCollection* c, int32_t nameHash) {
        return c ? c->GetPropertyAsFloat(nameHash) : 0.0f;
    }
    static bool GetBoolean(const PropertyCollection* c, int32_t nameHash) {
        return c ? c->GetPropertyAsBoolean(nameHash) : false;
    }

    // The lenient parses of the readers: false (value unchanged) when the text is no such value.
    static bool ParseInt(std::string_view text, int& value);
    static bool ParseFloat(std::string_view text, float& value);
    static bool ParseBoolean(std::string_view text, bool& value);

private:
    std::vector<Property> m_Properties;
};

}  // namespace Pellan

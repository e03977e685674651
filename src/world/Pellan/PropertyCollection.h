// The properties of one `properties` element of a tiled map, keyed by the hash of their names.
#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "world/Pellan/Property.h"

namespace Pellan {

class PropertyCollection {
public:
    // Reads the `property` children (name and value attributes; a value may also be the element's
    // text). A name given twice with different values fails ("Multiple properties of name {0}
    // exist with different values: {1} and {2}"); a repeat with the same value is ignored.
    static bool Read(pugi::xml_node properties, PropertyCollection& out, std::string& error);

    // The property whose name hashes to the value; null when none.
    const Property* Find(int32_t nameHash) const;
    // The hash of a name as written, the key of lookups.
    static int32_t HashOf(std::string_view name);
    // In file order.
    const std::vector<Property>& All() const { return m_Properties; }

private:
    std::vector<Property> m_Properties;
};

}  // namespace Pellan

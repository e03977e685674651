// One named value of a map, layer, map object, tileset or tile, as the map file gives it.
#pragma once

#include <cstdint>
#include <string>

namespace Pellan {

struct Property {
    std::string Name;
    // The text hash of Name exactly as written (PropertyCollection::Hash): lookups are exact.
    int32_t NameHashCode = 0;
    // The value as written; "" when the file gives none. Multi-line strings come from the
    // element's text. Colours stay "#AARRGGBB", files stay the path as written.
    std::string RawValue;
    // Tiled's type: "string" (also when the file names none), "int", "float", "bool", "color",
    // "file", "object" or "class" (a class value keeps no members here).
    std::string Type = "string";
};

}  // namespace Pellan

// One property of a tiled map, layer, object, tileset or tile: name, name hash and raw text.
#pragma once

#include <cstdint>
#include <string>

namespace Pellan {

struct Property {
    std::string Name;
    // The text hash of the name exactly as written in the file.
    int32_t NameHashCode = 0;
    // "" when the file gives no value.
    std::string RawValue;
};

}  // namespace Pellan

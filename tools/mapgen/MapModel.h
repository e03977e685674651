// What mapgen writes: a map with its properties, external tilesets and tile and object layers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mapgen {

// A custom property as the map editor stores it: type "" (text), "int", "bool" or "float".
struct Property {
    std::string name;
    std::string type;
    std::string value;
};

// Position and size in tiles (written in pixels).
struct ObjectOut {
    int id = 0;
    std::string name;
    std::string type;
    double x = 0, y = 0, w = 1, h = 1;
    std::vector<Property> properties;
};

struct LayerOut {
    int id = 0;
    std::string name;
    bool isTile = false;
    std::string color;  // object layers: "#rrggbb" or ""
    bool visible = true;
    std::vector<Property> properties;
    std::vector<uint32_t> gids;  // tile layers: width x height, row by row
    std::vector<ObjectOut> objects;
};

struct TilesetRef {
    std::string source;  // file name next to the map
    int firstGid = 1;
    int tileCount = 0;
};

struct MapOut {
    int width = 0, height = 0, tileWidth = 16, tileHeight = 16;
    std::vector<Property> properties;
    std::vector<TilesetRef> tilesets;
    std::vector<LayerOut> layers;
};

}  // namespace mapgen

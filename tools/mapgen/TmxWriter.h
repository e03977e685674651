// Writes a map in the layout the map editor (Tiled 1.10) saves, so a saved copy differs in nothing.
#pragma once

#include <string>

#include "MapModel.h"

namespace mapgen {

class TmxWriter {
public:
    // One-space indentation, CSV tile data, external tilesets, properties sorted by name, object
    // layers with their colour first: the order of elements and attributes the editor uses.
    static std::string Write(const MapOut& map);
    // Pixels as the editor prints them: whole numbers without a fraction.
    static std::string Number(double pixels);
    static std::string Escape(const std::string& text);
};

}  // namespace mapgen

// One object of an object layer: its shape, bounds in map units, tile, rotation and properties.
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "world/Pellan/PropertyCollection.h"
#include "world/Pellan/PropertyReaders.h"
#include "world/Pellan/ReadError.h"
#include "world/Pellan/SpriteEffects.h"

namespace Pellan {

// Box is Tiled's rectangle (and its text objects); Point has an empty size.
enum class MapObjectType { Tile = 0, Box = 1, Ellipse = 2, Polygon = 3, Polyline = 4, Point = 5 };

const char* ToString(MapObjectType type);

class MapObject : public PropertyReaders<MapObject> {
public:
    // After the layer is read: layer name + "_" + the name in the file + the object's 1-based
    // number in its layer ("Doors_Cell3" for the third object, named "Cell", of layer "Doors").
    std::string Name;
    // The object's type (class) text in the file.
    std::string Type;
    Pellan::MapObjectType MapObjectType = Pellan::MapObjectType::Box;
    // Map units: x and width in tiles, y growing downwards from the map's top edge. A tile
    // object's y is its bottom edge, as the editor places it.
    engine::Rect Bounds;
    // Absent when the object has no <properties>.
    std::unique_ptr<PropertyCollection> Properties;
    // The tile of a tile object with the flip bits cleared; 0 for other shapes.
    int GID = 0;
    // The flips of a tile object's GID.
    SpriteEffects Flips = SpriteEffects::None;
    // Polygon and polyline corners relative to the object's position, in map units.
    std::vector<engine::Vector2> Points;
    bool Visible = true;
    // Degrees clockwise, as the editor gives them.
    float Rotation = 0.0f;
    // The id the editor gave the object.
    int Id = 0;
    // The object made for a tile object (null until made).
    engine::Ref<engine::GameObject> TileObject;

    // unitX, unitY: pixels per map unit on each axis. Object templates are not resolved (the
    // object keeps its own attributes; a warning names it).
    bool Read(pugi::xml_node node, float unitX, float unitY, ReadError& error);
};

}  // namespace Pellan

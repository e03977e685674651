// A layer of a map: its name, size, depth, visibility and properties; tile, object and image layers derive.
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "world/Pellan/PropertyCollection.h"
#include "world/Pellan/PropertyReaders.h"
#include "world/Pellan/ReadError.h"

namespace Pellan {

enum class LayerKind { Tile = 0, Object = 1, Image = 2 };

const char* ToString(LayerKind kind);

class Layer : public PropertyReaders<Layer> {
public:
    virtual ~Layer() = default;
    virtual LayerKind Kind() const = 0;

    // Unique within the map once read (a repeated name gets 2, 3... appended).
    std::string Name;
    // 0 when the file gives none (object and image layers).
    int Width = 0;
    int Height = 0;
    // 1 for the first layer of the map, 0 for the second, -1 for the third...
    int LayerDepth = 0;
    // True when the file says nothing, else only for "1"; a layer inside a hidden group is hidden.
    bool Visible = true;
    // 1 when the file says nothing; multiplied by the opacity of enclosing groups.
    float Opacity = 1.0f;
    // The "SortingLayer" property, else the layer's name as written.
    std::string SortingLayerName;
    // The "PhysicsLayer" property, else "Default".
    std::string PhysicsLayerName;
    // Absent when the layer has no <properties>.
    std::unique_ptr<PropertyCollection> Properties;

protected:
    // The attributes every kind has, the properties, and the sorting and physics layer names.
    bool ReadCommon(pugi::xml_node node, int depth, ReadError& error);
};

}  // namespace Pellan

// The part of a layer every kind shares.
#include "world/Pellan/Layer.h"

#include "world/Pellan/MapProperties.h"
#include "world/Pellan/TmxAttributes.h"

namespace Pellan {

// Names layer kinds and reads what tile, object and image layers have in common. ReadCommon takes
// the plain attributes first, then the properties, and last the sorting and physics layer names,
// whose fallbacks and overrides rest on what was read before. A failure returns at once and leaves
// the layer partly filled.
const char* ToString(LayerKind kind) {
    switch (kind) {
        case LayerKind::Tile:
            return "tile";
        case LayerKind::Object:
            return "object";
        case LayerKind::Image:
            return "image";
    }
    return "?";
}

bool Layer::ReadCommon(pugi::xml_node node, int depth, ReadError& error) {
    Name = node.attribute("name").as_string();
    LayerDepth = depth;
    Visible = TmxAttributes::Flag(node, "visible", true);
    if (!TmxAttributes::Int(node, "width", Width, error) ||
        !TmxAttributes::Int(node, "height", Height, error) ||
        !TmxAttributes::Float(node, "opacity", Opacity, error)) {
        return false;
    }
    if (pugi::xml_node props = node.child("properties")) {
        Properties = std::make_unique<PropertyCollection>();
        std::string why;
        if (!Properties->Read(props, why)) return error.Set(props, why);
    }
    SortingLayerName = MapProperties::SortingLayer.Read(*this);
    // Copies the name as it stands now, so renaming the layer later leaves its sorting layer
    // unchanged.
    if (SortingLayerName.empty()) SortingLayerName = Name;
    PhysicsLayerName = MapProperties::PhysicsLayer.Read(*this);
    if (PhysicsLayerName.empty()) PhysicsLayerName = "Default";
    return true;
}

}  // namespace Pellan

// Reading map objects.
#include "world/Pellan/MapObject.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/xml/XmlConvert.h"
#include "world/Pellan/TmxAttributes.h"

namespace Pellan {

// Turns one object element into a MapObject. The plain attributes are read first and scaled from
// pixels to map units, then the shape is chosen from the gid or from a child element, with corner
// lists going through ReadPoints, and the properties come last. A step that fails puts the node
// and the reason into the ReadError and returns false; the object is then only partly filled, and
// the layer reader drops it.
const char* ToString(MapObjectType type) {
    switch (type) {
        case MapObjectType::Tile:
            return "tile";
        case MapObjectType::Box:
            return "box";
        case MapObjectType::Ellipse:
            return "ellipse";
        case MapObjectType::Polygon:
            return "polygon";
        case MapObjectType::Polyline:
            return "polyline";
        case MapObjectType::Point:
            return "point";
    }
    return "?";
}

namespace {
// "x,y x,y ..." in pixels.
bool ReadPoints(pugi::xml_node node, float unitX, float unitY, std::vector<engine::Vector2>& out,
                ReadError& error) {
    std::string_view text = node.attribute("points").as_string();
    // Cuts one pair off the front per round. The last pair has no separator after it, so text is
    // emptied by hand there; adding 1 to npos would wrap to 0 and read the same text for ever.
    while (!text.empty()) {
        size_t end = text.find_first_of(" \t\r\n");
        std::string_view pair = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Two separators in a row give an empty pair, which is skipped and not an error.
        if (pair.empty()) continue;
        size_t comma = pair.find(',');
        float x = 0.0f, y = 0.0f;
        if (comma == std::string_view::npos || !engine::XmlConvert::TryParse(pair.substr(0, comma), x) ||
            !engine::XmlConvert::TryParse(pair.substr(comma + 1), y) || !std::isfinite(x) ||
            !std::isfinite(y)) {
            return error.Set(node, "bad point \"" + std::string(pair) + "\"");
        }
        // With 16 pixels per unit on both axes, "32,8" becomes {2, 0.5}.
        out.push_back({x / unitX, y / unitY});
    }
    if (out.size() < 2) return error.Set(node, "a shape needs at least two points");
    return true;
}
}  // namespace

bool MapObject::Read(pugi::xml_node node, float unitX, float unitY, ReadError& error) {
    Name = node.attribute("name").as_string();
    // "type" since the editor's 1.10; its 1.9 wrote "class".
    Type = node.attribute(node.attribute("type") ? "type" : "class").as_string();
    if (node.attribute("template")) {
        engine::Log::Warning(std::string("map object \"") + Name + "\" uses a template, which is not read");
    }
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    if (!TmxAttributes::Int(node, "id", Id, error) || !TmxAttributes::Float(node, "x", x, error) ||
        !TmxAttributes::Float(node, "y", y, error) || !TmxAttributes::Float(node, "width", w, error) ||
        !TmxAttributes::Float(node, "height", h, error) ||
        !TmxAttributes::Float(node, "rotation", Rotation, error)) {
        return false;
    }
    Bounds = {x / unitX, y / unitY, w / unitX, h / unitY};
    Visible = TmxAttributes::Flag(node, "visible", true);
    // The gid is tested first, so an object that has one is a tile whatever child elements it
    // carries.
    if (pugi::xml_attribute gid = node.attribute("gid")) {
        // Read as unsigned because the flip flags sit in the highest bits, beyond the range of a
        // signed int.
        const uint32_t raw = gid.as_uint();
        GID = Gid::Id(raw);
        Flips = Gid::Effects(raw);
        MapObjectType = Pellan::MapObjectType::Tile;
    } else if (node.child("ellipse")) {
        MapObjectType = Pellan::MapObjectType::Ellipse;
    } else if (node.child("point")) {
        MapObjectType = Pellan::MapObjectType::Point;
    } else if (pugi::xml_node poly = node.child("polygon")) {
        MapObjectType = Pellan::MapObjectType::Polygon;
        if (!ReadPoints(poly, unitX, unitY, Points, error)) return false;
    } else if (pugi::xml_node line = node.child("polyline")) {
        MapObjectType = Pellan::MapObjectType::Polyline;
        if (!ReadPoints(line, unitX, unitY, Points, error)) return false;
    } else {
        MapObjectType = Pellan::MapObjectType::Box;
    }
    // Without the element Properties stays null, so users must test the pointer first.
    if (pugi::xml_node props = node.child("properties")) {
        Properties = std::make_unique<PropertyCollection>();
        std::string why;
        if (!Properties->Read(props, why)) return error.Set(props, why);
    }
    return true;
}

}  // namespace Pellan

// Object layers: reading and naming the objects.
#include "world/Pellan/MapObjectLayer.h"

#include "world/Pellan/MapProperties.h"
#include "world/Pellan/TmxAttributes.h"

namespace Pellan {

// Reads the layer's common part, then its objects in file order, keeping their file names in
// m_FileNames beside Objects. Rename builds the full names from that list, so it can run again
// when the layer's name changes without stacking prefixes.
bool MapObjectLayer::Read(pugi::xml_node node, int depth, float unitX, float unitY, ReadError& error) {
    if (!ReadCommon(node, depth, error)) return false;
    if (pugi::xml_attribute c = node.attribute("color")) TmxAttributes::ParseColor(c.value(), Color);
    const bool jumpable = MapProperties::Jumpable.Read(*this);
    for (pugi::xml_node o = node.child("object"); o; o = o.next_sibling("object")) {
        auto object = std::make_unique<MapObject>();
        if (!object->Read(o, unitX, unitY, error)) return false;
        if (jumpable) {
            if (!object->Properties) object->Properties = std::make_unique<PropertyCollection>();
            // Must come before Rename, while Name is still the name in the file.
            object->Properties->Set(MapProperties::Height.Name, object->Name);
        }
        m_FileNames.push_back(object->Name);
        Objects.push_back(std::move(object));
    }
    Rename(Name);
    return true;
}

void MapObjectLayer::Rename(const std::string& name) {
    Name = name;
    for (size_t i = 0; i < Objects.size(); ++i) {
        // The third object, "Cell", of "Doors" becomes "Doors_Cell3".
        Objects[i]->Name = Name + "_" + m_FileNames[i] + std::to_string(i + 1);
    }
}

}  // namespace Pellan

// Reading and looking up tiled-map properties.
#include "world/Pellan/PropertyCollection.h"

#include "framework/BasicJSonUtf16.h"

namespace Pellan {

int32_t PropertyCollection::HashOf(std::string_view name) {
    return BasicJSonUtf16::Hash(name);
}

bool PropertyCollection::Read(pugi::xml_node properties, PropertyCollection& out, std::string& error) {
    PropertyCollection read;
    for (pugi::xml_node p = properties.child("property"); p; p = p.next_sibling("property")) {
        Property prop;
        prop.Name = p.attribute("name").value();
        prop.NameHashCode = HashOf(prop.Name);
        pugi::xml_attribute value = p.attribute("value");
        prop.RawValue = value ? value.value() : p.text().get();
        if (const Property* seen = read.Find(prop.NameHashCode)) {
            if (seen->RawValue == prop.RawValue) continue;
            error = "Multiple properties of name " + prop.Name +
                    " exist with different values: " + seen->RawValue + " and " + prop.RawValue;
            return false;
        }
        read.m_Properties.push_back(std::move(prop));
    }
    out = std::move(read);
    return true;
}

const Property* PropertyCollection::Find(int32_t nameHash) const {
    for (const Property& p : m_Properties) {
        if (p.NameHashCode == nameHash) return &p;
    }
    return nullptr;
}

}  // namespace Pellan

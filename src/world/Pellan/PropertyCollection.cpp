// Property collections: reading <properties>, hashed lookups and the lenient value parses.
#include "world/Pellan/PropertyCollection.h"

#include "engine/core/AsciiCase.h"
#include "engine/xml/XmlConvert.h"
#include "framework/BasicJSonUtf16.h"

namespace Pellan {

// Worked through for "ab": 97 * 31 + 98 = 3105. HashAscii has to give the same numbers, because
// names hashed at compile time are looked up among names hashed here.
int32_t PropertyCollection::Hash(std::string_view name) {
    return BasicJSonUtf16::Hash(name);
}

bool PropertyCollection::Read(pugi::xml_node properties, std::string& error) {
    for (pugi::xml_node p = properties.child("property"); p; p = p.next_sibling("property")) {
        Property prop;
        prop.Name = p.attribute("name").as_string();
        prop.NameHashCode = Hash(prop.Name);
        // Without the attribute the type stays at Property's default, "string".
        if (pugi::xml_attribute type = p.attribute("type")) prop.Type = type.as_string();
        // Presence decides, not content: value="" gives an empty value and the element's text is
        // not consulted.
        if (pugi::xml_attribute value = p.attribute("value")) {
            prop.RawValue = value.as_string();
        } else if (prop.Type != "class") {
            // Multi-line strings are written as the element's text.
            prop.RawValue = p.text().as_string();
        }
        if (!Add(std::move(prop), error)) return false;
    }
    return true;
}

bool PropertyCollection::Add(Property property, std::string& error) {
    // Duplicates are recognised by hash, so each hash occurs at most once in the list and Find has
    // one answer.
    if (const Property* old = Find(property.NameHashCode)) {
        // A repeat with an equal value is dropped, and the first one keeps its type and place.
        if (old->RawValue == property.RawValue) return true;
        error = "Multiple properties of name " + property.Name +
                " exist with different values: " + old->RawValue + " and " + property.RawValue;
        return false;
    }
    m_Properties.push_back(std::move(property));
    return true;
}

void PropertyCollection::Set(std::string_view name, std::string value) {
    const int32_t hash = Hash(name);
    // Replacing keeps the property's type and its position in file order; a property added at the
    // end has type "string".
    for (Property& p : m_Properties) {
        if (p.NameHashCode == hash) {
            p.RawValue = std::move(value);
            return;
        }
    }
    m_Properties.push_back(Property{std::string(name), hash, std::move(value)});
}

// A linear scan. The pointer refers into the vector, so a later Add or Set that appends can
// invalidate it.
const Property* PropertyCollection::Find(int32_t nameHash) const {
    for (const Property& p : m_Properties) {
        if (p.NameHashCode == nameHash) return &p;
    }
    return nullptr;
}

const Property* PropertyCollection::FindIgnoringCase(std::string_view name) const {
    const int32_t hash = Hash(engine::AsciiLower(name));
    // Add accepts names that differ only in case as separate properties; here the first of them in
    // file order wins.
    for (const Property& p : m_Properties) {
        if (Hash(engine::AsciiLower(p.Name)) == hash) return &p;
    }
    return nullptr;
}

std::string PropertyCollection::GetPropertyAsString(int32_t nameHash) const {
    const Property* p = Find(nameHash);
    return p ? p->RawValue : std::string();
}

int PropertyCollection::GetPropertyAsInt(int32_t nameHash) const {
    int v = 0;
    // The parse result is ignored on purpose of the default: v is still 0 after a failure. Callers
    // therefore cannot tell "0", an unreadable value and a missing property apart.
    if (const Property* p = Find(nameHash)) ParseInt(p->RawValue, v);
    return v;
}

float PropertyCollection::GetPropertyAsFloat(int32_t nameHash) const {
    float v = 0.0f;
    if (const Property* p = Find(nameHash)) ParseFloat(p->RawValue, v);
    return v;
}

bool PropertyCollection::GetPropertyAsBoolean(int32_t nameHash) const {
    bool v = false;
    if (const Property* p = Find(nameHash)) ParseBoolean(p->RawValue, v);
    return v;
}

bool PropertyCollection::ParseInt(std::string_view text, int& value) {
    return engine::XmlConvert::TryParse(text, value);
}

bool PropertyCollection::ParseFloat(std::string_view text, float& value) {
    return engine::XmlConvert::TryParse(text, value);
}

bool PropertyCollection::ParseBoolean(std::string_view text, bool& value) {
    // Blanks around the word are allowed, so " True " is true, while "1" and "yes" do not parse
    // and leave value as it was.
    text = engine::XmlConvert::Trim(text);
    const std::string lower = engine::AsciiLower(text);
    if (lower == "true") {
        value = true;
        return true;
    }
    if (lower == "false") {
        value = false;
        return true;
    }
    return false;
}

}  // namespace Pellan

// Attribute reads of the map reader.
#include "world/Pellan/TmxAttributes.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/xml/XmlConvert.h"

namespace Pellan {

// Reads typed values from XML attributes and reports failures against the element that holds them.
// IntInRange builds on Int and adds the limits, and Float follows the same pattern with its own
// parse. The value passed in doubles as the default, so callers set it before the call. Flag and
// ParseColor report no error and leave that to the caller.
bool TmxAttributes::Int(pugi::xml_node node, const char* name, int& value, ReadError& error, bool required) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return required ? error.Set(node, std::string("missing attribute \"") + name + "\"") : true;
    if (!engine::XmlConvert::TryParse(std::string_view(a.value()), value)) {
        return error.Set(node,
                         std::string("attribute \"") + name + "\" is no whole number: \"" + a.value() + "\"");
    }
    return true;
}

bool TmxAttributes::Float(pugi::xml_node node, const char* name, float& value, ReadError& error,
                          bool required) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return required ? error.Set(node, std::string("missing attribute \"") + name + "\"") : true;
    // Parsed into a local, so value is unchanged on failure. Infinity and NaN are refused even if
    // the parser accepts them.
    float v = 0.0f;
    if (!engine::XmlConvert::TryParse(std::string_view(a.value()), v) || !std::isfinite(v)) {
        return error.Set(node, std::string("attribute \"") + name + "\" is no number: \"" + a.value() + "\"");
    }
    value = v;
    return true;
}

bool TmxAttributes::IntInRange(pugi::xml_node node, const char* name, int& value, int min, int max,
                               ReadError& error, bool required) {
    // Starts from the caller's value, so a default kept for an absent attribute must also lie
    // within the range. The caller's variable is written only after both checks pass.
    int v = value;
    if (!Int(node, name, v, error, required)) return false;
    if (v < min || v > max) {
        return error.Set(node, std::string("attribute \"") + name + "\" is " + std::to_string(v) +
                                   ", outside " + std::to_string(min) + ".." + std::to_string(max));
    }
    value = v;
    return true;
}

bool TmxAttributes::Flag(pugi::xml_node node, const char* name, bool absent) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return absent;
    return std::strcmp(a.value(), "1") == 0;
}

bool TmxAttributes::ParseColor(const char* text, engine::Color& out) {
    std::string_view s = text ? text : "";
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return false;
    uint32_t v = 0;
    for (char c : s) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        v = v << 4 | static_cast<uint32_t>(d);
    }
    // Eight digits fill v exactly, with alpha in the top byte; six digits mean opaque. "#80FF0000"
    // gives red 1 and alpha 128 / 255, about 0.5.
    const uint32_t a = s.size() == 8 ? (v >> 24) & 0xFF : 0xFF;
    out = {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, a / 255.0f};
    return true;
}

}  // namespace Pellan

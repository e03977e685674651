// Typed reads of map file attributes in the invariant culture, with the element to blame on failure.
#pragma once

#include <pugixml.hpp>
#include <string>

#include "engine/core/Math.h"
#include "world/Pellan/ReadError.h"

namespace Pellan {

class TmxAttributes {
public:
    // An absent attribute leaves value as it is (false when required). A present one must be a
    // whole number / a number; anything else is an error naming the attribute and its text.
    static bool Int(pugi::xml_node node, const char* name, int& value, ReadError& error,
                    bool required = false);
    static bool Float(pugi::xml_node node, const char* name, float& value, ReadError& error,
                      bool required = false);
    // Like Int, and the value must lie in [min, max].
    static bool IntInRange(pugi::xml_node node, const char* name, int& value, int min, int max,
                           ReadError& error, bool required = false);
    // "visible"-style flags: absent gives the default, else true only for "1".
    static bool Flag(pugi::xml_node node, const char* name, bool absent);
    // "#RRGGBB" or "#AARRGGBB" (the "#" optional); false for anything else.
    static bool ParseColor(const char* text, engine::Color& out);
};

}  // namespace Pellan

// Localised text by key in the current language.
#pragma once

#include <string>
#include <string_view>

// Class-wide. No text tables are read yet, so every key reads as itself: the same answer a key
// without an entry gets once tables are loaded.
class Localization {
public:
    static std::string Get(std::string_view key);
    static std::string Localize(std::string_view key) { return Get(key); }
};

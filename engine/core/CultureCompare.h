// The one text order for every "sorted by name for people" list: case-insensitive, then ordinal.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Compares UTF-8 texts by code point after simple lower-case folding (Latin, Greek and Cyrillic
// letters; other characters are their own fold), so "Toilet_3" sorts before "TV_12" and "desk"
// beside "Desk". Texts that fold equal are then ordered by their bytes (ordinal), so only equal
// texts compare equal and a sort by it is fully determined. Digits are plain characters:
// "Desk_10" sorts before "Desk_9". A byte that is not part of valid UTF-8 counts as one code
// point above every character. Returns < 0, 0 or > 0.
int CultureCompare(std::string_view a, std::string_view b);

// The simple lower-case fold used above (U+0130 and the like fold to themselves).
char32_t FoldCase(char32_t c);

// For std::sort and ordered containers.
struct CultureLess {
    bool operator()(std::string_view a, std::string_view b) const { return CultureCompare(a, b) < 0; }
};

}  // namespace engine

// The record of one customised character (id, chosen name, animation index).
#pragma once

#include <cstdint>
#include <string>

struct CharacterData {
    // Also an element name in the profile, so it must be a valid XML name.
    std::string characterID;
    std::string name;
    int32_t animation_index = 0;
};

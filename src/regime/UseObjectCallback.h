// The callback an object hands a character for its interact, alternative, alternative-cleared and
// use actions; called with the acting character.
#pragma once

#include <functional>

class Character;

using UseObjectCallback = std::function<void(Character*)>;

// Holds the looks a scripted escape may put on the player.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

// Data only, no behaviour: the scripted escapes that use it set the list when they make it.
class EscapeCharacterChanger : public engine::Component {
public:
    std::vector<const engine::Sprite*> sprite_options;
};

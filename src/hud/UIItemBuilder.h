// Builds the HUD's world-anchored pieces: so far the floating stat pop-ups over characters.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "hud/eStatDisplayType.h"

// Class-wide. The pop-ups are drawn on the label layer that matches the character's drawing
// layer; the level's HUD supplies those layers.
class UIItemBuilder {
public:
    // A floating pop-up with the text ("+STR", "-INT", the localised "Text.HUD.Energy"...) over
    // the character. Nothing for no character, or while the level has no pop-up layer for the
    // character's drawing layer (then only a debug line is logged).
    static void ShowStatAdjustment(engine::GameObject* character, std::string_view text,
                                   eStatDisplayType displayType);
};

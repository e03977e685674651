// World labels over objects; so far the health labels of damaged map tiles and the stat pop-ups
// over characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "hud/eStatDisplayType.h"

// The HUD draws the labels; until it does, the builder keeps which tiles show a health label and
// what it reads, and writes each change to the debug log.
class UIItemBuilder {
public:
    struct TileHealthLabel {
        std::string physicsLayerName;
        int health = 0;
        int maxHealth = 0;
        bool isTile = true;
    };

    // Shows or updates the health label of a damaged tile object on that physics layer; health 0
    // or less removes it. Nothing for a null object.
    static void SetTileHealth(engine::GameObject* tileObject, std::string_view physicsLayerName, int health,
                              int maxHealth, bool isTile);
    // Removes the tile's health label; nothing when it has none.
    static void RemoveTileHealth(engine::GameObject* tileObject, std::string_view physicsLayerName);

    // The label a tile object shows, if any.
    static std::optional<TileHealthLabel> GetTileHealthLabel(const engine::GameObject* tileObject);
    // Forgets every label (a new level).
    static void ClearTileHealthLabels();

    // A floating pop-up with the text ("+STR", "-INT", the localised "Text.HUD.Energy"...) over
    // the character, on the label layer that matches its drawing layer. Nothing for no character,
    // or while the level has no pop-up layer for the character's drawing layer (then only a debug
    // line is logged).
    static void ShowStatAdjustment(engine::GameObject* character, std::string_view text,
                                   eStatDisplayType displayType);
};

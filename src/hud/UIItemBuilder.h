// World labels over objects and speech bubbles; so far the health labels of damaged map tiles, the
// stat pop-ups over characters and the stacking of speech bubbles.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "hud/eStatDisplayType.h"

class SpeechBox;

// The HUD draws the labels; until it does, the builder keeps which tiles show a health label and
// what it reads, and writes each change to the debug log.
//
// Speech bubbles are listed per label layer (the builder files each bubble it creates under the
// label layer of its character's physics layer); later entries are drawn above earlier ones.
class UIItemBuilder {
public:
    struct TileHealthLabel {
        std::string physicsLayerName;
        int health = 0;
        int maxHealth = 0;
        bool isTile = true;
    };

    // Widget depths a bubble takes per place in its list (sprite, then label one above).
    static constexpr int kSpeechBoxDepthStep = 2;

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

    // The name label over an interactive map object (its ActivityInfo's ActivityUI text), forced to
    // stay when asked; removing it. Until the HUD draws them only a debug line is logged.
    static void ShowMapObjectName(engine::GameObject* mapObject, bool bForceAlwaysShow);
    static void HideMapObjectName(engine::GameObject* mapObject);

    // Moves the bubble to the end of its layer's list and restacks that layer's bubbles so it is
    // drawn on top; a bubble that is in no list is left alone.
    static void ShowingSpeechBox(SpeechBox* box);

    // Label layer name -> its bubbles, bottom first.
    static std::map<std::string, std::vector<engine::Ref<SpeechBox>>> m_SpeechBoxes;
};

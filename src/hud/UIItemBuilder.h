// The world labels: one label layer per floor, with the names of characters, items and map
// objects, speech bubbles, health labels of damaged tiles and objects, and stat pop-ups.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "hud/eStatDisplayType.h"
#include "hud/eStatIconDisplayCategory.h"

class Character;
class FollowingText;
class ObjectHealth;
class SpeechBox;

// One component in the level's "UI Root"; every operation is class-level so callers need no
// handle. The shared state holds the level's objects weakly and is filled again when a builder
// is created (each level start) and emptied when it is destroyed. Before that, or after a start
// with an incomplete configuration (logged once, naming what is missing), every operation does
// nothing and returns none.
//
// A world object's label layer is the first layer whose panel name occurs in the name of the
// object's physics layer ("Player" stands for the player's current floor); objects on a physics
// layer without a label layer get nothing.
//
// Each frame the layers fade by their distance in floors from the player. On the visible layers
// (the player's floor, and the floor above while he stands on something under a peekable floor)
// the active character names are sorted farthest first: the first NumberOfShownNames (all while
// names are forced) are made normal at depths 30, 27, 24..., the rest are hidden and fade out;
// faded names are deactivated. Names of the other layers fade out, their health labels are
// deactivated. Health labels show only within 0.3 UI units of the player.
class UIItemBuilder : public engine::Component {
public:
    // One label layer: a panel and the labels, bubbles and health labels in it.
    class LayerTextContainer {
    public:
        explicit LayerTextContainer(engine::UIPanel* root) : m_Root(root) {}

        engine::Ref<engine::UIPanel> m_Root;
        float m_CurrentAlpha = 1.0f;
        // Pooled: deactivated, never destroyed.
        std::vector<engine::Ref<FollowingText>> m_CharacterNames;
        std::vector<engine::Ref<FollowingText>> m_ItemNames;
        std::vector<engine::Ref<FollowingText>> m_MapObjectNames;
        // Drawing order, last on top; the owners keep the bubbles.
        std::vector<engine::Ref<SpeechBox>> m_SpeechBoxes;
        // Keyed by the tracked object's instance id.
        std::map<int, engine::Ref<ObjectHealth>> m_tileHeath;
        std::map<int, engine::Ref<engine::GameObject>> m_tiles;
        engine::Ref<FollowingText> m_focusedItem;
    };

    static constexpr int kNamePoolSize = 40;
    // Resource path of the stat pop-up template.
    static constexpr const char* kStatPopUpTemplate = "Prefabs/UI/StatPopUp";

    // ---- Label layers.
    static engine::Transform* GetUIRootTransform();
    // Label-layer index of a physics-layer name; -1 when none.
    static int GetLayerFromName(std::string_view strLayerName);
    static bool CheckValidLayer(int iLayerIndex, std::string_view strOptionalDebug = {});
    static FollowingText* CreateEmptyFollowText();
    // The layers of the running level (empty while disabled).
    static const std::vector<LayerTextContainer>& GetLayers() { return m_TextRoots; }
    static bool IsValid() { return m_ValidData; }

    // ---- Names. All may be called every frame; showing an active name again does not restart
    // its fade.
    static void ShowCharacterName(engine::GameObject* character);
    static void ShowCharacterName(Character* character, bool bForceAlwaysShow);
    // Deactivates the character's label at once, unless names are forced.
    static void HideCharacterName(engine::GameObject* character);
    static void ShowItemName(engine::GameObject* item, bool bForceAlwaysShow);
    static void HideItemName(engine::GameObject* item);
    static void ShowMapObjectName(engine::GameObject* mapObject, bool bForceAlwaysShow);
    static void HideMapObjectName(engine::GameObject* mapObject);
    // Forces all character names (the show-names control), or releases them to fade out.
    static void SetForcedToShow(bool enabled);
    static void SetForcedToShow(engine::GameObject* mapObject, bool yesNo);
    static bool AreCharacterNamesForced() { return m_bCharacterNamesForcedToShow; }
    static void FocusOnText(engine::GameObject* item, bool bHideItemText);
    static void SetAllFollowingTextNormal();
    // The person pop-up hides and shows the focus cursor.
    static void ProfilePanelShowing();
    static void ProfilePanelHidden();

    // ---- Speech bubbles.
    static SpeechBox* CreateSpeechBox(engine::GameObject* parent, const std::string& key);
    static SpeechBox* CreateSpeechBox(int iLayerIndex, engine::GameObject* parent, const std::string& key);
    // Brings the bubble to the top of its layer.
    static void ShowingSpeechBox(SpeechBox* sBox);
    // Each live bubble's panel takes its index in the list as depth; dead entries are dropped.
    static void LayerSpeechBoxes(int iLayerIndex);

    // ---- Health labels of damaged tiles and objects. Health 0 or less removes the label.
    static void SetTileHealth(engine::GameObject* tile, std::string_view strLayerName, float fHealth,
                              float fMaxHealth, bool bTileObject);
    static void SetTileHealth(engine::GameObject* tile, int iLayerIndex, float fHealth, float fMaxHealth,
                              bool bTileObject);
    static void RemoveTileHealth(engine::GameObject* tile, std::string_view strLayerName);
    static void RemoveTileHealth(engine::GameObject* tile, int iLayerIndex);
    // The object's health label on any layer; null when it has none.
    static ObjectHealth* GetTileHealth(const engine::GameObject* tile);

    // ---- Stat pop-ups over characters.
    static void ShowStatAdjustment(engine::GameObject* character, const std::string& text,
                                   eStatDisplayType displayType);
    // Negative below 1, else Positive; no icon.
    static void ShowDamage(engine::GameObject* character, int amount);
    static eStatIconDisplayCategory GetIconCategory(const std::string& text);

    // Empties the shared state (a new level, a fresh process).
    static void ResetSharedState();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<UIItemBuilder>& f);

    // Data fields (authored). Without PlayerTransform the object tagged "Player" is used: the
    // player comes with the map, so the scene cannot name him.
    engine::Ref<engine::Transform> PlayerTransform;
    engine::Template* SpeechBoxTemplate = nullptr;
    engine::Template* NameLabelTemplate = nullptr;
    engine::Template* TileHealthTemplate = nullptr;
    // One panel per floor in floor order; each panel's name is part of its floor's physics-layer
    // names. At least two (the name pool lives on the main floor's).
    std::vector<engine::Ref<engine::UIPanel>> TextRoots;
    int NumberOfShownNames = 4;

private:
    static engine::Transform* PlayerTransformNow();
    static int LayerOf(const engine::GameObject* go);
    static FollowingText* MakeLabel(int iLayerIndex);
    static void UpdateAlphas(int f, bool standing, int peek);
    void UpdateVisibleLayer(LayerTextContainer& layer, engine::Vector3 player);
    static void UpdateHiddenLayer(LayerTextContainer& layer);

    static UIItemBuilder* s_Instance;
    static engine::Ref<engine::Transform> m_playerTransform;
    static engine::Template* m_SpeechBoxTemplate;
    static engine::Template* m_NameLabelTemplate;
    static engine::Template* m_TileHealthTemplate;
    static engine::Ref<engine::Transform> m_UIRootTransform;
    static std::vector<LayerTextContainer> m_TextRoots;
    static bool m_ValidData;
    static int m_CurrentLayer;
    static bool m_StandingOnSomething;
    static bool m_bCharacterNamesForcedToShow;
    static int lastCharacterLayer;
    static int lastLayerIndex;
};

// The profile's stats tab: strength, speed, intellect, opinion, and the outfit and weapon cells.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "input_ui/TabbedPanel.h"

class Character;
class UIInventoryItem;

// Bars show value x 0.01, labels the value rounded half to even. The opinion is the target's of
// the player (left alone for the player himself). While the profile was opened on a knocked-out
// or bound character, select gives the player's selected item to the focused cell (weapon or
// outfit) and pick-up takes that cell's item into the player's pockets, unless they are full;
// an item the pockets refuse goes back on the character.
class ProfileTabPanel : public TabbedPanel {
public:
    enum class SelectedItem { Outfit = 0, Weapon = 1, none = 2, count = 3 };

    void Show(engine::GameObject* o) override;
    void OnShow() override;
    void OnSelect() override;
    void OnPickup() override;
    void ToolkitSelectionChanged();
    void RefreshInventorySlots();
    // 42.5 is "42", 43.5 is "44".
    static std::string RoundedText(float value);

    static void DescribeFields(engine::FieldTable<ProfileTabPanel>& f);

    void Update() override;

    engine::Ref<engine::UISlider> m_STR;
    engine::Ref<engine::UISlider> m_SPD;
    engine::Ref<engine::UISlider> m_INT;
    engine::Ref<engine::UISlider> m_OPN;
    engine::Ref<engine::UILabel> m_STR_label;
    engine::Ref<engine::UILabel> m_SPD_label;
    engine::Ref<engine::UILabel> m_INT_label;
    engine::Ref<engine::UILabel> m_OPN_label;
    engine::Ref<UIInventoryItem> WeaponSlot;
    engine::Ref<UIInventoryItem> OutfitSlot;
    SelectedItem m_selectedItem = SelectedItem::Outfit;
    bool m_panel_loaded = false;

private:
    Character* TargetCharacter() const;
    engine::GameObject* m_lastFocus = nullptr;
};

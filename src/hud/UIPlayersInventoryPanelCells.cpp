// The player's item bar: the worn cells and their icons, the labels, the flashes and key navigation.
#include <vector>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/ToolTipUser.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

namespace {

// Keeps the item bar in step with what the character wears, what is selected and whether the keys
// may move the selection. The refresh methods read the worn item from the player's character, fill
// its cell and, when there is none, bring up a default icon and label text. Label changes run from
// the source labels to their copies, and then the component text decides which group of labels
// shows. The highlight methods share one lookup of the selected cell's button, and the invalid-use
// flash keeps the sprites it replaced so that they can be put back.
constexpr const char* kRed = "HighlightRed";
constexpr const char* kOrange = "HighlightOrange";
constexpr const char* kNormal = "Highlight";

// Null both without a player and with a player that has no character, so the refresh methods check
// one pointer.
const Character* PlayersCharacter() {
    const Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}

// A missing icon, or one without a UIWidget, is skipped.
void SetIconAlpha(const engine::Ref<engine::GameObject>& icon, float alpha) {
    engine::GameObject* go = icon.Get();
    if (auto* widget = go ? go->GetComponent<engine::UIWidget>() : nullptr) widget->SetAlpha(alpha);
}

// Shows a worn item in its cell; false when there is nothing to show.
bool ShowWorn(UIInventoryItem* cell, const ItemObject* item) {
    engine::GameObject* go = item ? item->GetGameObject() : nullptr;
    const auto* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    // A missing item, a missing object and an object without a SpriteRenderer all leave renderer
    // null, so this one test sends all three to the empty cell.
    if (!renderer) {
        cell->SetEmpty();
        return false;
    }
    cell->SetImage(UIInventoryItem::PictureOf(go), go);
    cell->ShowName();
    return true;
}

// Alpha, colour and effect are overwritten along with the text, so the styling of the item shown
// before does not carry over to the default text.
void SetLabelTo(engine::UILabel* label, engine::UILabel* component, const char* key) {
    if (!label) return;
    label->SetAlpha(1.0f);
    label->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    label->SetEffect(engine::UILabel::Effect::None);
    label->SetText(Localization::Get(key));
    // An empty component text makes EnableCorrectText choose the single labels.
    if (component) component->SetText("");
}

// Alpha is not copied. When either label is missing, the target keeps its old look.
void CopyLook(const engine::UILabel* from, engine::UILabel* to) {
    if (!from || !to) return;
    to->SetText(from->GetText());
    to->SetEffect(from->GetEffect());
    to->SetColor(from->GetColor());
}

template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetGameObject()->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- the selected cell's button

engine::UIButton* UIPlayersInventoryPanel::SelectedCellButton() const {
    // Without a valid selection the result is null, and the highlight methods then do nothing.
    if (!CheckUICameraSelected() || m_iCurrentSelection == c_InvalidSlotID) return nullptr;
    const UIInventoryItem* cell = GetInventorySlotByIndex(m_iCurrentSelection);
    return cell ? cell->GetGameObject()->GetComponentInChildren<engine::UIButton>(true) : nullptr;
}

void UIPlayersInventoryPanel::SetInvalidUseHighlight() {
    engine::UIButton* button = SelectedCellButton();
    if (!button) return;
    engine::UIButton* flashing = m_InvalidUseButton.Get();
    // A repeat on the button that already flashes must skip this block: its sprites are red by
    // now, and saving them would lose the ones to restore. The timer and the sound still start
    // again.
    if (flashing != button) {
        // The saved names hold one button's sprites at a time, so the earlier button must get its
        // own back before they are overwritten.
        if (flashing)
            ClearInvalidUseHighlight(flashing, m_InvalidButtonNormalSprite, m_InvalidButtonPressedSprite);
        m_InvalidButtonNormalSprite = button->m_NormalSprite;
        m_InvalidButtonPressedSprite = button->m_PressedSprite;
        button->SetStateSprite(engine::UIButton::State::Normal, kRed);
        button->SetStateSprite(engine::UIButton::State::Pressed, kRed);
        m_InvalidUseButton = button;
    }
    m_fInvalidUseTimer = m_fInvalidUseTime;
    PlayClip(m_InvalidUseSound);
}

// Restores the two sprites and nothing else; m_InvalidUseButton and the timer keep their values.
void UIPlayersInventoryPanel::ClearInvalidUseHighlight(engine::UIButton* button,
                                                       const std::string& normalSprite,
                                                       const std::string& pressedSprite) {
    if (!button) return;
    button->SetStateSprite(engine::UIButton::State::Normal, normalSprite);
    button->SetStateSprite(engine::UIButton::State::Pressed, pressedSprite);
}

// The sprites replaced here are not saved, because ChangeHighlightColourBack writes the fixed
// normal sprite.
void UIPlayersInventoryPanel::ChangeHighlightColour() {
    if (engine::UIButton* button = SelectedCellButton()) {
        button->SetStateSprite(engine::UIButton::State::Normal, kOrange);
        button->SetStateSprite(engine::UIButton::State::Pressed, kOrange);
    }
}

// Acts on the button selected now, so it undoes ChangeHighlightColour just when the selection has
// not moved in between.
void UIPlayersInventoryPanel::ChangeHighlightColourBack() {
    if (engine::UIButton* button = SelectedCellButton()) {
        button->SetStateSprite(engine::UIButton::State::Normal, kNormal);
        button->SetStateSprite(engine::UIButton::State::Pressed, kNormal);
    }
}

void UIPlayersInventoryPanel::UpdateItemBasedText() {
    auto* tip = GetComponent<ToolTipUser>();
    if (!tip) return;
    const ItemInventory* mine = m_item_inventory.Get();
    const engine::GameObject* go = mine ? mine->GetSelectedItem() : nullptr;
    const ItemObject* item = go ? go->GetComponent<ItemObject>() : nullptr;
    // Equipped is tested before equippable, so a worn item gets the equipped legend even if it is
    // equippable too. No selection, or an object without an ItemObject, ends in the last branch.
    if (item && item->IsEquipped()) {
        tip->EnableEquippedLegend();
    } else if (item && item->IsEquippable()) {
        tip->EnableEquipLegend();
    } else {
        tip->DisableEquipLegend();
    }
}

// ---------------------------------------------------------------- worn cells

void UIPlayersInventoryPanel::RefreshWeaponSlot() {
    UIInventoryItem* cell = WeaponSlot.Get();
    if (!cell) return;
    const Character* character = PlayersCharacter();
    // No player, no character and no weapon all take the else branch: the fist icon goes to full
    // alpha and the label names the fist. With a weapon the icon dims to 0.3 and the label is left
    // alone.
    if (ShowWorn(cell, character ? character->weapon() : nullptr)) {
        UnFocusFistIcon();
    } else {
        FocusFistIcon();
        SetLabelToFist();
    }
}

void UIPlayersInventoryPanel::RefreshOutfitSlot() {
    UIInventoryItem* cell = OutfitSlot.Get();
    if (!cell) return;
    const Character* character = PlayersCharacter();
    // Both worn cells write their default text to the same selected-item label, so when both are
    // empty the refresh that runs last decides it. Unlike the fist icon, the outfit icon
    // disappears entirely, at alpha 0, when something is worn.
    if (ShowWorn(cell, character ? character->outfit() : nullptr)) {
        UnFocusOutfitIcon();
    } else {
        FocusOutfitIcon();
        SetLabelToNaked();
    }
}

void UIPlayersInventoryPanel::FocusFistIcon() {
    SetIconAlpha(FistIcon, 1.0f);
}
void UIPlayersInventoryPanel::UnFocusFistIcon() {
    SetIconAlpha(FistIcon, 0.3f);
}
void UIPlayersInventoryPanel::FocusOutfitIcon() {
    SetIconAlpha(UniformIcon, 1.0f);
}
void UIPlayersInventoryPanel::UnFocusOutfitIcon() {
    SetIconAlpha(UniformIcon, 0.0f);
}

void UIPlayersInventoryPanel::SetLabelToFist() {
    SetLabelTo(m_SelectedItemLabel.Get(), m_ComponentLabel.Get(), "Text.UI.Fist");
}
void UIPlayersInventoryPanel::SetLabelToNaked() {
    SetLabelTo(m_SelectedItemLabel.Get(), m_ComponentLabel.Get(), "Text.UI.Naked");
}

// ---------------------------------------------------------------- label copies

void UIPlayersInventoryPanel::SelectedItemTextChanged() {
    // Text has to be set on m_SelectedItemLabel, not on a copy, since the next call overwrites the
    // copies. It stays the source even while EnableCorrectText has it inactive.
    const engine::UILabel* from = m_SelectedItemLabel.Get();
    CopyLook(from, m_SelectedItemLabelWithButton.Get());
    CopyLook(from, m_SingleLabelWithButton.Get());
    CopyLook(from, m_SingleLabel.Get());
    EnableCorrectText();
}

void UIPlayersInventoryPanel::SelectedComponentTextChanged() {
    CopyLook(m_ComponentLabel.Get(), m_ComponentLabelWithButton.Get());
    EnableCorrectText();
}

void UIPlayersInventoryPanel::EnableCorrectText() {
    const engine::UILabel* info = m_ComponentLabel.Get();
    // A missing component label counts as empty text. Empty text activates the two single labels
    // and deactivates the other four; any text does the reverse.
    const bool single = !info || info->GetText().empty();
    SetActive(m_SingleLabel, single);
    SetActive(m_SingleLabelWithButton, single);
    SetActive(m_SelectedItemLabel, !single);
    SetActive(m_ComponentLabel, !single);
    SetActive(m_SelectedItemLabelWithButton, !single);
    SetActive(m_ComponentLabelWithButton, !single);
}

// ---------------------------------------------------------------- key navigation

void UIPlayersInventoryPanel::DisableKeyNavigation() {
    // This return also guards the equip call at the end, so the selected item is equipped once per
    // switch from enabled to disabled and not on repeated calls.
    if (!m_bIsKeyNavigationEnabled) return;
    m_bIsKeyNavigationEnabled = false;
    for (const auto& ref : m_inventoryItems) {
        const UIInventoryItem* cell = ref.Get();
        if (!cell) continue;
        SetCellKeyNavigation(cell, false);
        if (auto* button = cell->GetGameObject()->GetComponentInChildren<engine::UIButton>(true)) {
            button->m_PressedColor = engine::Color::white();
            // The button is given the state it already has, so that the new colour does not have
            // to wait for a state change.
            button->SetState(button->GetState(), true);
        }
    }
    // The worn cells too: in play the arrow keys walk and must not move a selection onto them.
    for (const UIInventoryItem* worn : {WeaponSlot.Get(), OutfitSlot.Get()})
        SetCellKeyNavigation(worn, false);
    if (Player* player = Player::GetInstance()) player->EquipCurrentlySelectedItem();
}

// Must cover the same cells as DisableKeyNavigation, or the keys of a cell left out here would
// stay off.
void UIPlayersInventoryPanel::EnableKeyNavigation() {
    if (m_bIsKeyNavigationEnabled) return;
    m_bIsKeyNavigationEnabled = true;
    for (const auto& ref : m_inventoryItems) SetCellKeyNavigation(ref.Get(), true);
    for (const UIInventoryItem* worn : {WeaponSlot.Get(), OutfitSlot.Get()}) SetCellKeyNavigation(worn, true);
}

// Switches each UIKeyNavigation found under the cell, not just the first. Null is accepted, so
// callers can pass slots that are not set.
void UIPlayersInventoryPanel::SetCellKeyNavigation(const UIInventoryItem* cell, bool enabled) {
    if (!cell) return;
    std::vector<engine::UIKeyNavigation*> keys;
    cell->GetGameObject()->GetComponentsInChildren(keys, true);
    for (engine::UIKeyNavigation* key : keys) key->SetEnabled(enabled);
}

void UIPlayersInventoryPanel::SetUIKeyNavigationOverrideUp(engine::GameObject* objectToGoTo,
                                                           int inventoryslot) {
    const int count = static_cast<int>(m_inventoryItems.size());
    if (inventoryslot >= count) return;
    for (int i = 0; i < count; ++i) {
        // A slot of -1 addresses all the cells. With five cells, slot 2 changes just the third,
        // and slot 5 has already returned above.
        if (inventoryslot != -1 && i != inventoryslot) continue;
        const UIInventoryItem* cell = m_inventoryItems[static_cast<size_t>(i)].Get();
        auto* key =
            cell ? cell->GetGameObject()->GetComponentInChildren<engine::UIKeyNavigation>(true) : nullptr;
        if (key) key->m_OnUp = objectToGoTo;
    }
}

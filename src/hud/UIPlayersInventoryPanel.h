// The player's item bar on the HUD ("UI Root/InventoryUI"): six pocket cells, the weapon cell
// with the fist and the outfit cell, and the labels naming the item in the hand.
#pragma once

#include <optional>

#include <array>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "hud/UIInventoryView.h"

namespace engine {
class UIButton;
class UILabel;
class UITweener;
}  // namespace engine

// The selected cell is the item in the player's hand; -1 is the fist. During play a selection
// equips at once; while a panel that shows the player's inventory pauses game input the cells get
// key navigation and a selection equips only when game input returns. The bar slides up while the
// pockets hold something (or while such a panel is open) and down when they are empty. It is
// pushed once by the player and stays on the stack under every other panel.
class UIPlayersInventoryPanel : public UIInventoryView {
public:
    engine::AudioClip* SoundEffect = nullptr;
    engine::AudioClip* m_InvalidUseSound = nullptr;
    engine::Ref<engine::UIButton> m_InvalidUseButton;
    std::string m_InvalidButtonNormalSprite;
    std::string m_InvalidButtonPressedSprite;
    // Real seconds.
    float m_fInvalidUseTime = 0.1f;
    float m_fInvalidUseTimer = 0.0f;
    engine::Ref<engine::GameObject> FistIcon;
    engine::Ref<engine::GameObject> UniformIcon;
    engine::Ref<engine::GameObject> PreviouslySelectedItem;
    int PreviouslySelectedIndex = 0;
    bool m_bUp = false;
    // The item hints that have answered true this run; they are not asked again.
    std::array<bool, 4> m_ItemHintsAnswered{};
    bool m_bUIWasMinimized = false;
    bool m_bIsKeyNavigationEnabled = true;
    std::vector<engine::Ref<engine::UITweener>> m_tweens;
    engine::Ref<engine::GameObject> m_SelectedItemRoot;
    engine::Ref<engine::GameObject> m_LabelsWithoutButton;
    engine::Ref<engine::UILabel> m_SelectedItemLabel;
    engine::Ref<engine::UILabel> m_ComponentLabel;
    engine::Ref<engine::UILabel> m_SingleLabel;
    engine::Ref<engine::GameObject> m_LabelsWithButton;
    engine::Ref<engine::UILabel> m_SelectedItemLabelWithButton;
    engine::Ref<engine::UILabel> m_ComponentLabelWithButton;
    engine::Ref<engine::UILabel> m_SingleLabelWithButton;
    engine::Ref<engine::UILabel> m_ButtonLabel;
    engine::Ref<Character> m_PlayerCharacter;

    // The player's bar, or null.
    static UIPlayersInventoryPanel* OfPlayer();

    // The equip sound of the worn cells (item moves play it).
    using BasePanel::PlayUISound;

    void Show(engine::GameObject* o) override;
    // -1 the fist; reselecting the selected cell goes back to the fist.
    void SetSelected(int value) override;
    using UIInventoryView::SetSelected;
    void SelectFist();
    // A loaded game's selected cell (-1 the fist), selected in the first frame after loading
    // (once the cells show the loaded pockets).
    void SelectOnceLoaded(int value) { m_SelectOnceLoaded = value; }
    // The selected cell, or the one a loaded game is about to select.
    int GetSelectionToKeep() const { return m_SelectOnceLoaded.value_or(m_iCurrentSelection); }
    // The bar's use button: the item in the hand is used, unless the player is asleep or knocked out.
    void UseSelectedItem();
    // Drops the selection without a sound.
    void ForceClearSelection();
    // Flashes the selected cell red for m_fInvalidUseTime (a repeat restarts the flash).
    void SetInvalidUseHighlight();
    void RefreshWeaponSlot();
    void RefreshOutfitSlot();
    bool RefreshInventoryAfterLoading();
    void ContainerCallback() override;
    // Asks each pending item hint about every item in the pockets (see m_ItemHintsAnswered).
    void RunItemHints(ItemInventory& inventory);
    void ShowInventory();
    void HideInventory();
    bool IsVisible() const { return m_bUp; }
    // Steps to the next filled cell; past either end is the fist.
    void MoveSelectionLeft();
    void MoveSelectionRight();
    void EnableKeyNavigation();
    void DisableKeyNavigation();
    // The up neighbour of one cell, or of every cell for -1.
    void SetUIKeyNavigationOverrideUp(engine::GameObject* objectToGoTo, int inventoryslot);
    // On TV boxes: a selection that leaves the bar drops the bar's selection.
    void ValidateSelectedOption(const std::string& selected);
    // The legend strip of the bar's tooltip: equipped, equippable or none for the selected item.
    void UpdateItemBasedText();
    void ChangeHighlightColour();
    void ChangeHighlightColourBack();
    void ClearInvalidUseHighlight(engine::UIButton* button, const std::string& normalSprite,
                                  const std::string& pressedSprite);
    void FocusFistIcon();
    void UnFocusFistIcon();
    void FocusOutfitIcon();
    void UnFocusOutfitIcon();
    void SetLabelToFist();
    void SetLabelToNaked();
    void ControllerSelectionChanged();
    void ToolkitSelectionChanged() override;
    void SelectedItemTextChanged();
    void SelectedComponentTextChanged();
    void EnableCorrectText();

    void OnShow() override;
    void OnCancel() override {}
    // The stack's select reaches the bar while nothing else is on it, that is in play, where the
    // same keys are the game's (Space is also Action): the bar answers it only while a view showing
    // the player's inventory has the input.
    void OnSelect() override;
    bool AlwaysShow() override { return true; }
    bool PausesGameInput() override { return false; }
    bool PausesGameTime() override { return false; }

    static void DescribeFields(engine::FieldTable<UIPlayersInventoryPanel>& f);

    void Start() override;
    void Update() override;

private:
    // The button inside the selected cell while the toolkit's selection is on one of the bar's cells.
    engine::UIButton* SelectedCellButton() const;
    void ShowSelectedItemLabels(int value);
    void StepSelection(int direction);
    static void SetCellKeyNavigation(const UIInventoryItem* cell, bool enabled);
    bool PlayerCannotHold() const;

    std::optional<int> m_SelectOnceLoaded;
};

// The player's item bar: showing, selecting and equipping, stepping, raising and lowering.
#include "hud/UIPlayersInventoryPanel.h"

#include <algorithm>
#include <utility>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "framework/LoadingManager.h"
#include "framework/Localization.h"
#include "hud/UIInventoryItem.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "tutorial/ItemHints.h"
#include "tutorial/TutorialManager.h"

// Runs the player's item bar: it keeps one selected cell in step with the item in the player's
// hand, and raises or lowers the bar. Clicks, step keys, toolkit focus and a loaded selection end
// in SetSelected, which drops the old cell, picks the new one and updates the labels.
// ContainerCallback reacts to changed pockets by running item hints and moving the bar, while
// Update handles input, emptied cells, key navigation and the invalid-use flash.
// m_iCurrentSelection, with -1 for the fist, and m_bUp are the state these paths share.
ENGINE_REGISTER_COMPONENT(UIPlayersInventoryPanel)

namespace {

Character* PlayersCharacter() {
    const Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.Get()) o->SetActive(active);
}

// Takes references to components and switches the whole game object they sit on; references to
// game objects pick the plain overload above. An empty reference is skipped in both, so a label
// left unset in the editor does no harm.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetGameObject()->SetActive(active);
}

engine::UIButton* ButtonIn(const UIInventoryItem* cell) {
    return cell ? cell->GetGameObject()->GetComponentInChildren<engine::UIButton>(true) : nullptr;
}

}  // namespace

void UIPlayersInventoryPanel::DescribeFields(engine::FieldTable<UIPlayersInventoryPanel>& f) {
    // Adds the base view's fields to the table first. Values that are worked out at run time, such
    // as the tweens and the timer, are not listed.
    f.Inherit<UIInventoryView>();
    ENGINE_FIELD(f, SoundEffect);
    ENGINE_FIELD(f, m_InvalidUseSound);
    ENGINE_FIELD(f, m_fInvalidUseTime);
    ENGINE_FIELD(f, FistIcon);
    ENGINE_FIELD(f, UniformIcon);
    ENGINE_FIELD(f, m_SelectedItemRoot);
    ENGINE_FIELD(f, m_LabelsWithoutButton);
    ENGINE_FIELD(f, m_SelectedItemLabel);
    ENGINE_FIELD(f, m_ComponentLabel);
    ENGINE_FIELD(f, m_SingleLabel);
    ENGINE_FIELD(f, m_LabelsWithButton);
    ENGINE_FIELD(f, m_SelectedItemLabelWithButton);
    ENGINE_FIELD(f, m_ComponentLabelWithButton);
    ENGINE_FIELD(f, m_SingleLabelWithButton);
    ENGINE_FIELD(f, m_ButtonLabel);
}

UIPlayersInventoryPanel* UIPlayersInventoryPanel::OfPlayer() {
    const Player* player = Player::GetInstance();
    // The cast gives null when the player's panel is of another type, so callers must test the
    // result even when a player exists.
    return player ? dynamic_cast<UIPlayersInventoryPanel*>(player->InventoryPanel()) : nullptr;
}

// ---------------------------------------------------------------- start and show

void UIPlayersInventoryPanel::Start() {
    SetActive(m_SelectedItemLabelWithButton, false);
    SetActive(m_ComponentLabelWithButton, false);
    SetActive(m_SingleLabelWithButton, false);
    SetActive(m_SelectedItemLabel, false);
    SetActive(m_ComponentLabel, false);
    SetActive(m_SingleLabel, false);
    SetActive(m_LabelsWithoutButton, false);
    SetActive(m_LabelsWithButton, false);
    SetActive(m_SelectedItemRoot, false);
    // The text handlers are attached only when both variants of a label exist, the one without and
    // the one with the use button.
    if (engine::UILabel* label = m_SelectedItemLabel.Get(); label && m_SelectedItemLabelWithButton)
        label->TextChanged().Add(this, &UIPlayersInventoryPanel::SelectedItemTextChanged);
    if (engine::UILabel* label = m_ComponentLabel.Get(); label && m_ComponentLabelWithButton)
        label->TextChanged().Add(this, &UIPlayersInventoryPanel::SelectedComponentTextChanged);
    // Taken once here; Update and PlayerCannotHold read this reference and do not look the
    // character up again.
    m_PlayerCharacter = PlayersCharacter();
}

void UIPlayersInventoryPanel::Show(engine::GameObject* o) {
    IsPlayersInventory = true;
    const Player* player = Player::GetInstance();
    m_item_inventory = player ? player->playersInventory.Get() : nullptr;
    // The list is rebuilt on each show, so showing the bar again does not enter the same tweens
    // twice.
    m_tweens.clear();
    std::vector<engine::UITweener*> tweens;
    GetGameObject()->GetComponents(tweens);
    for (engine::UITweener* tween : tweens) {
        tween->PlayReverse();
        // Factor 0 is the start of the tween, the lowered place, so the bar begins there without a
        // visible slide and agrees with m_bUp being false.
        tween->SetTweenFactor(0.0f);
        m_tweens.emplace_back(tween);
    }
    m_bUp = false;
    m_character = PlayersCharacter();
    BasePanel::Show(o);
}

void UIPlayersInventoryPanel::OnShow() {
    const Player* player = Player::GetInstance();
    m_item_inventory = player ? player->playersInventory.Get() : nullptr;
    UIInventoryView::OnShow();
    std::stable_sort(m_inventoryItems.begin(), m_inventoryItems.end(),
                     [](const auto& a, const auto& b) { return a.Get() && b.Get() && a->CompareTo(*b) < 0; });
    // A click (mouse or touch) on a cell chooses it; controllers choose through the selection.
    for (const auto& ref : m_inventoryItems) {
        engine::UIButton* button = ButtonIn(ref.Get());
        if (!button) continue;
        // The handler keeps the cell and asks for its index at the time of the click, so it does
        // not depend on the index the cell has now. A click on the selected cell goes back to the
        // fist, by the toggle in SetSelected.
        engine::Ref<UIInventoryItem> cell = ref;
        button->SetOnClick(
            [this, cell] {
                if (cell) SetSelected(GetIndexByInventorySlot(cell.Get()));
            },
            this);
    }
    if (engine::GameObject* labels = m_LabelsWithButton.Get()) {
        engine::Transform* use = labels->GetTransform()->Find("Use");
        if (auto* button = use ? use->GetGameObject()->GetComponent<engine::UIButton>() : nullptr)
            button->SetOnClick([this] { UseSelectedItem(); }, this);
    }
    // The bar starts with the fist, whatever was selected when it was last shown.
    SetSelected(c_InvalidSlotID);
}

void UIPlayersInventoryPanel::OnSelect() {
    const UIPanelManager* manager = UIPanelManager::Instance();
    if (!manager || manager->IsGameInputActive() || !manager->TopPanelShowsPlayersInventory()) return;
    UIInventoryView::OnSelect();
}

void UIPlayersInventoryPanel::UseSelectedItem() {
    Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    // A null player leaves c null as well, so this one test also covers the call on player below.
    if (!c || c->isAsleep || c->isKnockedOut) return;
    player->UseEquipedItem();
}

bool UIPlayersInventoryPanel::RefreshInventoryAfterLoading() {
    RefreshEquippedItems();
    RefreshOutfitSlot();
    RefreshWeaponSlot();
    return true;
}

// ---------------------------------------------------------------- the container

void UIPlayersInventoryPanel::ContainerCallback() {
    UIInventoryView::ContainerCallback();
    ItemInventory* inventory = m_item_inventory.Get();
    if (!inventory) return;
    RunItemHints(*inventory);
    const bool empty = inventory->IsEmpty();
    // Compares the pockets with m_bUp so that the tweens start only on a change: a second item
    // picked up while the bar is up does not replay the slide.
    if (empty && m_bUp) {
        HideInventory();
    } else if (!empty && !m_bUp) {
        ShowInventory();
    }
}

void UIPlayersInventoryPanel::RunItemHints(ItemInventory& inventory) {
    using Id = TutorialManager::Tutorials;
    struct Hint {
        Id id;
        bool (*check)(const engine::GameObject*);
    };
    // The position in this table is also the position in m_ItemHintsAnswered, so a new hint needs
    // a longer array there, and reordering the rows changes what each flag means.
    static constexpr std::array<Hint, 4> kHints{{{Id::EquipableItems, &EquipableItemTutorial::ItemCheck},
                                                 {Id::Crafting, &CraftingTutorial::ItemCheck},
                                                 {Id::EquipWeapons, &EquipWeaponHint::ItemCheck},
                                                 {Id::EquipTools, &EquipToolHint::ItemCheck}}};
    const TutorialManager* manager = TutorialManager::Instance();
    const ItemContainer* container = inventory.GetItemContainer();
    if (!manager || !container) return;
    for (engine::GameObject* item : container->GetItems()) {
        for (size_t h = 0; h < kHints.size(); ++h) {
            // Skips hints that have answered or are not pending. A hint that is merely not pending
            // is not marked, so it can still be asked on a later change of the pockets.
            if (m_ItemHintsAnswered[h] || !manager->GetTutorialPending(kHints[h].id)) continue;
            if (kHints[h].check(item)) m_ItemHintsAnswered[h] = true;
        }
    }
}

void UIPlayersInventoryPanel::ShowInventory() {
    // Without tweens the flag stays as it was, so m_bUp never claims a slide that could not start.
    if (m_tweens.empty()) return;
    m_bUp = true;
    for (const auto& tween : m_tweens) {
        if (engine::UITweener* t = tween.Get()) t->PlayForward();
    }
}

void UIPlayersInventoryPanel::HideInventory() {
    if (m_tweens.empty()) return;
    m_bUp = false;
    for (const auto& tween : m_tweens) {
        if (engine::UITweener* t = tween.Get()) t->PlayReverse();
    }
}

// ---------------------------------------------------------------- every frame

bool UIPlayersInventoryPanel::PlayerCannotHold() const {
    const Character* character = m_PlayerCharacter.Get();
    return character && (character->isAsleep || character->isKnockedOut);
}

void UIPlayersInventoryPanel::Update() {
    if (!LoadingManager::IsLoadingFinished()) return;
    // The exchange empties the request as it reads it, so the block runs once per load. An
    // optional is needed because -1 is itself a valid request, the fist.
    if (const std::optional<int> loaded = std::exchange(m_SelectOnceLoaded, std::nullopt)) {
        // Brings the cells up to date with the loaded pockets first; the test for an item in the
        // cell below relies on it.
        ContainerCallback();
        // Selecting the current cell again would toggle it off, so a request that already matches
        // is left alone. With cell 2 selected and 2 requested nothing happens; if 4 is requested
        // but is empty, the fist is chosen.
        if (*loaded != m_iCurrentSelection) {
            const UIInventoryItem* cell = *loaded >= 0 ? GetInventorySlotByIndex(*loaded) : nullptr;
            if (cell && cell->GetItem()) {
                SetSelected(*loaded);
            } else {
                SelectFist();
            }
        }
    }
    // The test for a selection matters because SetSelected plays a sound on every call; without it
    // a sleeping player would trigger that each frame.
    if (m_iCurrentSelection != c_InvalidSlotID && PlayerCannotHold()) SetSelected(c_InvalidSlotID);
    const Player* player = Player::GetInstance();
    const Character* character = m_PlayerCharacter.Get();
    UIPanelManager* manager = UIPanelManager::Instance();
    const bool carrying = (player && player->IsCarryingAnNPC()) || (character && character->isCarryingObject);
    if (!carrying) {
        // A missing panel manager counts as active game input, so the step keys work without one.
        auto gameInput = [manager] { return !manager || manager->IsGameInputActive(); };
        if (gameInput() && PlatformInput::GetButtonDown("InventoryLeft")) {
            PlayClip(SoundEffect, 0.7f);
            MoveSelectionLeft();
        }
        if (gameInput() && PlatformInput::GetButtonDown("InventoryRight")) {
            PlayClip(SoundEffect, 0.7f);
            MoveSelectionRight();
        }
        if (m_iCurrentSelection != c_InvalidSlotID) {
            UIInventoryItem* cell = GetInventorySlotByIndex(m_iCurrentSelection);
            // The item can leave the selected cell while it is in the hand, for example when it is
            // used up; the selection then falls back to the fist.
            if (!cell || !cell->GetItem()) {
                SetSelected(c_InvalidSlotID);
            } else {
                cell->ShowName();
            }
        }
    }
    // True during play, false while a panel showing the player's inventory has the input. Key
    // navigation is switched only when its flag disagrees with this, so each change of state
    // switches it once.
    const bool a = !manager || manager->IsGameInputActive() || !manager->TopPanelShowsPlayersInventory();
    if (a && m_bIsKeyNavigationEnabled) DisableKeyNavigation();
    if (!a && !m_bIsKeyNavigationEnabled) EnableKeyNavigation();
    if (!a && !m_bUp) {
        // Remembers that the bar was raised for the panel and not for its contents. When the panel
        // is gone the bar is lowered only if the pockets are still empty; if something was put in
        // meanwhile, it stays up.
        m_bUIWasMinimized = true;
        ShowInventory();
    } else if (m_bUp && a && m_bUIWasMinimized) {
        m_bUIWasMinimized = false;
        if (const ItemInventory* inventory = m_item_inventory.Get(); inventory && inventory->IsEmpty())
            HideInventory();
    }
    if (engine::UIButton* button = m_InvalidUseButton.Get()) {
        // Unscaled time lets the flash run out while the game is paused. With 0.1 seconds and
        // frames of 0.04 the timer goes 0.06, 0.02, -0.02, and the third frame restores the
        // sprites.
        if (m_fInvalidUseTimer > 0.0f) m_fInvalidUseTimer -= engine::Time::UnscaledDeltaTime();
        if (m_fInvalidUseTimer <= 0.0f) {
            ClearInvalidUseHighlight(button, m_InvalidButtonNormalSprite, m_InvalidButtonPressedSprite);
            m_InvalidUseButton.Reset();
            m_fInvalidUseTimer = 0.0f;
        }
    }
}

// ---------------------------------------------------------------- selecting

void UIPlayersInventoryPanel::SetSelected(int value) {
    engine::UICamera::ShouldProcessItems = true;
    const ItemInventory* inventory = m_item_inventory.Get();
    const int slots = inventory ? inventory->GetTotalItems() : 0;
    if (value >= 0 && value < slots) {
        const UIInventoryItem* cell = GetInventorySlotByIndex(value);
        engine::Transform* first =
            cell && cell->GetTransform()->GetChildCount() > 0 ? cell->GetTransform()->GetChild(0) : nullptr;
        PreviouslySelectedItem = first ? first->GetGameObject() : nullptr;
        // Turns a repeated choice into the fist: with cell 2 selected, SetSelected(2) carries on
        // as SetSelected(-1). Callers that want a cell to stay selected must compare first, as
        // Update does for a loaded selection.
        if (value == m_iCurrentSelection) value = c_InvalidSlotID;
    }
    Player* player = Player::GetInstance();
    // The old cell is dropped completely before the new one is taken. Going from 2 to 4 unequips
    // the item of 2 and passes through the fist, so if 4 has no cell the state left behind is a
    // valid fist.
    if (m_iCurrentSelection != c_InvalidSlotID) {
        if (UIInventoryItem* cell = GetInventorySlotByIndex(m_iCurrentSelection)) {
            cell->HideName();
            cell->SetSelected(false);
        }
        m_iCurrentSelection = c_InvalidSlotID;
        if (player) {
            player->UnequipCurrentlyEquippedItem();
            player->bFistSelected = true;
        }
    }
    if (UIInventoryItem* cell = value != c_InvalidSlotID ? GetInventorySlotByIndex(value) : nullptr) {
        cell->ShowName();
        cell->SetSelected(true);
        // The inventory learns the new index before the player is told to equip the currently
        // selected item.
        if (ItemInventory* mine = m_item_inventory.Get()) mine->SetCurrentIndex(value);
        m_iCurrentSelection = value;
        if (player) {
            player->bFistSelected = false;
            // With key navigation on, a panel has the input and moving through the cells only
            // marks them; the hand stays empty for now.
            if (!m_bIsKeyNavigationEnabled) {
                PreviouslySelectedIndex = value;
                player->EquipCurrentlySelectedItem();
            }
        }
    }
    PlayClip(use);
    ShowSelectedItemLabels(m_iCurrentSelection);
}

void UIPlayersInventoryPanel::ShowSelectedItemLabels(int value) {
    // Returns before PreviouslySelectedIndex is written, so going to the fist keeps the last real
    // cell remembered.
    if (value == c_InvalidSlotID) {
        SetActive(m_SelectedItemRoot, false);
        return;
    }
    PreviouslySelectedIndex = value;
    const UIInventoryItem* cell = GetInventorySlotByIndex(value);
    const ItemObject* item = cell ? cell->GetItemObject() : nullptr;
    if (!item) {
        SetActive(m_SelectedItemRoot, false);
        return;
    }
    SetActive(m_SelectedItemRoot, true);
    // The use button needs both a function name and a healing or energy effect; an item with only
    // one of the two gets the plain labels.
    const bool usable = !item->eItemFunction.empty() && (item->eHealingValue != ItemHealingEnum::None ||
                                                         item->eEngeryValue != ItemEnergyEnum::None);
    SetActive(m_LabelsWithoutButton, !usable);
    SetActive(m_LabelsWithButton, usable);
    if (engine::UILabel* label = m_ButtonLabel.Get()) {
        switch (item->eConsumeType) {
            case ItemConsumeEnum::Edible:
                label->SetText(Localization::Get("Text.UI.Eat"));
                break;
            case ItemConsumeEnum::Normal:
                label->SetText(Localization::Get("Text.UI.Use"));
                break;
            default:
                label->SetText("");
                break;
        }
    }
}

void UIPlayersInventoryPanel::SelectFist() {
    // With the fist already chosen this does nothing, which also keeps both sounds from playing.
    if (m_iCurrentSelection == c_InvalidSlotID) return;
    PlayClip(SoundEffect, 0.7f);
    SetSelected(c_InvalidSlotID);
}

void UIPlayersInventoryPanel::ForceClearSelection() {
    if (m_iCurrentSelection == c_InvalidSlotID) return;
    const int selected = m_iCurrentSelection;
    // The slot is refreshed while its index is still known; the selection is cleared further down.
    // The steps repeat those of SetSelected because that method would play its sound.
    RefreshInventorySlot(selected);
    if (UIInventoryItem* cell = GetInventorySlotByIndex(selected)) {
        cell->HideName();
        cell->SetSelected(false);
    }
    m_iCurrentSelection = c_InvalidSlotID;
    if (Player* player = Player::GetInstance()) {
        player->UnequipCurrentlyEquippedItem();
        player->bFistSelected = true;
    }
    SetActive(m_SelectedItemRoot, false);
}

void UIPlayersInventoryPanel::StepSelection(int direction) {
    const ItemInventory* inventory = m_item_inventory.Get();
    const int slots = inventory ? inventory->GetTotalItems() : 0;
    // Kept in a local because the next call toggles the current cell off and sets
    // m_iCurrentSelection to -1, while the search below must start from the old place.
    const int k = m_iCurrentSelection;
    SetSelected(k);
    engine::UICamera::SetSelectedObject(nullptr);
    int target = c_InvalidSlotID;
    if (direction < 0) {
        // From the fist a step to the left enters at the right end. With six cells and items in 1
        // and 4, the search starts at 6, passes the empty 5 and stops at 4; the next step left
        // passes 3 and 2 and stops at 1, and one more runs below 0 to the fist.
        int i = k == c_InvalidSlotID ? slots : k;
        for (int n = 0; n < slots; ++n) {
            --i;
            if (i < 0 || inventory->GetItemAtIndex(i)) break;
        }
        target = i < 0 ? c_InvalidSlotID : i;
    } else {
        // From the fist, k is -1 and the search begins at cell 0. With items in 1 and 4, a step
        // right from 4 finds only the empty 5, so target keeps its initial value and the fist is
        // chosen.
        for (int i = k + 1; i < slots; ++i) {
            if (inventory->GetItemAtIndex(i)) {
                target = i;
                break;
            }
        }
    }
    SetSelected(target);
}

void UIPlayersInventoryPanel::MoveSelectionLeft() {
    StepSelection(-1);
}

void UIPlayersInventoryPanel::MoveSelectionRight() {
    StepSelection(1);
}

void UIPlayersInventoryPanel::ValidateSelectedOption(const std::string& selected) {
    // Whether the focus is still on the bar is judged by object names alone, so renaming these
    // objects in the editor would make the bar deselect. An empty name, meaning no focus, counts
    // as off the bar.
    if (selected.find("Inventory Item") != std::string::npos ||
        selected.find("Highlight") != std::string::npos)
        return;
    // Forgets the remembered cell too. The SetSelected call below does not write these two again,
    // since -1 is outside the cell range and the label update returns early for it.
    PreviouslySelectedItem = nullptr;
    PreviouslySelectedIndex = c_InvalidSlotID;
    SetSelected(c_InvalidSlotID);
}

void UIPlayersInventoryPanel::ControllerSelectionChanged() {
    // On a TV box the remote moves the toolkit's selection: moving it off the bar deselects.
    if (Localization::IsRunningOnTVBox()) {
        const engine::GameObject* selected = engine::UICamera::GetSelectedObject();
        ValidateSelectedOption(selected ? selected->GetName() : std::string());
    }
    if (engine::UICamera::GetCurrentScheme() == engine::UICamera::ControlScheme::Controller)
        ToolkitSelectionChanged();
}

void UIPlayersInventoryPanel::ToolkitSelectionChanged() {
    engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    engine::Transform* parent = selected ? selected->GetTransform()->GetParent() : nullptr;
    // Focus on something directly inside the weapon cell is ignored here, so it leaves the
    // selected pocket cell as it was; other focus changes go to the base view.
    if (parent && WeaponSlot && parent->GetGameObject() == WeaponSlot->GetGameObject()) return;
    UIInventoryView::ToolkitSelectionChanged();
}

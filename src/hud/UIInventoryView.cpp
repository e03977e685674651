// An inventory view: showing, the container observer, selecting and the cells' redraws.
#include "hud/UIInventoryView.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIWidget.h"
#include "hud/UIDeskController.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "tutorial/DeskTutorial.h"

// Mirrors an ItemInventory in a set of cells, redraws them when its container reports a change and
// tracks which cell is chosen. OpenInventoryUI binds the inventory and pushes the panel; OnShow
// collects the cells, registers the observer and draws, and OnClose removes the registrations and
// drops the cells. Slot i of the inventory is drawn in m_inventoryItems[i], so the order made by
// CollectCells is the slot order. Choices arrive through UICamera::SelectionChanged and end in
// SetSelected, with m_bSettingToolkitSelection masking those the view makes itself.
ENGINE_REGISTER_COMPONENT(UIInventoryView)

namespace {

std::shared_ptr<engine::Sprite> PictureOf(const engine::GameObject* item) {
    return UIInventoryItem::PictureOf(item);
}

bool HasQuest(const engine::GameObject* item) {
    const auto* object = item ? item->GetComponent<ItemObject>() : nullptr;
    return object && object->questId != 0;
}

// The colour tween and the pulse on the cell's own object back at their start.
void ResetCellTweens(UIInventoryItem* cell, bool pulse) {
    engine::GameObject* go = cell->GetGameObject();
    if (auto* colour = go->GetComponent<engine::TweenColor>()) {
        // The starting colour is written back by hand, because switching the tween off alone would
        // leave the cell in whatever colour it had reached.
        colour->SetValue(colour->m_From);
        colour->SetEnabled(false);
    }
    if (auto* scale = go->GetComponent<engine::TweenScale>()) {
        scale->SetValue(scale->m_From);
        scale->SetEnabled(pulse);
    }
}

}  // namespace

void UIInventoryView::DescribeFields(engine::FieldTable<UIInventoryView>& f) {
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, bVisibleAtStart);
    ENGINE_FIELD(f, bAlwaysVisible);
    ENGINE_FIELD(f, bTakeEmpties);
    ENGINE_FIELD(f, bCloseReturnsItems);
    ENGINE_FIELD(f, WeaponSlot);
    ENGINE_FIELD(f, OutfitSlot);
    ENGINE_FIELD(f, open);
    ENGINE_FIELD(f, close);
    ENGINE_FIELD(f, use);
    ENGINE_FIELD(f, added);
    ENGINE_FIELD(f, bEvenlySpaceCels);
    ENGINE_FIELD(f, fSpacing);
    ENGINE_FIELD(f, columns);
}

// ---------------------------------------------------------------- cells

UIInventoryItem* UIInventoryView::GetInventorySlotByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(m_inventoryItems.size())) return nullptr;
    return m_inventoryItems[static_cast<size_t>(index)].Get();
}

int UIInventoryView::GetIndexByInventorySlot(const UIInventoryItem* obj) const {
    if (!obj) return c_InvalidSlotID;
    // The worn slots are tested before the list, so they answer with their fixed IDs even if they
    // were also collected as ordinary cells.
    if (WeaponSlot.Get() == obj) return c_WeaponSlotID;
    if (OutfitSlot.Get() == obj) return c_OutfitSlotID;
    for (size_t i = 0; i < m_inventoryItems.size(); ++i) {
        if (m_inventoryItems[i].Get() == obj) return static_cast<int>(i);
    }
    return c_InvalidSlotID;
}

engine::GameObject* UIInventoryView::GetFirstTakenSlot() const {
    const ItemInventory* inventory = m_item_inventory.Get();
    if (!inventory || inventory->IsEmpty()) return nullptr;
    for (const auto& ref : m_inventoryItems) {
        // Goes by the pictures, so the answer is only as fresh as the cells' last redraw.
        if (UIInventoryItem* cell = ref.Get(); cell && !cell->isEmpty()) return cell->GetGameObject();
    }
    return nullptr;
}

engine::GameObject* UIInventoryView::GetFirstFreeSlot() const {
    const ItemInventory* inventory = m_item_inventory.Get();
    if (!inventory) return nullptr;
    for (int i = 0; i < inventory->GetTotalItems(); ++i) {
        if (inventory->GetItemAtIndex(i)) continue;
        // Here the inventory decides what is free, not the picture. If the first free slot has no
        // cell the result is null; later slots are not tried.
        UIInventoryItem* cell = GetInventorySlotByIndex(i);
        return cell ? cell->GetGameObject() : nullptr;
    }
    return nullptr;
}

bool UIInventoryView::CheckUICameraSelected() const {
    engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    // The toolkit selects a cell's button, which is a child of the cell, so the parent is what
    // gets compared.
    engine::Transform* parent = selected ? selected->GetTransform()->GetParent() : nullptr;
    if (!parent) return false;
    const engine::GameObject* cellObject = parent->GetGameObject();
    auto is = [cellObject](const UIInventoryItem* cell) {
        return cell && cell->GetGameObject() == cellObject;
    };
    if (is(OutfitSlot.Get()) || is(WeaponSlot.Get())) return true;
    return std::any_of(m_inventoryItems.begin(), m_inventoryItems.end(),
                       [&](const auto& r) { return is(r.Get()); });
}

void UIInventoryView::CollectCells() {
    std::vector<UIInventoryItem*> cells;
    GetGameObject()->GetComponentsInChildren(cells, true);
    std::vector<UIInventoryItem*> listed;
    for (UIInventoryItem* cell : cells) {
        // Ignored cells learn their view as well; they are only left out of the numbered list.
        cell->SetInventoryView(this);
        if (!cell->bIgnoreByUIController) listed.push_back(cell);
    }
    // Names are compared as text, so numbered cells need leading zeros: "Slot10" would come before
    // "Slot2". Cells with equal names keep the order in which they were found.
    std::stable_sort(listed.begin(), listed.end(), [](const UIInventoryItem* a, const UIInventoryItem* b) {
        return a->GetGameObject()->GetName() < b->GetGameObject()->GetName();
    });
    m_inventoryItems.assign(listed.begin(), listed.end());
}

// ---------------------------------------------------------------- showing

void UIInventoryView::OnShow() {
    // Comes first because the steps below walk m_inventoryItems, which OnClose empties.
    CollectCells();
    if (bVisibleAtStart || bAlwaysVisible) StartCoroutine(StartContainerUpdate());
    BasePanel::OnShow();
    ItemInventory* inventory = m_item_inventory.Get();
    if (inventory) {
        // Only one observer key is kept, so the former registration has to go before a new one
        // overwrites it.
        StopObserving();
        if (ItemContainer* container = inventory->GetItemContainer()) {
            // The callback holds a Ref instead of the bare pointer, so a call that comes after the
            // view is gone finds null and does nothing.
            engine::Ref<UIInventoryView> self(this);
            m_ObserverKey = container->RegisterObeservingContainer([self] {
                if (UIInventoryView* view = self.Get()) view->ContainerCallback();
            });
            // Remembered apart from m_item_inventory, which OpenInventoryUI can rebind before
            // StopObserving runs; the key belongs to this inventory's container.
            m_ObservedInventory = inventory;
        }
        inventory->UpdateInventory();
        const int slots = inventory->GetTotalItems();
        // Reported once for each view. The drawing loops run over the cells, so with 20 cells for
        // 25 slots, slots 20 to 24 are not shown.
        if (slots != static_cast<int>(m_inventoryItems.size()) && !m_bReportedMismatch) {
            m_bReportedMismatch = true;
            engine::Log::Error("Inventory view \"" + GetGameObject()->GetName() + "\" has " +
                                   std::to_string(m_inventoryItems.size()) + " cells for " +
                                   std::to_string(slots) + " inventory slots; it shows the slots it has",
                               "UIInventoryView");
        }
    }
    for (int i = 0; i < static_cast<int>(m_inventoryItems.size()); ++i) RefreshInventorySlot(i);
    if (!IsPlayersInventory) {
        std::vector<engine::UIKeyNavigation*> keys;
        GetGameObject()->GetComponentsInChildren(keys, true);
        engine::GameObject* selected = engine::UICamera::GetSelectedObject();
        const bool onOurs = selected && std::any_of(keys.begin(), keys.end(), [selected](const auto* k) {
                                return k->GetGameObject() == selected;
                            });
        // Puts the toolkit's selection on the first cell, unless one of the view's own controls
        // already has it.
        if (!onOurs) SetInventoryItemToSelectedNumber(0);
    }
    if (bEvenlySpaceCels) LayOutGrid();
    PlayClip(open);
    // A plain container has no worn cells to show.
    for (UIInventoryItem* worn : {WeaponSlot.Get(), OutfitSlot.Get()}) {
        if (worn) worn->GetGameObject()->SetActive(m_character || IsPlayersInventory);
    }
    // Runs after the worn cells are switched on, because UIInventoryItem::SetImage draws nothing
    // in an inactive cell.
    if (WeaponSlot || OutfitSlot) RefreshEquippedItems();
    ListenToSelection(true);
}

engine::Routine UIInventoryView::StartContainerUpdate() {
    // The first draw and the push wait for the end of the frame. Without a bound inventory by
    // then, both calls below return without effect.
    co_await engine::WaitForEndOfFrame{};
    ContainerCallback();
    OpenInventoryUI(m_item_inventory.Get());
}

void UIInventoryView::OpenInventoryUI(ItemInventory* inventory) {
    if (!inventory) return;
    // The inventory and the character are bound before the push, because OnShow reads both.
    m_item_inventory = inventory;
    SetTarget(inventory->GetGameObject());
    // Null for a plain container, which makes OnShow hide the worn cells of any view but the
    // player's.
    m_character = inventory->GetComponent<Character>();
    UIPanelManager* manager = UIPanelManager::Instance();
    // A view already on the stack (the delayed update of a view shown at start) stays as it is.
    if (!manager || manager->IsPanelOnStack(this)) return;
    manager->PushPanel(this);
}

void UIInventoryView::OnHide() {
    BasePanel::OnHide();
    PlayUISound(close);
}

void UIInventoryView::OnClose() {
    BasePanel::OnClose();
    // Comes before the observer and the cells are given up, so the items go back while the view is
    // still fully bound.
    if (bCloseReturnsItems) ReturnAllItems();
    StopObserving();
    ListenToSelection(false);
    // The next OnShow collects the cells again; until then the redraw loops find nothing to walk.
    m_inventoryItems.clear();
    PlayUISound(close);
    // The bar keeps a choice made while the view was open: it is equipped once game input returns.
    if (GetComponent<UIDeskController>()) DeskTutorial::Show();
}

void UIInventoryView::OnDestroy() {
    StopObserving();
    ListenToSelection(false);
}

void UIInventoryView::StopObserving() {
    // A key of 0 means that nothing is registered, so OnShow, OnClose and OnDestroy can each call
    // this without knowing whether another already did.
    if (!m_ObserverKey) return;
    // If the inventory or its container is gone there is nothing to unregister from, and the key
    // is simply forgotten.
    if (ItemInventory* inventory = m_ObservedInventory.Get()) {
        if (ItemContainer* container = inventory->GetItemContainer())
            container->UnRegisterObservingContainer(m_ObserverKey);
    }
    m_ObserverKey = 0;
    m_ObservedInventory.Reset();
}

void UIInventoryView::ListenToSelection(bool listen) {
    // The former listener is removed even when a new one is about to be added, so showing a view
    // twice does not make it react twice to one selection.
    if (m_SelectionKey) engine::UICamera::SelectionChanged().Remove(m_SelectionKey);
    m_SelectionKey = 0;
    if (!listen) return;
    m_SelectionKey = engine::UICamera::SelectionChanged().Add(
        [this] {
            if (m_bSettingToolkitSelection) return;
            // The player's bar handles a selection by its own method; other views use
            // ToolkitSelectionChanged.
            if (auto* bar = dynamic_cast<UIPlayersInventoryPanel*>(this)) {
                bar->ControllerSelectionChanged();
            } else {
                ToolkitSelectionChanged();
            }
        },
        this);
}

void UIInventoryView::PlayClip(engine::AudioClip* clip, float volume) const {
    if (!clip) return;
    // An audio source on the view's own object is preferred; without one the clip goes out as a UI
    // sound.
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->PlayOneShot(clip, volume);
    } else {
        PlayUISound(clip, volume);
    }
}

void UIInventoryView::LayOutGrid() {
    if (m_inventoryItems.empty()) CollectCells();
    const int n = static_cast<int>(m_inventoryItems.size());
    // At least one column, since the count is divided by below.
    const int c = std::max(columns, 1);
    const float s = fSpacing;
    for (int k = 0; k < n; ++k) {
        UIInventoryItem* cell = m_inventoryItems[static_cast<size_t>(k)].Get();
        if (!cell) continue;
        // Columns count from 1 and are centred on x = 0; rows count from 0 and go downwards. With
        // 20 cells, 5 columns and a spacing of 100, cell 7 has j = 3 and r = 1, so x = 300 - 300 =
        // 0 and y = 200 - 50 - 100 = 50. The four rows then lie at 150, 50, -50 and -150.
        const int j = k % c + 1;
        const int r = k / c;
        const float x = s * static_cast<float>(j) - s * static_cast<float>(c + 1) * 0.5f;
        const float y =
            s * (static_cast<float>(n) / static_cast<float>(c)) * 0.5f - 50.0f - s * static_cast<float>(r);
        cell->GetTransform()->SetLocalPosition({x, y, 0.0f});
    }
    LinkGridRows(n, c);
}

// The cells' buttons only search left and right, so up and down step between the grid's rows;
// down from a cell over the shorter last row's gap goes to that row's last cell.
void UIInventoryView::LinkGridRows(int n, int c) {
    auto keysOf = [this](int k) -> engine::UIKeyNavigation* {
        UIInventoryItem* cell = GetInventorySlotByIndex(k);
        return cell ? cell->GetGameObject()->GetComponentInChildren<engine::UIKeyNavigation>(true) : nullptr;
    };
    // With 12 cells in 5 columns the last row is 11 / 5 = 2 and holds cells 10 and 11. Down from
    // cell 8 would be 13, which the min below turns into 11.
    const int lastRow = n > 0 ? (n - 1) / c : 0;
    for (int k = 0; k < n; ++k) {
        engine::UIKeyNavigation* keys = keysOf(k);
        if (!keys) continue;
        const int row = k / c;
        engine::UIKeyNavigation* up = row > 0 ? keysOf(k - c) : nullptr;
        engine::UIKeyNavigation* down = row < lastRow ? keysOf(std::min(k + c, n - 1)) : nullptr;
        // Null is written as well, which clears a link left by an earlier layout with other rows.
        keys->m_OnUp = up ? up->GetGameObject() : nullptr;
        keys->m_OnDown = down ? down->GetGameObject() : nullptr;
    }
}

// ---------------------------------------------------------------- redrawing

void UIInventoryView::ContainerCallback() {
    // Runs for each change the container reports. Unlike Refresh it has the inventory updated
    // first, and it leaves the worn cells and the tweens of occupied cells alone.
    ItemInventory* inventory = m_item_inventory.Get();
    if (!inventory) return;
    inventory->UpdateInventory();
    HideAllInventoryNames();
    for (int i = 0; i < static_cast<int>(m_inventoryItems.size()); ++i) {
        UIInventoryItem* cell = m_inventoryItems[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        engine::GameObject* item = inventory->GetItemAtIndex(i);
        if (!item) {
            ResetInventorySlot(cell);
            continue;
        }
        cell->SetImage(PictureOf(item), item);
        cell->ShowName();
    }
}

void UIInventoryView::RefreshInventorySlot(int slot) {
    UIInventoryItem* cell = GetInventorySlotByIndex(slot);
    if (!cell) return;
    const ItemInventory* inventory = m_item_inventory.Get();
    // A missing inventory is treated like an empty slot, so a view with nothing bound shows blank
    // cells.
    engine::GameObject* item = inventory ? inventory->GetItemAtIndex(slot) : nullptr;
    if (!item) {
        ResetInventorySlot(cell);
        return;
    }
    cell->SetImage(PictureOf(item), item);
    ResetCellTweens(cell, HasQuest(item));
    // Puts the button's widget back to its resting colour, in case a hover or press tint was still
    // on it when the slot was redrawn.
    if (auto* button = cell->GetGameObject()->GetComponentInChildren<engine::UIButton>(true)) {
        engine::GameObject* target = button->GetTweenTarget();
        if (auto* widget = target ? target->GetComponent<engine::UIWidget>() : nullptr)
            widget->SetColor(button->GetDefaultColor());
    }
}

void UIInventoryView::ResetInventorySlot(UIInventoryItem* cell) {
    if (!cell) return;
    cell->SetEmpty();
    engine::GameObject* go = cell->GetGameObject();
    if (auto* colour = go->GetComponent<engine::TweenColor>()) {
        if (auto* sprite = go->GetComponent<engine::UIWidget>()) sprite->SetColor(colour->m_From);
        colour->SetValue(colour->m_From);
        colour->SetEnabled(false);
    }
    if (auto* scale = go->GetComponent<engine::TweenScale>()) {
        // The starting size goes straight onto the transform, so a pulse stopped halfway does not
        // leave the empty cell enlarged.
        go->GetTransform()->SetLocalScale(scale->m_From);
        scale->SetEnabled(false);
    }
}

void UIInventoryView::RefreshEquippedItems() {
    const Character* character = m_character.Get();
    // Worn items belong to a character; a view without one leaves its worn cells as they are.
    if (!character) return;
    auto draw = [](UIInventoryItem* cell, const ItemObject* item) {
        if (!cell) return;
        engine::GameObject* go = item ? item->GetGameObject() : nullptr;
        const std::shared_ptr<engine::Sprite> picture = PictureOf(go);
        // The renderer decides whether the item is drawn. An item whose renderer has no sprite is
        // still shown, with the icon that PictureOf finds.
        if (go && go->GetComponent<engine::SpriteRenderer>()) {
            cell->SetImage(picture, go);
        } else {
            cell->SetEmpty();
        }
    };
    draw(OutfitSlot.Get(), character->outfit());
    draw(WeaponSlot.Get(), character->weapon());
    // The worn slot chosen last gets its name shown again, which restarts its fade delay.
    if (m_selectedItemType == SelectedItem::Weapon && WeaponSlot) WeaponSlot->ShowName();
    if (m_selectedItemType == SelectedItem::Outfit && OutfitSlot) OutfitSlot->ShowName();
    for (UIInventoryItem* cell : {WeaponSlot.Get(), OutfitSlot.Get()}) {
        if (!cell) continue;
        engine::GameObject* go = cell->GetGameObject();
        const engine::GameObject* item = cell->GetItem();
        if (auto* colour = go->GetComponent<engine::TweenColor>()) {
            if (item) colour->ResetToBeginning();
            colour->SetEnabled(false);
        }
        if (auto* scale = go->GetComponent<engine::TweenScale>()) {
            if (item) scale->ResetToBeginning();
            // As in the ordinary cells, only a quest item keeps the pulse running.
            scale->SetEnabled(item && HasQuest(item));
        }
    }
}

void UIInventoryView::Refresh() {
    for (int i = 0; i < static_cast<int>(m_inventoryItems.size()); ++i) RefreshInventorySlot(i);
    RefreshEquippedItems();
}

void UIInventoryView::HideAllInventoryNames() {
    for (const auto& ref : m_inventoryItems) {
        if (UIInventoryItem* cell = ref.Get()) cell->HideName();
    }
}

// ---------------------------------------------------------------- selecting

void UIInventoryView::SetSelected(int value) {
    const ItemInventory* inventory = m_item_inventory.Get();
    const int slots = inventory ? inventory->GetTotalItems() : 0;
    // Choosing the chosen slot again clears it: with slot 3 selected, SetSelected(3) ends with no
    // selection. This holds only for numbers within the inventory's slots.
    if (value >= 0 && value < slots && value == m_iCurrentSelection) value = c_InvalidSlotID;
    // The former cell is released before the new one is set, so at most one numbered cell is
    // marked as selected.
    if (m_iCurrentSelection != c_InvalidSlotID) {
        if (UIInventoryItem* cell = GetInventorySlotByIndex(m_iCurrentSelection)) {
            cell->HideName();
            cell->SetSelected(false);
        }
        m_iCurrentSelection = c_InvalidSlotID;
    }
    // A number without a cell ends here with nothing selected, just like c_InvalidSlotID.
    if (UIInventoryItem* cell = value != c_InvalidSlotID ? GetInventorySlotByIndex(value) : nullptr) {
        cell->ShowName();
        cell->SetSelected(true);
        // The inventory's current index follows a new choice only; clearing the selection does not
        // change it.
        if (ItemInventory* viewed = m_item_inventory.Get()) viewed->SetCurrentIndex(value);
        m_iCurrentSelection = value;
    }
    PlayClip(use);
}

void UIInventoryView::SetSelected(engine::GameObject* o) {
    for (size_t i = 0; i < m_inventoryItems.size(); ++i) {
        const UIInventoryItem* cell = m_inventoryItems[i].Get();
        if (o && cell && cell->GetGameObject() == o) {
            SetSelected(static_cast<int>(i));
            return;
        }
    }
    // Null, or an object that is not one of the listed cells, clears the selection.
    SetSelected(c_InvalidSlotID);
}

void UIInventoryView::SetInventoryItemToSelectedNumber(int n) {
    if (n < 0 || n >= static_cast<int>(m_inventoryItems.size())) return;
    SetSelected(n);
    UIInventoryItem* cell = GetInventorySlotByIndex(n);
    auto* button = cell ? cell->GetGameObject()->GetComponentInChildren<engine::UIButton>(true) : nullptr;
    // Without a button the cell stays chosen; only the toolkit's own selection is not moved.
    if (!button) return;
    // The selection made here is not a player's choice of that cell again.
    m_bSettingToolkitSelection = true;
    engine::UICamera::SetSelectedObject(button->GetGameObject());
    // Cleared straight after the call, so the flag masks only changes reported from within
    // SetSelectedObject.
    m_bSettingToolkitSelection = false;
}

bool UIInventoryView::IsOwnControl(const engine::GameObject* selected) const {
    if (IsPlayersInventory || !selected) return false;
    const engine::Transform* own = GetTransform();
    bool inside = false;
    // The walk goes on to the root and does not stop at this view, because a cell anywhere above
    // the selected object rules it out.
    for (const engine::Transform* t = selected->GetTransform(); t; t = t->GetParent()) {
        if (t->GetGameObject()->GetComponent<UIInventoryItem>()) return false;
        if (t == own) inside = true;
    }
    return inside;
}

void UIInventoryView::ToolkitSelectionChanged() {
    if (engine::GameObject* selected = engine::UICamera::GetSelectedObject()) {
        engine::Transform* parentTransform = selected->GetTransform()->GetParent();
        engine::GameObject* parent = parentTransform ? parentTransform->GetGameObject() : nullptr;
        if (OutfitSlot && parent == OutfitSlot->GetGameObject()) {
            // A worn slot is recorded in m_selectedItemType only; the numbered choice in
            // m_iCurrentSelection is not touched.
            m_selectedItemType = SelectedItem::Outfit;
            OutfitSlot->ShowName();
        } else if (WeaponSlot && parent == WeaponSlot->GetGameObject()) {
            m_selectedItemType = SelectedItem::Weapon;
            WeaponSlot->ShowName();
        } else if (IsOwnControl(selected)) {
            // A press on the window itself or its take button keeps the chosen cell, so the
            // button can take it.
            return;
        } else {
            m_selectedItemType = SelectedItem::none;
            // The parent of a cell's button is the cell, which becomes the choice. Any other
            // parent, or none, clears it.
            SetSelected(parent);
        }
    }
    // A selection made for this view drops the one in the player's bar, so the two do not compete.
    // The return above for the view's own controls skips this and leaves the bar's choice
    // standing.
    if (!dynamic_cast<UIPlayersInventoryPanel*>(this)) {
        if (UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer()) bar->ForceClearSelection();
    }
}

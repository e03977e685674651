// Inventory: set-up, selection, adds and removals over the container.
#include "items/ItemInventory.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "input_ui/MessageBox.h"
#include "input_ui/MessageBoxButtons.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "jobs/QuestManager.h"

// Keeps a row of numbered slots in step with the item container on the same object, and tells
// listeners about changes to the selected slot. The container decides what is held; the slots only
// record where each item is shown. SetUp has to run first, since it binds the container and makes
// the slots. The adds here go through AddToContainerAndSlot, removals of single items ask the
// container before a slot is emptied, and UpdateInventory brings the slots back in line after
// changes made elsewhere.
ENGINE_REGISTER_COMPONENT(ItemInventory)

ItemInventory::InventorySelectionCallback ItemInventory::inventorySelectionChanged;

// ---------------------------------------------------------------- set-up

ItemContainer* ItemInventory::FindContainer() {
    // Looked up on first need and then kept, so GetItemContainer works even before SetUp has run.
    if (!m_item_container) m_item_container = GetComponent<ItemContainer>();
    return m_item_container.Get();
}

void ItemInventory::Start() {
    SetUp();
}

void ItemInventory::SetUp() {
    // Slots are made once; a second call only runs UpdateInventory, so items keep their places. A
    // missing container or a negative capacity gives zero slots, not an absent list.
    if (!m_Slots) {
        ItemContainer* container = FindContainer();
        const int capacity = container ? std::max(0, container->iMaxNumItems) : 0;
        m_Slots.emplace(static_cast<size_t>(capacity));
        m_iMaxItems = capacity;
        const auto* character = GetComponent<Character>();
        m_isPlayersInventory = character && character->role == Character::eRole::Player;
    }
    UpdateInventory();
}

void ItemInventory::UpdateInventory() {
    ItemContainer* container = m_item_container.Get();
    if (!container || !m_Slots) return;
    const std::vector<engine::GameObject*> items = container->GetItems();
    // Stale slots are emptied before items are placed, so a slot freed here can take a new item in
    // the same call.
    for (auto& slot : *m_Slots) {
        if (slot && std::find(items.begin(), items.end(), slot.Get()) == items.end()) slot.Reset();
    }
    for (engine::GameObject* item : items) {
        const bool held =
            std::any_of(m_Slots->begin(), m_Slots->end(), [&](const auto& s) { return s.Get() == item; });
        if (held) continue;
        auto free = std::find_if(m_Slots->begin(), m_Slots->end(), [](const auto& s) { return !s; });
        if (free == m_Slots->end()) break;
        *free = item;
    }
}

std::vector<int32_t> ItemInventory::SlotPlaces() const {
    std::vector<int32_t> places;
    const ItemContainer* container = m_item_container.Get();
    if (!container || !m_Slots) return places;
    const std::vector<engine::GameObject*> items = container->GetItems();
    // With container items A, B and slots holding B, nothing, A the result is 1, -1, 0; PlaceItems
    // turns that back into the same layout.
    for (const auto& slot : *m_Slots) {
        const auto at = slot ? std::find(items.begin(), items.end(), slot.Get()) : items.end();
        places.push_back(at == items.end() ? -1 : static_cast<int32_t>(at - items.begin()));
    }
    return places;
}

void ItemInventory::PlaceItems(const std::vector<int32_t>& places) {
    ItemContainer* container = m_item_container.Get();
    if (!container || !m_Slots) return;
    const std::vector<engine::GameObject*> items = container->GetItems();
    std::vector<bool> placed(items.size(), false);
    // With items A, B, three slots and places 1, 1: slot 0 takes B, the repeated 1 leaves slot 1
    // empty, and slot 2 has no entry and counts as -1. UpdateInventory then puts A into slot 1,
    // the first empty one.
    for (size_t i = 0; i < m_Slots->size(); ++i) {
        auto& slot = (*m_Slots)[i];
        slot.Reset();
        const int32_t at = i < places.size() ? places[i] : -1;
        if (at < 0 || static_cast<size_t>(at) >= items.size() || placed[static_cast<size_t>(at)]) continue;
        slot = items[static_cast<size_t>(at)];
        placed[static_cast<size_t>(at)] = true;
    }
    UpdateInventory();
}

// ---------------------------------------------------------------- selection

void ItemInventory::SetCurrentIndex(int value) {
    // m_iMaxItems is -1 until set-up, so every index is refused before then.
    if (value < 0 || value >= m_iMaxItems) return;
    m_iCurrentSelection = value;
    RaiseSelectionChanged();
}

engine::GameObject* ItemInventory::GetSelectedItem() const {
    return ValidSlot(m_iCurrentSelection) ? (*m_Slots)[static_cast<size_t>(m_iCurrentSelection)].Get()
                                          : nullptr;
}

bool ItemInventory::SlotEmpty(int index) const {
    return ValidSlot(index) && !(*m_Slots)[static_cast<size_t>(index)];
}

bool ItemInventory::IsCurrentSelectionEmpty() const {
    return SlotEmpty(m_iCurrentSelection);
}

std::string ItemInventory::GetSelectedItemsName() const {
    const engine::GameObject* item = GetSelectedItem();
    return item ? item->GetName() : std::string();
}

// ---------------------------------------------------------------- adding

void ItemInventory::ReportPickUp(engine::GameObject* item) const {
    if (!m_isPlayersInventory) return;
    QuestManager::ItemWasPickedUpByPlayer(GetComponent<Character>(), item);
}

bool ItemInventory::AddToContainerAndSlot(engine::GameObject* item, int index) {
    ItemContainer* container = m_item_container.Get();
    // A taken slot is refused before the container is touched; otherwise the item would be held
    // without the slot that was asked for.
    if (!item || !container || !SlotEmpty(index)) return false;
    if (!container->AddItem(item, false, true, true)) return false;
    (*m_Slots)[static_cast<size_t>(index)] = item;
    ReportPickUp(item);
    return true;
}

bool ItemInventory::AddItemToCurrentSelection(engine::GameObject* item) {
    if (!AddToContainerAndSlot(item, m_iCurrentSelection)) return false;
    RaiseSelectionChanged();
    return true;
}

bool ItemInventory::AddItemToFirstAvailableSpot(engine::GameObject* item) {
    for (int i = 0; i < m_iMaxItems; ++i) {
        if (SlotEmpty(i)) return AddToContainerAndSlot(item, i);
    }
    return false;
}

bool ItemInventory::AddItemToSlot(engine::GameObject* item, int iSlotIndex) {
    return AddToContainerAndSlot(item, iSlotIndex);
}

bool ItemInventory::AddItemToClosestSelection(engine::GameObject* item) {
    const ItemContainer* container = m_item_container.Get();
    if (item && container && !container->IsFull()) {
        if (IsCurrentSelectionEmpty()) return AddItemToCurrentSelection(item);
        // With slot 2 selected out of 6 the order is 3, 1, 4, 0, 5; indices past either end are
        // skipped. k runs to m_iMaxItems - 1 so that the far end is reached even from a selection
        // at the first or last slot.
        for (int k = 1; k < m_iMaxItems; ++k) {
            for (int index : {m_iCurrentSelection + k, m_iCurrentSelection - k}) {
                if (index >= 0 && index < m_iMaxItems && SlotEmpty(index))
                    return AddToContainerAndSlot(item, index);
            }
        }
    }
    // Reached with a null item, no container, a full one or no empty slot; only an actual item for
    // the player's inventory brings up the message.
    if (m_isPlayersInventory && item)
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.InventoryFull");
    return false;
}

// ---------------------------------------------------------------- removing

bool ItemInventory::RemoveItem(engine::GameObject* item, bool destroyItem) {
    if (!item || !m_Slots) return false;
    // An item that sits in no slot is refused here, before the container is asked, and stays where
    // it is.
    auto slot =
        std::find_if(m_Slots->begin(), m_Slots->end(), [&](const auto& s) { return s.Get() == item; });
    ItemContainer* container = m_item_container.Get();
    if (slot == m_Slots->end() || !container) return false;
    if (!container->RemoveItem(item, destroyItem, false)) return false;
    if (slot - m_Slots->begin() == m_iCurrentSelection) RaiseSelectionChanged();
    slot->Reset();
    return true;
}

bool ItemInventory::RemoveSelectedItem() {
    engine::GameObject* item = GetSelectedItem();
    ItemContainer* container = m_item_container.Get();
    // If the container refuses, the slot keeps the item and no event is raised.
    if (!item || !container || !container->RemoveItem(item, false, false)) return false;
    (*m_Slots)[static_cast<size_t>(m_iCurrentSelection)].Reset();
    RaiseSelectionChanged();
    return true;
}

void ItemInventory::RemoveAllItems(bool destroyItems) {
    // Read before the slots are cleared, because afterwards the selection is empty and the event
    // would never be raised.
    const bool selectedHeld = GetSelectedItem() != nullptr;
    if (m_Slots) {
        for (auto& slot : *m_Slots) slot.Reset();
    }
    if (ItemContainer* container = m_item_container.Get()) container->RemoveAllItems(destroyItems);
    if (selectedHeld) RaiseSelectionChanged();
}

void ItemInventory::RemoveAllContraband() {
    ItemContainer* container = m_item_container.Get();
    if (!container || !m_Slots) return;
    for (auto& slot : *m_Slots) {
        engine::GameObject* go = slot.Get();
        const auto* item = go ? go->GetComponent<ItemObject>() : nullptr;
        if (!item || !item->IsContraband()) continue;
        if (container->RemoveItem(go, true, false)) slot.Reset();
    }
}

// ---------------------------------------------------------------- queries

engine::GameObject* ItemInventory::GetItemAtIndex(int index) const {
    return ValidSlot(index) ? (*m_Slots)[static_cast<size_t>(index)].Get() : nullptr;
}

int ItemInventory::GetItemCount() const {
    const ItemContainer* container = m_item_container.Get();
    return container ? container->Count() : 0;
}

ItemContainer* ItemInventory::GetItemContainer() {
    return FindContainer();
}

// Without a container both IsFull and IsEmpty answer true, so a caller sees neither room to add
// nor anything to take.
bool ItemInventory::IsFull() const {
    const ItemContainer* container = m_item_container.Get();
    return !container || container->IsFull();
}

bool ItemInventory::IsEmpty() const {
    const ItemContainer* container = m_item_container.Get();
    return !container || container->Count() == 0;
}

int ItemInventory::GetItemIndexFromName(const std::string& name) const {
    for (int i = 0; i < m_iMaxItems; ++i) {
        const engine::GameObject* item = GetItemAtIndex(i);
        // Matches any part of the name and minds case; an empty text finds the first slot that
        // holds an item.
        if (item && item->GetName().find(name) != std::string::npos) return i;
    }
    return -1;
}

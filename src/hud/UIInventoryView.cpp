// An inventory view's slots.
#include "hud/UIInventoryView.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "hud/UIInventoryItem.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

ENGINE_REGISTER_COMPONENT(UIInventoryView)

int UIInventoryView::GetIndexByInventorySlot(const UIInventoryItem* obj) const {
    if (!obj) return -1;
    if (WeaponSlot.Get() == obj) return c_WeaponSlotID;
    if (OutfitSlot.Get() == obj) return c_OutfitSlotID;
    for (size_t i = 0; i < InventorySlots.size(); ++i) {
        if (InventorySlots[i].Get() == obj) return static_cast<int>(i);
    }
    return -1;
}

void UIInventoryView::Refresh() {
    const ItemInventory* inventory = m_ItemInventory.Get();
    for (size_t i = 0; i < InventorySlots.size(); ++i) {
        if (UIInventoryItem* slot = InventorySlots[i].Get())
            slot->SetItem(inventory ? inventory->GetItemAtIndex(static_cast<int>(i)) : nullptr);
    }
    const Character* character = m_Character.Get();
    const ItemObject* weapon = character ? character->weapon() : nullptr;
    const ItemObject* outfit = character ? character->outfit() : nullptr;
    if (UIInventoryItem* slot = WeaponSlot.Get()) slot->SetItem(weapon ? weapon->GetGameObject() : nullptr);
    if (UIInventoryItem* slot = OutfitSlot.Get()) slot->SetItem(outfit ? outfit->GetGameObject() : nullptr);
}

bool UIInventoryView::CheckUICameraSelected() const {
    const engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    const engine::Transform* parent = selected ? selected->GetTransform()->GetParent() : nullptr;
    if (!parent) return false;
    const auto* slot = parent->GetGameObject()->GetComponent<UIInventoryItem>();
    return slot && GetIndexByInventorySlot(slot) != -1;
}

// The weapon cell's drag permissions.
#include "hud/DragToWeaponCheck.h"

#include "engine/core/ComponentRegistry.h"
#include "hud/DragFromOutfitCheck.h"
#include "hud/UIInventoryItem.h"
#include "tutorial/TutorialLevelMan.h"

// Votes No for the weapon cell whenever the outfit cell's busy test fails, and casts no Yes.
ENGINE_REGISTER_COMPONENT(DragToWeaponCheck)

bool DragToWeaponCheck::IsOkForWeaponChange() {
    return DragFromOutfitCheck::IsOkForOutfitChange();
}

void DragToWeaponCheck::CanBeDragged(DragAndDropItem* asking) {
    // No tutorial test here, unlike the outfit cell: a weapon may be dragged out in that level.
    if (!IsOkForWeaponChange()) asking->No();
}

void DragToWeaponCheck::CanBeDroppedHere(DragAndDropItem* asking) {
    const UIInventoryItem* cell = asking->m_InventoryItem.Get();
    const engine::GameObject* item = cell ? cell->GetItem() : nullptr;
    // A cell without an item counts as wrong too.
    const bool wrongItem = !item || item->GetName() != "Sock Mace";
    if ((TutorialLevelMan::IsTutorialLevel() && wrongItem) || !IsOkForWeaponChange()) asking->No();
}

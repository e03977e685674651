// The permission check of the player's weapon cell: no weapon change while the player is busy.
#pragma once

#include "engine/core/Component.h"
#include "hud/DragAndDropItem.h"

// The outfit cell's condition; in the tutorial level only "Sock Mace" may be put into the hand.
class DragToWeaponCheck : public engine::Component, public DragPermissionCheck {
public:
    static bool IsOkForWeaponChange();

    void CanBeDragged(DragAndDropItem* asking) override;
    void CanBeDroppedHere(DragAndDropItem* asking) override;
};

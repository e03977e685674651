// The permission check of the player's outfit cell: no outfit change while the player is busy.
#pragma once

#include "engine/core/Component.h"
#include "hud/DragAndDropItem.h"

// Refuses while the player is in the shower, asleep, fighting, on the treadmill or the weights, or
// swinging; in the tutorial level the outfit stays on and only "Guards Outfit" may be put on.
class DragFromOutfitCheck : public engine::Component, public DragPermissionCheck {
public:
    // The player exists and may change what he wears or holds now.
    static bool IsOkForOutfitChange();

    void CanBeDragged(DragAndDropItem* asking) override;
    void CanBeDroppedHere(DragAndDropItem* asking) override;
};

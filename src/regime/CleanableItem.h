// One spot of mess on the map (a dirty floor, a weed patch) that a mop or a rake cleans.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "items/ItemEnums.h"
#include "regime/eCleanable.h"

class Character;
class ItemObject;

// Shown or hidden as a whole (its renderer and its collider together). It joins the cleanables
// register when it starts, which decides whether it starts shown.
class CleanableItem : public engine::Component {
public:
    eCleanable type = eCleanable::DirtyFloor;
    // The function an item needs to clean it.
    ItemFunctionEnum cleanedWithItem = ItemFunctionEnum::Mop;
    // Animator bools the cleaning state sets on the cleaner when cleaning starts and ends.
    std::string startAnimation;
    std::string stopAnimation;

    bool isType(eCleanable cleanableType) const { return type == cleanableType; }
    // False for a hidden spot or an item without cleanedWithItem; otherwise the register hears of
    // it, the spot hides and true.
    bool CleanWith(ItemObject* cleaningItem, Character* cleaner);

    bool isEnabled() const { return m_isEnabled; }
    // Shows or hides the renderer and the collider together.
    void SetIsEnabled(bool enabled);

    void Start() override;

    static void DescribeFields(engine::FieldTable<CleanableItem>& f);

private:
    bool m_isEnabled = true;
};

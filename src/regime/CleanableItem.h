// One spot of mess on the map (a dirty floor, a weed patch) that a mop or a rake cleans.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "regime/eCleanable.h"

// So far its kind and the animations of the cleaning state; showing, hiding and the return of
// spots come with the cleanables register.
class CleanableItem : public engine::Component {
public:
    eCleanable type = eCleanable::DirtyFloor;
    // Animator bools the cleaning state sets on the cleaner when cleaning starts and ends.
    std::string startAnimation;
    std::string stopAnimation;

    bool isType(eCleanable cleanableType) const { return type == cleanableType; }

    static void DescribeFields(engine::FieldTable<CleanableItem>& f);
};

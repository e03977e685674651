// Item use for climbing a roof edge with a rope. Until climbing comes with the roofs no edge
// can be climbed, so the item's next function is tried.
#include "items/ItemObject.h"

bool ItemObject::CanPlayerClimb(bool) const {
    return false;
}

ItemObject::UseStep ItemObject::UseClimb(const UseContext&, bool) {
    return UseStep::NotFound;
}

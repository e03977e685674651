// Item use on vents, beds, bars and cameras. Until they come with those escape routes these
// find nothing to act on, so the item's next function is tried.
#include "items/ItemObject.h"

ItemObject::UseStep ItemObject::UseVentBreaking(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseFillVentGap(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseBedSheet(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseBedDummy(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UsePillow(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseCoverCamera(const UseContext&) {
    return UseStep::NotFound;
}

bool ItemObject::DamageSomethingInFacingDirection(bool) {
    return false;
}

void ItemObject::CompleteDamage() {}

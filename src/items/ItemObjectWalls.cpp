// Item use on walls and fences: chipping, cutting, and the fillers that hide the gaps. Until
// they come with the walls and fences these find nothing to act on (and nothing can be put
// down), so the item's next function is tried.
#include "items/ItemObject.h"

ItemObject::UseStep ItemObject::UseChip(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseWireCutters(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseFillGap(const UseContext&, ItemFunctionEnum) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseWallBlock(const UseContext&) {
    return UseStep::NotFound;
}

bool ItemObject::CanPutDownInFront(ItemFunctionEnum) const {
    return false;
}

void ItemObject::CompleteChip() {
    m_ChipCol = nullptr;
}

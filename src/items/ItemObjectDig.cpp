// Item use for digging: the dig itself, tunnel braces and filling dug holes. Until digging
// comes with the tunnels these find nothing to act on, so the item's next function is tried.
#include "items/ItemObject.h"

ItemObject::UseStep ItemObject::UseDig(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseTunnelBrace(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseFillDugHole(const UseContext&) {
    return UseStep::NotFound;
}

void ItemObject::CompleteDig() {}

void ItemObject::AddSoilAfterDig() {
    bAddDirtAfterDig = false;
}

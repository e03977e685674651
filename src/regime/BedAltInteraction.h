// A bed's contents: its pillow, its bed sheet and the player's dummy sleeper, in its item container.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

class ItemContainer;

// What the bed holds and dressing it; its pictures and its alternative interaction come with the
// furniture.
class BedAltInteraction : public engine::Component {
public:
    // The bed's container holds an item whose name contains "Bed Sheet" ("Pillow", "BedDummy").
    bool HasBedSheet() const { return Holds("Bed Sheet"); }
    bool HasPillow() const { return Holds("Pillow"); }
    bool HasDummy() const { return Holds("BedDummy"); }
    ItemContainer* GetItemContainer() const;
    // Each takes the item into the bed's container (hidden) and says whether it did: a sheet with
    // the BedSheet function on a bed without one, a pillow likewise, and a dummy only when it is
    // a game item named exactly "BedDummy" and the bed has its sheet and pillow.
    bool AddBedSheet(engine::GameObject* bedSheetIn);
    bool AddPillow(engine::GameObject* pillowIn);
    bool AddDummy(engine::GameObject* bedDummyIn);

    static void DescribeFields(engine::FieldTable<BedAltInteraction>&) {}

private:
    bool Holds(std::string_view namePart) const;
    bool Take(engine::GameObject* item);
};

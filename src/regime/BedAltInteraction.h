// A bed's contents: its pillow, its bed sheet and the player's dummy sleeper, in its item container.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class ItemContainer;

// So far what the bed holds; its pictures, its alternative interaction and putting things in
// come with the furniture.
class BedAltInteraction : public engine::Component {
public:
    // The bed's container holds an item whose name contains "Bed Sheet" ("Pillow", "BedDummy").
    bool HasBedSheet() const { return Holds("Bed Sheet"); }
    bool HasPillow() const { return Holds("Pillow"); }
    bool HasDummy() const { return Holds("BedDummy"); }
    ItemContainer* GetItemContainer() const;

    static void DescribeFields(engine::FieldTable<BedAltInteraction>&) {}

private:
    bool Holds(std::string_view namePart) const;
};

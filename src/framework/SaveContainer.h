// The save record of a map container that no other record covers (kitchen counters, shelves,
// workbenches).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Saveable.h"

class ItemContainer;

// Beside the container; registered through the map loader's queue. Several such containers share
// an owner (the kitchen's counters), so the id is the object's name and its tile, "Counter_x_y"
// (the position rounded down). Both forms hold the contents without item positions; without a
// container there is no record, and a save without the record leaves the container as it is.
class SaveContainer : public engine::Component, public Saveable {
public:
    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    bool HasRecord() override { return GetComponent<ItemContainer>() != nullptr; }
};

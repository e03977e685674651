// A cell window's bars, which can hold a hung bed sheet in their item container.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class ItemContainer;

// So far whether a sheet still fits; hanging and taking sheets down come with the furniture.
class BarsInteraction : public engine::Component {
public:
    // The bars' item container is full; bars without one hold nothing more.
    bool IsFull() const;
    ItemContainer* GetItemContainer() const;

    static void DescribeFields(engine::FieldTable<BarsInteraction>&) {}
};

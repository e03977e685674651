// The save record of the items lying on one floor's object layer, with their positions.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/Saveable.h"

class ItemContainer;

// On a floor's object layer next to its item container; the map loader adds it and calls
// Register at once. Save id "Layer_ItemContainer" + the object's name. After a load (with or
// without its record) every held item gets the layer's tile-and-object material, the layer's
// physics layer, its renderer switched on, is activated and marked as lying in the world.
class LevelItemContainerSaver : public engine::Component, public Saveable {
public:
    static constexpr const char* kSaveIDPrefix = "Layer_ItemContainer";

    engine::Ref<ItemContainer> Items;

    std::string GetSID() override;
    // Looks up the container on the same object when none is known; without one nothing is
    // registered.
    void Register() override;
    // The container's contents with positions; no record without a container.
    void DescribeRecord(SaveArchive& record) override;
    bool HasRecord() override { return Items.Get() != nullptr; }
    void RecordLoaded() override;
};

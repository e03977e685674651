// The level's item registry; so far the tracking of items that belong to map containers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "framework/BaseManager.h"

class ItemContainer;

// One per level, on the "Managers" object. The template registry, stocking, restocking and the
// save record come with the items subsystem; so far the map spawner's two registrations.
class ItemManager : public BaseManager {
public:
    struct TrackedItem {
        engine::Ref<ItemContainer> container;
        std::string itemName;
    };

    // The level's item manager, or null.
    static ItemManager* GetInstance() { return s_Instance; }

    // Containers that hold tracked items, by the save id of a saveable on their object.
    std::vector<std::pair<std::string, engine::Ref<ItemContainer>>> m_ContainerSIDMapping;
    // Items waiting for the next spawn of tracked items, in the order queued.
    std::vector<TrackedItem> m_PendingTrackedItems;

    // When the container's object carries a Saveable with a non-empty save id, records the pair
    // (a save id already recorded is not added twice); else nothing.
    void AddItemContainerToSIDMapping(ItemContainer* container);
    // Queues the pair for the next spawn of tracked items; null containers and empty names are
    // ignored.
    void AddTrackedItemToItemContainer(ItemContainer* container, const std::string& itemName);
    // The container recorded under the save id, or null.
    ItemContainer* GetContainerBySID(const std::string& sid) const;

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override {}
    void UpdateManager() override {}

private:
    static ItemManager* s_Instance;
};

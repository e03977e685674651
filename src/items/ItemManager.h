// The level's item registry; so far the tracking of items that belong to map containers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "framework/BaseManager.h"

class ItemContainer;
class ItemObject;

// One per level, on the "Managers" object. So far the template registry, the map spawner's two
// registrations and the re-creation of tracked items; stocking, restocking and the save record
// come with the items subsystem.
//
// Registry: the item templates named by ItemTemplates (resource paths), each an object whose
// root carries an ItemObject and whose name is the item name. Names are compared exactly.
class ItemManager : public BaseManager {
public:
    struct TrackedItem {
        engine::Ref<ItemContainer> container;
        std::string itemName;
    };

    // The level's item manager, or null.
    static ItemManager* GetInstance() { return s_Instance; }

    // Resource paths of the item templates (scene data).
    std::vector<std::string> ItemTemplates;
    // Factor of an item's gift grade in its opinion value.
    float itemGiftValueMultiplier = 10.0f;
    // The key items dealt to guards; also how a container recognises real keys.
    std::vector<std::string> KeysForGuards;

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
    ItemContainer* GetTrackedItemsContainerBySID(const std::string& sid) const;

    // Builds the registry once (later calls do nothing): each path of ItemTemplates that loads
    // as a template whose root carries an ItemObject is registered under its root's name; other
    // paths and repeated names are logged and left out. Sorted by name.
    void LoadItemPrefabs();
    bool IsRegistryBuilt() const { return m_RegistryBuilt; }
    // The template of that item name; null before LoadItemPrefabs or for an unknown name.
    const engine::Template* GetItemByName(const std::string& name) const;
    // The ItemObject of a template's root, as authored; null for none.
    static const ItemObject* TemplateItemObject(const engine::Template* t);
    // A new item object from the template (named after the item, active or not); null for an
    // unknown name.
    engine::GameObject* InstantiateItemByName(const std::string& name, bool isActive);
    // Level-start stocking. So far: the queued tracked items are made in their containers.
    void SpawnInitialItems(engine::GameObject* managers);
    // Makes every queued tracked item in its container (in the order queued) and empties the
    // queue; unknown names are logged and skipped.
    void SpawnTrackedItemsIntoItemContainers();

    static void DescribeFields(engine::FieldTable<ItemManager>& f);

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override {}
    void UpdateManager() override {}

private:
    static ItemManager* s_Instance;
    std::vector<std::pair<std::string, const engine::Template*>> m_ItemResources;
    bool m_RegistryBuilt = false;
};

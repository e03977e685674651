// The level's item registry: templates by name, new items by name, and the tracked items that
// come back to their map container.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManager.h"

class ItemContainer;
class ItemObject;
namespace engine {
class Sprite;
}

// One per level, on the "Managers" object. The map loader registers the map's containers, then
// builds the registry (LoadItemPrefabs) and stocks the level; every other caller uses it after.
//
// Registry: every template under "Prefabs/Items/" that the current map allows, cloned once,
// inactive, below the object "ItemManagerItemsList", and sorted by object name with
// engine::CultureCompare. Lookups compare names exactly (case and blanks count).
class ItemManager : public BaseManager {
public:
    static constexpr const char* kItemsFolder = "Prefabs/Items/";
    static constexpr const char* kItemsListName = "ItemManagerItemsList";

    // The comparison of every registry search: the name sID against an item object's name.
    struct ObjectComparer {
        std::string sID;
        int Compare(const engine::GameObject* item) const;
    };

    // The level's item manager, or null.
    static ItemManager* GetInstance() { return s_Instance; }

    // Factor of an item's gift grade in its opinion value.
    float itemGiftValueMultiplier = 10.0f;
    // Seconds between NPC pocket top-ups and vendor re-rolls, and their running timers.
    float m_ResetNPCInvetoryTimer = 180.0f;
    float m_ResetVendorTimer = 180.0f;
    float m_fTimer = 0.0f;
    float m_fVendorTimer = 0.0f;
    // The key items dealt to guards; also how a container recognises real keys.
    std::vector<std::string> KeysForGuards;
    // The allowed templates sorted by name; absent until LoadItemPrefabs has built it.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> ItemResources;
    // Chance of each further copy, by spawn-chance grade.
    float fChance[5] = {0.2f, 0.25f, 2.0f / 7.0f, 4.0f / 13.0f, 4.0f / 9.0f};
    std::map<std::string, int> m_ItemSpawnQuantity;
    bool bRestockedDesks = false;
    // Tracked items waiting to be made again in their container, in the order queued.
    std::vector<std::pair<engine::Ref<ItemContainer>, std::string>> m_ItemContainer_TrackedItems;
    // Map containers by save id; only appended, lookups take the first match.
    std::vector<std::pair<std::string, engine::Ref<ItemContainer>>> m_ItemContainer_sIDMapping;
    std::vector<std::pair<std::string, float>> m_AllVendorItems;
    std::vector<std::string> m_CurrentVendorItems;

    // Builds the registry once; later calls do nothing. A template without an ItemObject, or
    // whose name is already registered, is logged with its path and left out; so is the whole
    // folder when it holds nothing. On an extra map a template is allowed when the map's
    // AllowedItems names it; on a built-in map when its SpawnOnMaps holds the map or (once it has
    // any entry) AllowedItems names it, so an empty SpawnOnMaps keeps it off every built-in map.
    void LoadItemPrefabs();
    // The template of that name; null before LoadItemPrefabs, for "" or an unknown name.
    engine::GameObject* GetItemByName(const std::string& name) const;
    // A new item from the template at the manager's position: active or not as asked, renderer
    // off, named exactly like the template. Null where GetItemByName is.
    engine::GameObject* InstantiateItemByName(const std::string& name, bool isActive);
    // The first template in name order with that item id; null for none.
    engine::GameObject* GetItemByID(int id) const;
    // A uniformly drawn template's name; "" without templates.
    std::string GetRandomItemName() const;
    // The template's sprite; null without the template or its sprite renderer.
    std::shared_ptr<engine::Sprite> GetItemImage(const std::string& name) const;
    // The player's recipe for the product as text ("Text.Hint.Recipe" naming the product, then
    // one tabbed line per ingredient) and, with getImage, the product's sprite. Without such a
    // recipe: an error naming the product, a small box "Text.Message.RecipeNotFound", "" and null.
    static std::shared_ptr<engine::Sprite> CreateRecipeString(const std::string& product, std::string& text,
                                                              bool colour_text, bool getImage);

    // Records (save id, container) when a Saveable on the container's object has a save id.
    void AddItemContainerToSIDMapping(ItemContainer* container);
    // Queues a tracked item for re-creation; null containers and empty names are ignored.
    void AddTrackedItemToItemContainer(ItemContainer* container, const std::string& itemName);
    ItemContainer* GetTrackedItemsContainerBySID(const std::string& sid) const;
    // The save id the container was recorded under; "" for none.
    std::string GetSIDByTrackedItemContainer(const ItemContainer* container) const;
    // Walks the queue from its last entry to its first, each entry taken off first. A destroyed
    // container or an unknown item ends the pass (earlier entries wait for the next pass). An
    // item for a full container replaces its first plain item (neither quest, delivery nor
    // tracked) and ends the pass, else its first untracked item; a container holding only
    // tracked items gets nothing and the made item is destroyed.
    void SpawnTrackedItemsIntoItemContainers();
    // Level-start stocking. So far the queued tracked items are made in their containers.
    void SpawnInitialItems(engine::GameObject* managers);

    static void DescribeFields(engine::FieldTable<ItemManager>& f);

    void Awake() override;
    void OnDestroy() override;
    // Empties the static inventory-selection and item-flushed events of a previous level.
    void StartManager() override;
    void UpdateManager() override {}

private:
    // Index of the template of that name in ItemResources; -1 for none.
    int FindIndex(const std::string& name) const;
    bool IsAllowed(const ItemObject& item, const std::vector<std::string>& allowed, int mapID,
                   bool isDLC) const;

    static ItemManager* s_Instance;
};

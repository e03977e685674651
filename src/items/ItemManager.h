// The level's item registry: templates by name, new items by name, and the tracked items that
// come back to their map container.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "characters/Character.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManager.h"
#include "framework/Saveable.h"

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
//
// Stocking (ItemManagerStocking.cpp): the level start fills desks, pockets, the infirmary desk,
// the inmates' weapons and the vendors' offers from the templates' spawn settings; each morning
// roll call restocks them, and a timer tops the NPCs' pockets up. Every draw uses the game's
// seeded generator.
//
// Record "Item_Manager" (ItemManagerSave.cpp): the tracked items waiting to be made again and,
// in typed text only, both timers and the vendors' offers.
class ItemManager : public BaseManager, public Saveable {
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
    // The vendor table: item names with the running sum of their weights, in registry order.
    std::vector<std::pair<std::string, float>> m_AllVendorItems;
    // Four offer slots per vendor (vendor v owns 4v .. 4v+3); "" is a sold slot.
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
    // The template's sprite, else its item icon; null without the template or its sprite renderer.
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

    // ---------------------------------------------------------------- stocking
    // Appends copies of the template to the list: the first always, then one more for each of
    // tries - 1 draws in [0, 1] at or below chance. Returns how many (0 for no list or template,
    // tries <= 0 or chance <= 0).
    int TryMarkItemsForSpawnIntoList(std::vector<engine::GameObject*>* list, engine::GameObject* item,
                                     float chance, int tries);
    // Marks the desk items for these desks (one quota table per pass) and deals them.
    void SpawnItemsIntoDesks(const std::vector<engine::GameObject*>& desks);
    // Shuffles the marked items, then deals them from the end of the list to the desks in
    // shuffled order, pass after pass until a pass places none. A desk takes an item while it
    // holds at most 7, has room, holds fewer of it than its iMaxSpawnInDesks, and is not the
    // player's desk when the item is contraband; a refused item waits for the next desk.
    void DealItemsIntoDesks(std::vector<engine::GameObject*>& items,
                            const std::vector<engine::GameObject*>& desks);
    void SpawnItemsOnPrisoners();
    void SpawnItemsOnGuards();
    // As for desks, to the characters of that role in list order (not shuffled): a pocket takes
    // an item while it holds at most 3, has room and holds fewer of it than the inmate's or
    // guard's per-character maximum (by tag; another tag refuses).
    void DealNPCItems(std::vector<engine::GameObject*>& items, Character::eRole role);
    // KeysForGuards in turn to the guards in list order, wrapping both, until every guard and
    // every key has been dealt once (three guards, five keys: 2, 2, 1). Not in the tutorial.
    void SpawnKeysOnGuards();
    // The "Medic" desk: emptied, then n = 0..2 of "MediKit" and of "Sleeping Pills", and 6 - 2n
    // tries of a third each for "Medicine", then "Sleeping Pills", then "MediKit".
    void RestockMedicalDesk();
    // The "Kitchen" container: emptied and given 7..13 plastic forks, knives and spoons.
    void RestockCutlery();
    // The first inmate named "Grisomb" gets a "RazorComb"; then the map's number of weapons less
    // his are drawn among the weapon templates and handed to inmates drawn from the rest (one
    // drawn twice keeps the later weapon). Weapons held before are destroyed (tracked ones
    // return to their container).
    void WeaponizeInmates();
    // Re-rolls the offers: four per vendor by weight (the tutorial's one vendor only sells
    // "Bar Of Soap"), then draws the vendors. The table and the vendor period come from the map
    // at the first call of a level.
    void UpdateVendors();
    // The item in slot 0..3 of that vendor's offers; "" for a sold slot or no such slot.
    std::string GetVendorItem(int slot, int vendor) const;
    // Blanks the first of the vendor's four slots offering that item.
    void RemoveVendorItem(const std::string& itemName, int vendor);
    // The morning's desks: all but the player's, the "Janitor", "Gardener", "Medic" and
    // "Cutlery" desks and the desk the player is using; each keeps its quest items, loses the
    // rest and is stocked afresh.
    void RestockDesks();
    // With fullRestock, guards lose every item but keys and inmates every item but quest items
    // first; then the pockets are stocked (a top-up without it).
    void RestockGuards(bool fullRestock);
    void RestockPrisoners(bool fullRestock);
    // Level start: the tracked items, desks, inmates, guards' keys, guards, the infirmary desk,
    // the inmates' weapons and the vendors, on one quota table. The map's people come alive only
    // when the world is switched on, after the map's items are made: from the inmates on, the
    // stocking waits for SpawnInitialItemsOnPeople (at the latest the manager's start; at once
    // when it has started).
    void SpawnInitialItems(engine::GameObject* managers);
    // The level start's second half, once the people exist and before they start (the map loader
    // calls it as it switches the world on); nothing when SpawnInitialItems has not asked for it.
    void SpawnInitialItemsOnPeople();
    // The morning restock, once per morning roll call, in the order the level start uses.
    void MorningRestock();

    // ---------------------------------------------------------------- record
    std::string GetSID() override { return "Item_Manager"; }
    void DescribeRecord(SaveArchive& record) override;
    bool RegistersItself() const override { return true; }

    static void DescribeFields(engine::FieldTable<ItemManager>& f);

    void Awake() override;
    void OnDestroy() override;
    // Empties the static inventory-selection and item-flushed events of a previous level and
    // joins the save.
    void StartManager() override;
    // The morning restock on the first frame of each morning roll call; while game input runs,
    // the NPC top-up every m_ResetNPCInvetoryTimer seconds (inmates not in work time) and the
    // vendors' re-roll every m_ResetVendorTimer seconds (none when that is 0 or less).
    void UpdateManager() override;

private:
    enum class Holder { Desk, Inmate, Guard };
    // One marking pass over the registry for that kind of holder; holders is their number.
    std::vector<engine::GameObject*> MarkItems(Holder holder, int holders);
    // A new item from the template into the container (parented to holder, at its place); an
    // item the container refuses is destroyed at once. False for no item placed.
    bool PlaceItem(const std::string& name, ItemContainer& container, engine::GameObject& holder);
    // Fisher-Yates with a partner drawn in [0, i): never itself.
    template <class T>
    static void Shuffle(std::vector<T>& list);

    // Index of the template of that name in ItemResources; -1 for none.
    int FindIndex(const std::string& name) const;
    bool IsAllowed(const ItemObject& item, const std::vector<std::string>& allowed, int mapID,
                   bool isDLC) const;

    static ItemManager* s_Instance;
    bool m_bStarted = false;
    bool m_bPeoplePending = false;
    bool m_bVendorTimerWarned = false;
};

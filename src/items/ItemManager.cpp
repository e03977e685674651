// Item manager: the registry of item templates and the tracked items of map containers.
#include "items/ItemManager.h"

#include <algorithm>
#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CultureCompare.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ItemObject_XML_Helper.h"
#include "framework/Saveable.h"
#include "items/BisectObjects.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Builds a list of inactive item templates allowed on the current map, answers lookups in it by
// name or id, and makes new items by copying from it. LoadItemPrefabs fills the list and sorts it
// by name; the name lookups depend on that order, and find nothing until the list is loaded. Apart
// from this the manager maps containers to SIDs and queues tracked items for them.
// SpawnTrackedItemsIntoItemContainers works through that queue and needs the loaded list and the
// mappings beforehand.
ENGINE_REGISTER_COMPONENT(ItemManager)

ItemManager* ItemManager::s_Instance = nullptr;

// Uses the same comparison as the sort in LoadItemPrefabs; a different order here would make
// FindIndex miss items. Negative means sID sorts before the item, and a null item compares as an
// empty name.
int ItemManager::ObjectComparer::Compare(const engine::GameObject* item) const {
    return engine::CultureCompare(sID, item ? item->GetName() : std::string());
}

void ItemManager::Awake() {
    s_Instance = this;
}

void ItemManager::OnDestroy() {
    // Another manager may have taken over s_Instance in its Awake; this one must not clear it
    // then.
    if (s_Instance == this) s_Instance = nullptr;
}

void ItemManager::StartManager() {
    // Both events are static and keep their handlers between levels, so they are emptied before
    // items are spawned. A handler added before this call is lost.
    ItemInventory::ClearInvSelectionChangeCallback();
    ItemObject::ClearItemFlushedCallback();
    m_bStarted = true;
    SpawnInitialItemsOnPeople();
    Register();
}

// ---------------------------------------------------------------- the registry

bool ItemManager::IsAllowed(const ItemObject& item, const std::vector<std::string>& allowed, int mapID,
                            bool isDLC) const {
    // allowed must be in plain std::string order for binary_search; LoadItemPrefabs gets that from
    // a std::set. This is not the culture order of the registry.
    const bool named = std::binary_search(allowed.begin(), allowed.end(), item.sName);
    // A DLC map goes by its list alone and ignores SpawnOnMaps.
    if (isDLC) return named;
    for (MapEnum map : item.SpawnOnMaps) {
        if (static_cast<int>(map) == mapID || named) return true;
    }
    return false;
}

void ItemManager::LoadItemPrefabs() {
    if (ItemResources) return;
    const std::vector<engine::Template*> templates =
        engine::Resources::LoadAll<engine::Template>(kItemsFolder);
    // ItemResources stays unset here, so a later call tries again; once it is set, further calls
    // return at the top.
    if (templates.empty()) {
        engine::Log::Error(
            std::string("no item templates under \"") + kItemsFolder + "\"; the registry stays empty",
            GetName());
        return;
    }
    engine::GameObject* list = engine::GameObject::Create(kItemsListName);
    ItemResources.emplace();

    const MapData* map = MapsConfiguration::CurrentMapData();
    if (!map) engine::Log::Error("no map is selected: no item template is allowed", GetName());
    std::set<std::string> allowedSet;
    if (map) {
        for (const engine::Template* t : map->AllowedItems) {
            if (t && !t->GetTree().nodes.empty() && !t->GetTree().nodes[0].name.empty())
                allowedSet.insert(t->GetTree().nodes[0].name);
        }
    }
    const std::vector<std::string> allowed(allowedSet.begin(), allowedSet.end());
    const int mapID = map ? map->MapID : -1;
    const bool isDLC = map && map->isDLC();

    std::vector<engine::Ref<engine::GameObject>>& registry = *ItemResources;
    for (const engine::Template* t : templates) {
        engine::InstantiateOptions options;
        // Inactive copies do not wake, which is why GetItemImage needs its own way to the icon.
        options.active = false;
        options.parent = list->GetTransform();
        engine::GameObject* clone = engine::Instantiate(t, options);
        if (!clone) continue;
        clone->SetName(ItemObject_XML_Helper::CleanName(clone->GetName()));
        auto* item = clone->GetComponent<ItemObject>();
        if (!item) {
            engine::Log::Error("item template \"" + t->GetResourcePath() + "\" has no ItemObject; left out",
                               GetName());
            engine::DestroyImmediate(clone);
            continue;
        }
        // IsAllowed goes by sName and the lookups by the object's name, so the two must agree.
        if (item->sName != clone->GetName()) item->sName = clone->GetName();
        // Compared only with templates already registered: the first of two equal names wins, and
        // one turned down by IsAllowed does not block a later one.
        if (std::any_of(registry.begin(), registry.end(),
                        [&](const auto& r) { return r->GetName() == clone->GetName(); })) {
            engine::Log::Error(
                "item \"" + clone->GetName() + "\" is named twice (" + t->GetResourcePath() + "); left out",
                GetName());
            engine::DestroyImmediate(clone);
            continue;
        }
        if (!IsAllowed(*item, allowed, mapID, isDLC)) {
            engine::DestroyImmediate(clone);
            continue;
        }
        registry.emplace_back(clone);
    }
    std::stable_sort(registry.begin(), registry.end(), [](const auto& a, const auto& b) {
        return engine::CultureCompare(a->GetName(), b->GetName()) < 0;
    });
}

int ItemManager::FindIndex(const std::string& name) const {
    if (!ItemResources || name.empty()) return -1;
    return BisectObjects(*ItemResources, ObjectComparer{name});
}

engine::GameObject* ItemManager::GetItemByName(const std::string& name) const {
    const int index = FindIndex(name);
    return index < 0 ? nullptr : (*ItemResources)[static_cast<size_t>(index)].Get();
}

// The new item starts at the manager's position with its renderer switched off, so it is not drawn
// until that is enabled. It is given the template's exact name so that searches by name treat both
// alike. An unknown name gives null.
engine::GameObject* ItemManager::InstantiateItemByName(const std::string& name, bool isActive) {
    const engine::GameObject* source = GetItemByName(name);
    if (!source) return nullptr;
    engine::InstantiateOptions options;
    options.position = GetTransform()->GetPosition();
    options.rotation = 0.0f;
    options.active = isActive;
    engine::GameObject* go = engine::Instantiate(source, options);
    if (!go) return nullptr;
    if (auto* renderer = go->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    go->SetName(source->GetName());
    return go;
}

engine::GameObject* ItemManager::GetItemByID(int id) const {
    if (!ItemResources) return nullptr;
    // A plain scan, since the list is sorted by name, not id; with a repeated id the first in name
    // order is returned.
    for (const auto& r : *ItemResources) {
        const auto* item = r ? r->GetComponent<ItemObject>() : nullptr;
        if (item && item->itemId == id) return r.Get();
    }
    return nullptr;
}

std::string ItemManager::GetRandomItemName() const {
    if (!ItemResources || ItemResources->empty()) return {};
    const int count = static_cast<int>(ItemResources->size());
    // Range must leave out its upper bound: with 3 templates the index has to be 0, 1 or 2.
    const engine::GameObject* go =
        (*ItemResources)[static_cast<size_t>(engine::Random::Range(0, count))].Get();
    return go ? go->GetName() : std::string();
}

std::shared_ptr<engine::Sprite> ItemManager::GetItemImage(const std::string& name) const {
    const engine::GameObject* go = GetItemByName(name);
    const auto* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return nullptr;
    if (renderer->GetSprite()) return renderer->GetSprite();
    // A template never woke, so it lacks the icon its items take when they wake.
    const auto* item = go->GetComponent<ItemObject>();
    return item && !item->sName.empty()
               ? engine::ArtLibrary::GetSprite(ItemObject::kIconAtlas, item->LocalisedName())
               : nullptr;
}

// ---------------------------------------------------------------- tracked items

void ItemManager::AddItemContainerToSIDMapping(ItemContainer* container) {
    if (!container) return;
    for (engine::Component* c : container->GetGameObject()->GetComponentList()) {
        auto* saveable = dynamic_cast<Saveable*>(c);
        if (!saveable) continue;
        std::string sid = saveable->GetSID();
        if (!sid.empty()) m_ItemContainer_sIDMapping.emplace_back(std::move(sid), container);
        // Only the first Saveable on the object counts; if its SID is empty the container gets no
        // mapping.
        return;
    }
}

void ItemManager::AddTrackedItemToItemContainer(ItemContainer* container, const std::string& itemName) {
    if (!container || itemName.empty()) return;
    m_ItemContainer_TrackedItems.emplace_back(container, itemName);
}

ItemContainer* ItemManager::GetTrackedItemsContainerBySID(const std::string& sid) const {
    for (const auto& [known, container] : m_ItemContainer_sIDMapping) {
        if (known == sid) return container.Get();
    }
    return nullptr;
}

std::string ItemManager::GetSIDByTrackedItemContainer(const ItemContainer* container) const {
    if (!container) return {};
    for (const auto& [sid, known] : m_ItemContainer_sIDMapping) {
        if (known.Get() == container) return sid;
    }
    return {};
}

namespace {

// The first held item that passes the test; null for none.
template <class Test>
engine::GameObject* FirstItem(const ItemContainer& container, Test test) {
    for (engine::GameObject* go : container.GetItems()) {
        const auto* item = go->GetComponent<ItemObject>();
        if (test(item)) return go;
    }
    return nullptr;
}

}  // namespace

void ItemManager::SpawnTrackedItemsIntoItemContainers() {
    while (!m_ItemContainer_TrackedItems.empty()) {
        // The last entry queued is served first. It leaves the queue before anything can fail, so
        // it is not tried twice, while entries not yet reached stay queued if the pass ends early.
        auto [ref, name] = std::move(m_ItemContainer_TrackedItems.back());
        m_ItemContainer_TrackedItems.pop_back();
        ItemContainer* container = ref.Get();
        if (!container) return;
        engine::GameObject* go = InstantiateItemByName(name, false);
        auto* item = go ? go->GetComponent<ItemObject>() : nullptr;
        if (!item) {
            engine::Log::Warning("tracked item \"" + name + "\" is no known item; the pass ends here",
                                 container->GetName());
            if (go) engine::Destroy(go);
            return;
        }
        // Set before AddItem, so that whatever reacts to the add finds both filled in. The SID is
        // empty for a container without a mapping.
        item->trackedItemContainer = container;
        item->trackedItemContainerSID = GetSIDByTrackedItemContainer(container);
        go->GetTransform()->SetParent(container->GetTransform());
        if (!container->IsFull()) {
            container->AddItem(go, false, true, true);
            continue;
        }
        // A full container gives up an item to make room. Plain items go first: not quest, not
        // delivery, not tracked; an object without ItemObject counts as plain.
        if (engine::GameObject* plain = FirstItem(*container, [](const ItemObject* i) {
                return !i || (!i->IsQuestItem() && !i->IsDeliveryItem() && !i->IsTrackedItem());
            })) {
            container->RemoveItem(plain, true, false);
            container->AddItem(go, false, true, true);
            return;
        }
        // Only reached when no plain item is held, so what gives way now is a quest or delivery
        // item.
        if (engine::GameObject* untracked =
                FirstItem(*container, [](const ItemObject* i) { return !i || !i->IsTrackedItem(); })) {
            container->RemoveItem(untracked, true, false);
            container->AddItem(go, false, true, true);
            continue;
        }
        // Every held item is tracked: the new one has no place and must not stay as a stray item.
        engine::Destroy(go);
    }
}

void ItemManager::DescribeFields(engine::FieldTable<ItemManager>& f) {
    ENGINE_FIELD(f, itemGiftValueMultiplier);
    ENGINE_FIELD(f, m_ResetNPCInvetoryTimer);
    ENGINE_FIELD(f, m_ResetVendorTimer);
    ENGINE_FIELD(f, KeysForGuards);
}

// Item manager: the tracked items of map containers.
#include "items/ItemManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CultureCompare.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "framework/Saveable.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"

ENGINE_REGISTER_COMPONENT(ItemManager)

ItemManager* ItemManager::s_Instance = nullptr;

void ItemManager::Awake() {
    s_Instance = this;
}

void ItemManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void ItemManager::AddItemContainerToSIDMapping(ItemContainer* container) {
    if (!container) return;
    for (engine::Component* c : container->GetGameObject()->GetComponentList()) {
        auto* saveable = dynamic_cast<Saveable*>(c);
        if (!saveable) continue;
        std::string sid = saveable->GetSID();
        if (sid.empty()) continue;
        for (const auto& [known, _] : m_ContainerSIDMapping) {
            if (known == sid) return;
        }
        m_ContainerSIDMapping.emplace_back(std::move(sid), container);
        return;
    }
}

void ItemManager::AddTrackedItemToItemContainer(ItemContainer* container, const std::string& itemName) {
    if (!container || itemName.empty()) return;
    m_PendingTrackedItems.push_back({container, itemName});
}

ItemContainer* ItemManager::GetTrackedItemsContainerBySID(const std::string& sid) const {
    for (const auto& [known, container] : m_ContainerSIDMapping) {
        if (known == sid) return container.Get();
    }
    return nullptr;
}

void ItemManager::LoadItemPrefabs() {
    if (m_RegistryBuilt) return;
    m_RegistryBuilt = true;
    for (const std::string& path : ItemTemplates) {
        const auto* t = engine::Resources::Load<engine::Template>(path);
        if (!t || t->GetTree().nodes.empty()) {
            engine::Log::Error("item template \"" + path + "\" could not be loaded; left out", GetName());
            continue;
        }
        const auto& root = t->GetTree().nodes[0];
        const bool isItem = std::any_of(root.components.begin(), root.components.end(), [](const auto& spec) {
            return spec.cls && spec.cls->name == "ItemObject";
        });
        if (!isItem) {
            engine::Log::Error("item template \"" + path + "\" has no ItemObject on its root; left out",
                               GetName());
            continue;
        }
        if (GetItemByName(root.name)) {
            engine::Log::Error("item \"" + root.name + "\" is named twice (" + path + "); left out",
                               GetName());
            continue;
        }
        m_ItemResources.emplace_back(root.name, t);
        std::sort(m_ItemResources.begin(), m_ItemResources.end(),
                  [](const auto& a, const auto& b) { return engine::CultureCompare(a.first, b.first) < 0; });
    }
}

const engine::Template* ItemManager::GetItemByName(const std::string& name) const {
    for (const auto& [known, t] : m_ItemResources) {
        if (known == name) return t;
    }
    return nullptr;
}

const ItemObject* ItemManager::TemplateItemObject(const engine::Template* t) {
    if (!t || t->GetTree().nodes.empty()) return nullptr;
    for (const auto& spec : t->GetTree().nodes[0].components) {
        if (auto* item = dynamic_cast<const ItemObject*>(spec.prototype.get())) return item;
    }
    return nullptr;
}

engine::GameObject* ItemManager::InstantiateItemByName(const std::string& name, bool isActive) {
    const engine::Template* t = GetItemByName(name);
    if (!t) return nullptr;
    engine::InstantiateOptions options;
    options.active = isActive;
    engine::GameObject* go = engine::Instantiate(t, options);
    // Items are found by name: the clone is named exactly like its template.
    if (go) go->SetName(name);
    return go;
}

void ItemManager::SpawnInitialItems(engine::GameObject* /*managers*/) {
    SpawnTrackedItemsIntoItemContainers();
}

void ItemManager::SpawnTrackedItemsIntoItemContainers() {
    std::vector<TrackedItem> pending;
    pending.swap(m_PendingTrackedItems);
    for (const TrackedItem& entry : pending) {
        ItemContainer* container = entry.container.Get();
        if (!container) continue;
        engine::GameObject* item = InstantiateItemByName(entry.itemName, true);
        if (!item) {
            engine::Log::Warning("tracked item \"" + entry.itemName + "\" is no known item; skipped",
                                 container->GetName());
            continue;
        }
        item->GetTransform()->SetPosition(container->GetTransform()->GetPosition());
        if (!container->AddItem(item, false, true, true)) engine::Destroy(item);
    }
}

void ItemManager::DescribeFields(engine::FieldTable<ItemManager>& f) {
    ENGINE_FIELD(f, ItemTemplates);
    ENGINE_FIELD(f, itemGiftValueMultiplier);
    ENGINE_FIELD(f, KeysForGuards);
}

// Item manager: the tracked items of map containers.
#include "items/ItemManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/Saveable.h"
#include "items/ItemContainer.h"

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

ItemContainer* ItemManager::GetContainerBySID(const std::string& sid) const {
    for (const auto& [known, container] : m_ContainerSIDMapping) {
        if (known == sid) return container.Get();
    }
    return nullptr;
}

// Registering the map's item containers.
#include "items/GenericItemContainerManager.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CultureCompare.h"
#include "items/ItemContainer.h"

ENGINE_REGISTER_COMPONENT(GenericItemContainerManager)

void GenericItemContainerManager::AddGameObjectToContainer(engine::GameObject* obj) {
    if (obj) m_ContainerObjects.emplace_back(obj);
}

void GenericItemContainerManager::Sort() {
    auto key = [](const engine::GameObject* go) {
        const auto* c = go->GetComponent<ItemContainer>();
        return (c ? c->GetOwnerID() : std::string()) + go->GetName();
    };
    std::erase_if(m_ContainerObjects, [](const auto& r) { return !r.Get(); });
    std::stable_sort(m_ContainerObjects.begin(), m_ContainerObjects.end(), [&](const auto& a, const auto& b) {
        return engine::CultureCompare(key(a.Get()), key(b.Get())) < 0;
    });
    Desks.clear();
    Beds.clear();
    for (const auto& r : m_ContainerObjects) {
        const std::string& name = r->GetName();
        if (name.find("Desk") != std::string::npos) Desks.push_back(r);
        if (name.find("Bed") != std::string::npos) Beds.push_back(r);
    }
}

// Registering the map's item containers.
#include "items/GenericItemContainerManager.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(GenericItemContainerManager)

void GenericItemContainerManager::AddGameObjectToContainer(engine::GameObject* obj) {
    if (obj) m_ContainerObjects.emplace_back(obj);
}

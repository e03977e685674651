// The level's register of the item containers placed on the map (desks, beds, cupboards), by owner.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

// Filled once while the map loads. So far the registration the map spawner makes; sorting by
// owner and the desk and bed lists come with the item containers.
class GenericItemContainerManager : public BaseManagerNoUpdate {
public:
    // The registered container objects, in registration order.
    std::vector<engine::Ref<engine::GameObject>> m_ContainerObjects;

    // Appends the object (no duplicate check); null is ignored.
    void AddGameObjectToContainer(engine::GameObject* obj);

    void StartManager() override {}
};

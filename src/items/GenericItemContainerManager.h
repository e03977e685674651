// The level's register of the item containers placed on the map (desks, beds, cupboards), by owner.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

// Filled once while the map loads, then sorted. Lookups by owner come with the item containers.
class GenericItemContainerManager : public BaseManagerNoUpdate {
public:
    // The registered container objects, in registration order.
    std::vector<engine::Ref<engine::GameObject>> m_ContainerObjects;

    // Appends the object (no duplicate check); null is ignored.
    void AddGameObjectToContainer(engine::GameObject* obj);
    // Sorts the registered objects by owner id followed by object name (culture-aware order;
    // an object without a container counts as owner ""), drops destroyed ones, and rebuilds
    // Desks (names containing "Desk") and Beds (names containing "Bed") in that order.
    void Sort();

    std::vector<engine::Ref<engine::GameObject>> Desks;
    std::vector<engine::Ref<engine::GameObject>> Beds;

    void StartManager() override {}
};

// The gym machines of the level by tile, registered while the map loads.
#pragma once

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

// One per level, on the "Managers" object; nothing is done when it is started. The searches for
// a free machine come with the regime.
class GymManager : public BaseManagerNoUpdate {
public:
    // Machines by the key of their world position (GetIDString).
    std::map<std::string, engine::Ref<engine::GameObject>> GymEquipDict;

    // The canteen's chair key (DiningRoomManager::GetIDString): x then y, each cut towards zero.
    static std::string GetIDString(float xIn, float yIn);

    // Registers the machine unless its key is taken.
    void AddGymEquipment(engine::GameObject* equipment);

    void StartManager() override {}
};

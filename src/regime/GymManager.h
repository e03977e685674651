// The gym machines of the level by tile, registered while the map loads.
#pragma once

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

// One per level, on the "Managers" object; nothing is done when it is started. Inmates at exercise
// time look up the machine of their place here.
class GymManager : public BaseManagerNoUpdate {
public:
    // Machines by the key of their world position (GetIDString).
    std::map<std::string, engine::Ref<engine::GameObject>> GymEquipDict;

    // The canteen's chair key (DiningRoomManager::GetIDString): x then y, each cut towards zero,
    // joined without a separator, so a 1 x 2 machine keys at its centre ("46-18").
    static std::string GetIDString(float xIn, float yIn);

    // Registers the machine unless its key is taken; a taken key is a map error naming both
    // machines, and the second is left out.
    void AddGymEquipment(engine::GameObject* equipment);
    // The machine at the position's key: true (occupied) when someone uses it, and also when no
    // machine with an interaction target stands there (equipmentOut then none).
    bool IsGymEquipmentOccupied(engine::Vector2 vPosIn, engine::GameObject*& equipmentOut) const;

    void StartManager() override {}
};

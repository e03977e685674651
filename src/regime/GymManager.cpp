// Gym manager: registering the machines.
#include "regime/GymManager.h"

#include "engine/core/ComponentRegistry.h"
#include "regime/DiningRoomManager.h"

ENGINE_REGISTER_COMPONENT(GymManager)

std::string GymManager::GetIDString(float xIn, float yIn) {
    return DiningRoomManager::GetIDString(xIn, yIn);
}

void GymManager::AddGymEquipment(engine::GameObject* equipment) {
    if (!equipment) return;
    const engine::Vector3 p = equipment->GetTransform()->GetPosition();
    GymEquipDict.try_emplace(GetIDString(p.x, p.y), equipment);
}

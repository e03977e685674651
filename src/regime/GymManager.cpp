// Gym manager: registering the machines.
#include "regime/GymManager.h"

#include "engine/core/ComponentRegistry.h"
#include "regime/DiningRoomManager.h"

ENGINE_REGISTER_COMPONENT(GymManager)

void GymManager::AddGymEquipment(engine::GameObject* equipment) {
    if (!equipment) return;
    const engine::Vector3 p = equipment->GetTransform()->GetPosition();
    GymEquipDict.try_emplace(DiningRoomManager::GetIDString(p.x, p.y), equipment);
}

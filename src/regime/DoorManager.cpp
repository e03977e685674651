// Door manager: registering the map's doors.
#include "regime/DoorManager.h"

#include "engine/core/ComponentRegistry.h"
#include "regime/Door.h"

ENGINE_REGISTER_COMPONENT(DoorManager)

bool DoorManager::CheckIsDoor(const engine::GameObject* obj) {
    return obj && obj->CompareTag("MapObjects") && obj->GetName().find("Door") != std::string::npos;
}

void DoorManager::AddDoor(engine::GameObject* aDoor, const std::string& ownerID, Door* door) {
    if (!CheckIsDoor(aDoor) || ownerID.empty()) return;
    if (door) door->OwnerID = ownerID;
    m_RegisteredDoors.push_back({aDoor, door, ownerID});
}

void DoorManager::AddDoor(engine::GameObject* aDoor) {
    if (!CheckIsDoor(aDoor)) return;
    m_RegisteredDoors.push_back({aDoor, aDoor->GetComponent<Door>(), std::string()});
}

// The electric fence manager's instance and fence restoring.
#include "regime/ElectricFenceManager.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ElectricFenceManager)

ElectricFenceManager* ElectricFenceManager::s_Instance = nullptr;

void ElectricFenceManager::Awake() {
    s_Instance = this;
}

void ElectricFenceManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

bool ElectricFenceManager::RestoreElectricFenceAt(engine::Vector2 /*position*/, int /*floorIndex*/,
                                                  engine::GameObject* /*fenceLayer*/) {
    return false;
}

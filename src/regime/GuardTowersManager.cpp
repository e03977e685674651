// The guard-tower manager's instance.
#include "regime/GuardTowersManager.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(GuardTowersManager)

GuardTowersManager* GuardTowersManager::s_Instance = nullptr;

void GuardTowersManager::Awake() {
    s_Instance = this;
}

void GuardTowersManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

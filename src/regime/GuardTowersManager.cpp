// Guard towers manager: instance and registration.
#include "regime/GuardTowersManager.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(GuardTowersManager)

GuardTowersManager* GuardTowersManager::m_sInstance = nullptr;

void GuardTowersManager::Awake() {
    m_sInstance = this;
}

void GuardTowersManager::OnDestroy() {
    if (m_sInstance == this) m_sInstance = nullptr;
}

// Statistics system: instance and save timer.
#include "platform/StatSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

StatSystem* StatSystem::s_Instance = nullptr;

void StatSystem::ResetSaveTime() {
    m_bUnSavedStatChange = false;
    m_LastSaveTime = engine::Time::RealtimeSinceStartup();
}

void StatSystem::Awake() {
    if (!s_Instance) s_Instance = this;
}

void StatSystem::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(StatSystem)

// Statistics system: instance and save timer.
#include "platform/StatSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

StatSystem* StatSystem::s_Instance = nullptr;

void StatSystem::ResetSaveTime() {
    m_bUnSavedStatChange = false;
    m_LastSaveTime = engine::Time::RealtimeSinceStartup();
}

void StatSystem::IncStat(int statId, int amount) {
    m_Counters[statId] += amount;
    m_bUnSavedStatChange = true;
}

int StatSystem::GetStat(int statId) const {
    auto it = m_Counters.find(statId);
    return it == m_Counters.end() ? 0 : it->second;
}

void StatSystem::Awake() {
    if (!s_Instance) s_Instance = this;
}

void StatSystem::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(StatSystem)

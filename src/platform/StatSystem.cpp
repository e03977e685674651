// Statistics system: instance, counters and their profile keys, save timer.
#include "platform/StatSystem.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/ExtendedSave.h"

StatSystem* StatSystem::s_Instance = nullptr;

void StatSystem::InitStats(int statCount, int /*achievementCount*/) {
    m_Stats.assign(statCount > 0 ? static_cast<size_t>(statCount) : 0, Stat{});
    m_StatCreateCount = 0;
}

void StatSystem::CreateStat(const std::string& statName, int ID, int statType) {
    if (m_StatCreateCount >= m_Stats.size()) return;
    Stat& s = m_Stats[m_StatCreateCount++];
    s.m_Name = statName;
    s.m_ID = ID;
    s.m_Type = statType == ST_ID_HOLDER ? ST_ID_HOLDER : ST_COUNTER;
    s.m_IDHolder.clear();
}

StatSystem::Stat* StatSystem::FindStat(int ID) {
    for (size_t i = 0; i < m_StatCreateCount; ++i) {
        if (m_Stats[i].m_ID == ID) return &m_Stats[i];
    }
    return nullptr;
}

float StatSystem::GetStat(int ID) const {
    for (size_t i = 0; i < m_StatCreateCount; ++i) {
        if (m_Stats[i].m_ID == ID) return m_Stats[i].m_Value;
    }
    return 0.0f;
}

void StatSystem::StoreStat(const Stat& stat, bool idSet) {
    ExtendedSave* profile = ExtendedSave::Instance();
    if (!profile) return;
    // No games-service user can sign in yet: the keys end in the empty user id.
    const std::string n = std::to_string(stat.m_ID);
    profile->SetAutoSave(false);
    profile->SetInt(stat.m_Name + "_ID_" + n, stat.m_ID);
    profile->SetInt(stat.m_Name + "_TYPE_" + n, stat.m_Type);
    if (idSet) {
        profile->SetInt(stat.m_Name + "_HS_" + n, static_cast<int>(stat.m_IDHolder.size()));
        int k = 0;
        for (const auto& [id, count] : stat.m_IDHolder) {
            profile->SetInt(stat.m_Name + "_KEY_" + n + std::to_string(k), id);
            profile->SetInt(stat.m_Name + "_V_" + n + std::to_string(k), count);
            ++k;
        }
    } else {
        profile->SetFloat(stat.m_Name + "_V_" + n, stat.m_Value);
    }
    profile->SetAutoSave(true);
}

float StatSystem::IncStat(int ID, float inc) {
    Stat* s = FindStat(ID);
    if (!s) return 0.0f;
    s->m_Value += inc;
    StoreStat(*s, false);
    m_bUnSavedStatChange = true;
    return s->m_Value;
}

void StatSystem::SetStat(int ID, float value) {
    Stat* s = FindStat(ID);
    if (!s) return;
    s->m_Value = value;
    StoreStat(*s, false);
    m_bUnSavedStatChange = true;
}

void StatSystem::AddIDStat(int ID, int itemID) {
    Stat* s = FindStat(ID);
    if (!s || s->m_Type != ST_ID_HOLDER) return;
    ++s->m_IDHolder[itemID];
    StoreStat(*s, true);
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->Save();
    m_bUnSavedStatChange = false;
    m_LastSaveTime = engine::Time::RealtimeSinceStartup();
}

void StatSystem::Update() {
    if (!m_bUnSavedStatChange) return;
    const float now = engine::Time::RealtimeSinceStartup();
    if (now - m_LastSaveTime <= kStatSaveInterval) return;
    m_LastSaveTime = now;
    m_bUnSavedStatChange = false;
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->Save();
}

void StatSystem::ResetSaveTime() {
    m_bUnSavedStatChange = false;
    m_LastSaveTime = engine::Time::RealtimeSinceStartup();
}

void StatSystem::Awake() {
    if (s_Instance) return;
    s_Instance = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
    m_bUnSavedStatChange = false;
    m_StatCreateCount = 0;
    m_LastSaveTime = engine::Time::RealtimeSinceStartup();
}

void StatSystem::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(StatSystem)

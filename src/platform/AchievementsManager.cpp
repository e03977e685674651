// Building the run's statistics from the authored list.
#include "platform/AchievementsManager.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(AchievementsManager)

void AchievementsManager::Stat::DescribeFields(engine::FieldTable<Stat>& f) {
    ENGINE_FIELD(f, m_ID);
    ENGINE_FIELD(f, m_StatType);
}

void AchievementsManager::DescribeFields(engine::FieldTable<AchievementsManager>& f) {
    ENGINE_FIELD(f, m_Stats);
}

void AchievementsManager::Awake() {
    if (s_Instance) return;
    s_Instance = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
    if (isInitialised) return;
    isInitialised = true;
    StatSystem* stats = GetGameObject()->AddComponent<StatSystem>();
    stats->InitStats(static_cast<int>(m_Stats.size()), 0);
    for (const Stat& s : m_Stats) {
        stats->CreateStat(engine::FieldCodec<StatSystem::STAT_IDS>::Format(s.m_ID), s.m_ID,
                          static_cast<int>(s.m_StatType));
    }
}

void AchievementsManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

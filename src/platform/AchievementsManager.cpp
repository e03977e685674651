// Building the run's statistics from the authored lists, and reporting achievements.
#include "platform/AchievementsManager.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/ExtendedSave.h"

// Builds the run's StatSystem from the authored lists, reports progress to the games service and
// gives access to saved values per user. Awake does the building in a fixed order: sizes,
// statistics, achievements with their rules, then InitDone. Initialise loads the saved statistics
// later, once a user is known. The static Save methods put the current user id before the key, so
// the same key holds a separate value for each user.
ENGINE_REGISTER_COMPONENT(AchievementsManager)

void AchievementsManager::Stat::DescribeFields(engine::FieldTable<Stat>& f) {
    ENGINE_FIELD(f, m_ID);
    ENGINE_FIELD(f, m_StatType);
}

void AchievementsManager::StatRule::DescribeFields(engine::FieldTable<StatRule>& f) {
    ENGINE_FIELD(f, m_StatID);
    ENGINE_FIELD(f, m_RefValue);
    ENGINE_FIELD(f, m_Compare);
}

void AchievementsManager::Achievement::DescribeFields(engine::FieldTable<Achievement>& f) {
    ENGINE_FIELD(f, m_Name);
    ENGINE_FIELD(f, m_AchievementID);
    ENGINE_FIELD(f, m_GPGSID);
    ENGINE_FIELD(f, m_GameCircleID);
    ENGINE_FIELD(f, m_IOSID);
    ENGINE_FIELD(f, m_Rules);
    ENGINE_FIELD(f, m_CombineMode);
}

void AchievementsManager::DescribeFields(engine::FieldTable<AchievementsManager>& f) {
    ENGINE_FIELD(f, m_Stats);
    ENGINE_FIELD(f, m_Achievements);
}

void AchievementsManager::Awake() {
    if (s_Instance) return;
    s_Instance = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
    // This flag outlives the instance, as OnDestroy does not clear it. A later instance therefore
    // builds no second StatSystem unless ResetStatics was called.
    if (isInitialised) return;
    isInitialised = true;
    StatSystem* stats = GetGameObject()->AddComponent<StatSystem>();
    stats->InitStats(static_cast<int>(m_Stats.size()), static_cast<int>(m_Achievements.size()));
    // Enum values are handed over as plain integers, here and below, so their numbers are part of
    // the agreement with StatSystem: GREATER_THAN_EQUAL arrives as 1.
    for (const Stat& s : m_Stats) {
        stats->CreateStat(engine::FieldCodec<StatSystem::STAT_IDS>::Format(s.m_ID), s.m_ID,
                          static_cast<int>(s.m_StatType));
    }
    for (const Achievement& a : m_Achievements) {
        // The number of rules is given before the rules themselves, which follow one by one under
        // the same achievement id.
        stats->CreateAchievement(a.m_Name, a.getPlatformID(), a.m_AchievementID,
                                 static_cast<int>(a.m_Rules.size()), static_cast<int>(a.m_CombineMode));
        for (const StatRule& r : a.m_Rules)
            stats->SetUpAchievement(a.m_AchievementID, r.m_StatID, r.m_RefValue,
                                    static_cast<int>(r.m_Compare));
    }
    stats->InitDone();
}

void AchievementsManager::OnDestroy() {
    // A later copy that stayed idle must not clear the pointer to the real instance when its scene
    // goes.
    if (s_Instance == this) s_Instance = nullptr;
}

void AchievementsManager::Initialise() {
    if (StatSystem* stats = StatSystem::TheInstance()) stats->LoadStats();
}

void AchievementsManager::UpdateAchievementProgress(const StatSystem::Achievement& achievement,
                                                    float progress) {
    // Progress is a fraction: 0.25 is reported as 25 and 1 as 100.
    const double percent = static_cast<double>(progress) * 100.0;
    // The answer may come after this object is gone; the reference then tests false and the
    // callback does nothing.
    engine::Ref<AchievementsManager> self(this);
    GamesService::Current().ReportProgress(achievement.m_PlatformID, percent, [self](bool ok) {
        if (self) self->OnAchievementSubmitted(ok);
    });
}

void AchievementsManager::CompleteAchievement(const StatSystem::Achievement& achievement) {
    UpdateAchievementProgress(achievement, 1.0f);
}

std::string AchievementsManager::SaveGetString(const std::string& key, const std::string& Default) {
    ExtendedSave* p = ExtendedSave::Instance();
    // The user id is read at each call, so after a change of user the same key leads to another
    // entry. Without a profile the caller gets the default.
    return p ? p->GetString(StatSystem::UserId() + key, Default) : Default;
}

int AchievementsManager::SaveGetInt(const std::string& key, int Default) {
    ExtendedSave* p = ExtendedSave::Instance();
    return p ? p->GetInt(StatSystem::UserId() + key, Default) : Default;
}

float AchievementsManager::SaveGetFloat(const std::string& key, float Default) {
    ExtendedSave* p = ExtendedSave::Instance();
    return p ? p->GetFloat(StatSystem::UserId() + key, Default) : Default;
}

void AchievementsManager::SaveSetString(const std::string& key, const std::string& value) {
    // Without a profile the value is dropped silently.
    if (ExtendedSave* p = ExtendedSave::Instance()) p->SetString(StatSystem::UserId() + key, value);
}

void AchievementsManager::SaveSetInt(const std::string& key, int value) {
    if (ExtendedSave* p = ExtendedSave::Instance()) p->SetInt(StatSystem::UserId() + key, value);
}

void AchievementsManager::SaveSetFloat(const std::string& key, float value) {
    if (ExtendedSave* p = ExtendedSave::Instance()) p->SetFloat(StatSystem::UserId() + key, value);
}

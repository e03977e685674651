// The authored lists of statistics and achievements, the statistics engine they build once per
// run, and the achievement reports to the games service.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "platform/GamesService.h"
#include "platform/StatSystem.h"

// Lives on an object of the title scene and of the level scene (for a level started without
// the title). The first one created becomes the instance, keeps its object across scene loads and
// adds the run's StatSystem to it, built from m_Stats and m_Achievements; a later copy stays idle
// in its scene. Reports go to the current games service whether or not anyone is signed in.
class AchievementsManager : public engine::Component {
public:
    enum class STAT_TYPE : int { Counter = 0, ID_Holder = 1 };
    enum class StatCompare : int { EQUAL = 0, GREATER_THAN_EQUAL = 1, HAS_ID = 2 };
    enum class Combiner : int { NA = 0, AND = 1, OR = 2 };

    struct Stat {
        StatSystem::STAT_IDS m_ID = StatSystem::ShowerTime;
        STAT_TYPE m_StatType = STAT_TYPE::Counter;
        static void DescribeFields(engine::FieldTable<Stat>& f);
    };
    struct StatRule {
        StatSystem::STAT_IDS m_StatID = StatSystem::ShowerTime;
        float m_RefValue = 0.0f;
        StatCompare m_Compare = StatCompare::EQUAL;
        static void DescribeFields(engine::FieldTable<StatRule>& f);
    };
    struct Achievement {
        std::string m_Name;
        int m_AchievementID = 0;
        std::string m_GPGSID;
        std::string m_GameCircleID;
        std::string m_IOSID;
        std::vector<StatRule> m_Rules;
        Combiner m_CombineMode = Combiner::NA;
        const std::string& getPlatformID() const { return m_GPGSID; }
        static void DescribeFields(engine::FieldTable<Achievement>& f);
    };

    std::vector<Stat> m_Stats;
    std::vector<Achievement> m_Achievements;

    static AchievementsManager* instance() { return s_Instance; }
    static bool IsInitialised() { return isInitialised; }
    // Forgets that the statistics were built (a fresh process).
    static void ResetStatics() { isInitialised = false; }

    // Loads the statistics of the current user (after each sign-in attempt).
    void Initialise();
    // Percent = progress x 100, reported under the achievement's platform id.
    void UpdateAchievementProgress(const StatSystem::Achievement& achievement, float progress);
    void CompleteAchievement(const StatSystem::Achievement& achievement);
    void OnAchievementSubmitted(bool /*bSuccess*/) {}
    void OnAchievementsLoaded(const std::vector<GamesService::Progress>& /*achievements*/) {}
    void GiveNewUserAchievements() {}

    // Profile access under the current user id followed by the key.
    static std::string SaveGetString(const std::string& key, const std::string& Default);
    static int SaveGetInt(const std::string& key, int Default);
    static float SaveGetFloat(const std::string& key, float Default);
    static void SaveSetString(const std::string& key, const std::string& value);
    static void SaveSetInt(const std::string& key, int value);
    static void SaveSetFloat(const std::string& key, float value);

    static void AchievementLog(const std::string&) {}

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AchievementsManager>& f);

private:
    static inline AchievementsManager* s_Instance = nullptr;
    static inline bool isInitialised = false;
};

ENGINE_ENUM_NAMES(AchievementsManager::STAT_TYPE, Counter, ID_Holder)
ENGINE_ENUM_NAMES(AchievementsManager::StatCompare, EQUAL, GREATER_THAN_EQUAL, HAS_ID)
ENGINE_ENUM_NAMES(AchievementsManager::Combiner, NA, AND, OR)

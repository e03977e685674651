// The authored list of statistics, and the statistics engine it builds once per run.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "platform/StatSystem.h"

// Lives on an object of the title scene and of the level scene (for a level started without
// the title). The first one created becomes the instance, keeps its object across scene loads and
// adds the run's StatSystem to it, with one statistic per entry of m_Stats; a later copy stays
// idle in its scene. The achievements and their reports come with the games service.
class AchievementsManager : public engine::Component {
public:
    enum class STAT_TYPE : int { Counter = 0, ID_Holder = 1 };

    struct Stat {
        StatSystem::STAT_IDS m_ID = StatSystem::ShowerTime;
        STAT_TYPE m_StatType = STAT_TYPE::Counter;
        static void DescribeFields(engine::FieldTable<Stat>& f);
    };

    std::vector<Stat> m_Stats;

    static AchievementsManager* instance() { return s_Instance; }

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AchievementsManager>& f);

private:
    static inline AchievementsManager* s_Instance = nullptr;
    bool isInitialised = false;
};

ENGINE_ENUM_NAMES(AchievementsManager::STAT_TYPE, Counter, ID_Holder)

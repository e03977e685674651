// The authored statistics and achievements: every statistic once with its kind, every rule slot
// filled, no id twice, every text key present, each prison's escape on its level index.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "framework/Localization.h"
#include "platform/AchievementsManager.h"
#include "platform/StatSystem.h"
#include "world/MapsConfiguration.h"

namespace {
using S = StatSystem;

// Every test starts from a new TestApp with the authored templates instantiated under it. The
// tests then read the data from two ends: the lists as authored in AchievementsManager, and the
// statistics, achievements and rules that StatSystem holds for the same ids.
class AchievementsData : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* path : {"Prefabs/LevelSelectConfig", "Prefabs/Platform/Achievements"}) {
            const auto* t = engine::Resources::Load<engine::Template>(path);
            // A fatal failure in SetUp makes gtest skip the test body, so the tests use manager
            // and stats without checking them again.
            ASSERT_NE(t, nullptr) << path;
            engine::InstantiateTree(t->GetTree(), engine::InstantiateOptions{}, false);
        }
        manager = AchievementsManager::instance();
        stats = S::TheInstance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(stats, nullptr);
    }
    // Built before SetUp runs and torn down after the test, so the application outlives each use
    // of the two pointers below. The fixture does not own what they point to.
    test::TestApp m_App;
    AchievementsManager* manager = nullptr;
    S* stats = nullptr;
};

TEST_F(AchievementsData, EveryStatisticOnceWithTheKindItsCallersNeed) {
    const std::set<int> idSets = {S::CraftItemIDs, S::JobQuotaIDs, S::EscapeIDs, S::EscapeMethodsIDs};
    std::set<int> seen;
    for (const AchievementsManager::Stat& s : manager->m_Stats) {
        EXPECT_TRUE(seen.insert(s.m_ID).second) << "statistic " << s.m_ID << " twice";
        // Compares two truth values, so it fails both ways: for a counter marked ID_Holder and for
        // one of the four id sets marked as anything else.
        EXPECT_EQ(s.m_StatType == AchievementsManager::STAT_TYPE::ID_Holder, idSets.count(s.m_ID) > 0)
            << s.m_ID;
    }
    for (int id = S::ShowerTime; id <= S::LovedUp; ++id)
        EXPECT_TRUE(seen.count(id)) << "statistic " << id << " missing";
    // The range loop finds gaps but would let an extra id through. The fixed size catches that, so
    // a new statistic means raising this number too.
    EXPECT_EQ(seen.size(), 28u);
}

TEST_F(AchievementsData, EveryAchievementIsWholeUniqueAndWorded) {
    std::set<int> numbers;
    std::set<std::string> names, platformIds;
    // A lower bound, so achievements can be added freely, while an empty list cannot pass by never
    // entering the loop.
    ASSERT_GE(manager->m_Achievements.size(), 25u);
    for (const AchievementsManager::Achievement& a : manager->m_Achievements) {
        EXPECT_TRUE(numbers.insert(a.m_AchievementID).second) << a.m_Name << ": number twice";
        EXPECT_TRUE(names.insert(a.m_Name).second) << a.m_Name << ": name twice";
        EXPECT_TRUE(platformIds.insert(a.m_GPGSID).second) << a.m_Name << ": games-service id twice";
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a prefix test.
        EXPECT_EQ(a.m_GPGSID.rfind("ach.", 0), 0u) << a.m_Name;
        EXPECT_TRUE(Localization::Exists("Text.Achievement." + a.m_Name)) << a.m_Name;
        EXPECT_TRUE(Localization::Exists("Text.Achievement." + a.m_Name + ".Desc")) << a.m_Name;
        const S::Achievement* built = stats->FindAchievement(a.m_AchievementID);
        ASSERT_NE(built, nullptr) << a.m_Name;
        EXPECT_FALSE(a.m_Rules.empty()) << a.m_Name;
        // The authored rules are the yardstick: a built achievement with fewer rules has lost one
        // whose statistic id was not found.
        EXPECT_EQ(built->m_RuleCount, static_cast<int>(a.m_Rules.size()))
            << a.m_Name << ": a rule names no statistic";
        for (const AchievementsManager::StatRule& r : a.m_Rules) {
            EXPECT_NE(r.m_StatID, S::LovedUp) << a.m_Name;
            const S::Stat* stat = stats->FindStat(r.m_StatID);
            ASSERT_NE(stat, nullptr) << a.m_Name;
            // HAS_ID takes its reference value as an id, where 0 is valid: the first prison's
            // escape uses it. For the other comparisons the value is a threshold and must be above
            // zero.
            if (r.m_Compare == AchievementsManager::StatCompare::HAS_ID)
                EXPECT_EQ(stat->m_Type, S::ST_ID_HOLDER) << a.m_Name << ": HAS_ID on a counter never holds";
            else
                EXPECT_GT(r.m_RefValue, 0.0f) << a.m_Name;
        }
    }
}

TEST_F(AchievementsData, EachPrisonsEscapeNamesItsLevelIndex) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    ASSERT_NE(maps, nullptr);
    for (size_t i = 0; i < maps->MapsInfo.size(); ++i) {
        // The achievement is found by this composed name, so renaming a map means renaming its
        // achievement as well.
        const std::string name = "Escape" + maps->MapsInfo[i].MapName;
        const S::Achievement* a = stats->FindAchievement(name);
        ASSERT_NE(a, nullptr) << name;
        // Has to be fatal, because the lines below index m_Rules[0].
        ASSERT_EQ(a->m_RuleCount, 1) << name;
        EXPECT_EQ(a->m_Rules[0]->m_Stat->m_ID, S::EscapeIDs) << name;
        EXPECT_EQ(a->m_Rules[0]->m_Compare, S::HAS_ID) << name;
        // The rule stores the position in MapsInfo, so the third map needs the value 2. Reordering
        // the maps without changing the rules fails here.
        EXPECT_EQ(static_cast<size_t>(a->m_Rules[0]->m_RefValue), i) << name;
        if (!maps->MapsInfo[i].IsTutorial) {
            EXPECT_FALSE(maps->MapsInfo[i].getPlaftormScoreLeaderBoardID().empty()) << name;
            EXPECT_FALSE(maps->MapsInfo[i].getPlaftormTimeLeaderBoardID().empty()) << name;
        }
    }
}

// Instantiating the template again must leave the first instances in place and must not register
// the achievements a second time.
TEST_F(AchievementsData, ASecondCopyChangesNothing) {
    const auto* t = engine::Resources::Load<engine::Template>("Prefabs/Platform/Achievements");
    engine::InstantiateTree(t->GetTree(), engine::InstantiateOptions{}, false);
    EXPECT_EQ(AchievementsManager::instance(), manager);
    EXPECT_EQ(S::TheInstance(), stats);
    EXPECT_EQ(stats->AchievementCount(), manager->m_Achievements.size());
}

}  // namespace

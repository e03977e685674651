// The escape score: each part from a known player and cast, the clamps, the tutorial and the
// heat folded in at every world reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "TestApp.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "regime/ScoreManager.h"
#include "regime/WorldTime.h"
#include "world/MapsConfiguration.h"

namespace {

using Opinion = AIOpinionHandler::opinionEnum;

// The constructor builds a small world around one player, starts the managers and then puts every
// input of the score at a neutral value, so a test changes just the inputs it is about.
// CalculateScore reads the stats, the cast, the day and the guards' heat, and leaves its results
// in statics read through the ScoreManager getters.
class ScoreManagerTest : public ::testing::Test {
protected:
    ScoreManagerTest() {
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        engine::GameObject::Create("Managers")->AddComponent<AIWorldEventMan>();
        engine::GameObject* p = engine::GameObject::Create("Player");
        p->SetTag("Player");
        stats = p->AddComponent<CharacterStats>();
        p->AddComponent<Character>();
        player = p->AddComponent<Player>();
        score = engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        // The components get one frame before the managers are started; the baselines are written
        // after that, so start-up cannot overwrite them.
        m_App.Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
        // Every stat on its baseline, nothing walked, day 1.
        stats->strength(stats->strengthBaseline);
        stats->speed(stats->speedBaseline);
        stats->intellect(stats->intellectBaseline);
        stats->distanceWalked = 0.0f;
        WorldTime::day = 1;
        // The heat totals are static and would otherwise carry over from the test before.
        AICharacter_Guards::totalHeatOverTheGame = 0.0f;
        // Leaves a list that is present but empty, so folding in the day's heat adds nothing
        // unless a test supplies hours.
        AICharacter_Guards::heatPerHour.emplace();
    }

    // An NPC with an opinion of the player.
    void AddOpinion(float opinion, Opinion state, bool teamMate, float target = 50.0f) {
        engine::GameObject* go = engine::GameObject::Create("Inmate");
        Character* c = go->AddComponent<Character>();
        AIOpinionHandler* handler = go->AddComponent<AIOpinionHandler>();
        // The frame comes before the fields are set, so that the new components' start-up cannot
        // replace the values given here.
        m_App.Frames(1);
        c->isTeamMate = teamMate;
        handler->m_Opinion = opinion;
        handler->opinionState = state;
        handler->TargetOpinion = target;
    }

    test::QuietLog m_Quiet;
    test::TestApp m_App;
    CharacterStats* stats = nullptr;
    Player* player = nullptr;
    ScoreManager* score = nullptr;
};

TEST_F(ScoreManagerTest, SpeedPartFallsByDayUntilTheCutOffThenStaysAtTheBase) {
    // The figures fit 27500 x (16 - day) / 16, cut to a whole number: day 1 gives 25781.25 and day
    // 15 gives 1718.75. From day 16 the bonus is a flat 2500.
    const struct { int day, bonus; } cases[] = {{1, 25781}, {15, 1718}, {16, 2500}, {40, 2500}};
    for (const auto& c : cases) {
        WorldTime::day = c.day;
        score->CalculateScore();
        EXPECT_EQ(ScoreManager::GetDaysTaken(), c.day);
        EXPECT_EQ(ScoreManager::GetDaysTakenBonus(), c.bonus) << "day " << c.day;
    }
}

TEST_F(ScoreManagerTest, PartsAddUpFromTheStatsAndCounters) {
    stats->strength(stats->strengthBaseline - 4.0f);
    stats->speed(stats->speedBaseline - 2.5f);
    stats->intellect(stats->intellectBaseline + 1.0f);
    stats->SetNumberOfUsedItems(2);
    stats->SetNumberOfItemsCrafted(3);
    stats->SetNumberOfJobQuotasMet(1);
    stats->SetNumberOfTimesAttendedRoutine(5);
    stats->SetNumberOfFavoursCompleted(1);
    stats->SetNumberOfFavoursFailed(1);
    stats->SetNumberOfTimesThrownInSolitary(1);
    stats->SetNumberOfTimesBeatenUp(1);
    stats->distanceWalked = 1000.5f;
    WorldTime::day = 4;
    AICharacter_Guards::totalHeatOverTheGame = 10.0f;
    AddOpinion(62.5f, Opinion::Like, false);  // 12.5 above its target
    score->CalculateScore();

    // The cut to a whole number goes toward zero and comes before the x 10. Multiplying first
    // would give -55 here and 425 for the reputation below.
    EXPECT_EQ(ScoreManager::GetPlayerStats(), -50) << "int(-5.5) x 10: below the baselines is negative";
    EXPECT_EQ(ScoreManager::GetPrisonRep(), 420) << "int(12.5 + 30) x 10";
    EXPECT_EQ(ScoreManager::GetGoodBehaviour(), 40 + 15 + 20 + 15);
    EXPECT_EQ(ScoreManager::GetDaysTakenBonus(), 20625);
    EXPECT_EQ(ScoreManager::GetEfficiency(), 30999) << "int(32000 - 1000.5)";
    EXPECT_EQ(ScoreManager::GetBadBehaviour(), -(30 + 10 + 20 + 25))
        << "heat 10 over 4 days x 10; shown negative";
    // The bad behaviour is already negative, so the total is a plain sum of the six parts, 51999.
    EXPECT_EQ(ScoreManager::GetCurrentScore(), -50 + 420 + 90 + 20625 + 30999 - 85);
}

TEST_F(ScoreManagerTest, TeamBonusIsClampedAtZeroAfterEveryTeamMate) {
    const struct {
        const char* name;
        std::vector<Opinion> mates;
        // The first two cases hold the same mates in opposite order. Hate first is raised to 0 and
        // Love then adds 50, which makes 500; Love first is taken back down to 0. A single clamp
        // at the end would give both the same result.
        int rep;
    } cases[] = {
        {"hater then lover", {Opinion::Hate, Opinion::Love}, 500},
        {"lover then hater", {Opinion::Love, Opinion::Hate}, 0},
        {"two lovers", {Opinion::Love, Opinion::Love}, 1000},
    };
    for (const auto& c : cases) {
        // Drops the inmates of the case before. The player is in that list too and has to be put
        // back by hand.
        Character::ClearAllCharacters();
        Character::allCharacters.push_back(player->character.Get());
        for (Opinion o : c.mates) AddOpinion(10.0f, o, true);
        AddOpinion(10.0f, Opinion::Love, false);  // not a team-mate: no team points
        score->CalculateScore();
        EXPECT_EQ(ScoreManager::GetPrisonRep(), c.rep) << c.name;
    }
}

// 32000 - 40000 would make the efficiency -8000. The beatings cost 20 each and are not clamped
// themselves, so 25781 - 100000 would pull the total below zero.
TEST_F(ScoreManagerTest, EfficiencyAndTotalNeverGoBelowZero) {
    stats->distanceWalked = 40000.0f;
    stats->SetNumberOfTimesBeatenUp(5000);
    score->CalculateScore();
    EXPECT_EQ(ScoreManager::GetEfficiency(), 0);
    EXPECT_EQ(ScoreManager::GetBadBehaviour(), -100000);
    EXPECT_EQ(ScoreManager::GetCurrentScore(), 0);
}

TEST_F(ScoreManagerTest, TheTutorialKeepsTheLastResults) {
    score->CalculateScore();
    const int last = ScoreManager::GetCurrentScore();
    // A last score of zero could not be told apart from results that had been cleared.
    ASSERT_GT(last, 0);
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    ASSERT_NE(maps, nullptr);
    maps->LevelIndex = 6;
    ASSERT_TRUE(maps->GetCurrentMapInfo()->IsTutorial) << "map 6 is the tutorial in the map list";
    // A fresh calculation on day 9 would change both the days taken and the speed bonus, so the
    // old values show that the tutorial skipped it.
    WorldTime::day = 9;
    score->CalculateScore();
    EXPECT_EQ(ScoreManager::GetCurrentScore(), last);
    EXPECT_EQ(ScoreManager::GetDaysTaken(), 1);
}

TEST_F(ScoreManagerTest, WorldResetFoldsTheDaysHeatIntoTheGameTotal) {
    // The day adds the average of its hours, not their sum: 10 and 30 give 20.
    AICharacter_Guards::heatPerHour = std::vector<float>{10.0f, 30.0f};
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_FLOAT_EQ(AICharacter_Guards::totalHeatOverTheGame, 20.0f);
    AICharacter_Guards::heatPerHour = std::vector<float>{40.0f};
    WorldTime::day = 2;
    score->CalculateScore();
    EXPECT_FLOAT_EQ(AICharacter_Guards::totalHeatOverTheGame, 60.0f) << "the escape folds the last day in";
    // The total of 60 spread over 2 days is 30, times 10 is 300, shown negative.
    EXPECT_EQ(ScoreManager::GetBadBehaviour(), -300);
}

}  // namespace

// CharacterStats: map baselines by stat level, regeneration and decay, fatigue ticks, stat gains and
// their pop-ups and statistics, weapon damage.
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterTestUtil.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "framework/ExtendedSave.h"
#include "framework/Localization.h"
#include "platform/StatSystem.h"
#include "world/MapsConfiguration.h"

namespace {

// Tests change the current map's data through m_Map, then make a character with Stats, whose first
// frame takes the baselines from that data, and step time with Frames, where 60 frames are one
// second. Pop-ups are read back from the log. The map data is shared configuration, so it is
// copied in SetUp and put back in TearDown.
class StatsTest : public chartest::CharacterLevel {
protected:
    void SetUp() override {
        CharacterLevel::SetUp();
        MapsConfiguration* maps = MapsConfiguration::GetInstance();
        ASSERT_NE(maps, nullptr);
        m_Map = maps->GetCurrentMapInfo();
        ASSERT_NE(m_Map, nullptr);
        m_Saved = *m_Map;
        // PopUp searches the log for the pop-up's text, so debug messages have to be let through
        // while a test runs.
        engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    }
    void TearDown() override {
        *m_Map = m_Saved;
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
        CharacterLevel::TearDown();
    }

    // A started character's stats; before its first frame its stats get the fatigue baseline (which
    // is where fatigue starts) and the resting modifier, when given.
    CharacterStats* Stats(const std::string& tag = "Inmate", bool fights = false, float fatigue = 30,
                          StatModifierEnum modifier = StatModifierEnum::None) {
        Character* c = Make(tag, tag, fights);
        // Only the tag "Player" gets the Player component; with other tags the character stays an
        // NPC or a visitor.
        if (tag == "Player") c->GetGameObject()->AddComponent<Player>();
        c->stats->fatigueBaseline = fatigue;
        c->stats->restingModifier = modifier;
        // Starts the stats and also runs the first fatigue tick, so a character made with a
        // resting modifier comes back with that tick already taken off.
        Frames(1);
        return c->stats.Get();
    }
    // Looks through everything logged since the last clear. To show that a pop-up did not come a
    // second time, clear m_Log first.
    bool PopUp(const std::string& text) const { return m_Log.Contains("stat pop-up \"" + text + "\""); }

    MapData* m_Map = nullptr;
    MapData m_Saved;
};

// ---------------------------------------------------------------- the stat level table

struct LevelCase {
    const char* name;
    CharStatsEnum level;
    // The lowest value a baseline may take and the width of the range above it: 80 and 15 allow 80
    // to 95, both ends included.
    float base, spread;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}
class StatLevels : public StatsTest, public testing::WithParamInterface<LevelCase> {};

// The baselines are drawn at random, so twenty characters, guards and inmates in turn, are checked
// against the range and not against exact values. Health is not drawn but is half of strength: at
// Medium, strength lies in 40 to 60 and health in 20 to 30. A level outside the enum gives 0 for
// all of them.
TEST_P(StatLevels, AnNpcsBaselinesComeFromTheMapsLevel) {
    const LevelCase& k = GetParam();
    m_Map->eCharacterStats = k.level;
    for (int i = 0; i < 20; ++i) {
        Character* c = Make("Npc", i % 2 ? "Guard" : "Inmate");
        c->stats->SetupMapBaselineStats();
        const CharacterStats& s = *c->stats;
        for (float b : {s.strengthBaseline, s.speedBaseline, s.intellectBaseline}) {
            EXPECT_GE(b, k.base);
            EXPECT_LE(b, k.base + k.spread);
        }
        EXPECT_FLOAT_EQ(s.healthBaseline, s.strengthBaseline * 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Stats, StatLevels,
                         testing::Values(LevelCase{"Lowest", CharStatsEnum::Lowest, 10, 10},
                                         LevelCase{"Low", CharStatsEnum::Low, 20, 20},
                                         LevelCase{"Medium", CharStatsEnum::Medium, 40, 20},
                                         LevelCase{"High", CharStatsEnum::High, 60, 20},
                                         LevelCase{"Highest", CharStatsEnum::Highest, 80, 15},
                                         LevelCase{"OutsideTheEnum", static_cast<CharStatsEnum>(9), 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatsTest, ThePlayerTakesTheMapsBaselinesAndAVisitorKeepsTheDefaults) {
    // Set before the player is made, because his first frame copies the map's values into his
    // baselines.
    m_Map->playerStrengthBaseline = 40;
    m_Map->playerSpeedBaseline = 35;
    m_Map->playerIntellectBaseline = 25;
    CharacterStats* player = Stats("Player");
    EXPECT_FLOAT_EQ(player->strengthBaseline, 40);
    EXPECT_FLOAT_EQ(player->speedBaseline, 35);
    EXPECT_FLOAT_EQ(player->intellectBaseline, 25);
    EXPECT_FLOAT_EQ(player->strength(), 40);
    EXPECT_FLOAT_EQ(player->health(), 20) << "half the strength baseline";
    EXPECT_FLOAT_EQ(player->fatigue(), 30);
    EXPECT_EQ(player->money, 0);

    CharacterStats* visitor = Stats("Visitor");
    EXPECT_FLOAT_EQ(visitor->strengthBaseline, 50);
    EXPECT_FLOAT_EQ(visitor->intellectBaseline, 50);
}

TEST_F(StatsTest, TheHealthBaselineFollowsStrengthAndHealthAboveItIsCut) {
    m_Map->eCharacterStats = CharStatsEnum::Highest;
    CharacterStats* s = Stats();
    EXPECT_NEAR(s->healthBaseline, (s->strength() + 0.5f) * 0.5f, 1e-4f);
    // Kept from before strength is raised, since the cut below uses this older value. With a
    // strength baseline of 80 it is (80 + 0.5) * 0.5 = 40.25. Raising strength to 90 moves the
    // baseline to about 45.25 by the end of the frame, yet health is cut to 40.25.
    const float baseline = s->healthBaseline;
    s->strength(s->strengthBaseline + 10);
    s->health(99);
    Frames(1);
    EXPECT_FLOAT_EQ(s->health(), baseline) << "cut to the baseline in the same frame";
    EXPECT_NEAR(s->strength(), s->strengthBaseline + 10 - 0.5f / 60, 1e-3f) << "strength decays 0.5 a second";
    EXPECT_NEAR(s->healthBaseline, (s->strength() + 0.5f) * 0.5f, 1e-4f)
        << "and the health baseline follows it";
    // The setter itself applies the limit of 100; no frame runs between this and the check.
    s->health(150);
    EXPECT_FLOAT_EQ(s->health(), 100) << "never above 100";
}

TEST_F(StatsTest, SpeedAndIntellectDecayToTheirBaselines) {
    CharacterStats* s = Stats();
    s->speed(s->speedBaseline + 0.2f);
    s->intellect(s->intellectBaseline + 1);
    // One second. Intellect loses 0.5 of its extra 1. Speed is only 0.2 above its baseline, less
    // than a second's decay at that rate, so it has to stop at the baseline and not run past it.
    Frames(60);
    EXPECT_FLOAT_EQ(s->speed(), s->speedBaseline) << "not below the baseline";
    EXPECT_NEAR(s->intellect(), s->intellectBaseline + 0.5f, 1e-3f);
}

TEST_F(StatsTest, NobodyRegeneratesWhileThePlayerFights) {
    CharacterStats* player = Stats("Player", true);
    CharacterStats* inmate = Stats("Inmate", true);
    Character* enemy = Make("Enemy", "Inmate", true);
    // Out of reach: no blow lands, so the enemy never fights back.
    enemy->GetTransform()->SetPosition({100, 0, 0});
    Frames(1);
    // Five below the baseline, so the 0.25 healed later is not cut off by it.
    const float hurt = inmate->healthBaseline - 5;
    inmate->health(hurt);
    // Only the player gets an opponent. The inmate has no combatants of his own, so what stops his
    // healing is the player's fight.
    player->GetComponent<Combat>()->AddCombatant(enemy->GetGameObject());
    ASSERT_TRUE(player->GetComponent<Combat>()->HasCombatants());
    Frames(60);
    EXPECT_FLOAT_EQ(inmate->health(), hurt) << "the player's fight, not the inmate's own";
    player->GetComponent<Combat>()->RemoveAllCombatants();
    Frames(60);
    EXPECT_NEAR(inmate->health(), hurt + 0.25f, 1e-3f) << "0.25 a second";
}

TEST_F(StatsTest, RestingAndTheInfirmaryHealFaster) {
    CharacterStats* player = Stats("Player");
    // Lifts the health baseline to about 30, well above the 12 that the fastest healing below
    // reaches. The frame after it lets the baseline follow strength before health is set.
    player->strength(60);
    Frames(1);
    // Rates are health per second, and health goes back to 10 for each: 60 frames give 11.5 when
    // eating, 12 in a medical bed and 10.25 when sitting. Sitting heals no faster than the 0.25 an
    // inmate gets without any resting modifier.
    for (auto [modifier, rate] : {std::pair{StatModifierEnum::Eating, 1.5f},
                                  {StatModifierEnum::MedicalSleeping, 2.0f},
                                  {StatModifierEnum::Sitting, 0.25f}}) {
        player->health(10);
        player->restingModifier = modifier;
        Frames(60);
        EXPECT_NEAR(player->health(), 10 + rate, 1e-3f) << static_cast<int>(modifier);
    }
    EXPECT_TRUE(PopUp(Localization::Get("Text.HUD.Health")))
        << "the player in a medical bed sees the health rise";
}

// ---------------------------------------------------------------- fatigue

TEST_F(StatsTest, SittingRecoversTwoAPointEverySecondAndAnExertionWaitsAFullSecond) {
    CharacterStats* s = Stats("Inmate", false, 50, StatModifierEnum::Sitting);
    EXPECT_FLOAT_EQ(s->fatigue(), 48) << "the first tick comes in the first frame";
    // The checks stand just before and just after the full second, 59 frames and then 2 more, so
    // rounding in the summed frame times can't decide the result.
    Frames(59);
    EXPECT_FLOAT_EQ(s->fatigue(), 48);
    Frames(2);
    EXPECT_FLOAT_EQ(s->fatigue(), 46);
    Frames(30);
    EXPECT_TRUE(s->IncreaseFatigue(0.0f) == false);
    // Comes about half a second after the last tick and restarts the wait. Fatigue goes from 46 to
    // 47 and is still 47 after 59 more frames; without the restart a tick would have fallen about
    // 30 frames in. The next tick then takes it to 45.
    s->IncreaseFatigue(1);  // a workout repetition
    Frames(59);
    EXPECT_FLOAT_EQ(s->fatigue(), 47) << "the next tick is a full second away";
    Frames(2);
    EXPECT_FLOAT_EQ(s->fatigue(), 45);
}

struct TickCase {
    const char* name;
    StatModifierEnum modifier;
    // Points taken off by one tick.
    float removed;
    bool popUp;
};
void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.name;
}
class FatigueTicks : public StatsTest, public testing::WithParamInterface<TickCase> {};

// Stats has already run the frame with the first tick, so the result can be read at once: 50
// becomes 46 in the shower and 49.8 when standing. Sitting and sleeping take off the same 2
// points, but only sleeping shows the pop-up.
TEST_P(FatigueTicks, EachActivityRemovesItsAmount) {
    const TickCase& k = GetParam();
    CharacterStats* s = Stats("Player", false, 50, k.modifier);
    EXPECT_NEAR(s->fatigue(), 50 - k.removed, 1e-4f);
    EXPECT_EQ(PopUp(Localization::Get("Text.HUD.Energy")), k.popUp);
}

INSTANTIATE_TEST_SUITE_P(Stats, FatigueTicks,
                         testing::Values(TickCase{"Shower", StatModifierEnum::Shower, 4, true},
                                         TickCase{"Sitting", StatModifierEnum::Sitting, 2, false},
                                         TickCase{"Sleeping", StatModifierEnum::Sleeping, 2, true},
                                         TickCase{"MedicalSleeping", StatModifierEnum::MedicalSleeping, 2,
                                                  true},
                                         TickCase{"Standing", StatModifierEnum::Standing, 0.2f, false},
                                         TickCase{"None", StatModifierEnum::None, 0, false},
                                         TickCase{"Exercising", StatModifierEnum::Exercising, 0, false},
                                         TickCase{"Reading", StatModifierEnum::Reading, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kept out of the table above because the eating pop-up does not come with the tick: the 6 points
// are gone after the first frame, while the pop-up appears only in the following second.
TEST_F(StatsTest, EatingRecoversSixAndThePlayerSeesEnergyEverySecond) {
    CharacterStats* s = Stats("Player", false, 50, StatModifierEnum::Eating);
    EXPECT_FLOAT_EQ(s->fatigue(), 44);
    EXPECT_FALSE(PopUp(Localization::Get("Text.HUD.Energy"))) << "the tick itself shows nothing";
    Frames(60);
    EXPECT_TRUE(PopUp(Localization::Get("Text.HUD.Energy"))) << "the eating pop-up, once a second";
}

TEST_F(StatsTest, FatigueIsCappedAndFullFatigueLeavesNoEnergy) {
    CharacterStats* s = Stats();
    s->fatigue(98);
    // True means that fatigue is now full: 98 + 3 is cut to 100.
    EXPECT_TRUE(s->IncreaseFatigue(3));
    EXPECT_FLOAT_EQ(s->fatigue(), 100);
    EXPECT_FALSE(s->HasEnoughEnergyForTask(0));
    s->fatigue(90);
    // A task has to leave fatigue below 100: 90 + 9.5 = 99.5 is allowed, 90 + 10 = 100 is not. At
    // 100 even a task that costs nothing is refused.
    EXPECT_TRUE(s->HasEnoughEnergyForTask(9.5f));
    EXPECT_FALSE(s->HasEnoughEnergyForTask(10));
    s->ReduceFatigue(200, false);
    EXPECT_FLOAT_EQ(s->fatigue(), 0);
    // Ignored altogether; subtracting it would raise fatigue to 5.
    s->ReduceFatigue(-5, false);
    EXPECT_FLOAT_EQ(s->fatigue(), 0) << "a negative amount does nothing";
}

// ---------------------------------------------------------------- gains

TEST_F(StatsTest, GainsAreCappedAnswerWhenFullAndShowThePlayersPopUp) {
    auto* stats = engine::GameObject::Create("Stats")->AddComponent<StatSystem>();
    // The count matches the stats created below it. They have to exist before the gains, which
    // write the player's new values into them.
    stats->InitStats(3, 0);
    stats->CreateStat("PlayerStrength", StatSystem::PlayerStrength, StatSystem::ST_COUNTER);
    stats->CreateStat("PlayerSpeed", StatSystem::PlayerSpeed, StatSystem::ST_COUNTER);
    stats->CreateStat("PlayerIntellect", StatSystem::PlayerIntellect, StatSystem::ST_COUNTER);
    CharacterStats* s = Stats("Player");
    s->strength(97);
    // The answer is whether the stat is full after the gain, not whether it grew: 97 + 5 is cut to
    // 100 and gives true.
    EXPECT_TRUE(s->IncreaseStrength(5));
    EXPECT_FLOAT_EQ(s->strength(), 100);
    EXPECT_TRUE(PopUp("+STR"));
    EXPECT_FLOAT_EQ(stats->FindStat(StatSystem::PlayerStrength)->m_Value, 100);
    EXPECT_TRUE(s->IncreaseStrength(1)) << "already full: no gain, still full";

    s->speed(40.5f);
    EXPECT_FALSE(s->IncreaseSpeed(0.25f));
    EXPECT_FLOAT_EQ(stats->FindStat(StatSystem::PlayerSpeed)->m_Value, 40.75f) << "speed is not truncated";
    s->intellect(30);
    // 30 + 0.7 = 30.7 is stored in the statistic as 30, while the speed of 40.75 above keeps its
    // fraction.
    EXPECT_FALSE(s->IncreaseIntellect(0.7f));
    EXPECT_FLOAT_EQ(stats->FindStat(StatSystem::PlayerIntellect)->m_Value, 30) << "intellect is";
    EXPECT_TRUE(PopUp("+SPD"));
    EXPECT_TRUE(PopUp("+INT"));
    // Strength is still 100 here, so an amount of 0 answers false even when the stat is full.
    // ReduceIntellect(0) does the same below with intellect at 0.
    EXPECT_FALSE(s->IncreaseStrength(0.0f));

    s->intellect(4);
    EXPECT_TRUE(s->ReduceIntellect(10));
    EXPECT_FLOAT_EQ(s->intellect(), 0);
    EXPECT_TRUE(PopUp("-INT"));
    // The first reduction logged "-INT" already; without clearing, the check for its absence would
    // find that one.
    m_Log.Clear();
    EXPECT_TRUE(s->ReduceIntellect(1)) << "already at 0";
    EXPECT_FALSE(PopUp("-INT")) << "no pop-up when it was 0 already";
    EXPECT_FALSE(s->ReduceIntellect(0));
}

TEST_F(StatsTest, AnNpcsWorkoutShowsNothingAndLeavesThePlayersStatistics) {
    auto* stats = engine::GameObject::Create("Stats")->AddComponent<StatSystem>();
    stats->InitStats(1, 0);
    // The statistic exists, so an NPC's gain could reach it; the 0 at the end shows that it was
    // left alone.
    stats->CreateStat("PlayerStrength", StatSystem::PlayerStrength, StatSystem::ST_COUNTER);
    CharacterStats* s = Stats();
    s->IncreaseStrength(5);
    EXPECT_FALSE(PopUp("+STR"));
    EXPECT_FLOAT_EQ(stats->FindStat(StatSystem::PlayerStrength)->m_Value, 0);
}

TEST_F(StatsTest, StrengthAndSpeedAtEightyAwardTheFlagOnce) {
    CharacterStats* s = Stats("Player");
    s->strength(79);
    // Speed is at the limit already, so strength decides. 79.5 is not enough and exactly 80 is.
    // The flag is set by the gain itself, as no frame runs in between.
    s->speed(80);
    s->IncreaseStrength(0.5f);
    EXPECT_FALSE(s->awardedLetsGetPhysical);
    s->IncreaseStrength(0.5f);
    EXPECT_TRUE(s->awardedLetsGetPhysical);
}

TEST_F(StatsTest, HealthLossStopsAtZero) {
    CharacterStats* s = Stats();
    s->health(3);
    // The answer is whether health is at 0 afterwards: 3 - 2 leaves 1 and gives false, the next
    // point gives true, and so does a further loss at 0.
    EXPECT_FALSE(s->ReduceHealth(2));
    EXPECT_TRUE(s->ReduceHealth(1));
    EXPECT_FLOAT_EQ(s->health(), 0);
    EXPECT_TRUE(s->ReduceHealth(5));
    EXPECT_FLOAT_EQ(s->health(), 0);
}

TEST_F(StatsTest, WeaponGradesAddTheirDamage) {
    CharacterStats* s = Stats();
    EXPECT_EQ(s->GetWeaponDamageByLevel(WeaponDamageEnum::None), 0u);
    EXPECT_EQ(s->GetWeaponDamageByLevel(WeaponDamageEnum::Medium), 4u);
    EXPECT_EQ(s->GetWeaponDamageByLevel(WeaponDamageEnum::Extreme), 10u);
    // Values past either end of the enum give 0, so the lookup has to hold for a negative grade as
    // well as one that is too large.
    EXPECT_EQ(s->GetWeaponDamageByLevel(static_cast<WeaponDamageEnum>(6)), 0u);
    EXPECT_EQ(s->GetWeaponDamageByLevel(static_cast<WeaponDamageEnum>(-1)), 0u);
}

TEST_F(StatsTest, ACountersOperationsCountAndSet) {
    CharacterStats* s = Stats();
    s->IncrementNumberOfFavoursCompleted();
    s->IncrementNumberOfFavoursCompleted();
    s->IncrementNumberOfUsedItems();
    // Set replaces the count, while each Increment adds one. A counter that was not touched stays
    // at 0.
    s->SetNumberOfTimesBeatenUp(7);
    EXPECT_EQ(s->GetNumberOfFavoursCompleted(), 2);
    EXPECT_EQ(s->GetNumberOfUsedItems(), 1);
    EXPECT_EQ(s->GetNumberOfTimesBeatenUp(), 7);
    EXPECT_EQ(s->GetNumberOfItemsCrafted(), 0);
}

TEST_F(StatsTest, RandomisedBaselinesVaryEachAroundItsValue) {
    CharacterStats* s = Stats();
    s->healthBaseline = s->strengthBaseline = s->speedBaseline = s->intellectBaseline = 50;
    s->RandomiseStats(5.0f);
    // Read before another frame runs, because a frame would work out the health baseline from
    // strength again and replace the varied value. The variation is random, so only the limits of
    // 50 - 5 and 50 + 5 are checked.
    for (float b : {s->healthBaseline, s->strengthBaseline, s->speedBaseline, s->intellectBaseline}) {
        EXPECT_GE(b, 45);
        EXPECT_LE(b, 55);
    }
}

}  // namespace

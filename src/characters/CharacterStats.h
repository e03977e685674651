// A character's stats: health, strength, speed, intellect and fatigue with their baselines,
// money, the distance walked and the life counters the score reads.
#pragma once

#include <array>
#include <cstdint>

#include "characters/CharStatsEnum.h"
#include "characters/StatModifierEnum.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "items/WeaponDamageEnum.h"

// Beside every Character. Values are floats on a 0 to 100 scale. At start the baselines come from
// the current map (NPCs: its stat level, the player: its player baselines, visitors: the
// defaults) and every stat starts at its baseline; a loaded save overwrites them afterwards.
//
// Each frame, in this order:
// 1. Health below its baseline regenerates (per second: 2 in a medical bed, 1.5 while eating,
//    0.25 otherwise), never past the baseline, but only while the player fights nobody: during
//    the player's fight nobody regenerates. Health above its baseline is cut to it at once.
// 2. Strength above its baseline decays (0.5 a second), not below it.
// 3. The health baseline becomes (strength + 0.5) x 0.5: it follows strength every frame.
// 4. Speed and intellect decay like strength.
// 5. While fatigue is above 0 a one-second timer runs; each time it runs out, one recovery tick
//    removes a fixed amount by the resting modifier (shower 4, sitting 2, eating 6, sleeping 2,
//    standing 0.2, anything else nothing). Every exertion restarts the timer at a full second.
// 6. The player eating gets an energy pop-up once a second.
// Pop-ups appear once per whole point: the whole numbers of health and fatigue last seen are kept.
class CharacterStats : public engine::Component {
public:
    static constexpr float maxStatsLevel = 100.0f;
    static float kLetsGetPhysicalThreshold;

    float healthBaseline = 50.0f;
    float strengthBaseline = 50.0f;
    float speedBaseline = 50.0f;
    float intellectBaseline = 50.0f;
    float fatigueBaseline = 30.0f;
    // World units walked; 0 at start.
    float distanceWalked = 0.0f;
    // Cash, read and written directly by gifts, trading, payments and the player's record.
    int32_t money = 0;
    float healthRestoreRate = 0.25f;
    float restingHealthRestoreRate = 1.5f;
    float infirmaryBedHealthRestoreRate = 2.0f;
    // Kept with the tunables; no rule reads it.
    float fatigueDecayRate = 0.5f;
    float strengthDecayRate = 0.5f;
    float speedDecayRate = 0.5f;
    float intellectDecayRate = 0.5f;
    float showeringFatigueDecrease = 4.0f;
    float sittingFatigueDecrease = 2.0f;
    float eatingFatigueDecrease = 6.0f;
    float sleepingFatigueDecrease = 2.0f;
    float standingFatigueDecrease = 0.2f;
    // Base damage of a blow (combat scales it by strength).
    float unarmedDamage = 1.0f;
    // Kept with the tunables; no rule reads it.
    float normalAttackFrequency = 2.0f;
    StatModifierEnum restingModifier = StatModifierEnum::None;
    // Set once strength and speed have both reached kLetsGetPhysicalThreshold.
    bool awardedLetsGetPhysical = false;
    bool mMaxValues = false;
    // Damage a weapon of each WeaponDamageEnum grade adds.
    std::array<uint32_t, 6> weaponLevelDamage{0, 2, 4, 6, 8, 10};

    // Writing health keeps it at most 100; the others are stored as given.
    float health() const { return m_health; }
    void health(float value);
    float strength() const { return m_strength; }
    void strength(float value) { m_strength = value; }
    float speed() const { return m_speed; }
    void speed(float value) { m_speed = value; }
    float intellect() const { return m_intellect; }
    void intellect(float value) { m_intellect = value; }
    float fatigue() const { return m_fatigue; }
    void fatigue(float value) { m_fatigue = value; }

    // fatigue + taskFatigue stays below 100.
    bool HasEnoughEnergyForTask(float taskFatigue) const;
    // Nothing and false below epsilon. Otherwise adds (capped at 100), restarts the recovery
    // timer at a full second, and answers whether fatigue is now full.
    bool IncreaseFatigue(float amount);
    // Nothing unless above epsilon; fatigue falls, not below 0; the player's pop-up on request.
    void ReduceFatigue(float amount, bool bShowStatAdjust);
    // The one-second recovery tick: acts on the current restingModifier; the argument is not used.
    void ReduceFatigue(StatModifierEnum activity);
    // Health falls, not below 0; true when this blow takes it to 0 or below.
    bool ReduceHealth(float amount);
    // Nothing and false below epsilon; otherwise the stat grows (capped at 100) and the answer is
    // whether it is at 100. A real gain shows the player's pop-up and sets its statistic.
    bool IncreaseStrength(float amount);
    bool IncreaseSpeed(float amount);
    bool IncreaseIntellect(float amount);
    // Nothing and false unless above epsilon; true when intellect hit 0 (it stays at 0).
    bool ReduceIntellect(float amount);
    // 0 for a grade outside the table.
    uint32_t GetWeaponDamageByLevel(WeaponDamageEnum damageLevel) const;

    // Strength, speed and intellect baselines each baseValue + a uniform draw in [min, max]
    // (three draws, in that order); the health baseline half the strength baseline.
    void RandomiseStats(float baseValue, float min, float max);
    // Adds a uniform draw in [-variance, variance] to the health, strength, speed and intellect
    // baselines, in that order.
    void RandomiseStats(float variance);
    // The baselines of the current map (see the class comment); unchanged without a map.
    void SetupMapBaselineStats();
    void AwardLetsGetPhysicalAchievement() { awardedLetsGetPhysical = true; }

    int GetNumberOfFavoursCompleted() const { return NumberOfFavoursCompleted; }
    void IncrementNumberOfFavoursCompleted() { ++NumberOfFavoursCompleted; }
    void SetNumberOfFavoursCompleted(int value) { NumberOfFavoursCompleted = value; }
    int GetNumberOfFavoursFailed() const { return NumberOfFavoursFailed; }
    void IncrementNumberOfFavoursFailed() { ++NumberOfFavoursFailed; }
    void SetNumberOfFavoursFailed(int value) { NumberOfFavoursFailed = value; }
    int GetNumberOfJobQuotasMet() const { return NumberOfJobQuotasMet; }
    void IncrementNumberOfJobQuotasMet() { ++NumberOfJobQuotasMet; }
    void SetNumberOfJobQuotasMet(int value) { NumberOfJobQuotasMet = value; }
    int GetNumberOfTimesAttendedRoutine() const { return NumberOfTimesAttendedRoutine; }
    void IncrementNumberOfTimesAttendedRoutine() { ++NumberOfTimesAttendedRoutine; }
    void SetNumberOfTimesAttendedRoutine(int value) { NumberOfTimesAttendedRoutine = value; }
    int GetNumberOfTimesThrownInSolitary() const { return NumberOfTimesThrownInSolitary; }
    void IncrementNumberOfTimesThrownInSolitary() { ++NumberOfTimesThrownInSolitary; }
    void SetNumberOfTimesThrownInSolitary(int value) { NumberOfTimesThrownInSolitary = value; }
    int GetNumberOfTimesBeatenUp() const { return NumberOfTimesBeatenUp; }
    void IncrementNumberOfTimesBeatenUp() { ++NumberOfTimesBeatenUp; }
    void SetNumberOfTimesBeatenUp(int value) { NumberOfTimesBeatenUp = value; }
    int GetNumberOfItemsCrafted() const { return NumberOfItemsCrafted; }
    void IncrementNumberOfItemsCrafted() { ++NumberOfItemsCrafted; }
    void SetNumberOfItemsCrafted(int value) { NumberOfItemsCrafted = value; }
    int GetNumberOfUsedItems() const { return NumberOfUsedItems; }
    void IncrementNumberOfUsedItems() { ++NumberOfUsedItems; }
    void SetNumberOfUsedItems(int value) { NumberOfUsedItems = value; }

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<CharacterStats>& f);

private:
    bool IsPlayer() const;
    // The player's pop-up with that text (nothing for anyone else).
    void PlayerPopUp(const char* text, bool positive) const;
    void SetPlayerStatistic(int id, float value) const;
    void CheckLetsGetPhysical();
    // Rule 1 of the frame: no regeneration during the player's fight.
    static bool PlayerIsFighting();

    float m_health = 0.0f;
    float m_strength = 0.0f;
    float m_speed = 0.0f;
    float m_intellect = 0.0f;
    float m_fatigue = 0.0f;
    int m_lastHealth = 0;
    int m_lastFatigue = 0;
    float m_energyIconTimer = 0.0f;
    float m_fatigueTimer = 0.0f;

    int NumberOfFavoursCompleted = 0;
    int NumberOfFavoursFailed = 0;
    int NumberOfJobQuotasMet = 0;
    int NumberOfTimesAttendedRoutine = 0;
    int NumberOfTimesThrownInSolitary = 0;
    int NumberOfTimesBeatenUp = 0;
    int NumberOfItemsCrafted = 0;
    int NumberOfUsedItems = 0;
};

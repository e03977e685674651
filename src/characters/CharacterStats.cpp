// Character stats: baselines, regeneration and decay, fatigue ticks, stat gains and life counters.
#include "characters/CharacterStats.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/Localization.h"
#include "hud/UIItemBuilder.h"
#include "platform/StatSystem.h"
#include "world/MapsConfiguration.h"

// Moves a character's stats between their baselines and what activity gains or costs. Start takes
// the baselines from the map and copies them into the current values; Update then draws the values
// back towards them and runs the fatigue tick chosen by restingModifier. The increase and reduce
// methods change a value at once, between frames. Pop-ups and platform statistics pass through two
// helpers that do nothing unless the object is tagged as the player.
float CharacterStats::kLetsGetPhysicalThreshold = 80.0f;

namespace {
constexpr float kEpsilon = engine::Mathf::Epsilon;

// Truncates toward zero, so 49.1 and 49.9 both count as 49 and a change between them is no new
// whole point.
int Whole(float v) {
    return static_cast<int>(std::trunc(v));
}

// Base and spread of the NPC baselines by the map's stat level.
struct LevelBand {
    float base;
    float spread;
};
// Indexed by the map's stat level. The spread is only added upwards: level 2 gives 40 to 60, and
// the last level gives 80 to 95, which stays under the cap.
constexpr LevelBand kBands[] = {{10, 10}, {20, 20}, {40, 20}, {60, 20}, {80, 15}};
}  // namespace

void CharacterStats::health(float value) {
    m_health = std::min(value, maxStatsLevel);
}

bool CharacterStats::IsPlayer() const {
    return GetGameObject()->CompareTag("Player");
}

void CharacterStats::PlayerPopUp(const char* text, bool positive) const {
    if (!IsPlayer()) return;
    UIItemBuilder::ShowStatAdjustment(GetGameObject(), text,
                                      positive ? eStatDisplayType::Positive : eStatDisplayType::Negative);
}

void CharacterStats::SetPlayerStatistic(int id, float value) const {
    // The statistics are the player's: an NPC's workout must not overwrite them.
    if (!IsPlayer()) return;
    if (StatSystem* s = StatSystem::TheInstance()) s->SetStat(id, value);
}

// Looks at the one Player instance, not at this character. A missing player, character or combat
// component counts as no fight.
bool CharacterStats::PlayerIsFighting() {
    const Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    const Combat* combat = c ? c->combat.Get() : nullptr;
    return combat && combat->HasCombatants();
}

bool CharacterStats::HasEnoughEnergyForTask(float taskFatigue) const {
    // The comparison is strict: at fatigue 90 a task costing 10 is refused, while one costing 9 is
    // allowed.
    return m_fatigue + taskFatigue < maxStatsLevel;
}

bool CharacterStats::IncreaseFatigue(float amount) {
    if (amount < kEpsilon) return false;
    m_fatigue += amount;
    // Exertions less than a second apart keep pushing the next recovery tick away, so fatigue does
    // not fall during steady work.
    m_fatigueTimer = 1.0f;
    m_fatigue = std::min(m_fatigue, maxStatsLevel);
    // Keeps the remembered whole number in step on the way up, so a later recovery is compared
    // with the present value and not an old one.
    if (Whole(m_fatigue) != m_lastFatigue) m_lastFatigue = Whole(m_fatigue);
    return maxStatsLevel - m_fatigue < kEpsilon;
}

void CharacterStats::ReduceFatigue(float amount, bool bShowStatAdjust) {
    // Written as a negated comparison, which also turns away NaN.
    if (!(amount > kEpsilon)) return;
    m_fatigue = std::max(0.0f, m_fatigue - amount);
    if (Whole(m_fatigue) != m_lastFatigue) {
        // Updated even when no pop-up is wanted, so a later call that wants one does not announce
        // an old change. From 30.5, steps of 0.2 give 30.3, 30.1 and 29.9, and only the third
        // changes the whole number.
        m_lastFatigue = Whole(m_fatigue);
        if (bShowStatAdjust) PlayerPopUp(Localization::Get("Text.HUD.Energy").c_str(), true);
    }
}

void CharacterStats::ReduceFatigue(StatModifierEnum /*activity*/) {
    switch (restingModifier) {
        case StatModifierEnum::Shower:
            ReduceFatigue(showeringFatigueDecrease, true);
            break;
        case StatModifierEnum::Sitting:
            ReduceFatigue(sittingFatigueDecrease, false);
            break;
        case StatModifierEnum::Eating:
            // No pop-up here, because Update shows the eating player an energy pop-up on a timer
            // of its own.
            ReduceFatigue(eatingFatigueDecrease, false);
            break;
        case StatModifierEnum::Sleeping:
        case StatModifierEnum::MedicalSleeping:
            ReduceFatigue(sleepingFatigueDecrease, true);
            break;
        case StatModifierEnum::Standing:
            ReduceFatigue(standingFatigueDecrease, false);
            break;
        default:
            break;
    }
}

bool CharacterStats::ReduceHealth(float amount) {
    // Worked out before the clamp. A character already at 0 also answers true to a further blow.
    const bool down = m_health - amount <= 0.0f;
    m_health = std::max(0.0f, m_health - amount);
    return down;
}

void CharacterStats::CheckLetsGetPhysical() {
    // Strength and speed gains both call this, since either may be the last to reach the
    // threshold; 80 and 79 is not enough. The flag stops a second award.
    if (!awardedLetsGetPhysical && m_strength >= kLetsGetPhysicalThreshold &&
        m_speed >= kLetsGetPhysicalThreshold)
        AwardLetsGetPhysicalAchievement();
}

bool CharacterStats::IncreaseStrength(float amount) {
    if (amount < kEpsilon) return false;
    const float before = m_strength;
    m_strength = std::min(m_strength + amount, maxStatsLevel);
    // Compares the gain after the cap. From 99.5, adding 2 gives 100 and a pop-up; the next call
    // gains nothing and stays silent, yet still returns true.
    if (m_strength - before > kEpsilon) {
        PlayerPopUp("+STR", true);
        SetPlayerStatistic(StatSystem::PlayerStrength, static_cast<float>(Whole(m_strength)));
        CheckLetsGetPhysical();
    }
    return maxStatsLevel - m_strength <= kEpsilon;
}

bool CharacterStats::IncreaseSpeed(float amount) {
    if (amount < kEpsilon) return false;
    const float before = m_speed;
    m_speed = std::min(m_speed + amount, maxStatsLevel);
    if (m_speed - before > kEpsilon) {
        PlayerPopUp("+SPD", true);
        SetPlayerStatistic(StatSystem::PlayerSpeed, m_speed);
        CheckLetsGetPhysical();
    }
    return maxStatsLevel - m_speed <= kEpsilon;
}

bool CharacterStats::IncreaseIntellect(float amount) {
    if (amount < kEpsilon) return false;
    const float before = m_intellect;
    m_intellect = std::min(m_intellect + amount, maxStatsLevel);
    if (m_intellect - before > kEpsilon) {
        PlayerPopUp("+INT", true);
        SetPlayerStatistic(StatSystem::PlayerIntellect, static_cast<float>(Whole(m_intellect)));
    }
    return maxStatsLevel - m_intellect <= kEpsilon;
}

bool CharacterStats::ReduceIntellect(float amount) {
    if (!(amount > kEpsilon)) return false;
    const bool wasAbove = m_intellect > 0.0f;
    m_intellect -= amount;
    // Shown only if there was intellect to lose, so a character at 0 gets no pop-up.
    if (wasAbove) PlayerPopUp("-INT", false);
    if (m_intellect < 0.0f) {
        m_intellect = 0.0f;
        return true;
    }
    return false;
}

uint32_t CharacterStats::GetWeaponDamageByLevel(WeaponDamageEnum damageLevel) const {
    const int i = static_cast<int>(damageLevel);
    // The range check must come first, because the array's operator[] does no checking.
    return i >= 0 && i < static_cast<int>(weaponLevelDamage.size()) ? weaponLevelDamage[i] : 0;
}

void CharacterStats::RandomiseStats(float baseValue, float min, float max) {
    strengthBaseline = baseValue + engine::Random::Range(min, max);
    speedBaseline = baseValue + engine::Random::Range(min, max);
    intellectBaseline = baseValue + engine::Random::Range(min, max);
    healthBaseline = strengthBaseline * 0.5f;
}

// Shifts the present baselines, so repeated calls add up, and the results are not held to the 0 to
// 100 scale.
void CharacterStats::RandomiseStats(float variance) {
    healthBaseline += engine::Random::Range(-variance, variance);
    strengthBaseline += engine::Random::Range(-variance, variance);
    speedBaseline += engine::Random::Range(-variance, variance);
    intellectBaseline += engine::Random::Range(-variance, variance);
}

void CharacterStats::SetupMapBaselineStats() {
    const engine::GameObject* go = GetGameObject();
    // Visitors leave before the map is read and keep the baselines they already have.
    if (go->CompareTag("Visitor")) return;
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (!map) return;
    if (go->CompareTag("Player")) {
        strengthBaseline = map->playerStrengthBaseline;
        speedBaseline = map->playerSpeedBaseline;
        intellectBaseline = map->playerIntellectBaseline;
        healthBaseline = strengthBaseline * 0.5f;
        return;
    }
    const int level = static_cast<int>(map->eCharacterStats);
    if (level >= 0 && level < static_cast<int>(std::size(kBands))) {
        RandomiseStats(kBands[level].base, 0.0f, kBands[level].spread);
    } else {
        // A stat level outside the table gives baselines of 0.
        RandomiseStats(0.0f, 0.0f, 0.0f);
    }
}

void CharacterStats::Start() {
    // Has to run before the copies below, which take whatever baselines are set at that moment.
    SetupMapBaselineStats();
    distanceWalked = 0.0f;
    money = 0;
    m_strength = strengthBaseline;
    m_speed = speedBaseline;
    m_health = healthBaseline;
    m_intellect = intellectBaseline;
    m_fatigue = fatigueBaseline;
    // Seeding the remembered whole numbers keeps the starting values from being taken for a change
    // on the first frame.
    m_lastHealth = Whole(m_health);
    m_lastFatigue = Whole(m_fatigue);
    weaponLevelDamage = {0, 2, 4, 6, 8, 10};
}

void CharacterStats::Update() {
    const float dt = engine::Time::DeltaTime();

    // Runs before the baseline is recomputed below, so health is measured against the baseline
    // left by the previous frame.
    if (m_health < healthBaseline) {
        if (!PlayerIsFighting()) {
            const float rate = restingModifier == StatModifierEnum::MedicalSleeping
                                   ? infirmaryBedHealthRestoreRate
                               : restingModifier == StatModifierEnum::Eating ? restingHealthRestoreRate
                                                                             : healthRestoreRate;
            // The cap absorbs the last step: at a rate of 2 and a frame of 0.02 seconds, the 0.04
            // gained cannot carry health past the baseline.
            m_health = std::min(healthBaseline, m_health + rate * dt);
            if (Whole(m_health) != m_lastHealth) {
                // Tracked in every resting mode, so lying down in a medical bed does not announce
                // points regained earlier.
                m_lastHealth = Whole(m_health);
                if (restingModifier == StatModifierEnum::MedicalSleeping)
                    PlayerPopUp(Localization::Get("Text.HUD.Health").c_str(), true);
            }
        }
    } else if (m_health > healthBaseline) {
        m_health = healthBaseline;
    }

    if (m_strength > strengthBaseline)
        m_strength = std::max(strengthBaseline, m_strength - strengthDecayRate * dt);
    // Uses the strength just decayed above. With strength 50 the result is 25.25, a little over
    // the 25 set at start, so a fresh character regenerates a quarter point.
    healthBaseline = (m_strength + 0.5f) * 0.5f;
    if (m_speed > speedBaseline) m_speed = std::max(speedBaseline, m_speed - speedDecayRate * dt);
    if (m_intellect > intellectBaseline)
        m_intellect = std::max(intellectBaseline, m_intellect - intellectDecayRate * dt);

    if (m_fatigue > 0.0f) {
        m_fatigueTimer -= dt;
        if (m_fatigueTimer <= 0.0f) {
            // The overshoot is not carried over, so one long frame of three seconds still gives a
            // single tick. The timer begins at 0, so without a prior exertion the first tick comes
            // on the first frame with fatigue.
            m_fatigueTimer = 1.0f;
            ReduceFatigue(restingModifier);
        }
    }

    // Separate from the fatigue timer, so it also runs at fatigue 0. Its partial second is kept
    // when eating stops and counts towards the next meal.
    if (restingModifier == StatModifierEnum::Eating && IsPlayer()) {
        m_energyIconTimer += dt;
        if (m_energyIconTimer >= 1.0f) {
            m_energyIconTimer = 0.0f;
            PlayerPopUp(Localization::Get("Text.HUD.Energy").c_str(), true);
        }
    }
}

// Lists baselines, rates and tick amounts; current values, money and life counters are left out.
// Start can still replace the listed strength, speed, intellect and health baselines with those of
// the map.
void CharacterStats::DescribeFields(engine::FieldTable<CharacterStats>& f) {
    ENGINE_FIELD(f, healthBaseline);
    ENGINE_FIELD(f, strengthBaseline);
    ENGINE_FIELD(f, speedBaseline);
    ENGINE_FIELD(f, intellectBaseline);
    ENGINE_FIELD(f, fatigueBaseline);
    ENGINE_FIELD(f, healthRestoreRate);
    ENGINE_FIELD(f, restingHealthRestoreRate);
    ENGINE_FIELD(f, infirmaryBedHealthRestoreRate);
    ENGINE_FIELD(f, fatigueDecayRate);
    ENGINE_FIELD(f, strengthDecayRate);
    ENGINE_FIELD(f, speedDecayRate);
    ENGINE_FIELD(f, intellectDecayRate);
    ENGINE_FIELD(f, showeringFatigueDecrease);
    ENGINE_FIELD(f, sittingFatigueDecrease);
    ENGINE_FIELD(f, eatingFatigueDecrease);
    ENGINE_FIELD(f, sleepingFatigueDecrease);
    ENGINE_FIELD(f, standingFatigueDecrease);
    ENGINE_FIELD(f, unarmedDamage);
    ENGINE_FIELD(f, normalAttackFrequency);
}

ENGINE_REGISTER_COMPONENT(CharacterStats)

// The tuning and the live progress of one gym machine's mini-game.
#pragma once

#include <string>

#include "characters/WorkoutEnum.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
}
namespace Pellan {
class PropertyCollection;
}

// Progress runs from 0 to progressTarget (a full bar is one repetition); the hot spot is the part
// of that range a press must hit. The map overrides seven values per kind of machine, named
// "Exercise_" + the kind's name + a suffix ("Exercise_PunchBag_ProgressTarget"); the hot spot, the
// reward count and the rewards are authored on the machine.
//
// A property the map lacks keeps the machine's authored value (logged once per property), so a
// machine never divides by a target of 0 nor fails every press against it; a target or an
// increment of 0 or less from the map is refused (logged) for the same reason.
class WorkoutCommon : public engine::Component {
public:
    WorkoutEnum workoutType = WorkoutEnum::Treadmill;
    // Per press, or per second in the timing game.
    float progressIncrement = 0.5f;
    float progressTarget = 3.0f;
    // Every this many good repetitions earn the reward; 0 or less never rewards.
    int rewardRepsCount = 2;
    float hotSpotRangeMin = 3.0f;
    float hotSpotRangeMax = 3.0f;
    // How far the hot spot's end moves down per reward of the timing game.
    float hotSpotShrinkValue = 0.25f;
    // The hot spot never narrows below this fraction of its initial width.
    float hotSpotMaxShrinkFactor = 0.5f;
    // Drift of the rhythm game's hot spot, progress units per second.
    float hotSpotMoveSpeed = 1.0f;
    // Progress lost per second while idle.
    float decayRateInitial = 2.0f;
    float decayRateFinal = 2.0f;
    float decayRateIncrement = 0.0f;
    float strengthIncrease = 0.0f;
    float speedIncrease = 0.0f;
    float fatigueIncrease = 0.0f;
    // The animator state played on the machine ("" for none) and the parameters set when getting
    // on and off.
    std::string characterAnimName;
    std::string characterAnimStartParameter;
    std::string characterAnimEndParameter;
    // Where the character stands on the machine, from its position (a bag's user stands beside
    // it); the treadmill keeps its own offset.
    engine::Vector2 interactionPosOffset;
    engine::AudioClip* repCompleteAudio = nullptr;
    engine::AudioClip* foulAudio = nullptr;
    engine::AudioClip* rewardAudio = nullptr;

    float m_progress = 0.0f;
    float m_decayRate = 2.0f;
    float m_hotSpotStart = 3.0f;
    float m_hotSpotEnd = 3.0f;

    float hotSpotStart() const { return m_hotSpotStart; }
    float hotSpotEnd() const { return m_hotSpotEnd; }

    // The running level's map overrides (nothing without a world map).
    void UpdateStatsFromXML();
    // The same from a map's properties; null changes nothing.
    void UpdateStatsFrom(const Pellan::PropertyCollection* mapProperties);
    // The map property of this machine's kind: "Exercise_" + kind + suffix.
    std::string PropertyName(const char* suffix) const;

    void ResetProgress() { m_progress = 0.0f; }
    void IncreaseProgress() { m_progress += progressIncrement; }
    void IncreaseProgressOverTime();
    bool HasProgressReachedTarget() const { return m_progress >= progressTarget; }
    // Progress falls by the decay rate times the modifier per second, never below 0.
    void DecayProgress(float rateModifier);
    // progress / target; 1 when the target is at most epsilon.
    float GetNormalizedProgress() const;
    void ResetDecay() { m_decayRate = decayRateInitial; }
    void IncreaseDecay();
    void ResetHotSpot();
    // Divided by the target; 0 when the target is at most epsilon.
    float GetNormalizedHotSpotStart() const;
    float GetNormalizedHotSpotEnd() const;
    // The timing game's reward: the end moves down by hotSpotShrinkValue, unless that would take
    // the width below hotSpotMaxShrinkFactor of the initial width (the step is skipped whole).
    void ShinkHotSpot();
    // Both ends move by amount when the hot spot stays inside (epsilon, target); false otherwise.
    bool MoveHotSpot(float amount);
    // Start <= progress <= end.
    bool IsProgressWithinHotSpotRange() const;
    // The numReps-th good repetition in a row earns the reward.
    bool IsRewardRepetition(int numReps) const {
        return rewardRepsCount > 0 && numReps > 0 && numReps % rewardRepsCount == 0;
    }

    void Start() override;

    static void DescribeFields(engine::FieldTable<WorkoutCommon>& f);
};

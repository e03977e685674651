// The gym hints: the first workout on each kind of machine shows what it trains.
#pragma once

#include "characters/WorkoutEnum.h"
#include "tutorial/BaseTutorial.h"

// A bubble with the machine's text while the gym's workout controller reports that workout.
class GymWorkoutHint : public BaseTutorial {
public:
    // Nothing to prepare, because Update polls the controller itself.
    void Initialise() override {}
    void Update() override;
    // Kept per object, so showing one machine's hint does not silence the others.
    bool m_bShown = false;

protected:
    // The workout that Update compares with the controller's current one.
    virtual WorkoutEnum Workout() const = 0;
    // Must not be null: AskBubble would then show the hint's own page instead of a text.
    virtual const char* TextKey() const = 0;
};

// Id names an entry in both TutorialManager::Tutorials and WorkoutEnum, so a new hint needs the
// same name in each. Treadmill, for example, gives Tutorials::Treadmill and
// WorkoutEnum::Treadmill.
#define CELLBREAK_GYM_HINT(Class, Id, Key)                               \
    class Class : public GymWorkoutHint {                                \
    public:                                                              \
        TutorialManager::Tutorials GetTutorialEnum() const override {    \
            return TutorialManager::Tutorials::Id;                       \
        }                                                                \
                                                                         \
    protected:                                                           \
        WorkoutEnum Workout() const override { return WorkoutEnum::Id; } \
        const char* TextKey() const override { return Key; }             \
    };

// The keys cannot be built from the Id: Jogging uses CrashMatSpeed and PushUps uses
// CrashMatStrength.
CELLBREAK_GYM_HINT(GymTreadmillHint, Treadmill, "Text.Help.Gym.Treadmill")
CELLBREAK_GYM_HINT(GymJoggingHint, Jogging, "Text.Help.Gym.CrashMatSpeed")
CELLBREAK_GYM_HINT(GymSkippingHint, Skipping, "Text.Help.Gym.Skip")
CELLBREAK_GYM_HINT(GymWeightsHint, Weights, "Text.Help.Gym.Weights")
CELLBREAK_GYM_HINT(GymLogLiftingHint, LogLifting, "Text.Help.Gym.Logs")
CELLBREAK_GYM_HINT(GymPunchBagHint, PunchBag, "Text.Help.Gym.PunchBag")
CELLBREAK_GYM_HINT(GymSpeedBagHint, SpeedBag, "Text.Help.Gym.SpeedBag")
CELLBREAK_GYM_HINT(GymChinUpBarHint, ChinUpBar, "Text.Help.Gym.ChinUps")
CELLBREAK_GYM_HINT(GymPushUpsHint, PushUps, "Text.Help.Gym.CrashMatStrength")

#undef CELLBREAK_GYM_HINT

// The character state of running on a treadmill: each Exercise press fills the bar, a full bar is
// one repetition, and every few repetitions earn speed.
#pragma once

#include "characters/BaseCharacterState.h"

class WorkoutCommon;

// Steps: entering (the glide on; the runner faces right and the animators run at twice their
// speed, the machine's run shown when it names one), running, leaving (the glide off, then the
// state finishes). The bar decays while the runner is idle. Inmates run for show and gain nothing;
// there is no stop at speed 100. A treadmill without tuning ends the state at entry.
class UsingTreadmillState : public BaseCharacterState {
public:
    enum class ExerciseInputEnum { None = 0, Left = 1, Right = 2, Any = 3 };
    enum class Step { None, Entering, Using, Leaving };

    static constexpr float kAnimSpeedUpFactor = 2.0f;

    int numReps = 0;
    bool bExit = false;
    // On the belt.
    bool bUsingTreadmill = false;
    engine::Ref<WorkoutCommon> workoutCommon;
    // The animator speeds before getting on.
    float normalBodyAnimSpeed = 1.0f;
    float normalOutfitAnimSpeed = 1.0f;

    Step CurrentStep() const { return m_Step; }

    void EnterMainState(Character* theOwner) override;
    // Only while running: a free tile in the walk direction becomes the exit. The walk is zero.
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;
    void AbortInteractionNow() override;

private:
    void Update_EnteringTreadmill();
    void Update_UsingTreadmill();
    void Update_LeavingTreadmill();
    void Install(Step step);

    Step m_Step = Step::None;
};

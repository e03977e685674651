// The character state of lifting on a weights bench: Exercise presses raise the bar; a full lift is
// held a moment at the top and lowered before the next.
#pragma once

#include "characters/BaseCharacterState.h"

class WorkoutCommon;

// Steps: entering (the glide on, then the lift's animation), lifting (presses fill the bar and the
// lift follows it), holding at the top for holdTime, lowering at twice the idle decay (presses are
// not read while holding or lowering), leaving (the glide off, then the state finishes). Every
// rewardRepsCount lifts earn strength and cost fatigue; the lift that reaches strength 100 ends
// the workout. Inmates lift for show. A bench without tuning ends the state at entry.
class UsingWeightsState : public BaseCharacterState {
public:
    enum class ExerciseInputEnum { None = 0, Left = 1, Right = 2, Any = 3 };
    enum class Step { None, Entering, Lifting, Hold, Lowering, Leaving };

    bool bExit = false;
    // On the bench.
    bool bUsingWeightsBench = false;
    float holdTimer = 0.0f;
    engine::Ref<WorkoutCommon> workoutCommon;
    float holdTime = 0.25f;
    int numReps = 0;

    Step CurrentStep() const { return m_Step; }

    void EnterMainState(Character* theOwner) override;
    // On the bench (also holding or lowering): a free tile in the walk direction becomes the exit.
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;
    void AbortInteractionNow() override;

    void GetOnWeightsBench();
    void GetOffWeightsBench();
    // The lift shown at the bar's height (at most 0.99 of the lift) and frozen; the HUD shows it.
    void UpdateCharacterAnimation();

private:
    void Update_EnteringWeightsBench();
    void Update_LiftingWeights();
    void Update_Hold();
    void Update_LoweringWeights();
    void Update_LeavingWeightsBench();
    void Install(Step step);

    Step m_Step = Step::None;
};

// The character state of the two button-timing gym games: skipping and the punch bag (press once
// while a filling bar crosses the hot spot) and the speed bag (keep the bar in a drifting hot spot).
#pragma once

#include "characters/BaseCharacterState.h"

class WorkoutCommon;

// Steps: mounting (the glide on), waiting for the first press (the timing game), the game, and
// dismounting (the glide off, then the state finishes). Inmates only go through the motions: they
// strike every 0.8 to 1.2 s (0.4 to 0.6 s on the speed bag) and gain nothing.
//
// The timing game ends once the stat the machine trains reaches 100 (speed for skipping, strength
// for the punch bag). A machine of another kind than skipping, punch bag or speed bag has no game
// here: the state ends at entry, as it does without a WorkoutCommon.
class TimingWorkoutState : public BaseCharacterState {
public:
    enum class ExerciseInputEnum { None = 0, Left = 1, Right = 2, Any = 3 };
    enum class Step { None, Mounting, WaitingToStart, TimingMain, RhythmMain, Dismounting };

    static constexpr float rhythmHotSpotMaxMovementFactor = 0.25f;
    static constexpr float rhythmHotSpotMinMovementFactor = 0.1f;
    static constexpr float rhythmHotSpotLowerBounds = 0.33f;
    static constexpr float rhythmHotSpotUpperBounds = 0.9f;
    static constexpr float kAiTimingAnimDelay = 1.0f;
    static constexpr float kAiRhythmAnimDelay = 0.5f;

    bool bExit = false;
    // On the machine.
    bool bUsingEquipment = false;
    engine::Ref<WorkoutCommon> workoutCommon;
    // Good repetitions in a row.
    int numReps = 0;
    // Signed drift speed of the rhythm game's hot spot.
    float rhythmHotSpotMovement = 0.0f;
    // Seconds until the drift turns.
    float rhythmHotSpotMoveTimer = 0.0f;
    float rhythmHotSpotMinDirChangeTime = 0.0f;
    float rhythmHotSpotMaxDirChangeTime = 0.0f;
    float aiAnimTimer = 0.0f;

    Step CurrentStep() const { return m_Step; }

    void EnterMainState(Character* theOwner) override;
    // Only on the machine: a free tile in the walk direction becomes the exit. The walk is zero.
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;
    void AbortInteractionNow() override;

    void GetOnEquipment();
    void GetOffEquipment();
    // The Exercise button went down this frame (the argument is not used).
    bool CheckForValidInput(bool bAlternatingInput);
    // The bags' strike (the attack animation) and, with the sound, the machine's repetition sound.
    void OnRepCompleted(bool bPlaySound);
    void UpdateAiAnimation(float animDelay);
    void UpdateCharacterAnimation();

    // The kinds this state plays.
    static bool PlaysKind(const WorkoutCommon& machine);

private:
    void Update_MountingEquipment();
    void Update_TimingWorkout_WaitingToStart();
    void Update_TimingWorkout_MainUpdate();
    void Update_RhythmWorkout_MainUpdate();
    void Update_DismountingEquipment();
    void Install(Step step);
    // The start of both games' update: off once asked, an inmate's show, a held game or a player
    // too tired; true when the player's press is to be played.
    bool PlayersTurn(float aiAnimDelay);
    // The timing game's centre bar: its hot spot from 0 to 1 - start / end.
    void ShowTimingHotSpot();
    void Miss();
    void Reward();

    Step m_Step = Step::None;
};

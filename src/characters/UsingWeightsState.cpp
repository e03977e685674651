// Lifting on a weights bench.
#include "characters/UsingWeightsState.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/CharacterStats.h"
#include "characters/WorkoutCommon.h"
#include "characters/WorkoutSteps.h"
#include "engine/core/Time.h"
#include "hud/UIWorkoutController.h"

namespace {
// Plays a weights session in which the machine's progress is also the pose: presses raise it, and
// the lift's animation is frozen at the matching point. A full bar leads from lifting to a timed
// hold, then to lowering until the bar is empty, then back to lifting. Each of these three steps
// checks bExit first and leaves through GetOffWeightsBench, which undoes what GetOnWeightsBench
// set up. The state finishes once the glide off is done.
constexpr float kEps = engine::Mathf::Epsilon;
}  // namespace

void UsingWeightsState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    workoutCommon = WorkoutSteps::GetOn(*this, theOwner);
    if (!workoutCommon.Get()) return;
    bExit = false;
    bUsingWeightsBench = false;
    numReps = 0;
    theOwner->autoClearInteractionHandler = true;
    TransitionCharacterToInteractionTarget();
    Install(Step::Entering);
}

engine::Vector2 UsingWeightsState::Walk(engine::Vector2 movement) {
    // The flag holds from GetOnWeightsBench to GetOffWeightsBench, so walking during either glide
    // picks no exit.
    if (bUsingWeightsBench) WorkoutSteps::StepOff(*this, movement, bExit);
    return engine::Vector2::zero();
}

void UsingWeightsState::RequestEndInteraction() {
    bExit = true;
}

void UsingWeightsState::AbortInteractionNow() {
    if (bUsingWeightsBench) GetOffWeightsBench();
    // Must follow GetOffWeightsBench, which installs the leaving step; in the other order that
    // step would stay installed and finish the state later.
    Install(Step::None);
    SetOwnersCollisionEnabled(true);
}

// Called once the glide on is done; from here bUsingWeightsBench tells an abort that there is
// something to undo.
void UsingWeightsState::GetOnWeightsBench() {
    Character* c = owner.Get();
    const WorkoutCommon* machine = workoutCommon.Get();
    if (!c || !machine) return;
    bUsingWeightsBench = true;
    WorkoutSteps::CrossFade(c, machine->characterAnimName, 0.1f);
    Install(Step::Lifting);
    WorkoutSteps::SetExercising(owner.Get(), true);
    if (UIWorkoutController* hud = WorkoutSteps::HudFor(c)) hud->Activate(machine->workoutType);
}

void UsingWeightsState::GetOffWeightsBench() {
    Character* c = owner.Get();
    bUsingWeightsBench = false;
    if (const WorkoutCommon* machine = workoutCommon.Get())
        WorkoutSteps::SetTrigger(c, machine->characterAnimEndParameter);
    // ShowFrozenAt leaves the animators at speed 0; without this the end animation would stand
    // still. The speed becomes 1, not a saved value as on the treadmill.
    WorkoutSteps::SetSpeed(c, 1.0f);
    TransitionCharacterFromInteractionTarget();
    Install(Step::Leaving);
    WorkoutSteps::SetExercising(owner.Get(), false);
    if (UIWorkoutController* hud = WorkoutSteps::HudFor(c)) hud->Deactivate();
}

void UsingWeightsState::Update_EnteringWeightsBench() {
    if (CharacterTransitionDone()) GetOnWeightsBench();
}

void UsingWeightsState::Update_LiftingWeights() {
    if (bExit) {
        GetOffWeightsBench();
        return;
    }
    Character* c = owner.Get();
    WorkoutCommon* machine = workoutCommon.Get();
    if (!c || !machine) return;
    // Inmates stop here and never reach UpdateCharacterAnimation, so the animation started by the
    // cross-fade plays on by itself instead of following the bar.
    if (WorkoutSteps::IsInmate(c) || !WorkoutSteps::GameInputActive()) return;
    if (WorkoutSteps::TooTired(c, *machine)) {
        bExit = true;
        return;
    }
    if (WorkoutSteps::ExercisePressed()) {
        machine->IncreaseProgress();
        if (machine->HasProgressReachedTarget()) {
            // CountRepetition is true just for a rewarded lift, so the stat is looked at only
            // then. With a reward every 2 lifts, a player already at 100 still does two before the
            // workout ends.
            if (WorkoutSteps::CountRepetition(c, *machine, numReps) &&
                WorkoutSteps::TrainedStat(c, *machine) >= 100.0f)
                bExit = true;
            // The progress is not reset: the lowering step drains it. If bExit was just set, the
            // hold's first update gets off instead.
            holdTimer = holdTime;
            Install(Step::Hold);
        }
    } else {
        machine->DecayProgress(1.0f);
    }
    UpdateCharacterAnimation();
}

void UsingWeightsState::Update_Hold() {
    if (bExit) {
        GetOffWeightsBench();
        return;
    }
    UpdateCharacterAnimation();
    // Counts down in game time: 0.25 s takes 13 updates of 0.02 s.
    holdTimer -= engine::Time::DeltaTime();
    if (holdTimer <= 0.0f) Install(Step::Lowering);
}

void UsingWeightsState::Update_LoweringWeights() {
    if (bExit) {
        GetOffWeightsBench();
        return;
    }
    WorkoutCommon* machine = workoutCommon.Get();
    if (!machine) return;
    // At a decay rate of 2 this drains 4 units a second, so a full bar of 3 is down in 0.75 s.
    machine->DecayProgress(2.0f);
    UpdateCharacterAnimation();
    // DecayProgress stops at exactly 0, so the test is met once the bar is empty.
    if (machine->GetNormalizedProgress() < kEps) Install(Step::Lifting);
}

void UsingWeightsState::UpdateCharacterAnimation() {
    Character* c = owner.Get();
    const WorkoutCommon* machine = workoutCommon.Get();
    if (!c || !machine) return;
    // Progress can pass the target: 3.3 of 3 is 1.1, shown as 0.99, so the pose stays just short
    // of the lift's end.
    const float t = std::min(machine->GetNormalizedProgress(), 0.99f);
    WorkoutSteps::ShowFrozenAt(c, machine->characterAnimName, t);
    if (UIWorkoutController* hud = WorkoutSteps::HudFor(c)) hud->SetNormalizedProgress(t);
}

void UsingWeightsState::Update_LeavingWeightsBench() {
    if (!CharacterTransitionDone()) return;
    Install(Step::None);
    SetOwnersCollisionEnabled(true);
    // Last, as finishing leaves the state without its owner.
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

void UsingWeightsState::Install(Step step) {
    m_Step = step;
    switch (step) {
        case Step::None:
            updateFunc = nullptr;
            break;
        case Step::Entering:
            updateFunc = [this] { Update_EnteringWeightsBench(); };
            break;
        case Step::Lifting:
            updateFunc = [this] { Update_LiftingWeights(); };
            break;
        case Step::Hold:
            updateFunc = [this] { Update_Hold(); };
            break;
        case Step::Lowering:
            updateFunc = [this] { Update_LoweringWeights(); };
            break;
        case Step::Leaving:
            updateFunc = [this] { Update_LeavingWeightsBench(); };
            break;
    }
}

CELLBREAK_REGISTER_STATE(UsingWeightsState)

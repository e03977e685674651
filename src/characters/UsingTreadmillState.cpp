// Running on a treadmill.
#include "characters/UsingTreadmillState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/CharacterStats.h"
#include "characters/WorkoutCommon.h"
#include "characters/WorkoutSteps.h"
#include "hud/UIWorkoutController.h"

namespace {
// Plays a treadmill session as a chain of steps: Install pairs each step with the update that ends
// it, from the glide on, through the run, to the glide off. Presses and idle time fill and drain
// the bar kept in the WorkoutCommon, while the repetition count stays here. A wish to leave just
// sets bExit, which the running step reads at its next update. The animator speeds are saved at
// entry and put back on leaving or on an abort.
constexpr float kEps = engine::Mathf::Epsilon;
}  // namespace

void UsingTreadmillState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    workoutCommon = WorkoutSteps::GetOn(*this, theOwner);
    // On null GetOn has already finished the state, so no glide may start and no step may be
    // installed.
    if (!workoutCommon.Get()) return;
    bExit = false;
    bUsingTreadmill = false;
    numReps = 0;
    // Added to the position the base state set, and before the glide starts; the machine's
    // interactionPosOffset is not read here.
    characterInteractingPos += engine::Vector3{-0.1f, 0.25f, 0.0f};
    theOwner->autoClearInteractionHandler = true;
    // Read before the run doubles them: a body speed of 1 runs at 2 and goes back to 1. Read any
    // later, the doubled speed would be taken for the normal one.
    normalBodyAnimSpeed = WorkoutSteps::BodySpeed(theOwner);
    normalOutfitAnimSpeed = WorkoutSteps::OutfitSpeed(theOwner);
    TransitionCharacterToInteractionTarget();
    Install(Step::Entering);
}

engine::Vector2 UsingTreadmillState::Walk(engine::Vector2 movement) {
    if (m_Step == Step::Using) WorkoutSteps::StepOff(*this, movement, bExit);
    return engine::Vector2::zero();
}

void UsingTreadmillState::RequestEndInteraction() {
    bExit = true;
}

void UsingTreadmillState::AbortInteractionNow() {
    Character* c = owner.Get();
    // Set from the end of the glide on to the end of the glide off, so an abort during the glide
    // on leaves the animator speeds alone.
    if (bUsingTreadmill) {
        bUsingTreadmill = false;
        WorkoutSteps::SetSpeeds(c, normalBodyAnimSpeed, normalOutfitAnimSpeed);
    }
    // Clears the update, so no later step runs; unlike the normal way off, an abort neither glides
    // nor finishes the state.
    Install(Step::None);
    SetOwnersCollisionEnabled(true);
    WorkoutSteps::SetExercising(owner.Get(), false);
    if (UIWorkoutController* hud = WorkoutSteps::HudFor(c)) hud->Deactivate();
}

void UsingTreadmillState::Update_EnteringTreadmill() {
    if (!CharacterTransitionDone()) return;
    Character* c = owner.Get();
    const WorkoutCommon* machine = workoutCommon.Get();
    if (!c || !machine) return;
    bUsingTreadmill = true;
    c->FaceDirection(Character::eDirection::Right);
    Install(Step::Using);
    // The belt's run, where the machine names one; its end parameter leaves it again.
    WorkoutSteps::CrossFade(c, machine->characterAnimName, 0.1f);
    WorkoutSteps::SetSpeeds(c, normalBodyAnimSpeed * kAnimSpeedUpFactor,
                            normalOutfitAnimSpeed * kAnimSpeedUpFactor);
    WorkoutSteps::SetExercising(owner.Get(), true);
    if (UIWorkoutController* hud = WorkoutSteps::HudFor(c)) hud->Activate(machine->workoutType);
}

void UsingTreadmillState::Update_UsingTreadmill() {
    Character* c = owner.Get();
    WorkoutCommon* machine = workoutCommon.Get();
    if (!c || !machine) return;
    // Tested before the inmate check, so inmates can leave too. A request made during the glide on
    // is still set and takes effect here.
    if (bExit) {
        WorkoutSteps::SetSpeeds(c, normalBodyAnimSpeed, normalOutfitAnimSpeed);
        // The end trigger is sent only when there was a named run to leave.
        if (!machine->characterAnimName.empty())
            WorkoutSteps::SetTrigger(c, machine->characterAnimEndParameter);
        TransitionCharacterFromInteractionTarget();
        Install(Step::Leaving);
        return;
    }
    // With the input held elsewhere the bar neither fills nor decays.
    if (WorkoutSteps::IsInmate(c) || !WorkoutSteps::GameInputActive()) return;
    if (WorkoutSteps::TooTired(c, *machine)) {
        bExit = true;
        return;
    }
    if (WorkoutSteps::ExercisePressed()) {
        machine->IncreaseProgress();
        if (machine->HasProgressReachedTarget()) {
            WorkoutSteps::CountRepetition(c, *machine, numReps);
            // The overshoot is dropped: with an increment of 0.5 and a target of 3, a bar at 2.8
            // goes to 3.3 and then to 0, not 0.3.
            machine->ResetProgress();
        }
    } else {
        machine->DecayProgress(1.0f);
    }
    if (UIWorkoutController* hud = WorkoutSteps::HudFor(c))
        hud->SetNormalizedProgress(machine->GetNormalizedProgress());
}

void UsingTreadmillState::Update_LeavingTreadmill() {
    if (!CharacterTransitionDone()) return;
    Character* c = owner.Get();
    bUsingTreadmill = false;
    Install(Step::None);
    SetOwnersCollisionEnabled(true);
    WorkoutSteps::SetExercising(owner.Get(), false);
    if (UIWorkoutController* hud = WorkoutSteps::HudFor(c)) hud->Deactivate();
    // Last: finishing leaves the state without its owner.
    if (c) c->StateHandlerFinished();
}

// Sets m_Step and updateFunc together, so CurrentStep names the update that runs next.
void UsingTreadmillState::Install(Step step) {
    m_Step = step;
    switch (step) {
        case Step::None:
            updateFunc = nullptr;
            break;
        case Step::Entering:
            updateFunc = [this] { Update_EnteringTreadmill(); };
            break;
        case Step::Using:
            updateFunc = [this] { Update_UsingTreadmill(); };
            break;
        case Step::Leaving:
            updateFunc = [this] { Update_LeavingTreadmill(); };
            break;
    }
}

CELLBREAK_REGISTER_STATE(UsingTreadmillState)

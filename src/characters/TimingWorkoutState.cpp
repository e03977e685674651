// Skipping, the punch bag and the speed bag.
#include "characters/TimingWorkoutState.h"

#include <set>

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/CharacterStats.h"
#include "characters/WorkoutCommon.h"
#include "characters/WorkoutSteps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "hud/UIWorkoutController.h"

namespace {
// Runs two button games on one frame of mounting, playing and dismounting. The speed bag gets the
// rhythm game, where presses push a bar up and it decays between them; skipping and the punch bag
// get the timing game, where the bar runs by itself and one press must land in the hot spot.
// Progress and hot spot live in the machine, while the repetition count and drift timers live
// here. Both games pass through PlayersTurn first, which handles leaving, inmates and tiredness.
// Leaving is requested through bExit and carried out on a later update by GetOffEquipment.
constexpr float kEps = engine::Mathf::Epsilon;
}  // namespace

bool TimingWorkoutState::PlaysKind(const WorkoutCommon& machine) {
    return machine.workoutType == WorkoutEnum::Skipping || machine.workoutType == WorkoutEnum::PunchBag ||
           machine.workoutType == WorkoutEnum::SpeedBag;
}

void TimingWorkoutState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    WorkoutCommon* machine = WorkoutSteps::MachineOf(theOwner);
    // A machine of another kind is logged once per instance and then handled as if there were
    // none.
    if (machine && !PlaysKind(*machine)) {
        static std::set<int> reported;
        if (reported.insert(machine->GetGameObject()->GetInstanceID()).second)
            engine::Log::Error("a " + engine::FieldCodec<WorkoutEnum>::Format(machine->workoutType) +
                                   " machine has no timing game; nobody works out on it",
                               machine->GetGameObject()->GetName());
        machine = nullptr;
    }
    // Stored even when null, so no machine from an earlier workout is kept.
    workoutCommon = machine;
    if (!machine) {
        theOwner->StateHandlerFinished();
        return;
    }
    SetOwnersCollisionEnabled(false);
    bExit = false;
    bUsingEquipment = false;
    numReps = 0;
    aiAnimTimer = 0.0f;
    machine->ResetProgress();
    // The offset has to be in place before the glide onto the machine begins.
    characterInteractingPos +=
        engine::Vector3{machine->interactionPosOffset.x, machine->interactionPosOffset.y, 0.0f};
    theOwner->autoClearInteractionHandler = true;
    TransitionCharacterToInteractionTarget();
    Install(Step::Mounting);
}

engine::Vector2 TimingWorkoutState::Walk(engine::Vector2 movement) {
    // Stepping off counts only while on the equipment, not during either glide.
    if (bUsingEquipment) WorkoutSteps::StepOff(*this, movement, bExit);
    return engine::Vector2::zero();
}

void TimingWorkoutState::RequestEndInteraction() {
    // A request made while mounting is kept: the character still gets on, and the next update
    // takes it off again.
    bExit = true;
}

void TimingWorkoutState::AbortInteractionNow() {
    // This must precede the None step, because GetOffEquipment installs Dismounting and would
    // otherwise leave that step running.
    if (bUsingEquipment) GetOffEquipment();
    Install(Step::None);
    SetOwnersCollisionEnabled(true);
    WorkoutSteps::SetExercising(owner.Get(), false);
}

// The argument has no effect; both games accept the same press.
bool TimingWorkoutState::CheckForValidInput(bool /*bAlternatingInput*/) {
    return WorkoutSteps::ExercisePressed();
}

// ---------------------------------------------------------------- getting on and off

void TimingWorkoutState::Update_MountingEquipment() {
    if (CharacterTransitionDone()) GetOnEquipment();
}

void TimingWorkoutState::GetOnEquipment() {
    Character* c = owner.Get();
    WorkoutCommon* machine = workoutCommon.Get();
    if (!c || !machine) return;
    bUsingEquipment = true;
    c->FaceDirection(Character::eDirection::Right);
    // A named animation wins, and the start parameter is used only when there is no name.
    if (!machine->characterAnimName.empty()) {
        WorkoutSteps::CrossFade(c, machine->characterAnimName, 0.1f);
    } else if (!machine->characterAnimStartParameter.empty()) {
        WorkoutSteps::SetBool(c, machine->characterAnimStartParameter, true);
    }
    machine->ResetProgress();
    machine->ResetDecay();
    machine->ResetHotSpot();
    UIWorkoutController* hud = WorkoutSteps::HudFor(c);
    if (machine->workoutType == WorkoutEnum::SpeedBag) {
        Install(Step::RhythmMain);
        rhythmHotSpotMovement = machine->hotSpotMoveSpeed;
        // Without a drift there is nothing to turn.
        const bool drifts = machine->hotSpotMoveSpeed > kEps;
        // Distance divided by speed gives seconds. With a target of 100, a factor of 0.2 and a
        // speed of 10, the shortest time between turns would be 100 * 0.2 / 10 = 2 s. The longest
        // uses the other factor in the same way.
        rhythmHotSpotMinDirChangeTime =
            drifts ? machine->progressTarget * rhythmHotSpotMinMovementFactor / machine->hotSpotMoveSpeed
                   : 0.0f;
        rhythmHotSpotMaxDirChangeTime =
            drifts ? machine->progressTarget * rhythmHotSpotMaxMovementFactor / machine->hotSpotMoveSpeed
                   : 0.0f;
        // Starting at zero makes the first drifting frame turn at once and draw a real time.
        rhythmHotSpotMoveTimer = 0.0f;
        if (hud) {
            hud->Activate(machine->workoutType);
            hud->SetNormalizedProgress(0.0f);
            hud->SetCount(0);
            hud->SetHotSpot(machine->GetNormalizedHotSpotStart(), machine->GetNormalizedHotSpotEnd());
        }
    } else {
        // The bar stands still until the first press, so the player chooses when the timing game
        // begins.
        Install(Step::WaitingToStart);
        if (hud) {
            hud->Activate(machine->workoutType);
            hud->SetNormalizedProgress(0.0f);
            hud->SetCount(0);
        }
        ShowTimingHotSpot();
    }
    WorkoutSteps::SetExercising(owner.Get(), true);
}

void TimingWorkoutState::GetOffEquipment() {
    Character* c = owner.Get();
    // Cleared first, so Walk stops reacting while the character glides off.
    bUsingEquipment = false;
    if (const WorkoutCommon* machine = workoutCommon.Get(); machine && c)
        WorkoutSteps::SetBool(c, machine->characterAnimEndParameter, true);
    // Puts the animation speed back to 1 for ordinary movement.
    WorkoutSteps::SetSpeed(c, 1.0f);
    TransitionCharacterFromInteractionTarget();
    Install(Step::Dismounting);
    WorkoutSteps::SetExercising(owner.Get(), false);
    if (UIWorkoutController* hud = WorkoutSteps::HudFor(c)) hud->Deactivate();
}

void TimingWorkoutState::Update_DismountingEquipment() {
    if (!CharacterTransitionDone()) return;
    Install(Step::None);
    SetOwnersCollisionEnabled(true);
    WorkoutSteps::SetExercising(owner.Get(), false);
    // Last: finishing leaves the state without its owner.
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

// ---------------------------------------------------------------- the timing game

bool TimingWorkoutState::PlayersTurn(float aiAnimDelay) {
    // True means the player may play this frame, and that owner and machine are both present,
    // which is why the callers use them untested. Leaving is checked first so that it works for
    // inmates too and while game input is inactive.
    if (bExit) {
        GetOffEquipment();
        return false;
    }
    Character* c = owner.Get();
    WorkoutCommon* machine = workoutCommon.Get();
    if (!c || !machine) return false;
    // Inmates only go through the motions: they never reach the scoring, so they gain no stats and
    // no fatigue from these games.
    if (WorkoutSteps::IsInmate(c)) {
        UpdateAiAnimation(aiAnimDelay);
        return false;
    }
    // Without game input the bar, the decay and the hot spot all stand still.
    if (!WorkoutSteps::GameInputActive()) return false;
    if (WorkoutSteps::TooTired(c, *machine)) {
        // Getting off happens on the next update, when the flag is seen above.
        bExit = true;
        return false;
    }
    return true;
}

void TimingWorkoutState::Update_TimingWorkout_WaitingToStart() {
    if (bExit) {
        GetOffEquipment();
        return;
    }
    WorkoutCommon* machine = workoutCommon.Get();
    if (!machine) return;
    // An inmate starts without a press. The player's starting press is not scored, because
    // progress is reset and the game itself begins on the next update.
    if (WorkoutSteps::IsInmate(owner.Get()) || CheckForValidInput(false)) {
        machine->ResetProgress();
        machine->ResetDecay();
        Install(Step::TimingMain);
    }
}

void TimingWorkoutState::Update_TimingWorkout_MainUpdate() {
    if (!PlayersTurn(kAiTimingAnimDelay)) return;
    Character* c = owner.Get();
    WorkoutCommon* machine = workoutCommon.Get();
    bool ended = false;
    if (!CheckForValidInput(false)) {
        machine->IncreaseProgressOverTime();
        // Letting the bar run out counts as a miss, just like a badly timed press.
        if (machine->GetNormalizedProgress() >= 1.0f) {
            Miss();
            ended = true;
        }
    } else {
        if (machine->IsProgressWithinHotSpotRange()) {
            ++numReps;
            OnRepCompleted(true);
            // Asked with the count already raised, so the repetition just made is included. Each
            // reward also narrows the hot spot, making a longer run harder.
            if (machine->IsRewardRepetition(numReps)) {
                Reward();
                machine->ShinkHotSpot();
            }
            c->IncreaseFatigue(machine->fatigueIncrease);
        } else {
            Miss();
        }
        ended = true;
    }
    // The trained stat is full, so the workout ends; the display is left as it was until
    // GetOffEquipment closes it.
    if (WorkoutSteps::TrainedStat(c, *machine) >= 100.0f) {
        bExit = true;
        return;
    }
    // A hit, a miss or a run-out each starts the next round from zero.
    if (ended) machine->ResetProgress();
    if (UIWorkoutController* hud = WorkoutSteps::HudFor(c)) {
        // Shown as what remains: progress of 0.25 fills the bar to 0.75.
        hud->SetNormalizedProgress(1.0f - machine->GetNormalizedProgress());
        hud->SetCount(numReps);
    }
    ShowTimingHotSpot();
}

// Costs the same fatigue as a good repetition, breaks the run, and gives back the full hot spot
// that rewards had narrowed.
void TimingWorkoutState::Miss() {
    Character* c = owner.Get();
    WorkoutCommon* machine = workoutCommon.Get();
    if (!c || !machine) return;
    c->IncreaseFatigue(machine->fatigueIncrease);
    numReps = 0;
    machine->ResetHotSpot();
    WorkoutSteps::PlayOn(c, machine->foulAudio);
}

void TimingWorkoutState::Reward() {
    Character* c = owner.Get();
    WorkoutCommon* machine = workoutCommon.Get();
    CharacterStats* stats = WorkoutSteps::StatsOf(c);
    // Without stats there is no gain and no reward sound.
    if (!machine || !stats) return;
    stats->IncreaseStrength(machine->strengthIncrease);
    stats->IncreaseSpeed(machine->speedIncrease);
    WorkoutSteps::PlayOn(c, machine->rewardAudio);
}

void TimingWorkoutState::ShowTimingHotSpot() {
    const WorkoutCommon* machine = workoutCommon.Get();
    UIWorkoutController* hud = WorkoutSteps::HudFor(owner.Get());
    if (!machine || !hud) return;
    const float end = machine->hotSpotEnd();
    // The bar is shown falling, so the hot spot is drawn from the bottom up. With a start of 75
    // and an end of 100 its height is 1 - 75 / 100 = 0.25. The test guards the division.
    if (end > kEps) {
        hud->SetHotSpot(0.0f, 1.0f - machine->hotSpotStart() / end);
    } else {
        hud->SetHotSpot(0.0f, 0.0f);
    }
}

// ---------------------------------------------------------------- the rhythm game

void TimingWorkoutState::Update_RhythmWorkout_MainUpdate() {
    if (!PlayersTurn(kAiRhythmAnimDelay)) return;
    Character* c = owner.Get();
    WorkoutCommon* machine = workoutCommon.Get();
    if (CheckForValidInput(false)) {
        // A full bar is not pushed further, but the press is still judged below.
        if (machine->GetNormalizedProgress() < 1.0f) machine->IncreaseProgress();
        // Judged after the push, so the press that carries the bar into the hot spot already
        // counts.
        if (machine->IsProgressWithinHotSpotRange()) {
            ++numReps;
            c->IncreaseFatigue(machine->fatigueIncrease);
            OnRepCompleted(true);
            if (machine->IsRewardRepetition(numReps)) Reward();
        } else {
            // A miss here only breaks the run; unlike in the timing game it costs no fatigue and
            // leaves the hot spot where it is.
            numReps = 0;
        }
    } else {
        // Decay applies only on frames without a press, and an emptied bar puts the hot spot back
        // in place.
        machine->DecayProgress(1.0f);
        if (machine->GetNormalizedProgress() <= kEps) machine->ResetHotSpot();
    }

    // The hot spot drifts only while the bar is inside it, so it moves away from a player who is
    // doing well and waits for one who is not.
    if (machine->IsProgressWithinHotSpotRange() && machine->hotSpotMoveSpeed > kEps) {
        const float dt = engine::Time::DeltaTime();
        // Reverses the drift and draws how long to wait before the next timed turn.
        auto turn = [&] {
            rhythmHotSpotMovement = -rhythmHotSpotMovement;
            rhythmHotSpotMoveTimer =
                engine::Random::Range(rhythmHotSpotMinDirChangeTime, rhythmHotSpotMaxDirChangeTime);
        };
        if (rhythmHotSpotMoveTimer > 0.0f) {
            rhythmHotSpotMoveTimer -= dt;
        } else {
            turn();
        }
        const float target = machine->progressTarget;
        // The sign test stops a hot spot beyond its bound from flipping every frame. With a target
        // of 100 and a lower bound of 0.2, a start of 19 moving at -10 turns to +10; next frame it
        // may still be below 20, but it is already heading back and is left alone.
        if ((rhythmHotSpotMovement < 0.0f && machine->hotSpotStart() < target * rhythmHotSpotLowerBounds) ||
            (rhythmHotSpotMovement > 0.0f && machine->hotSpotEnd() > target * rhythmHotSpotUpperBounds))
            turn();
        machine->MoveHotSpot(rhythmHotSpotMovement * dt);
    }

    if (UIWorkoutController* hud = WorkoutSteps::HudFor(c)) {
        // Shown as it is, not inverted as in the timing game, so the hot spot uses its plain
        // normalised ends.
        hud->SetNormalizedProgress(machine->GetNormalizedProgress());
        hud->SetCount(numReps);
        hud->SetHotSpot(machine->GetNormalizedHotSpotStart(), machine->GetNormalizedHotSpotEnd());
    }
}

// ---------------------------------------------------------------- animation

void TimingWorkoutState::OnRepCompleted(bool bPlaySound) {
    Character* c = owner.Get();
    const WorkoutCommon* machine = workoutCommon.Get();
    if (!c || !machine) return;
    // Skipping gets no extra motion here, only the sound.
    if (machine->workoutType == WorkoutEnum::PunchBag || machine->workoutType == WorkoutEnum::SpeedBag)
        c->PlayAttackAnimation();
    if (bPlaySound) WorkoutSteps::PlayOn(c, machine->repCompleteAudio);
}

void TimingWorkoutState::UpdateAiAnimation(float animDelay) {
    // The timer must fall below zero before the next motion. A delay of 1 s gives waits between
    // 0.8 and 1.2 s, so inmates training side by side drift out of step. No sound is played for
    // them.
    if (aiAnimTimer < 0.0f) {
        OnRepCompleted(false);
        aiAnimTimer = engine::Random::Range(0.8f, 1.2f) * animDelay;
    } else {
        aiAnimTimer -= engine::Time::DeltaTime();
    }
}

void TimingWorkoutState::UpdateCharacterAnimation() {
    const WorkoutCommon* machine = workoutCommon.Get();
    if (machine)
        WorkoutSteps::ShowFrozenAt(owner.Get(), machine->characterAnimName, machine->GetNormalizedProgress());
}

// ---------------------------------------------------------------- steps

void TimingWorkoutState::Install(Step step) {
    // Both values change here together; a new Step needs its own case, or the previous function
    // would keep running under the new name.
    m_Step = step;
    switch (step) {
        case Step::None:
            updateFunc = nullptr;
            break;
        case Step::Mounting:
            updateFunc = [this] { Update_MountingEquipment(); };
            break;
        case Step::WaitingToStart:
            updateFunc = [this] { Update_TimingWorkout_WaitingToStart(); };
            break;
        case Step::TimingMain:
            updateFunc = [this] { Update_TimingWorkout_MainUpdate(); };
            break;
        case Step::RhythmMain:
            updateFunc = [this] { Update_RhythmWorkout_MainUpdate(); };
            break;
        case Step::Dismounting:
            updateFunc = [this] { Update_DismountingEquipment(); };
            break;
    }
}

CELLBREAK_REGISTER_STATE(TimingWorkoutState)

// The gym states' shared steps.
#include "characters/WorkoutSteps.h"

#include "characters/BaseCharacterState.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/WorkoutCommon.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "hud/UIPlayerAttributeController.h"
#include "hud/UIWorkoutController.h"
#include "input_ui/MessageBox.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/UIPanelManager.h"

namespace WorkoutSteps {

// Gives the gym states their shared actions on the character, its machine, the HUD and the
// animators. Nothing is remembered here: the caller passes in its own repetition count and exit
// flag, which are changed in place. GetOn comes first in a session and needs an owner; it turns
// the owner's collision off and empties the bar, or, when the target has no WorkoutCommon,
// finishes the state and returns null, after which the caller must stop. HUD access goes through
// HudFor, which keeps inmates away from the player's panel.
WorkoutCommon* GetOn(BaseCharacterState& state, Character* owner) {
    WorkoutCommon* machine = MachineOf(owner);
    if (!machine) {
        owner->StateHandlerFinished();
        return nullptr;
    }
    state.SetOwnersCollisionEnabled(false);
    machine->ResetProgress();
    return machine;
}

// Only ever sets bExit, so an exit already asked for stays asked for when the way is blocked.
void StepOff(BaseCharacterState& state, engine::Vector2 movement, bool& bExit) {
    constexpr float kEps = engine::Mathf::Epsilon;
    // Compares squared lengths, and keeps a near-zero movement, which has no direction, from being
    // normalized.
    if (movement.SqrMagnitude() <= kEps * kEps) return;
    engine::Vector2 exit;
    if (state.CanExitInteractionObject(movement.Normalized(), exit)) {
        // The tile is set before the flag, so it is in place when the state acts on bExit and
        // starts the glide off.
        state.SetExitTile(exit);
        bExit = true;
    }
}

WorkoutCommon* MachineOf(const Character* c) {
    const engine::GameObject* target = c ? c->interactionTarget.Get() : nullptr;
    // Null both without a target and for a target that is no gym machine.
    return target ? target->GetComponent<WorkoutCommon>() : nullptr;
}

bool IsPlayer(const Character* c) {
    return c && c->GetGameObject()->CompareTag("Player");
}

bool IsInmate(const Character* c) {
    return c && c->GetGameObject()->CompareTag("Inmate");
}

CharacterStats* StatsOf(const Character* c) {
    return c ? c->stats.Get() : nullptr;
}

UIWorkoutController* HudFor(const Character* c) {
    return IsPlayer(c) ? UIWorkoutController::Instance() : nullptr;
}

bool GameInputActive() {
    const UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    // Without a panel manager no panel can hold the input, so the game counts as active.
    return !panels || panels->IsGameInputActive();
}

bool ExercisePressed() {
    return PlatformInput::GetButtonDown("Exercise");
}

void PlayOn(const Character* c, engine::AudioClip* clip) {
    // A machine's clips are null unless authored, so a missing sound is simply not played.
    if (!c || !clip) return;
    if (auto* source = c->GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

bool TooTired(Character* c, const WorkoutCommon& machine) {
    // Asks for the energy of a whole reward, though the cost is charged only when one is earned.
    // The states ask before reading the press, so a tired player is stopped before the next
    // repetition.
    if (!c || c->HasEnoughEnergyForTask(machine.fatigueIncrease)) return false;
    if (IsPlayer(c))
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.Fatigued", {}, nullptr, true);
    return true;
}

void SetExercising(Character* c, bool exercising) {
    // Ending sets None; the modifier from before the exercise is not restored.
    if (CharacterStats* stats = StatsOf(c))
        stats->restingModifier = exercising ? StatModifierEnum::Exercising : StatModifierEnum::None;
}

bool CountRepetition(Character* c, const WorkoutCommon& machine, int& numReps) {
    if (!c) return false;
    ++numReps;
    PlayOn(c, machine.repCompleteAudio);
    if (UIWorkoutController* hud = HudFor(c)) hud->IncrementCount();
    // The result says whether a reward was earned, not whether the repetition counted. With a
    // reward every 2 repetitions, the first returns false and the second true.
    if (!machine.IsRewardRepetition(numReps)) return false;
    if (CharacterStats* stats = StatsOf(c)) {
        // Both gains are applied whatever the machine's kind; a stat it does not train needs an
        // increase of 0, the default.
        stats->IncreaseStrength(machine.strengthIncrease);
        stats->IncreaseSpeed(machine.speedIncrease);
    }
    // Charged even when the character has no stats object.
    c->IncreaseFatigue(machine.fatigueIncrease);
    PlayOn(c, machine.rewardAudio);
    return true;
}

float TrainedStat(const Character* c, const WorkoutCommon& machine) {
    const CharacterStats* stats = StatsOf(c);
    // With no stats or no trained stat the answer is 0, so a caller's test for 100 is not met.
    if (!stats) return 0.0f;
    switch (UIWorkoutController::AttributeTrainedBy(machine.workoutType)) {
        case UIPlayerAttributeController::AttributeType::Strength:
            return stats->strength();
        case UIPlayerAttributeController::AttributeType::Speed:
            return stats->speed();
        default:
            return 0.0f;
    }
}

void CrossFade(Character* c, std::string_view state, float seconds) {
    // An empty name means the machine has no animation, and the layers go on as they are.
    if (!c || state.empty()) return;
    for (engine::Animator* a : c->AnimatorLayers()) a->CrossFade(state, seconds);
}

void ShowFrozenAt(Character* c, std::string_view state, float t) {
    if (!c || state.empty()) return;
    for (engine::Animator* a : c->AnimatorLayers()) {
        a->Play(state, -1, t);
        // The speed stays 0 after this call, so whoever ends the pose must set it again, as
        // getting off the bench does.
        a->SetSpeed(0.0f);
    }
}

void SetSpeed(Character* c, float speed) {
    if (!c) return;
    for (engine::Animator* a : c->AnimatorLayers()) a->SetSpeed(speed);
}

void SetBool(Character* c, std::string_view name, bool value) {
    if (!c || name.empty()) return;
    for (engine::Animator* a : c->AnimatorLayers()) a->SetBool(name, value);
}

void SetTrigger(Character* c, std::string_view name) {
    if (!c || name.empty()) return;
    for (engine::Animator* a : c->AnimatorLayers()) a->SetTrigger(name);
}

float BodySpeed(const Character* c) {
    const engine::Animator* a = c ? c->characterAnimator.Get() : nullptr;
    return a ? a->GetSpeed() : 1.0f;
}

float OutfitSpeed(const Character* c) {
    const engine::Animator* a = c ? c->currentOutfitAnimator.Get() : nullptr;
    // Without an outfit animator the body's speed stands in, and that is 1 when there is no body
    // animator either.
    return a ? a->GetSpeed() : BodySpeed(c);
}

void SetSpeeds(Character* c, float bodySpeed, float outfitSpeed) {
    if (!c) return;
    const engine::Animator* body = c->characterAnimator.Get();
    // Every layer but the body's gets the outfit speed: saved speeds of 1 and 1.5, doubled by the
    // treadmill, run at 2 and 3.
    for (engine::Animator* a : c->AnimatorLayers()) a->SetSpeed(a == body ? bodySpeed : outfitSpeed);
}

}  // namespace WorkoutSteps

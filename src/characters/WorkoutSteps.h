// What the gym machines' character states share: the machine's tuning, the player's HUD, the
// Exercise button, the sounds, the animators and the fatigue check.
#pragma once

#include <string_view>

#include "engine/core/Object.h"

class BaseCharacterState;
class Character;
class CharacterStats;
class UIWorkoutController;
class WorkoutCommon;
namespace engine {
class AudioClip;
struct Vector2;
}  // namespace engine

namespace WorkoutSteps {

// A walk off the machine: a free tile in the walk direction becomes the state's exit and sets
// bExit; a walk of no length or towards a blocked side changes nothing.
void StepOff(BaseCharacterState& state, engine::Vector2 movement, bool& bExit);
// The WorkoutCommon of the character's interaction target; null without one.
WorkoutCommon* MachineOf(const Character* c);
// Getting on the machine: without one the state finishes at once (null); with one the owner's
// collisions go off and the machine's progress starts afresh.
WorkoutCommon* GetOn(BaseCharacterState& state, Character* owner);
bool IsPlayer(const Character* c);
bool IsInmate(const Character* c);
CharacterStats* StatsOf(const Character* c);
// The gym HUD when the character is the player; null for anyone else or without the HUD.
UIWorkoutController* HudFor(const Character* c);
// No panel holds the game's input.
bool GameInputActive();
// The Exercise button went down this frame.
bool ExercisePressed();
// One play of the clip on the character's own sound source (nothing without either).
void PlayOn(const Character* c, engine::AudioClip* clip);
// Not enough energy left for the machine's fatigue: the player is told ("Text.Message.Fatigued");
// true means the character must get off.
bool TooTired(Character* c, const WorkoutCommon& machine);
// The resting modifier of a character on a machine (Exercising) or off it (None).
void SetExercising(Character* c, bool exercising);
// A repetition done on the treadmill or the bench: counted (and on the HUD) with its sound; the
// reward repetition adds the machine's strength and speed and its fatigue. True when rewarded.
bool CountRepetition(Character* c, const WorkoutCommon& machine, int& numReps);
// The stat the machine trains, as the HUD's attribute bar shows it.
float TrainedStat(const Character* c, const WorkoutCommon& machine);

// The animators of the body and every outfit layer.
void CrossFade(Character* c, std::string_view state, float seconds);
// The state shown at normalised time t and frozen there.
void ShowFrozenAt(Character* c, std::string_view state, float t);
void SetSpeed(Character* c, float speed);
void SetBool(Character* c, std::string_view name, bool value);
void SetTrigger(Character* c, std::string_view name);
float BodySpeed(const Character* c);
float OutfitSpeed(const Character* c);
// The body at bodySpeed, every outfit layer at outfitSpeed.
void SetSpeeds(Character* c, float bodySpeed, float outfitSpeed);

}  // namespace WorkoutSteps

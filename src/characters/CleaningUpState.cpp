// Cleaning a mess with a mop or a rake.
#include "characters/CleaningUpState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/CleanableItem.h"

// Runs a timed cleaning action that can be cancelled. Entering the state resets the timers,
// remembers the selected tool and the targeted mess, and starts the pose; Update_Cleaning then
// adds up time, repeats the tool's sound and cleans at the end. Walk and RequestEndInteraction
// only raise bExit, so a cancelled and a completed cleaning leave through the same code in
// Update_Cleaning.
void CleaningUpState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    cleaningProgress = 0.0f;
    soundTimer = 0.0f;
    bExit = false;
    const ItemInventory* inventory = theOwner->item_inventory.Get();
    engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr;
    cleaningUtensil = selected ? selected->GetComponent<ItemObject>() : nullptr;
    engine::GameObject* target = theOwner->interactionTarget.Get();
    mess = target ? target->GetComponent<CleanableItem>() : nullptr;
    if (const CleanableItem* spot = mess.Get(); spot && !spot->startAnimation.empty()) {
        // The last cleaning's stop flag would keep the pose from starting.
        if (!spot->stopAnimation.empty()) theOwner->SetAnimationBools(spot->stopAnimation, false);
        theOwner->SetAnimationBools(spot->startAnimation, true);
    }
    updateFunc = [this] { Update_Cleaning(); };
}

engine::Vector2 CleaningUpState::Walk(engine::Vector2 /*movement*/) {
    bExit = true;
    return engine::Vector2::zero();
}

void CleaningUpState::RequestEndInteraction() {
    bExit = true;
}

void CleaningUpState::Update_Cleaning() {
    Character* c = owner.Get();
    // With no owner there is nobody to report to, so the handler just removes itself.
    if (!c) {
        updateFunc = nullptr;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    cleaningProgress += dt;
    ItemObject* tool = cleaningUtensil.Get();
    if (tool && tool->UseSound && tool->fUseAudioRepeatDelay > engine::Mathf::Epsilon) {
        soundTimer += dt;
        if (soundTimer >= tool->fUseAudioRepeatDelay) {
            if (auto* source = c->GetComponent<engine::AudioSource>()) source->PlayOneShot(tool->UseSound);
            // Time past the delay is dropped: with a delay of 0.5 and updates of 0.3, the sound
            // plays at 0.6 and 1.2.
            soundTimer = 0.0f;
        }
    }
    // Tested before bExit, so a stop request made just before the update that reaches the duration
    // still cleans: 1.99 + 0.02 passes 2.0.
    if (cleaningProgress >= cleaningDuration) {
        bExit = true;
        CleanableItem* spot = mess.Get();
        // The tool wears only if CleanWith reports success; without a mess or a tool the state
        // ends with nothing cleaned.
        if (spot && tool && spot->CleanWith(tool, c)) tool->ApplyDecay(false, false);
    }
    if (!bExit) return;
    if (const CleanableItem* spot = mess.Get(); spot && !spot->stopAnimation.empty()) {
        c->SetAnimationBools(spot->stopAnimation, true);
        if (!spot->startAnimation.empty()) c->SetAnimationBools(spot->startAnimation, false);
    }
    updateFunc = nullptr;
    c->StateHandlerFinished();
}

CELLBREAK_REGISTER_STATE(CleaningUpState)

// Character: lying down in a bed, the bed-time offer to save, and getting up again.
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/anim/Animator.h"
#include "input_ui/MessageBox.h"
#include "input_ui/MessageBoxButtons.h"
#include "items/ItemContainer.h"
#include "regime/BedManager.h"
#include "regime/RoutineManager.h"
#include "regime/SleepHandler.h"

namespace {

// Moves a character into sleep and out of it, with isAsleep making a repeated call of either step
// do nothing. Going to bed hides the worn outfit's layer and, except in the player's own bed, sets
// the restingModifier that CharacterStats reads for its recovery. The player in their own bed at
// lights out is offered a save, and the answer comes back through SaveResponse. Waking restores an
// outfit and clears the modifier.
void ShowOutfitLayer(engine::Animator* layer, bool shown) {
    if (layer) layer->GetGameObject()->SetActive(shown);
}

}  // namespace

void Character::PutCharacterToSleep() {
    if (isAsleep) return;
    SetThenClearAnimationParameter("Sleep");
    SetBoolOnAllLayers("WakeUp", false);
    ShowOutfitLayer(currentOutfitAnimator.Get(), false);
    isAsleep = true;
    CharacterStats* s = stats.Get();
    const BedManager* beds = BedManager::GetInstance();
    const engine::GameObject* bed = interactionTarget.Get();
    // Tested before ownership, so a medical bed never leads to the save offer.
    if (beds && beds->CheckIsMedicalBed(bed)) {
        if (s) s->restingModifier = StatModifierEnum::MedicalSleeping;
        return;
    }
    const ItemContainer* bedContents = bed ? bed->GetComponent<ItemContainer>() : nullptr;
    // The null checks stand before the dereference of characterID and rely on short-circuit
    // evaluation to keep their order.
    const bool ownBed = GetGameObject()->CompareTag("Player") && bedContents && characterID &&
                        bedContents->GetOwnerID() == *characterID;
    if (!ownBed) {
        if (s) s->restingModifier = StatModifierEnum::Sleeping;
        return;
    }
    if (bSleptAndSavedAlreadyToday ||
        RoutineManager::GetCurrentRoutinePeriod() != RoutineManager::RoutineSubTypes::LightsOut)
        return;
    // The callback holds a Ref, not a bare this, and drops the answer if Get() yields null by
    // then.
    engine::Ref<Character> self(this);
    MessageBox::ShowSmall(MessageBoxButtons::YesNo_Buttons, "Text.Save.Body.New", [self](int32_t response) {
        if (Character* c = self.Get()) c->SaveResponse(response);
    });
}

void Character::SaveResponse(int response) {
    if (response != static_cast<int>(MessageBox::Response::Yes)) return;
    // Set only on Yes, so after a No the offer can come again.
    bSleptAndSavedAlreadyToday = true;
    if (SleepHandler* handler = SleepHandler::GetInstance()) handler->SaveAndSleep();
}

void Character::WakeCharacterUp() {
    if (!isAsleep) return;
    SetBoolOnAllLayers("WakeUp", true);
    // The worn outfit stays on (a disguise is kept); only one put to bed undressed gets back the
    // outfit it wore before.
    if (currentOutfit == eOutfit::None && previousOutfit != eOutfit::None) {
        SetCurrentOutfit(previousOutfit, true);
    } else if (currentOutfit != eOutfit::None) {
        ShowOutfitLayer(currentOutfitAnimator.Get(), true);
    }
    isAsleep = false;
    isKnockedOut = false;
    sentToInfirmary = false;
    if (CharacterStats* s = stats.Get()) s->restingModifier = StatModifierEnum::None;
}

// The character state of cleaning a mess (a dirty floor, a weed patch) where the character stands.
#pragma once

#include "characters/BaseCharacterState.h"
#include "engine/core/Object.h"

class CleanableItem;
class ItemObject;

// Two seconds of work with the selected tool and its sound every fUseAudioRepeatDelay; then the
// mess is cleaned and the tool wears once. Walking or an end request before then stops it without
// effect. The character keeps its place and its colliders.
class CleaningUpState : public BaseCharacterState {
public:
    float cleaningProgress = 0.0f;
    float soundTimer = 0.0f;
    float cleaningDuration = 2.0f;
    bool bExit = false;
    engine::Ref<CleanableItem> mess;
    engine::Ref<ItemObject> cleaningUtensil;

    void EnterMainState(Character* theOwner) override;
    // Ends the cleaning; the walk itself is always zero.
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;

private:
    void Update_Cleaning();
};

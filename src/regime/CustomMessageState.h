// The character state of reading a map object's messages (a notice board): the reader stands still
// until the message panel closes.
#pragma once

#include "characters/BaseCharacterState.h"

// Its step does nothing; the custom message panel calls CloseMessage when it closes, which ends
// the state. An end request does nothing.
class CustomMessageState : public BaseCharacterState {
public:
    void EnterMainState(Character* theOwner) override;
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override {}
    // Ends the state (nothing while it does not run).
    void CloseMessage();
};

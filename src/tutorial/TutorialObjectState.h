// The character state of the tutorial's props: using one shows its message.
#pragma once

#include "characters/BaseCharacterState.h"

// On entry the target's ActivityInfo::UI_Controller_Name (a text key here) shows in an Okay box;
// the interaction then ends at once. A target without an ActivityInfo shows nothing.
class TutorialObjectState : public BaseCharacterState {
public:
    void EnterMainState(Character* theOwner) override;
};

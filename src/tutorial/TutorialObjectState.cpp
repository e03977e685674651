// Using a tutorial prop.
#include "tutorial/TutorialObjectState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "engine/core/GameObject.h"
#include "input_ui/MessageBox.h"
#include "regime/ActivityInfo.h"

// Shows the target's ActivityInfo text when there is one, then finishes the handler and leaves the
// state within the same call, so the character never stays in it.
void TutorialObjectState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    engine::GameObject* target = theOwner->interactionTarget.Get();
    // A missing target and a target without an ActivityInfo both give null here; the steps below
    // still end the interaction.
    if (const ActivityInfo* info = target ? target->GetComponent<ActivityInfo>() : nullptr)
        MessageBox::Show(MessageBoxButtons::Okay_Button, info->UI_Controller_Name, {}, nullptr, true);
    theOwner->autoClearInteractionHandler = true;
    theOwner->StateHandlerFinished();
    LeaveMainState();
}

CELLBREAK_REGISTER_STATE(TutorialObjectState)

// The character state of looking into a container (a desk, a toilet, a character's pockets):
// the container's view is shown and the state lasts while it is up.
#pragma once

#include "characters/BaseCharacterState.h"
#include "engine/core/Object.h"

class UIInventoryView;

// Steps: opening (the view named by the target's ActivityInfo opens on the target's inventory),
// accessing (until the view is no longer showing). The character stays where it stands.
// Opening somebody else's desk is a theft, which is not played yet: such a desk stays shut and
// the state ends at once.
class OpenContainerState : public BaseCharacterState {
public:
    engine::Ref<engine::GameObject> UIObject;
    engine::Ref<UIInventoryView> UIController;
    bool m_bIsThieving = false;
    bool m_bExit = false;

    void EnterMainState(Character* theOwner) override;

    // The view under "UI Root" that the target's ActivityInfo names; false when there is none.
    bool FindUIController(Character* theOwner);

private:
    void State_OpenContainer();
    void State_AccessingContainer();
    void Finish();

    int m_iEntryFrame = -1;
};

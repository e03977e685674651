// The character state of looking into a container: a desk, a toilet, other furniture with an
// inventory, or the pockets of a knocked-out or bound character.
#pragma once

#include "characters/BaseCharacterState.h"
#include "engine/core/Object.h"

class UIInventoryView;
class ItemInventory;

// The character stays where it stands. On entry the view the target's ActivityInfo names (a child
// of "UI Root") opens on the target's inventory; the state finishes, withdrawing the whole offer,
// once the view is no longer showing. A desk of somebody else is not opened: the timed theft is
// not built yet, so the state finishes at once with a logged note.
class OpenContainerState : public BaseCharacterState {
public:
    enum class Step { None, OpenContainer, AccessingContainer };

    engine::Ref<engine::GameObject> UIObject;
    engine::Ref<UIInventoryView> UIController;
    bool m_bExit = false;

    Step CurrentStep() const { return m_Step; }

    void EnterMainState(Character* theOwner) override;
    void LeaveMainState() override;
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;

private:
    // The view the target's ActivityInfo names; false (logged) when it names none or is missing.
    bool FindUIController();
    void State_OpenContainer();
    void State_AccessingContainer();
    void Install(Step step);
    void Finish();

    Step m_Step = Step::None;
};

// The character state of looking into a desk through the desk view ("DeskUI").
#pragma once

#include "characters/BaseCharacterState.h"
#include "engine/core/Object.h"

class UIInventoryView;

// The character stays where it stands; the desk view opens on the target's inventory and the state
// finishes once the view is no longer showing. (The map's desks open through OpenContainerState,
// which adds the theft of somebody else's desk.)
class DeskOpenState : public BaseCharacterState {
public:
    enum class Step { None, AccessingDesk };

    engine::Ref<engine::GameObject> DeskUIObject;
    engine::Ref<UIInventoryView> DeskUIController;

    Step CurrentStep() const { return m_Step; }

    void Start() override;
    void EnterMainState(Character* theOwner) override;

private:
    void State_AccessingDesk();
    void FindView();

    Step m_Step = Step::None;
};

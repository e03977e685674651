// The character state of looking into a container: a desk, a toilet, other furniture with an
// inventory, or the pockets of a knocked-out or bound character.
#pragma once

#include "characters/BaseCharacterState.h"
#include "engine/core/Object.h"

class UIInventoryView;
class UIProgressController;
class ItemInventory;

// The character stays where it stands. On entry the view the target's ActivityInfo names (a child
// of "UI Root") opens on the target's inventory; the state finishes, withdrawing the whole offer,
// once the view is no longer showing. Somebody else's desk opens only after a 3 s bar during
// which the guards are told of the theft every 1.2 s; walking off or an end request aborts it
// and shows nothing. The player's first toilet shows the toilet tutorial instead of its contents.
class OpenContainerState : public BaseCharacterState {
public:
    enum class Step { None, OpenContainer, AccessingContainer, AccesingProgress };

    engine::Ref<engine::GameObject> UIObject;
    engine::Ref<UIInventoryView> UIController;
    engine::Ref<UIProgressController> m_ProgressUI;
    bool m_bIsThieving = false;
    float m_ThievingProgress = 0.0f;
    float m_ThievingDuration = 3.0f;
    float m_TriggerThievingProgress = 0.0f;
    float m_TriggerThievingThreshold = 1.2f;
    bool m_bExit = false;

    Step CurrentStep() const { return m_Step; }

    void EnterMainState(Character* theOwner) override;
    // Hides the theft bar; the state is then finished (the offer is being withdrawn).
    void LeaveMainState() override;
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;

private:
    // The view the target's ActivityInfo names; false (logged) when it names none or is missing.
    bool FindUIController();
    void State_OpenContainer();
    void State_AccessingContainer();
    void Updating_AccesingProgress();
    void HideProgress();
    void Install(Step step);
    void Finish();

    Step m_Step = Step::None;
    bool m_bFinished = false;
};

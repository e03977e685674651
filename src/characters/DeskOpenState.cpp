// Looking into a desk.
#include "characters/DeskOpenState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "hud/UIInventoryView.h"
#include "items/ItemInventory.h"

// Opens the desk view on the inventory of the character's interaction target, then polls until
// that view closes. EnterMainState installs State_AccessingDesk as updateFunc, and that step hands
// the character back through StateHandlerFinished before leaving. The view is looked up at Start
// and, if that found nothing, again on entering.
void DeskOpenState::Start() {
    BaseCharacterState::Start();
    FindView();
}

void DeskOpenState::FindView() {
    if (DeskUIController) return;
    DeskUIObject = engine::GameObject::Find("DeskUI");
    engine::GameObject* desk = DeskUIObject.Get();
    engine::Transform* child = desk ? desk->GetTransform()->Find("DeskUIController") : nullptr;
    DeskUIController = child ? child->GetGameObject()->GetComponent<UIInventoryView>() : nullptr;
}

void DeskOpenState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    FindView();
    engine::GameObject* target = theOwner->interactionTarget.Get();
    ItemInventory* inventory = target ? target->GetComponent<ItemInventory>() : nullptr;
    if (UIInventoryView* view = DeskUIController.Get(); view && inventory) view->OpenInventoryUI(inventory);
    m_Step = Step::AccessingDesk;
    updateFunc = [this] { State_AccessingDesk(); };
}

void DeskOpenState::State_AccessingDesk() {
    const UIInventoryView* view = DeskUIController.Get();
    // A missing view counts as closed, so the state finishes on its first step instead of holding
    // the character for good.
    if (view && view->IsShowing()) return;
    Character* c = owner.Get();
    m_Step = Step::None;
    updateFunc = nullptr;
    if (c) c->StateHandlerFinished();
    LeaveMainState();
}

CELLBREAK_REGISTER_STATE(DeskOpenState)

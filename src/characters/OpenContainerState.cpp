// Looking into a container through its view.
#include "characters/OpenContainerState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hud/UIInventoryView.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "regime/ActivityInfo.h"

CELLBREAK_REGISTER_STATE(OpenContainerState)

namespace {
engine::GameObject* TargetOf(const Character* c) {
    return c ? c->interactionTarget.Get() : nullptr;
}

bool IsTheft(const Character* c, const engine::GameObject* target) {
    const std::string& name = target->GetName();
    if (name != "Desk" && name != "Medic_Desk") return false;
    const ItemContainer* container = target->GetComponent<ItemContainer>();
    if (!container) return false;
    const std::string& ownerID = container->GetOwnerID();
    return ownerID != c->characterID.value_or("") && ownerID != "Janitor" && ownerID != "Gardener";
}
}  // namespace

void OpenContainerState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    m_bExit = false;
    m_bIsThieving = false;
    if (Player* player = theOwner->GetComponent<Player>()) player->ForceShowNamesOff();
    if (!UIController) FindUIController(theOwner);
    m_iEntryFrame = engine::Time::FrameCount();
    updateFunc = [this] { State_OpenContainer(); };
}

bool OpenContainerState::FindUIController(Character* theOwner) {
    const engine::GameObject* target = TargetOf(theOwner);
    const ActivityInfo* info = target ? target->GetComponent<ActivityInfo>() : nullptr;
    if (!info || info->UI_Controller_Name.empty()) return false;
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::Transform* view = root ? root->GetTransform()->Find(info->UI_Controller_Name) : nullptr;
    if (!view) {
        engine::Log::Error(
            "no view \"" + info->UI_Controller_Name + "\" under \"UI Root\"; the container stays shut",
            target->GetName());
        return false;
    }
    UIObject = view->GetGameObject();
    UIController = view->GetGameObject()->GetComponent<UIInventoryView>();
    return static_cast<bool>(UIController);
}

void OpenContainerState::State_OpenContainer() {
    // Not in the frame of the press that opened it: the view would take that press as its own.
    if (engine::Time::FrameCount() == m_iEntryFrame) return;
    Character* c = owner.Get();
    engine::GameObject* target = TargetOf(c);
    ItemInventory* inventory = target ? target->GetComponent<ItemInventory>() : nullptr;
    UIInventoryView* view = UIController.Get();
    if (!inventory || !view) {
        Finish();
        return;
    }
    if (IsTheft(c, target)) {
        m_bIsThieving = true;
        Finish();
        return;
    }
    view->OpenInventoryUI(inventory);
    if (Player* player = c->GetComponent<Player>()) player->ForceShowNamesOff();
    updateFunc = [this] { State_AccessingContainer(); };
}

void OpenContainerState::State_AccessingContainer() {
    const UIInventoryView* view = UIController.Get();
    if (view && view->IsShowing()) return;
    Finish();
}

void OpenContainerState::Finish() {
    updateFunc = nullptr;
    m_bIsThieving = false;
    Character* c = owner.Get();
    if (c) c->StateHandlerFinished();
    LeaveMainState();
    // The whole offer goes, and this state with it.
    if (c) c->ClearObjectInteractionHandler(nullptr);
}

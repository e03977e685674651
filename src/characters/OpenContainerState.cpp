// Looking into a container through its view.
#include "characters/OpenContainerState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "hud/UIInventoryView.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "regime/ActivityInfo.h"

namespace {
constexpr const char* kLog = "OpenContainerState";

bool IsDesk(const engine::GameObject* target) {
    return target->GetName() == "Desk" || target->GetName() == "Medic_Desk";
}
}  // namespace

void OpenContainerState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    m_bExit = false;
    if (Player* player = Player::GetInstance(); player && player->character.Get() == theOwner)
        player->ForceShowNamesOff();
    if (!UIController) FindUIController();
    Install(Step::OpenContainer);
}

void OpenContainerState::LeaveMainState() {
    Install(Step::None);
    BaseCharacterState::LeaveMainState();
}

engine::Vector2 OpenContainerState::Walk(engine::Vector2 /*movement*/) {
    m_bExit = true;
    return engine::Vector2::zero();
}

void OpenContainerState::RequestEndInteraction() {
    m_bExit = true;
}

bool OpenContainerState::FindUIController() {
    Character* c = owner.Get();
    engine::GameObject* target = c ? c->interactionTarget.Get() : nullptr;
    const ActivityInfo* info = target ? target->GetComponent<ActivityInfo>() : nullptr;
    if (!info || info->UI_Controller_Name.empty()) {
        engine::Log::Error("the container names no view to open it in", target ? target->GetName() : kLog);
        return false;
    }
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::Transform* child = root ? root->GetTransform()->Find(info->UI_Controller_Name) : nullptr;
    UIInventoryView* view = child ? child->GetGameObject()->GetComponent<UIInventoryView>() : nullptr;
    if (!view) {
        engine::Log::Error("no container view \"" + info->UI_Controller_Name + "\" under \"UI Root\"",
                           target->GetName());
        return false;
    }
    UIObject = child->GetGameObject();
    UIController = view;
    return true;
}

void OpenContainerState::State_OpenContainer() {
    Character* c = owner.Get();
    engine::GameObject* target = c ? c->interactionTarget.Get() : nullptr;
    ItemInventory* inventory = target ? target->GetComponent<ItemInventory>() : nullptr;
    UIInventoryView* view = UIController.Get();
    if (!inventory || !view) {
        Finish();
        return;
    }
    if (IsDesk(target)) {
        const ItemContainer* container = inventory->GetItemContainer();
        const std::string owned = container ? container->GetOwnerID() : std::string();
        if (container && owned != c->characterID.value_or("") && owned != "Janitor" && owned != "Gardener") {
            engine::Log::Info("somebody else's desk stays shut", target->GetName());
            Finish();
            return;
        }
    }
    view->OpenInventoryUI(inventory);
    Install(Step::AccessingContainer);
}

void OpenContainerState::State_AccessingContainer() {
    const UIInventoryView* view = UIController.Get();
    if (view && view->IsShowing()) return;
    Finish();
}

void OpenContainerState::Finish() {
    Character* c = owner.Get();
    Install(Step::None);
    BaseCharacterState::LeaveMainState();
    if (!c) return;
    c->autoClearInteractionHandler = true;
    c->StateHandlerFinished();
}

void OpenContainerState::Install(Step step) {
    m_Step = step;
    switch (step) {
        case Step::None:
            updateFunc = nullptr;
            break;
        case Step::OpenContainer:
            updateFunc = [this] { State_OpenContainer(); };
            break;
        case Step::AccessingContainer:
            updateFunc = [this] { State_AccessingContainer(); };
            break;
    }
}

CELLBREAK_REGISTER_STATE(OpenContainerState)

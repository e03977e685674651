// Looking into a container through its view; the timed theft of somebody else's desk.
#include "characters/OpenContainerState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "framework/ExtendedSave.h"
#include "hud/UIInventoryView.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIProgressController.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "regime/ActivityInfo.h"

namespace {
// Opens a container in its view and holds the character until the view closes, with a timed theft
// first when a desk belongs to somebody else. EnterMainState finds the view named by the target's
// ActivityInfo, and State_OpenContainer chooses between going straight on and AccesingProgress,
// which opens the view once its time is up. Both ways lead to AccessingContainer, which polls the
// view and calls Finish. m_bFinished keeps StateHandlerFinished to at most one call per entry.
constexpr const char* kLog = "OpenContainerState";
constexpr const char* kSeenToiletTutorial = "SeenTutorialToilet";

// The names must match exactly; a target with another name never leads to a theft, whoever owns
// it. The target must not be null.
bool IsDesk(const engine::GameObject* target) {
    return target->GetName() == "Desk" || target->GetName() == "Medic_Desk";
}

// Does nothing unless the character is the player's own, so an NPC at a container leaves the names
// alone.
void NamesOff(const Character* c) {
    if (Player* player = Player::GetInstance(); player && c && player->character.Get() == c)
        player->ForceShowNamesOff();
}

// Null when the root or the bar is missing; the theft then runs its full time without a bar.
UIProgressController* GenericProgress() {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::Transform* bar = root ? root->GetTransform()->Find("UI Progress Generic") : nullptr;
    return bar ? bar->GetGameObject()->GetComponent<UIProgressController>() : nullptr;
}
}  // namespace

void OpenContainerState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    m_bExit = false;
    m_bFinished = false;
    m_bIsThieving = false;
    m_ThievingProgress = 0.0f;
    m_TriggerThievingProgress = 0.0f;
    NamesOff(theOwner);
    if (!UIController) FindUIController();
    Install(Step::OpenContainer);
}

void OpenContainerState::LeaveMainState() {
    // The clearing that calls this withdraws the offer itself: finishing here again would run the
    // clearing a second time while it destroys this state.
    HideProgress();
    m_bFinished = true;
    Install(Step::None);
    BaseCharacterState::LeaveMainState();
}

engine::Vector2 OpenContainerState::Walk(engine::Vector2 /*movement*/) {
    RequestEndInteraction();
    return engine::Vector2::zero();
}

void OpenContainerState::RequestEndInteraction() {
    m_bExit = true;
    // Only Updating_AccesingProgress reads m_bExit, so when no step is running that one is
    // installed to bring the state to Finish. While the view is open the flag has no effect:
    // State_AccessingContainer waits for the view to close.
    if (m_Step == Step::None && owner) Install(Step::AccesingProgress);
}

bool OpenContainerState::FindUIController() {
    Character* c = owner.Get();
    engine::GameObject* target = c ? c->interactionTarget.Get() : nullptr;
    const ActivityInfo* info = target ? target->GetComponent<ActivityInfo>() : nullptr;
    // A failure here leaves UIController empty, and State_OpenContainer then finishes on its first
    // step.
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
        // Theft needs an owner other than this character, "Janitor" or "Gardener". A desk owned by
        // "InmateA" is a theft for "InmateB" but opens at once for "InmateA".
        const std::string owned = container ? container->GetOwnerID() : std::string();
        if (container && owned != c->characterID.value_or("") && owned != "Janitor" && owned != "Gardener")
            m_bIsThieving = true;
    }
    // Without a profile the tutorial is skipped and the toilet simply opens, as there is nowhere
    // to note that it was seen.
    ExtendedSave* profile = ExtendedSave::Instance();
    if (m_bIsThieving) {
        m_ProgressUI = GenericProgress();
        if (UIProgressController* bar = m_ProgressUI.Get()) {
            bar->Progress(0.0f);
            bar->Show("Text.Desk.Opening");
        }
        // Reported at the very start too, so a theft broken off before the first interval has
        // still been announced.
        AIWorldEventMan::TriggerThieving(c->GetGameObject());
    } else if (c->role == Character::eRole::Player && target->GetName() == "Toilet" && profile &&
               profile->GetInt(kSeenToiletTutorial, 0) == 0) {
        // The message takes the place of the view this time: AccessingContainer finds the view not
        // showing and finishes, and the next visit opens the toilet.
        MessageBox::Show(MessageBoxButtons::Okay_Button, "Text.Dream.Tut.Toilet", {}, nullptr, true, true);
        profile->SetInt(kSeenToiletTutorial, 1);
    } else {
        view->OpenInventoryUI(inventory);
    }
    if (m_bIsThieving) {
        Install(Step::AccesingProgress);
    } else {
        NamesOff(c);
        Install(Step::AccessingContainer);
    }
}

void OpenContainerState::State_AccessingContainer() {
    const UIInventoryView* view = UIController.Get();
    if (view && view->IsShowing()) return;
    Finish();
}

void OpenContainerState::Updating_AccesingProgress() {
    Character* c = owner.Get();
    // Checked before any time is added, so a theft that is broken off never opens the desk, even
    // on the frame that would have completed it.
    if (m_bExit || !c) {
        HideProgress();
        m_bIsThieving = false;
        Finish();
        return;
    }
    const float dt = engine::Time::DeltaTime();
    m_ThievingProgress += dt;
    m_TriggerThievingProgress += dt;
    if (m_TriggerThievingProgress >= m_TriggerThievingThreshold) {
        // The excess is dropped, not carried over: with a threshold of 1 s and frames of 0.3 s the
        // reports come at 1.2 s and 2.4 s.
        m_TriggerThievingProgress = 0.0f;
        AIWorldEventMan::TriggerThieving(c->GetGameObject());
    }
    // After 2 s of a 5 s theft the bar stands at 0.4. A duration of zero shows a full bar instead
    // of dividing by zero, and the check below then lets the theft complete in the same step.
    if (UIProgressController* bar = m_ProgressUI.Get())
        bar->Progress(m_ThievingDuration > 0.0f ? m_ThievingProgress / m_ThievingDuration : 1.0f);
    if (m_ThievingProgress < m_ThievingDuration) return;
    engine::GameObject* target = c->interactionTarget.Get();
    ItemInventory* inventory = target ? target->GetComponent<ItemInventory>() : nullptr;
    if (UIInventoryView* view = UIController.Get(); view && inventory) view->OpenInventoryUI(inventory);
    HideProgress();
    m_bIsThieving = false;
    NamesOff(c);
    Install(Step::AccessingContainer);
}

void OpenContainerState::HideProgress() {
    if (UIProgressController* bar = m_ProgressUI.Get()) {
        bar->Progress(0.0f);
        bar->Hide();
    }
}

void OpenContainerState::Finish() {
    // Read before the base's leaving, so the hand-back below does not depend on owner still being
    // set.
    Character* c = owner.Get();
    Install(Step::None);
    BaseCharacterState::LeaveMainState();
    if (!c || m_bFinished) return;
    // Set before StateHandlerFinished because the clearing it starts can call back into this state
    // and destroy it. For the same reason that call comes last and no member is touched after it.
    m_bFinished = true;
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
        case Step::AccesingProgress:
            updateFunc = [this] { Updating_AccesingProgress(); };
            break;
    }
}

CELLBREAK_REGISTER_STATE(OpenContainerState)

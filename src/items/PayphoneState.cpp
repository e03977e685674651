// Phoning: pick up, wait for the panel to close, put down.
#include "items/PayphoneState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "input_ui/UIPanelManager.h"
#include "items/PayphonePanel.h"

namespace {
constexpr const char* kLog = "PayphoneState";

// Looks the panel up by its scene path and gives null when the root, the child or the component is
// absent.
PayphonePanel* FindPanel() {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::Transform* child = root ? root->GetTransform()->Find("UI Payphone") : nullptr;
    return child ? child->GetGameObject()->GetComponent<PayphonePanel>() : nullptr;
}
}  // namespace

void PayphoneState::DescribeFields(engine::FieldTable<PayphoneState>& f) {
    ENGINE_FIELD(f, open);
    ENGINE_FIELD(f, close);
}

void PayphoneState::Awake() {
    // Clips already set through the field table are kept; the default paths fill only the empty
    // ones.
    if (!open) open = engine::Resources::Load<engine::AudioClip>(kOpenSound);
    if (!close) close = engine::Resources::Load<engine::AudioClip>(kCloseSound);
}

void PayphoneState::Start() {
    if (!PhonePanelUI) PhonePanelUI = FindPanel();
}

// Starts the call at OpenPhone. From there each step installs its successor: the wait step stays
// installed until the panel is gone, then ClosePayphone runs and clears the step. A null owner
// installs nothing.
void PayphoneState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    theOwner->autoClearInteractionHandler = true;
    Install(Step::OpenPhone);
}

engine::Vector2 PayphoneState::Walk(engine::Vector2 /*movement*/) {
    return engine::Vector2::zero();
}

void PayphoneState::PlayOnOwner(engine::AudioClip* clip) const {
    if (!clip) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip, 1.0f);
}

void PayphoneState::OpenPhone() {
    // Tries again in case Start found no panel.
    if (!PhonePanelUI) PhonePanelUI = FindPanel();
    PlayOnOwner(open);
    PayphonePanel* panel = PhonePanelUI.Get();
    if (!panel) {
        engine::Log::Error("no payphone panel \"UI Root/UI Payphone\": the phone is put down", kLog);
    } else {
        panel->Show(nullptr);
    }
    // The wait step follows even when the panel is missing; it then falls straight through to
    // ClosePayphone, so the character is still released.
    Install(Step::WaitforClosePayphone);
}

void PayphoneState::WaitforClosePayphone() {
    const UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
    const PayphonePanel* panel = PhonePanelUI.Get();
    // Waiting needs a panel manager, a panel and that panel on the stack; if one of them is
    // lacking, the call ends.
    if (stack && panel && stack->IsPanelOnStack(panel)) return;
    Install(Step::ClosePayphone);
}

void PayphoneState::ClosePayphone() {
    PlayOnOwner(close);
    // The step is cleared before the owner is told, so StateHandlerFinished finds no phone step
    // still installed and the hang-up sound is not repeated.
    Install(Step::None);
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

// Keeps m_Step and updateFunc in agreement; change steps only through here, or CurrentStep would
// report a step other than the one that runs.
void PayphoneState::Install(Step step) {
    m_Step = step;
    switch (step) {
        case Step::None:
            updateFunc = nullptr;
            break;
        case Step::OpenPhone:
            updateFunc = [this] { OpenPhone(); };
            break;
        case Step::WaitforClosePayphone:
            updateFunc = [this] { WaitforClosePayphone(); };
            break;
        case Step::ClosePayphone:
            updateFunc = [this] { ClosePayphone(); };
            break;
    }
}

CELLBREAK_REGISTER_STATE(PayphoneState)

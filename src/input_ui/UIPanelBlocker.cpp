// The blocker's instance, its toolkit panel and the press that cancels the top panel.
#include "input_ui/UIPanelBlocker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "input_ui/BasePanel.h"
#include "input_ui/UIPanelManager.h"

// Tracks the blocker in use, shows or hides the toolkit panel around it, and turns a press into a
// cancel of the top stacked panel. Hide and SetDepth work through panelObject, which Awake fills,
// and do nothing while it is empty.
ENGINE_REGISTER_COMPONENT(UIPanelBlocker)

engine::Ref<UIPanelBlocker> UIPanelBlocker::_instance;

UIPanelBlocker* UIPanelBlocker::instance() {
    if (UIPanelBlocker* b = _instance.Get()) return b;
    if (!engine::Application::CurrentOrNull()) return nullptr;
    UIPanelBlocker* found = engine::FindObjectOfType<UIPanelBlocker>();
    // A null result is stored too, so later calls search again until a blocker turns up.
    _instance = found;
    return found;
}

void UIPanelBlocker::Awake() {
    // This call also fills the cache, and it has to come before Hide: the search covers active
    // objects only, and Hide deactivates the panel that holds this one.
    if (UIPanelBlocker* in = instance(); in && in != this) {
        engine::Log::Error("UIPanelBlocker : You should only have one uipanelBlocker in the scene",
                           GetName());
    }
    panelObject = GetComponentInParent<engine::UIPanel>();
    Hide();
}

void UIPanelBlocker::OnDestroy() {
    if (_instance.Raw() == this) _instance.Reset();
}

void UIPanelBlocker::Hide() {
    if (engine::UIPanel* p = panelObject.Get()) p->GetGameObject()->SetActive(false);
}

void UIPanelBlocker::SetDepth(int depth) {
    engine::UIPanel* p = panelObject.Get();
    if (!p) return;
    p->GetGameObject()->SetActive(true);
    p->SetDepth(depth);
}

void UIPanelBlocker::DefaultCancelPanel() {
    UIPanelManager* m = UIPanelManager::Instance();
    BasePanel* top = m ? m->GetTopPanel() : nullptr;
    if (top && top->m_managedOverlayCloseOnPress) top->OnCancel();
}

void UIPanelBlocker::OnPress(bool pressed) {
    // The release is ignored, so one click cancels one panel at most.
    if (pressed) DefaultCancelPanel();
}

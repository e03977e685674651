// The panel stack: push and pop, depths, the blocker, pause and input flags, routing, scene loads.
#include "input_ui/UIPanelManager.h"

#include "input_ui/PlatformInput.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "hud/DragAndDropItem.h"
#include "input_ui/BasePanel.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/UIPanelBlocker.h"

// Keeps the open panels in a vector whose back is the top, and derives from it which panel gets
// the menu buttons, whether game time and input run, and where the blocker lies. A push or pop
// edits the stack, runs the panels' own callbacks, then refreshes the blocker and the pause state,
// in that order. The pause flags are normally applied by a routine at the end of the frame, while
// Update sends button presses to the chosen input panel. Entries turn null when their panel is
// destroyed, so Prune runs before code relies on the vector's size or back.
ENGINE_REGISTER_COMPONENT(UIPanelManager)

engine::Ref<UIPanelManager> UIPanelManager::ms_panel_manager;

namespace {
// The menu buttons as the stack reads them: through the controller mapping (which adds the TV
// remote on a TV box) when there is one, else player 0 of the action mapping.
// Menu buttons come through the input facade like every other game input.
bool MenuButton(std::string_view name, bool down) {
    // True selects the frame the button goes down, false the frame it is let go.
    return down ? PlatformInput::GetButtonDown(name) : PlatformInput::GetButtonUp(name);
}

std::string NameOf(const BasePanel* p) {
    return p ? p->GetGameObject()->GetName() : std::string("(destroyed)");
}
}  // namespace

void UIPanelManager::DescribeFields(engine::FieldTable<UIPanelManager>& f) {
    ENGINE_FIELD(f, m_MessageBoxTemplate);
    ENGINE_FIELD(f, m_MessageBoxTitledTemplate);
    ENGINE_FIELD(f, m_MessageBoxSmallTemplate);
    ENGINE_FIELD(f, m_MessageBoxTitleScene);
}

// ---------------------------------------------------------------- lifecycle

UIPanelManager* UIPanelManager::Instance() {
    // A manager already marked for destruction counts as absent; the new one's Awake takes over
    // the registration.
    if (UIPanelManager* m = ms_panel_manager.Get(); m && !m->IsDestroyRequested()) return m;
    if (!engine::Application::CurrentOrNull()) return nullptr;
    return engine::GameObject::Create("UIPanelManager")->AddComponent<UIPanelManager>();
}

UIPanelManager* UIPanelManager::GetInstanceIfAny() {
    UIPanelManager* m = ms_panel_manager.Get();
    return m && !m->IsDestroyRequested() ? m : nullptr;
}

void UIPanelManager::Awake() {
    if (UIPanelManager* other = ms_panel_manager.Get();
        other && other != this && !other->IsDestroyRequested()) {
        // A duplicate stops before it registers or adds a listener, so the first manager's stack
        // and flags stay as they are.
        SetEnabled(false);
        return;
    }
    ms_panel_manager = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
    m_panel_stack.clear();
    m_bInputActive = true;
    // Subscribed at once rather than at Start: a panel pushed in the frame the manager was made
    // must not outlive a scene load of that same frame.
    m_SceneListener = engine::SceneManager::AddSceneLoadedListener(
        [self = engine::Ref<UIPanelManager>(this)](engine::Scene*, engine::LoadSceneMode) {
            // The listener holds a Ref instead of a bare this, so a call that comes after the
            // manager's destruction does nothing.
            if (UIPanelManager* m = self.Get()) m->OnSceneLoaded();
        });
}

void UIPanelManager::OnDestroy() {
    // Only the registered manager may switch this off; a duplicate being destroyed would otherwise
    // change it under the live one. The test has to run before the Reset below.
    if (ms_panel_manager.Raw() == this) engine::UICamera::SetSpaceAlwaysSubmits(false);
    if (m_SceneListener) engine::SceneManager::RemoveSceneLoadedListener(m_SceneListener);
    m_SceneListener = 0;
    if (ms_panel_manager.Raw() == this) ms_panel_manager.Reset();
}

void UIPanelManager::OnSceneLoaded() {
    m_prevFocusedObject.Reset();
    // The stack is dropped without OnClose on the panels.
    m_panel_stack.clear();
    m_input_panel.Reset();
    m_bInputActive = true;
    // A SetTimeAndInput routine may still be waiting from before the load. It copies this flag and
    // m_bTimePaused at the end of the frame, so both are reset along with the live values, or it
    // would bring the old pause back.
    m_bNextFrameInputActive = true;
    m_bTimePaused = false;
    // A scene loaded under a pausing panel would otherwise start frozen.
    engine::Time::SetTimeScale(1.0f);
    engine::UICamera::SetSpaceAlwaysSubmits(false);
}

// ---------------------------------------------------------------- queries

void UIPanelManager::Prune() {
    std::erase_if(m_panel_stack, [](const engine::Ref<BasePanel>& p) { return !p.Get(); });
}

// Skips destroyed entries instead of pruning them, so it stays const and gives the right answer
// between prunes.
BasePanel* UIPanelManager::GetTopPanel() const {
    for (auto it = m_panel_stack.rbegin(); it != m_panel_stack.rend(); ++it) {
        if (BasePanel* p = it->Get()) return p;
    }
    return nullptr;
}

int UIPanelManager::GetStackCount() const {
    return static_cast<int>(
        std::count_if(m_panel_stack.begin(), m_panel_stack.end(), [](const auto& p) { return p.Get(); }));
}

bool UIPanelManager::IsPanelOnStack(const BasePanel* panel) const {
    if (!panel) return false;
    return std::any_of(m_panel_stack.begin(), m_panel_stack.end(),
                       [panel](const engine::Ref<BasePanel>& p) { return p.Get() == panel; });
}

BasePanel* UIPanelManager::GetInputPanel() const {
    return m_input_panel.Get();
}

bool UIPanelManager::TopPanelShowsPlayersInventory() const {
    BasePanel* top = GetTopPanel();
    // With no panel open the answer is true.
    return !top || top->ShowsPlayersInventory();
}

// minDepth is a floor: with 100 and panels at 110 and 120 the result is 120, with an empty stack
// 100. Hidden panels on the stack count as well.
int UIPanelManager::GetMaxUIPanelDepth(int minDepth) const {
    int depth = minDepth;
    for (const auto& ref : m_panel_stack) {
        BasePanel* p = ref.Get();
        if (!p) continue;
        if (engine::UIPanel* ui = p->GetUIPanel()) depth = std::max(depth, ui->GetDepth());
    }
    return depth;
}

// ---------------------------------------------------------------- push and pop

void UIPanelManager::PushPanel(BasePanel* panel) {
    // An item drag in progress ends first, refused push or not.
    DragAndDropItem::CancelAllDragging();
    if (!panel) return;
    Prune();
    if (IsPanelOnStack(panel)) {
        engine::Log::Warning("Panel is already on the stack, push ignored: " + NameOf(panel), GetName());
        return;
    }
    int depth;
    if (panel->Passive()) {
        // A passive panel goes to the bottom of the stack but is drawn above every stacked panel.
        // It therefore does not become the top while others are open, and nothing is hidden for
        // it.
        depth = GetMaxUIPanelDepth(100);
        m_panel_stack.insert(m_panel_stack.begin(), panel);
    } else {
        // The hidden panel stays on the stack, and ResumeTop brings it back once it is the top
        // again.
        if (panel->IsExclusive()) HideTopPanel();
        depth = GetMaxUIPanelDepth(100);
        // OnHide may have destroyed panels, so the emptiness test below needs a fresh prune. The
        // selection is remembered only for the first panel, which makes it the object that was
        // selected before the stack opened.
        Prune();
        if (m_panel_stack.empty()) m_prevFocusedObject = engine::UICamera::GetSelectedObject();
        // The hide may have run panel code that pushed this panel already.
        if (IsPanelOnStack(panel)) return;
        m_panel_stack.push_back(panel);
    }
    panel->GetGameObject()->SetActive(true);
    panel->Initialise();
    engine::UIPanel* ui = panel->GetUIPanel();
    if (ui) {
        // Steps of 10 leave room for the blocker: panels opened one after another get 110, then
        // 120, and the blocker for the second goes to 118, above the first.
        ui->SetDepth(depth + 10);
    } else {
        engine::Log::Error("Panel has no UIPanel on its object: " + NameOf(panel), GetName());
    }
    // OnShow is panel code that may push, pop or destroy. The blocker and the pause state are
    // therefore worked out after it, and the refresh checks that the UIPanel is still alive.
    panel->OnShow();
    RefreshPanelBlocker();
    if (ui && ui->IsAlive()) ui->Refresh();
    UpdateTimeAndInput();
}

// Activation comes before OnResume, since HideTopPanel may have left the object inactive.
void UIPanelManager::ResumeTop() {
    if (BasePanel* top = GetTopPanel()) {
        top->GetGameObject()->SetActive(true);
        top->OnResume();
    }
}

// Closes the top panel and resumes the one below. By the time the panel is returned its OnClose
// has run, and with DestroyOnClose its object has already been handed to Destroy.
BasePanel* UIPanelManager::PopPanel() {
    Prune();
    engine::Log::Debug("Stack Count: " + std::to_string(m_panel_stack.size()), GetName());
    for (size_t i = 0; i < m_panel_stack.size(); ++i) {
        engine::Log::Debug("Stack " + std::to_string(i) + " name: " + NameOf(m_panel_stack[i].Get()),
                           GetName());
    }
    if (m_panel_stack.empty()) return nullptr;
    BasePanel* top = m_panel_stack.back().Get();
    // Removed before it is closed, so a panel pushed from OnClose becomes the new top and is the
    // one resumed below.
    m_panel_stack.pop_back();
    ClosePanel(top);
    Prune();
    if (!m_panel_stack.empty()) ResumeTop();
    RefreshPanelBlocker();
    UpdateTimeAndInput();
    // Selection goes back to the remembered object only when the last panel has closed, and only
    // if it is a button that can still be used; otherwise it is left alone.
    if (m_panel_stack.empty() && m_prevFocusedObject) {
        engine::GameObject* prev = m_prevFocusedObject.Get();
        auto* button = prev->GetComponent<engine::UIButton>();
        if (button && button->IsActiveAndEnabled() && button->IsEnabled())
            engine::UICamera::SetSelectedObject(prev);
    }
    if (m_panel_stack.empty()) m_prevFocusedObject.Reset();
    return top;
}

bool UIPanelManager::PopPanel(BasePanel* panel) {
    Prune();
    // Also covers a null panel, which IsPanelOnStack reports as not stacked.
    if (!IsPanelOnStack(panel)) return false;
    if (panel == GetTopPanel()) {
        PopPanel();
        return true;
    }
    // Off the stack before its OnClose, as for the top panel: what the close runs (an answer
    // callback opening another panel) sees the stack without it.
    std::erase_if(m_panel_stack, [panel](const engine::Ref<BasePanel>& p) { return p.Get() == panel; });
    ClosePanel(panel);
    Prune();
    // The top did not change here, yet it gets OnResume again, so a panel's OnResume can run
    // without an OnHide before it.
    if (!m_panel_stack.empty()) ResumeTop();
    RefreshPanelBlocker();
    UpdateTimeAndInput();
    return true;
}

void UIPanelManager::ClosePanel(BasePanel* panel) {
    if (!panel) return;
    panel->OnClose();
    // OnClose may already have destroyed the panel, in which case its object must not be touched.
    if (!panel->IsAlive()) return;
    if (panel->DestroyOnClose()) {
        engine::Destroy(panel->GetGameObject());
    } else {
        panel->GetGameObject()->SetActive(false);
    }
}

void UIPanelManager::HideTopPanel() {
    BasePanel* top = GetTopPanel();
    if (!top) return;
    top->OnHide();
    // An AlwaysShow panel is told that it is covered but stays visible.
    if (top->IsAlive() && !top->AlwaysShow()) top->GetGameObject()->SetActive(false);
}

void UIPanelManager::HideAllPanels() {
    // Works on a copy because OnHide may push or pop, which would invalidate a loop over the live
    // vector. The stack itself is kept, and AlwaysShow panels are hidden here too.
    std::vector<engine::Ref<BasePanel>> stack = m_panel_stack;
    for (auto& ref : stack) {
        BasePanel* p = ref.Get();
        if (!p || !p->IsShowing()) continue;
        p->OnHide();
        if (p->IsAlive()) p->GetGameObject()->SetActive(false);
    }
}

void UIPanelManager::ResumePanels() {
    Prune();
    if (m_panel_stack.empty()) return;
    std::vector<engine::Ref<BasePanel>> stack = m_panel_stack;
    // Only AlwaysShow panels and the top come back; the others stay inactive until a pop makes
    // them the top.
    for (auto& ref : stack) {
        BasePanel* p = ref.Get();
        if (!p || !p->AlwaysShow()) continue;
        p->GetGameObject()->SetActive(true);
        p->OnShow();
    }
    if (BasePanel* top = GetTopPanel()) {
        top->OnShow();
        if (top->IsAlive()) top->GetGameObject()->SetActive(true);
    }
}

// ---------------------------------------------------------------- blocker, pause and input

void UIPanelManager::RefreshPanelBlocker() {
    UIPanelBlocker* blocker = UIPanelBlocker::instance();
    if (!blocker) return;
    BasePanel* top = GetTopPanel();
    Player* player = Player::GetInstance();
    bool barOnTop = top && player && player->InventoryPanel() == top;
    engine::UIPanel* ui = top ? top->GetUIPanel() : nullptr;
    // The blocker is hidden when there is no top panel, when the top has no UIPanel or manages its
    // own overlay, and when the top is the player's item bar.
    if (top && ui && !top->m_manageOwnOverlay && !barOnTop) {
        // The lowest stacked panel that shares the top panel's screen holds the blocker.
        engine::UIPanel* under = ui;
        for (const auto& ref : m_panel_stack) {
            const BasePanel* p = ref.Get();
            if (p && p != top && p->SharesBlockerWith(top) && p->GetUIPanel()) {
                under = p->GetUIPanel();
                break;
            }
        }
        // With the top at 120 and a sharing panel at 110 the blocker goes to 108, under both, so
        // it covers neither. The minimum matters because a passive panel sits low in the stack but
        // can have a greater depth than the top.
        blocker->SetDepth(std::min(under->GetDepth(), ui->GetDepth()) - 2);
    } else {
        blocker->Hide();
    }
}

void UIPanelManager::UpdateTimeAndInput() {
    m_input_panel.Reset();
    bool pauseTime = false;
    bool pauseInput = false;
    // Walks from the top down. The first panel that is not passive gets the buttons, but any panel
    // on the stack can pause: a menu that pauses time keeps it stopped under a message box that
    // does not.
    for (auto it = m_panel_stack.rbegin(); it != m_panel_stack.rend(); ++it) {
        BasePanel* x = it->Get();
        if (!x) continue;
        if (!m_input_panel && !x->Passive()) m_input_panel = x;
        if (!pauseTime) pauseTime = x->PausesGameTime();
        if (!pauseInput) pauseInput = x->PausesGameInput();
        if (pauseTime && pauseInput) break;
    }
    // With only passive panels open, the top one gets the buttons.
    if (!m_input_panel) m_input_panel = GetTopPanel();
    m_bNextFrameInputActive = !pauseInput;
    m_bTimePaused = pauseTime;
    if (GetGameObject()->ActiveInHierarchy()) {
        // The routine reads the members when it resumes, so after several pushes and pops in one
        // frame the last values win. Until then m_bInputActive keeps its old value.
        StartCoroutine(SetTimeAndInput());
    } else {
        // No routine runs on an inactive object; the values apply at once instead.
        m_bInputActive = m_bNextFrameInputActive;
        engine::Time::SetTimeScale(m_bTimePaused ? 0.0f : 1.0f);
        engine::UICamera::SetSpaceAlwaysSubmits(!m_bInputActive);
    }
    KeepSelectionInInputPanel();
}

engine::Routine UIPanelManager::SetTimeAndInput() {
    co_await engine::WaitForEndOfFrame{};
    m_bInputActive = m_bNextFrameInputActive;
    engine::Time::SetTimeScale(m_bTimePaused ? 0.0f : 1.0f);
    // While a panel holds game input Space is no game action: it presses the selected button.
    engine::UICamera::SetSpaceAlwaysSubmits(!m_bInputActive);
}

void UIPanelManager::KeepSelectionInInputPanel() {
    BasePanel* panel = m_input_panel.Get();
    // Only a visible, non-passive panel that holds game input claims the selection; under other
    // panels the player's selection is left alone.
    if (!panel || panel->Passive() || !panel->PausesGameInput() || !panel->IsShowing()) return;
    engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    // A selected object that is inactive counts as no selection, so the panel's default replaces
    // it.
    if (selected && selected->ActiveInHierarchy()) {
        if (panel->Holds(selected)) return;
        // A panel that works with the item bar may leave the selection in the bar.
        const Player* player = Player::GetInstance();
        BasePanel* bar = player ? player->InventoryPanel() : nullptr;
        if (panel->m_requires_player_inventory && bar && bar->Holds(selected)) return;
    }
    if (engine::GameObject* first = panel->GetDefaultSelection()) engine::UICamera::SetSelectedObject(first);
}

// ---------------------------------------------------------------- routing

void UIPanelManager::Update() {
    // Update reads the input panel chosen by the last UpdateTimeAndInput and does not search the
    // stack itself.
    if (m_panel_stack.empty() || !m_input_panel) return;
    if (MenuButton("UIselect", true)) {
        // Each handler below fetches the input panel anew, because the one before it may have
        // closed or destroyed that panel. A cancel in the same frame then goes to whichever panel
        // took over.
        if (BasePanel* p = m_input_panel.Get()) p->OnSelect();
    }
    ControllerMapping* cm = ControllerMapping::instance();
    if (cm && cm->isRunningFireTV() && MenuButton("Equip", true)) {
        if (BasePanel* p = m_input_panel.Get()) p->OnEquip();
    }
    // Cancel and the tab buttons act on release, while select and equip act on the press.
    if (MenuButton("UIcancel", false)) {
        if (BasePanel* p = m_input_panel.Get()) p->OnCancel();
    }
    if (MenuButton("UITabRight", false)) {
        if (BasePanel* p = m_input_panel.Get()) p->OnTabRight();
    }
    if (MenuButton("UITabLeft", false)) {
        if (BasePanel* p = m_input_panel.Get()) p->OnTabLeft();
    }
}

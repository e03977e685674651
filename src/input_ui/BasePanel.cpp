// Panel lifecycle hooks, the selection memory and the item bar's raise and put-back.
#include "input_ui/BasePanel.h"

#include <vector>

#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
#include "input_ui/FirstSelection.h"
#include "input_ui/UIPanelManager.h"

namespace {
// The toolkit panel of a panel: the one Initialise found, else the one on its object.
engine::UIPanel* ToolkitPanel(const BasePanel* p) {
    if (!p) return nullptr;
    // The fallback covers a panel whose Initialise has not run or found nothing.
    if (engine::UIPanel* ui = p->GetUIPanel()) return ui;
    return p->GetComponent<engine::UIPanel>();
}

BasePanel* ItemBar() {
    Player* player = Player::GetInstance();
    return player ? player->InventoryPanel() : nullptr;
}
}  // namespace

void BasePanel::DescribeFields(engine::FieldTable<BasePanel>& f) {
    ENGINE_FIELD(f, m_requires_player_inventory);
    ENGINE_FIELD(f, m_manageOwnOverlay);
    ENGINE_FIELD(f, m_managedOverlayCloseOnPress);
}

void BasePanel::Show(engine::GameObject* o) {
    // Stored before the push, because the push leads to Initialise and OnShow, whose overrides may
    // read the target.
    target = o;
    if (UIPanelManager* m = UIPanelManager::Instance()) m->PushPanel(this);
}

void BasePanel::OnShow() {
    m_bIsShowing = true;
    PromotePlayerInventoryPanel();
}

void BasePanel::OnResume() {
    m_bIsShowing = true;
    // Null when nothing was selected at the hide or the object has been destroyed since; the
    // current selection then stays.
    if (engine::GameObject* focus = m_focusedObject.Get()) {
        engine::UICamera::SetSelectedObject(focus);
    }
    // Forgotten once used, so a later resume without a hide does not bring back an old selection.
    m_focusedObject.Reset();
    PromotePlayerInventoryPanel();
}

void BasePanel::OnHide() {
    if (!AlwaysShow()) m_bIsShowing = false;
    // Remembered for AlwaysShow panels as well, since they also lose the top place.
    m_focusedObject = engine::UICamera::GetSelectedObject();
    RestorePlayerInventoryPanel();
}

void BasePanel::OnClose() {
    m_bIsShowing = false;
    RestorePlayerInventoryPanel();
}

void BasePanel::Initialise() {
    m_ui_panel = GetComponent<engine::UIPanel>();
    std::vector<engine::UIWidget*> widgets;
    GetGameObject()->GetComponents(widgets);
    for (engine::UIWidget* w : widgets) w->Layout();
}

void BasePanel::PromotePlayerInventoryPanel() {
    if (!m_requires_player_inventory) return;
    BasePanel* bar = ItemBar();
    engine::UIPanel* barPanel = ToolkitPanel(bar);
    if (!barPanel) {
        // Forgets the old depth, so a later restore cannot give it to a different bar.
        m_player_inventory_depth = -1;
        return;
    }
    // Raised already (resumed without a hide in between): the bar's depth now is our own raise.
    if (m_player_inventory_depth == -1) m_player_inventory_depth = barPanel->GetDepth();
    // With this panel at depth 10 and the bar at 3, the 3 is remembered and the bar goes to 11. A
    // second call keeps the 3 and only sets the bar's depth again.
    if (engine::UIPanel* own = ToolkitPanel(this)) barPanel->SetDepth(own->GetDepth() + 1);
}

void BasePanel::RestorePlayerInventoryPanel() {
    if (!m_requires_player_inventory || m_player_inventory_depth == -1) return;
    if (engine::UIPanel* barPanel = ToolkitPanel(ItemBar())) barPanel->SetDepth(m_player_inventory_depth);
    // Reset even when the bar is gone, so the next raise reads a fresh depth.
    m_player_inventory_depth = -1;
}

void BasePanel::PlayUISound(engine::AudioClip* clip, float volume) {
    if (!clip) return;
    std::vector<engine::UICamera*> cameras = engine::UICamera::GetAll();
    if (cameras.empty()) return;
    engine::GameObject* go = cameras.front()->GetGameObject();
    auto* source = go->GetComponent<engine::AudioSource>();
    // The source is added on the first sound and found again by later ones.
    if (!source) source = go->AddComponent<engine::AudioSource>();
    source->PlayOneShot(clip, volume);
}

bool BasePanel::Holds(const engine::GameObject* go) const {
    // Walks from the object up through its parents. A null object skips the loop and answers
    // false.
    for (const engine::Transform* t = go ? go->GetTransform() : nullptr; t; t = t->GetParent()) {
        if (t == GetTransform()) return true;
    }
    return false;
}

engine::GameObject* BasePanel::GetDefaultSelection() {
    std::vector<engine::UIButton*> buttons;
    GetGameObject()->GetComponentsInChildren(buttons);
    engine::GameObject* first = nullptr;
    for (engine::UIButton* b : buttons) {
        if (!b->IsActiveAndEnabled() || !b->IsEnabled()) continue;
        // A marked button wins at once, even after unmarked ones; the first usable button is only
        // kept as the fallback for when the loop ends without a mark.
        if (b->GetComponent<FirstSelection>()) return b->GetGameObject();
        if (!first) first = b->GetGameObject();
    }
    return first;
}

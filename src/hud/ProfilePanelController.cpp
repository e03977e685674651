// The profile panel.
#include "hud/ProfilePanelController.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "input_ui/UIPanelManager.h"
#include "tutorial/TutorialLevelMan.h"

// Shows the target's profile in the inherited tabbed panel and controls how its tabs may be
// changed. Show records whether interaction is allowed, opens the panel and may step to another
// tab, while the header buttons go through Select, which turns a sort index into a position in
// m_tabs. The flag is static, so it is shared by all instances: each two-argument Show overwrites
// it and HideProfile clears it.
bool ProfilePanelController::bCanInteract = false;

void ProfilePanelController::Show(engine::GameObject* InteractionTarget, bool canInteract) {
    // Set before the base Show so that code run while the panel opens already reads the new value.
    bCanInteract = canInteract;
    TabbedParentPanel::Show(InteractionTarget);
    const Character* c = InteractionTarget ? InteractionTarget->GetComponent<Character>() : nullptr;
    // Calls PreviousPanel directly instead of OnTabLeft, so the tutorial check there does not
    // block this step.
    if (c && (c->IsVendor() || c->HasNewQuest())) PreviousPanel();
}

void ProfilePanelController::OnShow() {
    TabbedParentPanel::OnShow();
    engine::GameObject* t = GetTarget();
    // Without a target the name label keeps its former text.
    if (!t) return;
    const Character* c = t->GetComponent<Character>();
    if (!c) {
        engine::Log::Error("Error: No target character to show", "ProfilePanelController");
        return;
    }
    if (engine::UILabel* label = NameLabel.Get()) label->SetText(c->characterName);
}

void ProfilePanelController::OnTabLeft() {
    if (!TutorialLevelMan::IsTutorialLevel()) TabbedParentPanel::OnTabLeft();
}

void ProfilePanelController::OnTabRight() {
    if (!TutorialLevelMan::IsTutorialLevel()) TabbedParentPanel::OnTabRight();
}

void ProfilePanelController::OnCancel() {
    TabbedParentPanel::OnCancel();
}

int ProfilePanelController::PositionOfTab(Tab tab) const {
    for (int i = 0; i < static_cast<int>(m_tabs.size()); ++i) {
        // Position and sort index can differ: in a list holding only stats and buy, buy has index
        // 2 but position 1. Null entries are passed over.
        if (const TabbedPanel* t = m_tabs[i].Get(); t && t->m_iIndex == static_cast<int>(tab)) return i;
    }
    return -1;
}

void ProfilePanelController::Select(Tab tab) {
    // The header buttons need their own tutorial check because they do not pass through OnTabLeft
    // or OnTabRight.
    if (TutorialLevelMan::IsTutorialLevel()) return;
    if (const int at = PositionOfTab(tab); at >= 0) OnSelectTab(at);
}

void ProfilePanelController::SelectStats() {
    Select(Tab::Stats);
}

void ProfilePanelController::SelectGive() {
    Select(Tab::Give);
}

void ProfilePanelController::SelectBuy() {
    Select(Tab::Buy);
}

void ProfilePanelController::SelectQuest() {
    Select(Tab::Quest);
}

void ProfilePanelController::HideProfile() {
    if (UIPanelManager* m = UIPanelManager::Instance()) m->PopPanel();
    bCanInteract = false;
}

void ProfilePanelController::Awake() {
    auto wire = [this](const engine::Ref<engine::GameObject>& go, void (ProfilePanelController::*handler)()) {
        engine::GameObject* g = go.Get();
        if (auto* b = g ? g->GetComponent<engine::UIButton>() : nullptr) b->Clicked().Add(this, handler);
    };
    wire(m_StatsHeader, &ProfilePanelController::SelectStats);
    wire(m_GiveHeader, &ProfilePanelController::SelectGive);
    wire(m_BuyHeader, &ProfilePanelController::SelectBuy);
    wire(m_QuestHeader, &ProfilePanelController::SelectQuest);
    wire(m_CloseButton, &ProfilePanelController::HideProfile);
}

void ProfilePanelController::DescribeFields(engine::FieldTable<ProfilePanelController>& f) {
    f.Inherit<TabbedParentPanel>();
    ENGINE_FIELD(f, NameLabel);
    ENGINE_FIELD(f, m_StatsHeader);
    ENGINE_FIELD(f, m_GiveHeader);
    ENGINE_FIELD(f, m_BuyHeader);
    ENGINE_FIELD(f, m_QuestHeader);
    ENGINE_FIELD(f, m_CloseButton);
}

ENGINE_REGISTER_COMPONENT(ProfilePanelController)

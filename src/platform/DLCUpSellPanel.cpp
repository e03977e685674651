// The announcement panel of a new extra prison set.
#include "platform/DLCUpSellPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frontend/TitleScreen.h"
#include "input_ui/UIPanelManager.h"
#include "platform/DLCManager.h"

void DLCUpSellPanel::DescribeFields(engine::FieldTable<DLCUpSellPanel>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_OkayButton);
}

void DLCUpSellPanel::Awake() {
    SimplePanel::Awake();
    if (engine::UIButton* okay = m_OkayButton.Get()) okay->SetOnClick([this] { OnSelect(); }, this);
}

void DLCUpSellPanel::OnShow() {
    title_screen = engine::FindObjectOfType<TitleScreen>();
    m_open_time = engine::Time::RealtimeSinceStartup();
    SimplePanel::OnShow();
}

// Only while it shows: a closed panel lives on to the frame's end, and would hide the menu that
// its closing brought back.
void DLCUpSellPanel::Update() {
    if (!IsShowing()) return;
    if (TitleScreen* title = title_screen.Get()) title->HideMenuButtons();
}

void DLCUpSellPanel::OnSelect() {
    if (engine::Time::RealtimeSinceStartup() - m_open_time > kMinimumShowTime) {
        if (UIPanelManager* stack = UIPanelManager::GetInstanceIfAny()) stack->PopPanel(this);
    }
    SimplePanel::OnSelect();
}

void DLCUpSellPanel::OnClose() {
    if (DLCManager* dlc = DLCManager::GetInstance()) dlc->SetDLCToOld(m_dlc_ID);
    m_dlc_ID = 0;
    if (TitleScreen* title = title_screen.Get()) {
        UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
        if (!stack || stack->GetStackCount() == 0) title->ShowMenuButtons();
    } else {
        engine::Log::Error("Failed to find title screen", "DLCUpSellPanel");
    }
    SimplePanel::OnClose();
}

ENGINE_REGISTER_COMPONENT(DLCUpSellPanel)

// The pause menu's opening page.
#include "hud/MainPauseMenuPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "input_ui/UIPanelManager.h"

ENGINE_REGISTER_COMPONENT(MainPauseMenuPanel)

bool MainPauseMenuPanel::m_bOpenedFromQuickSelect = false;
MainPauseMenuPanel::EPanelType MainPauseMenuPanel::ms_PanelToOpen = MainPauseMenuPanel::EPanelType::Crafting;

void MainPauseMenuPanel::DescribeFields(engine::FieldTable<MainPauseMenuPanel>& f) {
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, m_Pages);
}

void MainPauseMenuPanel::OpenSelectedPanel() {
    UIPanelManager* stack = UIPanelManager::Instance();
    if (!stack) return;
    const auto index = static_cast<size_t>(ms_PanelToOpen);
    BasePanel* page = index < m_Pages.size() ? m_Pages[index].Get() : nullptr;
    if (page && ms_PanelToOpen != EPanelType::Invalid) {
        stack->PushPanel(page);
        return;
    }
    stack->PopPanel(this);
}

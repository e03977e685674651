// The in-level how-to-play panel.
#include "frontend/HowToPlayPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "frontend/HowToPlayScreen.h"
#include "frontend/OptionsScreen.h"
#include "hud/MainPauseMenuPanel.h"
#include "input_ui/UIPanelManager.h"

// Runs the topic pages inside a level as a panel on the panel stack, borrowing the page handling
// of HowToPlayScreen. The tab buttons and the tab actions polled in Update both scroll the grid
// helper; its focus event then comes back through OnTopicChange, which refreshes the title.
ENGINE_REGISTER_COMPONENT(HowToPlayPanel)

void HowToPlayPanel::DescribeFields(engine::FieldTable<HowToPlayPanel>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_ScrollPanel);
    ENGINE_FIELD(f, m_TitleLabel);
    ENGINE_FIELD(f, m_OptionsScreen);
    ENGINE_FIELD(f, m_BackButton);
    ENGINE_FIELD(f, m_TabLeftButton);
    ENGINE_FIELD(f, m_TabRightButton);
}

void HowToPlayPanel::Awake() {
    // The helper may be null when no child has one; Tab and ShowFocusedTitle both accept that.
    m_GridItemHelper = HowToPlayScreen::HookPages(this);
    if (m_BackButton) m_BackButton->SetOnClick([this] { OnBackButton(); }, this);
    if (m_TabLeftButton) m_TabLeftButton->SetOnClick([this] { OnTabLeftButtonPressed(); }, this);
    if (m_TabRightButton) m_TabRightButton->SetOnClick([this] { OnTabRightButtonPressed(); }, this);
}

void HowToPlayPanel::OnTopicChange(int /*index*/) {
    HowToPlayScreen::ShowFocusedTitle(m_GridItemHelper.Get(), m_TitleLabel.Get());
}

void HowToPlayPanel::OnTabLeftButtonPressed() {
    HowToPlayScreen::Tab(m_GridItemHelper.Get(), -1);
}

void HowToPlayPanel::OnTabRightButtonPressed() {
    HowToPlayScreen::Tab(m_GridItemHelper.Get(), +1);
}

void HowToPlayPanel::OnBackButton() {
    if (m_OptionsScreen) {
        m_OptionsScreen->HideHowToPlay();
    } else if (UIPanelManager* stack = UIPanelManager::GetInstanceIfAny()) {
        stack->PopPanel(this);
    }
}

void HowToPlayPanel::OnShow() {
    // GetUIPanel can still be empty here, so the panel component on this object is the fallback
    // for reading the depth.
    engine::UIPanel* own = GetUIPanel() ? GetUIPanel() : GetComponent<engine::UIPanel>();
    if (m_ScrollPanel && own) m_ScrollPanel->SetDepth(own->GetDepth() + 1);
    // Names BasePanel directly and so steps over SimplePanel::OnShow, which would add the open
    // sound and the focus.
    BasePanel::OnShow();
}

void HowToPlayPanel::OnClose() {
    SimplePanel::OnClose();
    UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
    BasePanel* top = stack ? stack->GetTopPanel() : nullptr;
    if (auto* pause = engine::ComponentCast<MainPauseMenuPanel>(top)) {
        // OpenSelectedPanel takes no argument, so the page has to be chosen before it is called.
        MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Audio);
        pause->OpenSelectedPanel();
    }
}

void HowToPlayPanel::Update() {
    // Tab must run only on a real press: it switches to the controller scheme even for a step of
    // 0, so calling it every frame would hold that scheme against mouse or touch.
    if (const int step = HowToPlayScreen::TabPressed()) HowToPlayScreen::Tab(m_GridItemHelper.Get(), step);
}

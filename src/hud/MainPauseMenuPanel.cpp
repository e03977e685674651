// The pause menu: its face, its way out and the page it opens on.
#include "hud/MainPauseMenuPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "framework/GameStateManager.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/GamePad.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/UIPanelManager.h"

ENGINE_REGISTER_COMPONENT(MainPauseMenuPanel)

bool MainPauseMenuPanel::m_bOpenedFromQuickSelect = false;
MainPauseMenuPanel::EPanelType MainPauseMenuPanel::ms_PanelToOpen = MainPauseMenuPanel::EPanelType::Crafting;

void MainPauseMenuPanel::DescribeFields(engine::FieldTable<MainPauseMenuPanel>& f) {
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, m_Pages);
    ENGINE_FIELD(f, m_ResumeButton);
}

void MainPauseMenuPanel::Awake() {
    engine::GameObject* go = m_ResumeButton.Get();
    if (auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr)
        button->Clicked().Add(this, &MainPauseMenuPanel::Resume);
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

void MainPauseMenuPanel::OnShow() {
    BasePanel::OnShow();
    m_ShownFrame = engine::Time::FrameCount();
    if (engine::GameObject* resume = GetDefaultSelection()) engine::UICamera::SetSelectedObject(resume);
}

engine::GameObject* MainPauseMenuPanel::GetDefaultSelection() {
    engine::GameObject* resume = m_ResumeButton.Get();
    return resume && resume->ActiveInHierarchy() ? resume : BasePanel::GetDefaultSelection();
}

void MainPauseMenuPanel::OnClose() {
    BasePanel::OnClose();
    GameStateManager* state = GameStateManager::GetInstanceIfAny();
    if (state && state->IsGamePaused()) {
        GamePad::SetVibrationOn(true);
        state->ResumeGame();
    }
}

void MainPauseMenuPanel::Resume() {
    UIPanelManager* stack = UIPanelManager::Instance();
    if (!stack) return;
    while (stack->IsPanelOnStack(this)) {
        if (stack->PopPanel() == this) break;
    }
}

void MainPauseMenuPanel::Update() {
    if (!IsShowing() || engine::Time::FrameCount() == m_ShownFrame) return;
    const ControllerMapping* mapping = ControllerMapping::instance();
    const bool tvBox = mapping && mapping->isRunningFireTV();
    if (PlatformInput::GetButtonUp("Pause") || PlatformInput::GetButtonUp("UIcancel") ||
        (!tvBox && engine::Input::GetKeyUp(engine::KeyCode::Escape)))
        Resume();
}

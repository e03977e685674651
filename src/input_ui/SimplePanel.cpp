// The plain panel: sounds, focus button and close on cancel.
#include "input_ui/SimplePanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UICamera.h"
#include "input_ui/UIPanelManager.h"

// Adds sounds, a first selection and closing on cancel to the base panel. Each hook does its own
// part and also calls the base version, so the base behaviour is kept.
ENGINE_REGISTER_COMPONENT(SimplePanel)

void SimplePanel::DescribeFields(engine::FieldTable<SimplePanel>& f) {
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, m_OpenSound);
    ENGINE_FIELD(f, m_CloseSound);
    ENGINE_FIELD(f, m_focus_button);
    ENGINE_FIELD(f, m_closeOnCancelButton);
}

void SimplePanel::OnShow() {
    PlayUISound(m_OpenSound);
    if (engine::GameObject* focus = m_focus_button.Get()) engine::UICamera::SetSelectedObject(focus);
    BasePanel::OnShow();
}

void SimplePanel::OnClose() {
    PlayUISound(m_CloseSound);
    BasePanel::OnClose();
}

void SimplePanel::OnCancel() {
    BasePanel::OnCancel();
    if (!m_closeOnCancelButton) return;
    // Without a panel manager the cancel closes nothing.
    if (UIPanelManager* m = UIPanelManager::Instance()) m->PopPanel();
}

engine::GameObject* SimplePanel::GetDefaultSelection() {
    engine::GameObject* focus = m_focus_button.Get();
    // The reference may be empty or its button hidden, so both are tested before it is offered as
    // the selection.
    return focus && focus->ActiveInHierarchy() ? focus : BasePanel::GetDefaultSelection();
}

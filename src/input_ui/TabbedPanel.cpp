// Tabs.
#include "input_ui/TabbedPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "input_ui/TabbedParentPanel.h"
#include "input_ui/UIPanelManager.h"

// Draws a tab's header and passes tab input, cancel and closing up to the parent that collected
// it. The link is m_parent, set through SetParent; without it those calls end after the tab's own
// part. A hidden tab pops itself, the close that follows reaches OnClose, and from there the
// parent decides whether it closes too.
ENGINE_REGISTER_COMPONENT(TabbedPanel)

void TabbedPanel::DescribeFields(engine::FieldTable<TabbedPanel>& f) {
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, m_iIndex);
    ENGINE_FIELD(f, m_IsFirstShown);
    ENGINE_FIELD(f, m_TabImage);
    ENGINE_FIELD(f, m_TabLabel);
}

TabbedParentPanel* TabbedPanel::GetParent() const {
    return m_parent.Get();
}

void TabbedPanel::SetParent(TabbedParentPanel* parent) {
    m_parent = parent;
}

int TabbedPanel::CompareTo(const TabbedPanel& other) const {
    // Compares instead of subtracting, so indexes far apart cannot overflow: 2 against 5 gives -1.
    return m_iIndex < other.m_iIndex ? -1 : (m_iIndex > other.m_iIndex ? 1 : 0);
}

void TabbedPanel::UpdateTab(bool Focused) {
    engine::UISprite* header = m_TabImage.Get();
    if (!header) return;
    header->SetDepth(Focused ? 1 : -1);
    header->SetColor(Focused ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
}

void TabbedPanel::ShowHeader(bool on) {
    engine::UILabel* label = GetTabLabel();
    // The label decides for both parts: without one the image keeps its state as well.
    if (!label) return;
    label->GetGameObject()->SetActive(on);
    label->SetAlpha(on ? 1.0f : 0.0f);
    if (engine::UISprite* image = GetTabImage()) {
        image->GetGameObject()->SetActive(on);
        image->SetAlpha(on ? 1.0f : 0.0f);
    }
}

void TabbedPanel::OnShow() {
    if (!m_TabImage) {
        engine::Log::Error("The '" + GetGameObject()->GetName() +
                           "' tabbed panel does not have it's tab set in the editor.");
    }
    BasePanel::OnShow();
}

void TabbedPanel::OnHide() {
    BasePanel::OnHide();
    // Popping comes after the base hide, because the pop closes the tab and so leads into OnClose.
    if (UIPanelManager* m = UIPanelManager::Instance()) m->PopPanel(this);
}

void TabbedPanel::OnClose() {
    BasePanel::OnClose();
    if (TabbedParentPanel* parent = m_parent.Get()) parent->OnChildClose();
}

void TabbedPanel::OnTabRight() {
    if (TabbedParentPanel* parent = m_parent.Get()) parent->OnTabRight();
}

void TabbedPanel::OnTabLeft() {
    if (TabbedParentPanel* parent = m_parent.Get()) parent->OnTabLeft();
}

void TabbedPanel::OnCancel() {
    BasePanel::OnCancel();
    // The parent's cancel takes the tabs and then itself off the stack, so it comes after the
    // tab's own cancel handling.
    if (TabbedParentPanel* parent = m_parent.Get()) parent->OnCancel();
}

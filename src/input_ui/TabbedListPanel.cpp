// List tabs.
#include "input_ui/TabbedListPanel.h"

#include "engine/core/ComponentRegistry.h"

// Ties the content of a child list to the time the tab is open: the base show runs before the list
// is set up, and the list is emptied before the base close runs.
ENGINE_REGISTER_COMPONENT(TabbedListPanel)

void TabbedListPanel::DescribeFields(engine::FieldTable<TabbedListPanel>& f) {
    f.Inherit<TabbedPanel>();
    ENGINE_FIELD(f, m_list_view);
}

void TabbedListPanel::OnShow() {
    TabbedPanel::OnShow();
    if (!m_list_view) m_list_view = GetGameObject()->GetComponentInChildren<StaticListView>(true);
    if (StaticListView* list = m_list_view.Get()) list->Initalise();
}

void TabbedListPanel::OnClose() {
    if (StaticListView* list = m_list_view.Get()) list->ClearList();
    TabbedPanel::OnClose();
}

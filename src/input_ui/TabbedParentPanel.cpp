// Tabbed screens.
#include "input_ui/TabbedParentPanel.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UICamera.h"
#include "input_ui/UIPanelManager.h"

// Opens a group of child tabs and moves between them. OnShow rebuilds m_tabs, sorts it and pushes
// the chosen tab; Step and OnSelectTab redraw the two headers concerned and then go through
// ShowTab. m_bShowingTab is raised before a tab is pushed or swapped, so that OnHide and
// OnChildClose, which run as a result, can tell a switch from a real close. m_iCurrentTab is a
// position in the sorted list, not a tab's m_iIndex.
ENGINE_REGISTER_COMPONENT(TabbedParentPanel)

void TabbedParentPanel::DescribeFields(engine::FieldTable<TabbedParentPanel>& f) {
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, m_bRetainTabAfterClose);
    ENGINE_FIELD(f, m_focus_on_change);
    ENGINE_FIELD(f, m_OpenSound);
    ENGINE_FIELD(f, m_CloseSound);
}

// Returns null for an index outside the list, including the initial -1, so callers can pass
// m_iCurrentTab without testing it first.
TabbedPanel* TabbedParentPanel::TabAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_tabs.size())) return nullptr;
    return m_tabs[index].Get();
}

void TabbedParentPanel::OnShow() {
    BasePanel::OnShow();
    m_tabs.clear();
    std::vector<TabbedPanel*> found;
    GetGameObject()->GetComponentsInChildren(found, true);
    for (TabbedPanel* tab : found) {
        m_tabs.emplace_back(tab);
        tab->SetParent(this);
        tab->OnAdded(GetTarget());
    }
    // Sorting has to come before the choice below, which is a position in the sorted list. Tabs
    // with m_iIndex 30, 10 and 20 end up as 10, 20, 30; if the one with 20 is marked as first
    // shown, chosen becomes 1.
    std::stable_sort(m_tabs.begin(), m_tabs.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });

    int chosen = -1;
    if (m_bRetainTabAfterClose && m_iCurrentTab != -1 && TabAt(m_iCurrentTab)) chosen = m_iCurrentTab;
    if (chosen == -1) {
        auto first =
            std::find_if(m_tabs.begin(), m_tabs.end(), [](const auto& t) { return t->m_IsFirstShown; });
        // An empty list also gives 0; TabAt then returns null and no tab is pushed.
        chosen = first == m_tabs.end() ? 0 : static_cast<int>(first - m_tabs.begin());
    }
    for (int i = 0; i < static_cast<int>(m_tabs.size()); ++i) m_tabs[i]->UpdateTab(i == chosen);
    if (TabbedPanel* tab = TabAt(chosen)) {
        m_bShowingTab = true;
        tab->Show(GetTarget());
        // Cleared by the push; a refused one must not leave it set.
        m_bShowingTab = false;
    }
    m_iCurrentTab = chosen;
    PlayUISound(m_OpenSound);
}

void TabbedParentPanel::OnHide() {
    // Covered by its own tab, the parent skips both the pop and the base hide, so it stays on the
    // stack beneath the tab.
    if (m_bShowingTab) {
        RestorePlayerInventoryPanel();
    } else {
        if (UIPanelManager* m = UIPanelManager::Instance()) m->PopPanel(this);
        BasePanel::OnHide();
    }
    m_bShowingTab = false;
}

void TabbedParentPanel::OnChildClose() {
    // While switching, the old tab's close lands here and only uses up the flag; the parent is
    // left on the stack.
    if (!m_bShowingTab) {
        if (UIPanelManager* m = UIPanelManager::Instance()) m->PopPanel(this);
    }
    m_bShowingTab = false;
}

void TabbedParentPanel::OnClose() {
    m_tabs.clear();
    m_bShowingTab = false;
    PlayUISound(m_CloseSound);
    BasePanel::OnClose();
}

void TabbedParentPanel::OnCancel() {
    BasePanel::OnCancel();
    UIPanelManager* m = UIPanelManager::Instance();
    if (!m) return;
    // Popping the shown tab closes the parent, which empties the list: take each tab off first.
    while (!m_tabs.empty()) {
        engine::Ref<TabbedPanel> tab = m_tabs.back();
        m_tabs.pop_back();
        // Tabs are tried from the back, and the ones PopPanel refuses are simply dropped; the
        // first one it accepts ends the search.
        if (tab && m->PopPanel(tab.Get())) break;
    }
    m_tabs.clear();
    m->PopPanel(this);
}

void TabbedParentPanel::ShowTab(int index) {
    TabbedPanel* tab = TabAt(index);
    if (!tab) return;
    // The index changes before the push, so code that runs during the push already sees the new
    // tab as current.
    m_iCurrentTab = index;
    m_bShowingTab = true;
    tab->Show(GetTarget());
    m_bShowingTab = false;
}

void TabbedParentPanel::Step(int step) {
    const int n = static_cast<int>(m_tabs.size());
    if (n == 0 || !TabAt(m_iCurrentTab)) return;
    const int start = m_iCurrentTab;
    int i = start;
    do {
        // Adding n before the second remainder keeps the result from going negative. With 3 tabs,
        // stepping left from 0 gives -1, then 2; stepping right from 2 gives 3, then 0.
        i = ((i + step) % n + n) % n;
    } while (i != start && !(TabAt(i) && TabAt(i)->IsAvailable()));
    // Coming back to the start means no other tab is available, so neither the headers nor the
    // stack are touched.
    if (i == start) return;
    m_tabs[start]->UpdateTab(false);
    m_tabs[i]->UpdateTab(true);
    ShowTab(i);
}

void TabbedParentPanel::NextPanel() {
    Step(1);
}

void TabbedParentPanel::PreviousPanel() {
    Step(-1);
}

void TabbedParentPanel::OnTabRight() {
    BasePanel::OnTabRight();
    NextPanel();
    if (engine::GameObject* focus = m_focus_on_change.Get()) engine::UICamera::SetSelectedObject(focus);
}

void TabbedParentPanel::OnTabLeft() {
    BasePanel::OnTabLeft();
    PreviousPanel();
    if (engine::GameObject* focus = m_focus_on_change.Get()) engine::UICamera::SetSelectedObject(focus);
}

void TabbedParentPanel::OnSelectTab(int iTab) {
    TabbedPanel* tab = TabAt(iTab);
    if (!tab || !tab->IsAvailable()) return;
    BasePanel::OnSelectTab(iTab);
    // The old header is dimmed before the new one is lit. When the current tab is selected again
    // both calls hit the same header, and this order leaves it focused.
    if (TabbedPanel* current = TabAt(m_iCurrentTab)) current->UpdateTab(false);
    tab->UpdateTab(true);
    // The stack refuses a second push of a stacked panel: take the current tab off first (as a
    // switch, so the parent stays) to show it anew.
    UIPanelManager* m = UIPanelManager::Instance();
    if (m && m->IsPanelOnStack(tab)) {
        // The close caused by this pop clears the flag again in OnChildClose, and ShowTab raises
        // it anew for the push.
        m_bShowingTab = true;
        m->PopPanel(tab);
    }
    ShowTab(iTab);
}

void TabbedParentPanel::UpdateTabs() {
    for (int i = 0; i < static_cast<int>(m_tabs.size()); ++i) {
        if (TabbedPanel* tab = m_tabs[i].Get()) tab->UpdateTab(i == m_iCurrentTab);
    }
}

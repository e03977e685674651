// A tabbed screen: it stays drawn under the one tab it pushes over itself and switches tabs.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/BasePanel.h"
#include "input_ui/TabbedPanel.h"

// Opening collects the TabbedPanels below the parent (inactive ones too), sorts them by
// m_iIndex (equal indexes in no defined order) and pushes the first-shown one (else the first),
// or, with m_bRetainTabAfterClose, the one current when the parent last closed, available or
// not; a kept index outside the rebuilt list falls back to the first-shown tab, else 0.
//
// m_bShowingTab is set while the parent itself pushes a tab: the hide of the parent and the
// close of the old tab then keep the parent open. Any other close of the shown tab (cancel, a
// close button, an exclusive panel over it) closes the parent too. Tab left and right step to
// the previous or next available tab, wrapping, and select m_focus_on_change even when no other
// tab is available. AlwaysShow; pauses game time and input; exclusive.
class TabbedParentPanel : public BasePanel {
public:
    bool AlwaysShow() override { return true; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }

    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    // Takes the shown tab off the stack, then the parent; the panel below resumes.
    void OnCancel() override;
    void OnTabLeft() override;
    void OnTabRight() override;
    // Shows tab iTab (again, when it is the current one); an index outside the list or an
    // unavailable tab is ignored.
    void OnSelectTab(int iTab) override;
    // A tab left the stack: unless the parent is switching tabs, it closes too.
    virtual void OnChildClose();
    void NextPanel();
    void PreviousPanel();
    // Redraws every tab header, focused for the current tab.
    void UpdateTabs();

    const std::vector<engine::Ref<TabbedPanel>>& Tabs() const { return m_tabs; }
    int CurrentTab() const { return m_iCurrentTab; }

    static void DescribeFields(engine::FieldTable<TabbedParentPanel>& f);

    // Data fields.
    bool m_bRetainTabAfterClose = false;
    engine::Ref<engine::GameObject> m_focus_on_change;
    engine::AudioClip* m_OpenSound = nullptr;
    engine::AudioClip* m_CloseSound = nullptr;

    // State.
    std::vector<engine::Ref<TabbedPanel>> m_tabs;
    // Survives closing.
    int m_iCurrentTab = -1;
    bool m_bShowingTab = false;

private:
    // Steps the current tab by step (+1 or -1) to the next available one and shows it.
    void Step(int step);
    void ShowTab(int index);
    TabbedPanel* TabAt(int index) const;
};

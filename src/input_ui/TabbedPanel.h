// One tab of a tabbed screen: its header and the hooks that hand tab input and closing to the parent.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "input_ui/BasePanel.h"

class TabbedParentPanel;

// A tab sits below its TabbedParentPanel, which pushes it over itself. A tab that is covered
// by an exclusive push takes itself off the stack, and once closed tells the parent, which
// closes too unless it is switching tabs itself. Pauses game time and input; exclusive.
class TabbedPanel : public BasePanel {
public:
    bool AlwaysShow() override { return false; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }

    // -1, 0 or 1 by m_iIndex ascending.
    virtual int CompareTo(const TabbedPanel& other) const;
    virtual engine::UISprite* GetTabImage() const { return m_TabImage.Get(); }
    virtual engine::UILabel* GetTabLabel() const { return m_TabLabel.Get(); }
    TabbedParentPanel* GetParent() const;
    void SetParent(TabbedParentPanel* parent);
    // Told the parent's target when the parent collects the tab.
    virtual void OnAdded(engine::GameObject* /*target*/) {}
    // An unavailable tab is skipped by tab left and right and refused by tab selection.
    virtual bool IsAvailable() { return true; }
    // The header: depth 1 and white when focused, depth -1 and grey otherwise.
    virtual void UpdateTab(bool Focused);
    // The header's image and label switched on at full opacity, or off and clear (nothing without
    // a label): for tabs whose header shows only while they are available.
    void ShowHeader(bool on);

    // Logs an error when the header sprite is missing (the tab still shows).
    void OnShow() override;
    // Takes the tab off the stack, which closes it.
    void OnHide() override;
    void OnClose() override;
    void OnTabRight() override;
    void OnTabLeft() override;
    void OnCancel() override;

    static void DescribeFields(engine::FieldTable<TabbedPanel>& f);

    // Data fields.
    int m_iIndex = 0;
    bool m_IsFirstShown = false;
    engine::Ref<engine::UISprite> m_TabImage;
    engine::Ref<engine::UILabel> m_TabLabel;

    // State.
    engine::Ref<TabbedParentPanel> m_parent;
};

// A tab that hosts a static list: set up when shown, emptied when closed.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/StaticListView.h"
#include "input_ui/TabbedPanel.h"

// Subclasses add their rows after OnShow; without a list view on or below the tab the list
// steps are skipped.
class TabbedListPanel : public TabbedPanel {
public:
    // The tab's show, then the list view (the first one on or below the tab when none is set,
    // inactive ones included) is set up.
    void OnShow() override;
    // Empties the list, then the tab's close.
    void OnClose() override;
    virtual void OnClickCallback(engine::GameObject* /*context*/) {}

    static void DescribeFields(engine::FieldTable<TabbedListPanel>& f);

    engine::Ref<StaticListView> m_list_view;
};

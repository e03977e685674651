// A fixed window of row slots over a longer list of row data, paged by whole windows.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "input_ui/ListPanelItem.h"
#include "input_ui/ListPanelItemData.h"

// The slots are the ListPanelItems on the view's object or below it (inactive ones included),
// top to bottom by world y. Slot k shows data m_iBegining_item + k; slots past the data are
// deactivated. Three slots over seven rows start at 0, page down to 3 and 6, stay at 6 (6 + 3
// is past 7) and page up to 3. RemoveItemByID and ClearList do not redraw the slots.
class StaticListView : public engine::Component {
public:
    void Initalise();
    void UpdateView();
    int GetSlotCount() const { return static_cast<int>(m_list_items.size()); }
    int GetDataCount() const { return static_cast<int>(m_list_data.size()); }
    int GetStart() const { return m_iBegining_item; }
    // Appends and redraws.
    void AddItem(ListPanelItemData data);
    void ScrollUp();
    void ScrollDown();
    // Accepts only 0 <= value < data count; does not redraw.
    void SetStart(int value);
    // Up disabled at the start, down disabled on the last window; otherwise hover while
    // selected, else normal.
    void UpdateButtonAppearance();
    // Empties the data; the slots keep what they show.
    void ClearList();
    // Removes the first row with this identifier.
    void RemoveItemByID(int value);
    const std::vector<engine::Ref<ListPanelItem>>& Slots() const { return m_list_items; }

    static void DescribeFields(engine::FieldTable<StaticListView>& f);

    // Data fields.
    engine::Ref<engine::UIButton> m_UpButton;
    engine::Ref<engine::UIButton> m_DownButton;

    // State.
    std::vector<engine::Ref<ListPanelItem>> m_list_items;
    std::vector<ListPanelItemData> m_list_data;
    int m_iBegining_item = 0;
};

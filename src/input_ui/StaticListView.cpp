// Static lists.
#include "input_ui/StaticListView.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"

// Shows a window of row data in a fixed set of slots. Initalise must run first, since it collects
// the slots; without them UpdateView has nothing to draw into. Scrolling and adding change the
// start index or the data and then call UpdateView, which refills each slot.
ENGINE_REGISTER_COMPONENT(StaticListView)

void StaticListView::DescribeFields(engine::FieldTable<StaticListView>& f) {
    ENGINE_FIELD(f, m_UpButton);
    ENGINE_FIELD(f, m_DownButton);
}

void StaticListView::Initalise() {
    m_list_items.clear();
    std::vector<ListPanelItem*> found;
    GetGameObject()->GetComponentsInChildren(found, true);
    if (found.empty()) return;
    for (ListPanelItem* item : found) {
        item->GetGameObject()->SetActive(true);
        m_list_items.emplace_back(item);
    }
    // Larger y comes first, and slots at equal height keep the order in which they were found.
    std::stable_sort(m_list_items.begin(), m_list_items.end(), [](const auto& a, const auto& b) {
        return a->GetTransform()->GetPosition().y > b->GetTransform()->GetPosition().y;
    });
    UpdateView();
}

void StaticListView::UpdateView() {
    const int data = GetDataCount();
    for (int k = 0; k < GetSlotCount(); ++k) {
        ListPanelItem* slot = m_list_items[k].Get();
        if (!slot) continue;
        const int i = m_iBegining_item + k;
        // With three slots, seven rows and start 6, slot 0 shows row 6 while slots 1 and 2 are
        // switched off.
        if (m_iBegining_item >= 0 && i < data) {
            slot->GetGameObject()->SetActive(true);
            slot->InitialiseFromData(m_list_data[i]);
        } else {
            slot->GetGameObject()->SetActive(false);
        }
    }
}

void StaticListView::AddItem(ListPanelItemData data) {
    m_list_data.push_back(std::move(data));
    UpdateView();
}

void StaticListView::ScrollUp() {
    // Clamped at the first row: from start 2 with three slots it goes to 0, not -1.
    m_iBegining_item = std::max(0, m_iBegining_item - GetSlotCount());
    UpdateView();
}

void StaticListView::ScrollDown() {
    if (m_iBegining_item + GetSlotCount() < GetDataCount()) m_iBegining_item += GetSlotCount();
    UpdateView();
}

void StaticListView::SetStart(int value) {
    // The start need not be a multiple of the slot count; paging continues from whatever row is
    // set.
    if (value >= 0 && value < GetDataCount()) m_iBegining_item = value;
}

void StaticListView::UpdateButtonAppearance() {
    engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    auto look = [selected](engine::UIButton* b, bool disabled) {
        if (!b) return;
        if (disabled) {
            b->SetState(engine::UIButton::State::Disabled, true);
        } else {
            b->SetState(selected == b->GetGameObject() ? engine::UIButton::State::Hover
                                                       : engine::UIButton::State::Normal,
                        true);
        }
    };
    look(m_UpButton.Get(), m_iBegining_item == 0);
    // With fewer rows than slots the right side is negative, so a start of 0 already disables the
    // button: two rows and three slots give 0 >= -1.
    look(m_DownButton.Get(), m_iBegining_item >= GetDataCount() - GetSlotCount());
}

void StaticListView::ClearList() {
    m_list_data.clear();
}

void StaticListView::RemoveItemByID(int value) {
    auto it = std::find_if(m_list_data.begin(), m_list_data.end(),
                           [value](const ListPanelItemData& d) { return d.identifier == value; });
    // An identifier that no row has leaves the data unchanged.
    if (it != m_list_data.end()) m_list_data.erase(it);
}

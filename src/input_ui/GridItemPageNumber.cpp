// Carousel page label and page buttons.
#include "input_ui/GridItemPageNumber.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "framework/Localization.h"

// Shows the tracker's focus as a page number and turns button clicks into scroll requests. A click
// never changes the page here: it asks the tracker to scroll, and the label and buttons follow
// once the focus has moved. Updates come from the focus event and also from a comparison in
// Update, both ending in UpdateLabelAndButtons.
ENGINE_REGISTER_COMPONENT(GridItemPageNumber)

void GridItemPageNumber::DescribeFields(engine::FieldTable<GridItemPageNumber>& f) {
    ENGINE_FIELD(f, m_GridItemHelper);
    ENGINE_FIELD(f, m_LocalisationKey);
    ENGINE_FIELD(f, m_FormatType);
    ENGINE_FIELD(f, leftPageButton);
    ENGINE_FIELD(f, rightPageButton);
}

void GridItemPageNumber::Start() {
    m_TheLabel = GetComponent<engine::UILabel>();
    if (engine::UILabel* l = m_TheLabel.Get()) l->SetText(" ");
    if (GridItemHelper* helper = m_GridItemHelper.Get()) {
        m_Subscribed = helper;
        m_Key = helper->m_OnFocusChanged.Add([this](int) { UpdateLabelAndButtons(); }, this);
    }
    if (engine::UIButton* b = leftPageButton.Get()) b->AddOnClick([this] { onPageLeft(); }, this);
    if (engine::UIButton* b = rightPageButton.Get()) b->AddOnClick([this] { onPageRight(); }, this);
}

void GridItemPageNumber::OnDestroy() {
    if (GridItemHelper* helper = m_Subscribed.Get()) helper->m_OnFocusChanged.Remove(m_Key);
}

void GridItemPageNumber::Update() {
    GridItemHelper* helper = m_GridItemHelper.Get();
    if (!helper) {
        SetEnabled(false);
        return;
    }
    // Catches what the event does not tell, such as a changed count under the same focus or a
    // tracker assigned after Start. The total starts at -1, so even an empty carousel with a count
    // of 0 gets its first update here.
    if (helper->FocusedGridItemIndex() != m_CurrentPage || helper->NumGridItems() != m_TotalPages)
        UpdateLabelAndButtons();
}

void GridItemPageNumber::onPageLeft() {
    // On the first item this asks for -1, which the tracker drops, so no range check is needed;
    // the same holds past the last item in onPageRight.
    if (GridItemHelper* helper = m_GridItemHelper.Get())
        helper->ScrollToItem(GridItemHelper::ScrollType::ScrollTo, helper->FocusedGridItemIndex() - 1);
}

void GridItemPageNumber::onPageRight() {
    if (GridItemHelper* helper = m_GridItemHelper.Get())
        helper->ScrollToItem(GridItemHelper::ScrollType::ScrollTo, helper->FocusedGridItemIndex() + 1);
}

void GridItemPageNumber::UpdateLabelAndButtons() {
    // The two methods below use the tracker without checking it, so they rely on this test.
    if (!m_GridItemHelper) return;
    UpdateLabel();
    UpdateButtons();
}

void GridItemPageNumber::UpdateLabel() {
    GridItemHelper* helper = m_GridItemHelper.Get();
    // Both values are recorded before the label is looked at, so Update stops asking for a refresh
    // even when there is no label.
    m_CurrentPage = helper->FocusedGridItemIndex();
    m_TotalPages = helper->NumGridItems();
    engine::UILabel* label = m_TheLabel.Get();
    if (!label) return;
    if (m_TotalPages < 2) {
        label->SetText("");
        return;
    }
    std::string text = m_LocalisationKey.empty() ? "" : Localization::Get(m_LocalisationKey) + " ";
    // The focus counts from 0 and pages from 1: focus 2 of 5 items reads "3/5", or "3" without the
    // total.
    text += std::to_string(m_CurrentPage + 1);
    if (m_FormatType == FormatType::PageNumAndTotal) text += "/" + std::to_string(m_TotalPages);
    label->SetText(text);
}

void GridItemPageNumber::UpdateButtons() {
    GridItemHelper* helper = m_GridItemHelper.Get();
    const int focus = helper->FocusedGridItemIndex();
    const int count = helper->NumGridItems();
    engine::GameObject* left = leftPageButton ? leftPageButton->GetGameObject() : nullptr;
    engine::GameObject* right = rightPageButton ? rightPageButton->GetGameObject() : nullptr;
    const bool showLeft = count > 1 && focus > 0;
    const bool showRight = count > 1 && focus + 1 < count;
    if (left) left->SetActive(showLeft);
    if (right) right->SetActive(showRight);
    engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    if (!selected) return;
    const bool leftSelected = left && selected == left;
    const bool rightSelected = right && selected == right;
    // Reaching the first of 3 items with the left button hides that button, so the selection moves
    // to the right one and a controller user can carry on. If the count drops to 1 both hide and
    // the selection is cleared.
    if (leftSelected && !showLeft && right && showRight) {
        engine::UICamera::SetSelectedObject(right);
    } else if (rightSelected && !showRight && left && showLeft) {
        engine::UICamera::SetSelectedObject(left);
    } else if ((leftSelected && !showLeft && !showRight) || (rightSelected && !showRight && !showLeft)) {
        engine::UICamera::SetSelectedObject(nullptr);
    }
}

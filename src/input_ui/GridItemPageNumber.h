// A carousel's page label ("3/5") and its previous and next page buttons.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "input_ui/GridItemHelper.h"

// The label on its own object reads "page/total" (PageNumAndTotal) or "page" (PageNumOnly),
// after the localised m_LocalisationKey and a blank when a key is set; it is empty below two
// items. The left button shows while there is an item before the focus, the right one while
// there is one after it; when the selected button hides, the selection moves to the other one
// when that shows, else it is cleared. The buttons page by one item (onPageLeft, onPageRight,
// bound to their clicks when the component starts). Without a tracker it disables itself.
class GridItemPageNumber : public engine::Component {
public:
    enum class FormatType { PageNumOnly = 0, PageNumAndTotal = 1 };

    void onPageLeft();
    void onPageRight();
    // Label and buttons from the tracker's focus and count now.
    void UpdateLabelAndButtons();

    static void DescribeFields(engine::FieldTable<GridItemPageNumber>& f);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Data fields.
    engine::Ref<GridItemHelper> m_GridItemHelper;
    std::string m_LocalisationKey;
    FormatType m_FormatType = FormatType::PageNumAndTotal;
    engine::Ref<engine::UIButton> leftPageButton;
    engine::Ref<engine::UIButton> rightPageButton;

    // State.
    engine::Ref<engine::UILabel> m_TheLabel;
    int m_CurrentPage = -1;
    int m_TotalPages = -1;

private:
    void UpdateLabel();
    void UpdateButtons();
    engine::Ref<GridItemHelper> m_Subscribed;
    engine::EventKey m_Key = 0;
};
ENGINE_ENUM_NAMES(GridItemPageNumber::FormatType, PageNumOnly, PageNumAndTotal)

// Lays its children out in cells, in child order: rows (Horizontal) or columns (Vertical).
//
// Child i goes to cell (i % MaxPerLine, i / MaxPerLine) of a Horizontal grid (columns and rows
// swapped for Vertical; MaxPerLine 0 puts all in one line), cells CellWidth apart to the right
// and CellHeight apart downwards. The pivot places the block of cell centres on the grid's
// origin: TopLeft puts the first cell there, Center the middle of the block. Hidden children are
// skipped when HideInactive is set. Positions keep each child's z.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/UIRect.h"

namespace engine {

class UIGrid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };

    float GetCellWidth() const { return m_CellWidth; }
    float GetCellHeight() const { return m_CellHeight; }
    void SetCellSize(float width, float height);
    UIPivot GetPivot() const { return m_Pivot; }
    void SetPivot(UIPivot p) { m_Pivot = p; }

    // The children laid out, in child order.
    std::vector<Transform*> GetChildList() const;
    // Places the children now.
    void Reposition();
    // Places them before the next Update.
    void RepositionSoon() { m_RepositionNow = true; }
    Event<>& Repositioned() { return m_Repositioned; }

    static void DescribeFields(FieldTable<UIGrid>& f);
    void Start() override;
    void Update() override;

    // Data fields.
    Arrangement m_Arrangement = Arrangement::Horizontal;
    float m_CellWidth = 200.0f;
    float m_CellHeight = 200.0f;
    int m_MaxPerLine = 0;
    UIPivot m_Pivot = UIPivot::TopLeft;
    bool m_HideInactive = true;
    bool m_RepositionNow = false;

private:
    Event<> m_Repositioned;
};
ENGINE_ENUM_NAMES(UIGrid::Arrangement, Horizontal, Vertical)

}  // namespace engine

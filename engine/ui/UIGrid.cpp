// Grid layout.
#include "engine/ui/UIGrid.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

// Places the children of its object in cells around a pivot. Start lays them out once, Update does
// it again only when the flag is set, and a direct Reposition takes effect at once. A pass gathers
// the children, counts the columns and rows in use, finds the first cell from the pivot, then
// writes the local positions and raises the event.
ENGINE_REGISTER_COMPONENT(UIGrid)

void UIGrid::DescribeFields(FieldTable<UIGrid>& f) {
    ENGINE_FIELD(f, m_Arrangement);
    ENGINE_FIELD(f, m_CellWidth);
    ENGINE_FIELD(f, m_CellHeight);
    ENGINE_FIELD(f, m_MaxPerLine);
    ENGINE_FIELD(f, m_Pivot);
    ENGINE_FIELD(f, m_HideInactive);
    ENGINE_FIELD(f, m_RepositionNow);
}

void UIGrid::SetCellSize(float width, float height) {
    m_CellWidth = width;
    m_CellHeight = height;
}

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> out;
    for (Transform* c : GetTransform()->GetChildren()) {
        GameObject* go = c->GetGameObject();
        // Leaves no cell for a child that is about to be destroyed.
        if (go->IsDestroyRequested()) continue;
        // Tests the child's own flag, so a grid under an inactive parent can still be laid out.
        if (m_HideInactive && !go->ActiveSelf()) continue;
        out.push_back(c);
    }
    return out;
}

void UIGrid::Reposition() {
    // Cleared first, so a request made by a subscriber of the event below is kept for the next
    // Update.
    m_RepositionNow = false;
    std::vector<Transform*> list = GetChildList();
    const int n = static_cast<int>(list.size());
    const int perLine = m_MaxPerLine > 0 ? m_MaxPerLine : std::max(n, 1);
    int cols = 0, rows = 0;
    for (int i = 0; i < n; ++i) {
        int a = i % perLine, b = i / perLine;
        int col = m_Arrangement == Arrangement::Horizontal ? a : b;
        int row = m_Arrangement == Arrangement::Horizontal ? b : a;
        cols = std::max(cols, col + 1);
        rows = std::max(rows, row + 1);
    }
    Vector2 po = PivotOffset(m_Pivot);
    // Measured between cell centres: 3 columns of width 200 span 400, so a pivot x of 0.5 starts
    // the first at -200.
    float extentX = std::max(cols - 1, 0) * m_CellWidth, extentY = std::max(rows - 1, 0) * m_CellHeight;
    float ox = -po.x * extentX, oy = (1.0f - po.y) * extentY;
    for (int i = 0; i < n; ++i) {
        int a = i % perLine, b = i / perLine;
        int col = m_Arrangement == Arrangement::Horizontal ? a : b;
        int row = m_Arrangement == Arrangement::Horizontal ? b : a;
        Vector3 p = list[i]->GetLocalPosition();
        list[i]->SetLocalPosition({ox + col * m_CellWidth, oy - row * m_CellHeight, p.z});
    }
    m_Repositioned.Raise();
}

void UIGrid::Start() {
    Reposition();
}

void UIGrid::Update() {
    if (m_RepositionNow) Reposition();
}

}  // namespace engine

// The carousel tracker.
#include "input_ui/GridItemHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UICenterOnChild.h"

// Keeps a carousel's focus on the item nearest the middle of its scroll view. Awake finds the grid
// and the view; Update then refreshes the stored list when it no longer matches the grid's
// children, carries out a waiting scroll and measures the distances. The order matters: a scroll
// index is looked up in the list, and the view must have moved before the nearest item is sought.
ENGINE_REGISTER_COMPONENT(GridItemHelper)

void GridItemHelper::DescribeFields(engine::FieldTable<GridItemHelper>& f) {
    ENGINE_FIELD(f, m_FocusChangedSFX);
}

void GridItemHelper::Awake() {
    m_NumGridItems = 0;
    m_Grid = GetComponent<engine::UIGrid>();
    if (!m_Grid) {
        engine::Log::Error("GridItemHelper on '" + GetGameObject()->GetName() +
                           "' must sit on an object with a UIGrid; disabled");
        SetEnabled(false);
        return;
    }
    m_ScrollView = GetComponentInParent<engine::UIScrollView>();
    if (!m_ScrollView) {
        engine::Log::Error("GridItemHelper on '" + GetGameObject()->GetName() +
                           "' needs a UIScrollView enclosing its object; disabled");
        SetEnabled(false);
    }
}

void GridItemHelper::Start() {
    if (!m_audio) m_audio = GetComponent<engine::AudioSource>();
    if (!m_audio) m_audio = GetGameObject()->AddComponent<engine::AudioSource>();
}

void GridItemHelper::FocusedGridItemIndex(int value) {
    if (value == m_FocusedGridItemIndex) return;
    if (m_FocusedGridItemIndex != kInvalidIndex && m_FocusChangedSFX) {
        if (engine::AudioSource* a = m_audio.Get()) a->PlayOneShot(m_FocusChangedSFX);
    }
    // Stored before the event is raised, so a listener that reads the focus back gets the new
    // index. Update works out the matching distance only afterwards.
    m_FocusedGridItemIndex = value;
    m_OnFocusChanged.Raise(value);
}

engine::Transform* GridItemHelper::FocusedGridItem() const {
    if (m_FocusedGridItemIndex < 0 || m_FocusedGridItemIndex >= static_cast<int>(m_GridItems.size()))
        return nullptr;
    return m_GridItems[m_FocusedGridItemIndex].Get();
}

void GridItemHelper::ScrollToItem(ScrollType TypeOfScroll, int ItemIndex) {
    m_PendingScroll = ScrollInfo{TypeOfScroll, ItemIndex};
    // Runs the whole Update rather than the scroll alone, so the list is current first and the
    // focus is found again after a jump. Listeners can therefore be called before this returns.
    // While disabled, the request stays stored.
    if (m_HaveItems && IsEnabled()) Update();
}

void GridItemHelper::RefreshGrid() {
    engine::UIGrid* grid = m_Grid.Get();
    if (!grid) return;
    std::vector<engine::Transform*> children = grid->GetChildList();
    m_NumGridItems = static_cast<int>(children.size());
    m_GridItems.assign(children.begin(), children.end());
    m_HaveItems = true;
    grid->Reposition();
    if (auto* centre = grid->GetComponent<engine::UICenterOnChild>()) centre->Recenter();
    // Comes last, so that listeners told of -1 already find the new list and count.
    FocusedGridItemIndex(kInvalidIndex);
}

void GridItemHelper::DoPendingScroll() {
    if (!m_PendingScroll || !m_Grid || !m_HaveItems || !m_ScrollView) return;
    const ScrollInfo info = *m_PendingScroll;
    // Cleared before the checks below, so a request with a bad index or a destroyed item is
    // dropped, not retried each frame.
    m_PendingScroll.reset();
    if (info.m_ItemIndex < 0 || info.m_ItemIndex >= static_cast<int>(m_GridItems.size())) return;
    engine::Transform* item = m_GridItems[info.m_ItemIndex].Get();
    if (!item) return;
    engine::UIScrollView* sv = m_ScrollView.Get();
    if (info.m_ScrollType == ScrollType::JumpTo) {
        // The item's offset from the window's middle, in the view's parent space (minus the
        // item's local x for a window on its parent's origin); moved through the view, so its
        // clip window stays where it is.
        engine::Vector3 corners[4];
        sv->GetPanelCorners(corners);
        engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        engine::Vector3 at = item->GetPosition();
        if (const engine::Transform* parent = sv->GetTransform()->GetParent()) {
            middle = parent->InverseTransformPoint(middle);
            at = parent->InverseTransformPoint(at);
        }
        sv->MoveRelative({middle.x - at.x, 0.0f, 0.0f});
        // A spring still running from an earlier scroll would pull the view away from where it
        // just jumped.
        if (auto* spring = sv->GetComponent<engine::SpringPanel>()) spring->SetEnabled(false);
    } else if (auto* centre = m_Grid->GetComponent<engine::UICenterOnChild>()) {
        centre->CenterOn(item);
    }
}

void GridItemHelper::Update() {
    engine::UIGrid* grid = m_Grid.Get();
    engine::UIScrollView* sv = m_ScrollView.Get();
    if (!grid || !sv) return;
    for (const auto& item : m_GridItems) {
        if (!item || item->GetGameObject()->IsDestroyRequested()) {
            // No child list has -1 entries, so this forces the refresh below even when one item
            // went and another came, leaving the count unchanged.
            m_NumGridItems = -1;
            break;
        }
    }
    if (m_NumGridItems != static_cast<int>(grid->GetChildList().size())) RefreshGrid();
    DoPendingScroll();

    engine::Vector3 corners[4];
    sv->GetPanelCorners(corners);
    const float centre = (corners[0].x + corners[2].x) * 0.5f;
    const int n = std::min(m_NumGridItems, static_cast<int>(m_GridItems.size()));
    int best = kInvalidIndex;
    float bestDist = engine::Mathf::Infinity;
    for (int i = 0; i < n; ++i) {
        engine::Transform* t = m_GridItems[i].Get();
        if (!t) continue;
        const float d = std::fabs(t->GetPosition().x - centre);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    if (best == kInvalidIndex) {
        m_FocusedGridItemDist = 0.0f;
        return;
    }
    FocusedGridItemIndex(best);
    // Half a cell in world units, to match the world distance: a cell width of 200 at scale 0.5
    // gives 50, so an item 20 away reports 0.4. A half cell that is not positive reports 0 instead
    // of being divided by.
    const float halfCell = grid->GetCellWidth() * grid->GetTransform()->GetLossyScale().x * 0.5f;
    m_FocusedGridItemDist = halfCell > 0.0f ? std::clamp(bestDist / halfCell, 0.0f, 1.0f) : 0.0f;
}

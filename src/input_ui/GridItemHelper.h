// Tracks a carousel: which grid item is nearest the middle of its scroll view, how far, and scroll requests.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"

// Sits on the object with the toolkit grid, inside a horizontal scroll view. The items are the
// grid's laid-out children (UIGrid::GetChildList) in child order. Each Update: a change of the
// item count (an item added, removed or destroyed) refreshes the item list and puts the focus
// to -1 first, so focus listeners see -1 and then the new index; a pending scroll is performed;
// the item whose world x is nearest the view's middle becomes the focus (the lower index on a
// tie) and FocusedGridItemDist tells how far it is, in half cell widths, clamped to 0..1.
//
// Without a grid on its object or a scroll view on it or above, it logs an error naming the
// object and disables itself.
class GridItemHelper : public engine::Component {
public:
    static constexpr int kInvalidIndex = -1;

    enum class ScrollType { ScrollTo = 0, JumpTo = 1 };
    // ScrollTo centres the item through the grid's UICenterOnChild (smoothly, nothing without
    // one); JumpTo moves the view at once and stops its spring.
    struct ScrollInfo {
        ScrollType m_ScrollType = ScrollType::ScrollTo;
        int m_ItemIndex = kInvalidIndex;
    };

    // Stores the request (replacing an earlier one) and, once the items have been listed,
    // performs it at once. A request before the first refresh waits for it; an index outside
    // the items is dropped.
    void ScrollToItem(ScrollType TypeOfScroll, int ItemIndex);
    // The focused item; null when the focus is outside the items.
    engine::Transform* FocusedGridItem() const;
    int FocusedGridItemIndex() const { return m_FocusedGridItemIndex; }
    // A change plays the focus sound (not when leaving -1) and raises m_OnFocusChanged.
    void FocusedGridItemIndex(int value);
    // Items as of the last refresh; -1 forces a refresh.
    int NumGridItems() const { return m_NumGridItems; }
    void NumGridItems(int value) { m_NumGridItems = value; }
    float FocusedGridItemDist() const { return m_FocusedGridItemDist; }
    const std::vector<engine::Ref<engine::Transform>>& GridItems() const { return m_GridItems; }
    engine::UIGrid* GetGrid() const { return m_Grid.Get(); }
    engine::UIScrollView* GetScrollView() const { return m_ScrollView.Get(); }

    void RefreshGrid();
    void DoPendingScroll();

    static void DescribeFields(engine::FieldTable<GridItemHelper>& f);
    void Awake() override;
    void Start() override;
    void Update() override;

    // Data fields.
    engine::AudioClip* m_FocusChangedSFX = nullptr;

    // Raised with the new focused index.
    engine::Event<int> m_OnFocusChanged;

    // State.
    engine::Ref<engine::UIScrollView> m_ScrollView;
    engine::Ref<engine::UIGrid> m_Grid;
    engine::Ref<engine::AudioSource> m_audio;
    std::optional<ScrollInfo> m_PendingScroll;

private:
    std::vector<engine::Ref<engine::Transform>> m_GridItems;
    bool m_HaveItems = false;
    int m_FocusedGridItemIndex = kInvalidIndex;
    int m_NumGridItems = 0;
    float m_FocusedGridItemDist = 0.0f;
};
ENGINE_ENUM_NAMES(GridItemHelper::ScrollType, ScrollTo, JumpTo)

// Drag forwarding to scroll views.
#include "engine/ui/UIDragScrollView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

// Hands the press, drag and scroll events of its object on to a scroll view, unchanged. Each event
// looks the view up anew, so a changed reference or parent counts from the next event on, and
// without a view the event is dropped.
ENGINE_REGISTER_COMPONENT(UIDragScrollView)

void UIDragScrollView::DescribeFields(FieldTable<UIDragScrollView>& f) {
    ENGINE_FIELD(f, m_ScrollView);
}

UIScrollView* UIDragScrollView::GetScrollView() const {
    if (UIScrollView* sv = m_ScrollView.Get()) return sv;
    return GetComponentInParent<UIScrollView>();
}

void UIDragScrollView::OnPress(bool pressed) {
    if (UIScrollView* sv = GetScrollView()) sv->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
    if (UIScrollView* sv = GetScrollView()) sv->Drag(delta);
}

void UIDragScrollView::OnScroll(float delta) {
    if (UIScrollView* sv = GetScrollView()) sv->Scroll(delta);
}

}  // namespace engine

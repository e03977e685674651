// Centring a scroll view on a child.
#include "engine/ui/UICenterOnChild.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

// Moves a scroll view so that a chosen child of this object comes to the middle of the view's
// panel. Start subscribes Recenter to the view's drag-finished event and runs it once; Recenter
// picks the nearest active child and hands it to CenterOn, which starts the spring and raises the
// event. The view is looked up through the parents on each call, while the one subscribed to is
// kept separately for OnDestroy.
ENGINE_REGISTER_COMPONENT(UICenterOnChild)

void UICenterOnChild::DescribeFields(FieldTable<UICenterOnChild>& f) {
    ENGINE_FIELD(f, m_SpringStrength);
}

UIScrollView* UICenterOnChild::GetScrollView() const {
    return GetComponentInParent<UIScrollView>();
}

void UICenterOnChild::CenterOn(Transform* target) {
    UIScrollView* sv = GetScrollView();
    if (!sv || !target) return;
    Vector3 c[4];
    sv->GetPanelCorners(c);
    Vector3 middle = (c[0] + c[2]) * 0.5f;
    const Transform* svt = sv->GetTransform();
    const Transform* parent = svt->GetParent();
    Vector3 a = target->GetPosition(), b = middle;
    // The spring works on the view's local position, so both points go into its parent's space
    // before they are subtracted.
    if (parent) {
        a = parent->InverseTransformPoint(a);
        b = parent->InverseTransformPoint(b);
    }
    Vector3 d = a - b;
    if (sv->m_Movement == UIScrollView::Movement::Horizontal) d.y = 0.0f;
    if (sv->m_Movement == UIScrollView::Movement::Vertical) d.x = 0.0f;
    d.z = 0.0f;
    m_CenteredObject = target->GetGameObject();
    // The view moves against the offset: a child 120 right of the middle sends the view 120 to the
    // left.
    SpringPanel::Begin(sv->GetGameObject(), svt->GetLocalPosition() - d, m_SpringStrength);
    m_Centered.Raise(target->GetGameObject());
}

void UICenterOnChild::Recenter() {
    UIScrollView* sv = GetScrollView();
    if (!sv) return;
    Vector3 c[4];
    sv->GetPanelCorners(c);
    Vector3 middle = (c[0] + c[2]) * 0.5f;
    Transform* best = nullptr;
    float bestDist = Mathf::Infinity;
    for (Transform* child : GetTransform()->GetChildren()) {
        if (!child->GetGameObject()->ActiveInHierarchy()) continue;
        Vector3 p = child->GetPosition();
        float dx = p.x - middle.x, dy = p.y - middle.y;
        // Squared distance is enough when both axes count, since it gives the same order.
        float dist = sv->m_Movement == UIScrollView::Movement::Horizontal ? std::fabs(dx)
                     : sv->m_Movement == UIScrollView::Movement::Vertical ? std::fabs(dy)
                                                                          : dx * dx + dy * dy;
        // The strict comparison lets the earlier child win a tie.
        if (dist < bestDist) {
            bestDist = dist;
            best = child;
        }
    }
    if (best) CenterOn(best);
}

void UICenterOnChild::Start() {
    if (UIScrollView* sv = GetScrollView()) {
        m_Subscribed = sv;
        m_Key = sv->DragFinished().Add([this] { Recenter(); }, this);
    }
    Recenter();
}

void UICenterOnChild::OnDestroy() {
    // Uses the view subscribed to in Start, as a lookup now could find a different one if the
    // parents changed.
    if (UIScrollView* sv = m_Subscribed.Get()) sv->DragFinished().Remove(m_Key);
}

}  // namespace engine

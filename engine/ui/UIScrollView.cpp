// Scroll views.
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Scrolls content by moving the view's own transform and shifting the panel's clip offset the
// opposite way, so the visible window stays in place while the children slide under it. A gesture
// runs Press(true), Drag for each pointer move, then Press(false); Drag also builds the velocity
// that Update spends once the pointer is up. RestrictWithinBounds compares the content with the
// clip region and brings it back, at once or through a SpringPanel.
ENGINE_REGISTER_COMPONENT(UIScrollView)

void UIScrollView::DescribeFields(FieldTable<UIScrollView>& f) {
    ENGINE_FIELD(f, m_Movement);
    ENGINE_FIELD(f, m_DragEffect);
    ENGINE_FIELD(f, m_RestrictWithinPanel);
    ENGINE_FIELD(f, m_Dampen);
    ENGINE_FIELD(f, m_ScrollWheelFactor);
}

UIPanel* UIScrollView::GetPanel() const {
    return GetComponent<UIPanel>();
}

void UIScrollView::GetPanelCorners(Vector3 corners[4]) const {
    if (UIPanel* p = GetPanel()) {
        p->GetWorldCorners(corners);
        return;
    }
    Vector3 pos = GetTransform()->GetPosition();
    for (int i = 0; i < 4; ++i) corners[i] = pos;
}

Rect UIScrollView::GetContentBounds() const {
    std::vector<UIWidget*> widgets;
    GetGameObject()->GetComponentsInChildren<UIWidget>(widgets);
    const Transform* t = GetTransform();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (UIWidget* w : widgets) {
        // Widgets on the view's own object don't count as content.
        if (w->GetGameObject() == GetGameObject()) continue;
        Vector3 c[4];
        w->GetWorldCorners(c);
        for (const Vector3& wc : c) {
            Vector3 l = t->InverseTransformPoint(wc);
            // The first corner seeds the bounds; starting from zero would stretch them to include
            // the origin.
            if (!any) {
                x0 = x1 = l.x;
                y0 = y1 = l.y;
                any = true;
            }
            x0 = std::min(x0, l.x);
            x1 = std::max(x1, l.x);
            y0 = std::min(y0, l.y);
            y1 = std::max(y1, l.y);
        }
    }
    return any ? Rect::MinMax(x0, y0, x1, y1) : Rect{};
}

Vector3 UIScrollView::Constrain(Vector3 d) const {
    if (m_Movement == Movement::Horizontal) d.y = 0.0f;
    if (m_Movement == Movement::Vertical) d.x = 0.0f;
    d.z = 0.0f;
    return d;
}

// The delta is in the parent's space, like the local position, but the clip offset is in the
// view's own space, so it is divided by the local scale: at scale 2, a move of 10 shifts the
// offset by -5. A scale near zero counts as 1 to avoid dividing by it. Moving the transform
// without this step would carry the clip window along with the content.
void UIScrollView::MoveRelative(Vector3 delta) {
    Transform* t = GetTransform();
    t->SetLocalPosition(t->GetLocalPosition() + delta);
    if (UIPanel* p = GetPanel()) {
        Vector3 s = t->GetLocalScale();
        float sx = std::fabs(s.x) > 1e-6f ? s.x : 1.0f, sy = std::fabs(s.y) > 1e-6f ? s.y : 1.0f;
        Vector2 o = p->GetClipOffset();
        p->SetClipOffset({o.x - delta.x / sx, o.y - delta.y / sy});
    }
}

void UIScrollView::MoveAbsolute(Vector3 worldDelta) {
    const Transform* parent = GetTransform()->GetParent();
    Vector3 d = worldDelta;
    // Subtracting the transformed origin removes the parent's position, leaving only its rotation
    // and scale, as a displacement needs.
    if (parent) d = parent->InverseTransformPoint(worldDelta) - parent->InverseTransformPoint(Vector3{});
    MoveRelative(d);
}

// Works in the view's local space. Content smaller than the clip region is aligned to its left and
// top; larger content moves only when a gap shows at an edge. With a clip of 0 to 100 and content
// from -150 to 60, the right edge is 40 short, so the offset is +40. The result tells whether a
// correction was needed, not whether it has finished.
bool UIScrollView::RestrictWithinBounds(bool instant) {
    UIPanel* p = GetPanel();
    if (!p) return false;
    Rect clip = p->GetClipRegion();
    Rect b = GetContentBounds();
    Vector3 off;
    if (m_Movement != Movement::Vertical) {
        if (b.width <= clip.width) {
            off.x = clip.xMin() - b.xMin();
        } else if (b.xMin() > clip.xMin()) {
            off.x = clip.xMin() - b.xMin();
        } else if (b.xMax() < clip.xMax()) {
            off.x = clip.xMax() - b.xMax();
        }
    }
    if (m_Movement != Movement::Horizontal) {
        if (b.height <= clip.height) {
            off.y = clip.yMax() - b.yMax();
        } else if (b.yMax() < clip.yMax()) {
            off.y = clip.yMax() - b.yMax();
        } else if (b.yMin() > clip.yMin()) {
            off.y = clip.yMin() - b.yMin();
        }
    }
    // Offsets under half a unit count as in place, so tiny remainders don't keep starting the
    // spring.
    if (std::fabs(off.x) < 0.5f && std::fabs(off.y) < 0.5f) return false;
    // From the view's local space to the parent's, which MoveRelative and the spring target use.
    Vector3 s = GetTransform()->GetLocalScale();
    off = {off.x * s.x, off.y * s.y, 0.0f};
    if (instant) {
        MoveRelative(off);
    } else {
        SpringPanel::Begin(GetGameObject(), GetTransform()->GetLocalPosition() + off, 13.0f);
    }
    return true;
}

void UIScrollView::Press(bool pressed) {
    if (pressed) {
        m_Pressed = true;
        m_Velocity = {};
        // A running spring would go on pulling the content against the pointer.
        if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
        return;
    }
    m_Pressed = false;
    bool wasDragging = m_Dragging;
    m_Dragging = false;
    if (m_DragEffect == DragEffect::None) m_Velocity = {};
    // A release at a speed of 1 or more is left to Update, which checks the bounds while the
    // content coasts. With DragEffect::None the velocity was just cleared, so the check happens
    // here at once.
    if (m_RestrictWithinPanel && m_DragEffect != DragEffect::Momentum && m_Velocity.SqrMagnitude() < 1.0f) {
        RestrictWithinBounds(false);
    }
    if (wasDragging) m_DragFinished.Raise();
}

void UIScrollView::Drag(Vector2 screenDelta) {
    UICamera* cam = UICamera::GetCurrentCamera();
    const UICamera::Pointer* pointer = UICamera::GetCurrentPointer();
    Vector2 at = pointer ? pointer->position : UICamera::GetLastTouchPosition();
    // Converts two screen points and subtracts them, so the camera's position cancels out. Without
    // a current UI camera one screen pixel counts as one world unit.
    Vector3 world = cam ? cam->ScreenToWorldPoint(at) - cam->ScreenToWorldPoint(at - screenDelta)
                        : Vector3{screenDelta.x, screenDelta.y, 0.0f};
    const Transform* parent = GetTransform()->GetParent();
    Vector3 d =
        parent ? parent->InverseTransformPoint(world) - parent->InverseTransformPoint(Vector3{}) : world;
    d = Constrain(d);
    if (!m_Dragging) {
        m_Dragging = true;
        m_DragStarted.Raise();
    }
    MoveRelative(d);
    float dt = std::max(Time::UnscaledDeltaTime(), 1e-3f);
    // Averages the last velocity with this move's, so one uneven frame doesn't decide the throw.
    // From rest, moves of 10 units every 0.02 s give 250, then 375, approaching 500 units per
    // second. The floor on dt above prevents a division by zero.
    m_Velocity = m_Velocity * 0.5f + d * (0.5f / dt);
    if (m_DragEffect == DragEffect::None) m_Velocity = {};
}

void UIScrollView::Scroll(float delta) {
    Vector3 d = m_Movement == Movement::Horizontal ? Vector3{delta * m_ScrollWheelFactor, 0.0f, 0.0f}
                                                   : Vector3{0.0f, -delta * m_ScrollWheelFactor, 0.0f};
    MoveRelative(Constrain(d));
    if (m_RestrictWithinPanel) RestrictWithinBounds(false);
}

void UIScrollView::Update() {
    if (m_Pressed || m_Velocity.SqrMagnitude() < 1e-4f) return;
    float dt = Time::UnscaledDeltaTime();
    MoveRelative(m_Velocity * dt);
    // Exponential decay makes the speed lost over a given time independent of the frame rate.
    m_Velocity = m_Velocity * std::exp(-m_Dampen * dt);
    bool slow = m_Velocity.SqrMagnitude() < 1.0f;
    if (slow) m_Velocity = {};
    if (m_RestrictWithinPanel && m_DragEffect == DragEffect::MomentumAndSpring) {
        // Once the spring takes over, the momentum must end, or both would move the content and
        // the spring would be started again on later frames. Plain Momentum skips this check, so
        // its content may coast past the edge.
        if (RestrictWithinBounds(false)) m_Velocity = {};
    }
}

}  // namespace engine

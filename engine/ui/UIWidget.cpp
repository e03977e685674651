// Widget sizes, corners, alpha and anchoring.
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPanel.h"

namespace engine {

// Keeps a widget's size, pivot and aspect ratio in step with its transform, and derives its
// corners, its sides in the parent and its quads from them. Size changes from the setters,
// anchoring and layout all end in ApplySize, which stores them, marks geometry and layout as stale
// and raises the event. Corners are worked out from size and pivot on every call, while the quads
// are kept and refilled in GetGeometry only after MarkAsChanged.
ENGINE_REGISTER_COMPONENT(UIWidget)

void UIWidget::DescribeFields(FieldTable<UIWidget>& f) {
    f.Inherit<UIRect>();
    ENGINE_FIELD(f, m_Width);
    ENGINE_FIELD(f, m_Height);
    ENGINE_FIELD(f, m_Pivot);
    ENGINE_FIELD(f, m_Depth);
    ENGINE_FIELD(f, m_Color);
    ENGINE_FIELD(f, m_IgnoreParentAlpha);
    ENGINE_FIELD(f, m_KeepAspectRatio);
    ENGINE_FIELD(f, m_AspectRatio);
    ENGINE_FIELD(f, m_AutoResizeHitArea);
}

// Limits both sides again because callers may derive one from the aspect ratio after limiting only
// the other: width 100 at ratio 100 gives height 1, which becomes 2 here with the default minimum.
void UIWidget::ApplySize(int width, int height) {
    width = std::max(width, GetMinWidth());
    height = std::max(height, GetMinHeight());
    // Without this return, every anchoring pass would raise the event and request another layout
    // even when nothing moved.
    if (width == m_Width && height == m_Height) return;
    m_Width = width;
    m_Height = height;
    MarkAsChanged();
    MarkLayoutChanged();
    // Done before the event is raised, so listeners already find the hit area at the new size.
    if (m_AutoResizeHitArea) ResizeHitArea();
    m_DimensionsChanged.Raise();
}

void UIWidget::SetWidth(int width) {
    width = std::max(width, GetMinWidth());
    int height = m_Height;
    // The ratio is a public data field, so it can hold a value that SetAspectRatio would refuse;
    // the test keeps the division from meeting zero.
    if (m_KeepAspectRatio == AspectRatioSource::BasedOnWidth && m_AspectRatio > 0.0f) {
        // Width 100 at ratio 1.5 gives 66.67, so the height becomes 67.
        height = static_cast<int>(Mathf::RoundHalfEven(width / m_AspectRatio));
    }
    ApplySize(width, height);
}

void UIWidget::SetHeight(int height) {
    height = std::max(height, GetMinHeight());
    int width = m_Width;
    if (m_KeepAspectRatio == AspectRatioSource::BasedOnHeight && m_AspectRatio > 0.0f) {
        width = static_cast<int>(Mathf::RoundHalfEven(height * m_AspectRatio));
    }
    ApplySize(width, height);
}

// With a kept ratio only the driving side is used; the other argument is ignored.
void UIWidget::SetDimensions(int width, int height) {
    if (m_KeepAspectRatio == AspectRatioSource::BasedOnWidth) {
        SetWidth(width);
    } else if (m_KeepAspectRatio == AspectRatioSource::BasedOnHeight) {
        SetHeight(height);
    } else {
        ApplySize(width, height);
    }
}

void UIWidget::SetPivot(UIPivot pivot) {
    if (pivot == m_Pivot) return;
    // The corners must be read before m_Pivot changes. With width 100, no rotation and no scale, a
    // pivot offset going from 0.5 to 0 moves the left edge from -50 to 0 relative to the
    // transform, so the transform moves by -50 to make up for it.
    Vector3 before[4];
    GetWorldCorners(before);
    m_Pivot = pivot;
    Vector3 after[4];
    GetWorldCorners(after);
    Transform* t = GetTransform();
    t->SetPosition(t->GetPosition() + (before[0] - after[0]));
    MarkAsChanged();
    MarkLayoutChanged();
}

void UIWidget::SetDepth(int depth) {
    if (depth == m_Depth) return;
    m_Depth = depth;
    // Depth affects only the drawing order, so the quads stay valid and just the module is told.
    if (auto* m = UIModule::Get()) m->OrderChanged();
}

void UIWidget::SetColor(Color c) {
    m_Color = c;
}

void UIWidget::SetAlpha(float alpha) {
    m_Color.a = Mathf::Clamp01(alpha);
}

float UIWidget::GetFinalAlpha() const {
    if (m_IgnoreParentAlpha) return GetAlpha();
    return UIRect::GetFinalAlpha();
}

UIRect* UIWidget::GetParentRect() const {
    // A panel on the widget's own object comes before any rectangle above it.
    if (auto* p = GetGameObject()->GetComponent<UIPanel>()) return p;
    return UIRect::GetParentRect();
}

void UIWidget::SetKeepAspectRatio(AspectRatioSource source) {
    m_KeepAspectRatio = source;
    MarkLayoutChanged();
    // Passing the current size through its own setter recomputes the other side; with Free both
    // sides stay as they are.
    if (source == AspectRatioSource::BasedOnWidth) SetWidth(m_Width);
    if (source == AspectRatioSource::BasedOnHeight) SetHeight(m_Height);
}

void UIWidget::SetAspectRatio(float ratio) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) return;
    m_AspectRatio = ratio;
    SetKeepAspectRatio(m_KeepAspectRatio);
}

Rect UIWidget::GetLocalRect() const {
    Vector2 p = GetPivotOffset();
    // The pivot offset is a fraction of the size: width 100 at offset 0.5 runs from -50 to 50.
    float x0 = -p.x * static_cast<float>(m_Width), y0 = -p.y * static_cast<float>(m_Height);
    return {x0, y0, static_cast<float>(m_Width), static_cast<float>(m_Height)};
}

void UIWidget::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = GetLocalRect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void UIWidget::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Transform* t = GetTransform();
    for (int i = 0; i < 4; ++i) corners[i] = t->TransformPoint(corners[i]);
}

Rect UIWidget::GetSidesInParent() const {
    const Transform* t = GetTransform();
    Vector3 pos = t->GetLocalPosition(), s = t->GetLocalScale();
    Rect r = GetLocalRect();
    float x0 = pos.x + r.xMin() * s.x, x1 = pos.x + r.xMax() * s.x;
    float y0 = pos.y + r.yMin() * s.y, y1 = pos.y + r.yMax() * s.y;
    // A negative scale swaps the sides, hence the sorting: position 10, width 100, centred, scale
    // -1 gives 60 and -40. Rotation is not taken into account.
    return Rect::MinMax(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

void UIWidget::OnAnchor(float left, float bottom, float right, float top) {
    Transform* t = GetTransform();
    Vector3 scale = t->GetLocalScale();
    // A scale near zero counts as 1 to keep the division below finite. Sides 0 and 200 at scale 2
    // and offset 0.5 give position 100 and width 100.
    float sx = std::fabs(scale.x) > 1e-6f ? std::fabs(scale.x) : 1.0f;
    float sy = std::fabs(scale.y) > 1e-6f ? std::fabs(scale.y) : 1.0f;
    Vector2 pvt = GetPivotOffset();
    Vector3 pos = t->GetLocalPosition();
    Vector3 newPos{std::round(left + (right - left) * pvt.x), std::round(bottom + (top - bottom) * pvt.y),
                   pos.z};
    int w = Mathf::FloorToInt((right - left) / sx + 0.5f);
    int h = Mathf::FloorToInt((top - bottom) / sy + 0.5f);
    if (m_KeepAspectRatio == AspectRatioSource::BasedOnHeight && m_AspectRatio > 0.0f) {
        w = static_cast<int>(Mathf::RoundHalfEven(h * m_AspectRatio));
    } else if (m_KeepAspectRatio == AspectRatioSource::BasedOnWidth && m_AspectRatio > 0.0f) {
        h = static_cast<int>(Mathf::RoundHalfEven(w / m_AspectRatio));
    }
    // Tiny differences are not written back. The z value is copied from the old position, so it
    // adds nothing to the distance.
    if ((newPos - pos).SqrMagnitude() > 0.001f) t->SetLocalPosition(newPos);
    ApplySize(w, h);
}

void UIWidget::OnLayout() {
    // The minimum is virtual and the size fields are public, so a stored size can fall below it
    // without a setter being called; ApplySize raises it.
    if (m_Width < GetMinWidth() || m_Height < GetMinHeight()) ApplySize(m_Width, m_Height);
}

void UIWidget::SetRect(float x, float y, float width, float height) {
    Vector2 pvt = GetPivotOffset();
    Transform* t = GetTransform();
    Vector3 pos = t->GetLocalPosition();
    float fx = Mathf::Floor(x + width * pvt.x + 0.5f);
    float fy = Mathf::Floor(y + height * pvt.y + 0.5f);
    int w = Mathf::FloorToInt(width + 0.5f);
    int h = Mathf::FloorToInt(height + 0.5f);
    // Clearing the lowest bit turns 101 into 100, so half the size is whole and the edges fall on
    // whole pixels.
    if (pvt.x == 0.5f) w &= ~1;
    if (pvt.y == 0.5f) h &= ~1;
    w = std::max(w, GetMinWidth());
    h = std::max(h, GetMinHeight());
    t->SetLocalPosition({fx, fy, pos.z});
    SetWidth(w);
    SetHeight(h);
    // The anchors receive the requested sides, not the rounded ones.
    if (IsAnchored()) KeepAnchorsAt(x, y, x + width, y + height);
}

void UIWidget::SetDrawRegion(float x0, float y0, float x1, float y1) {
    Rect r = Rect::MinMax(Mathf::Clamp01(x0), Mathf::Clamp01(y0), Mathf::Clamp01(x1), Mathf::Clamp01(y1));
    if (r == m_DrawRegion) return;
    m_DrawRegion = r;
    MarkAsChanged();
}

UIPanel* UIWidget::GetPanel() const {
    if (UIPanel* p = m_Panel.Get()) return p;
    // Used until the layout pass has set m_Panel. The search starts at the widget's own object,
    // and its result is not stored.
    for (const Transform* t = GetTransform(); t; t = t->GetParent()) {
        if (auto* p = t->GetGameObject()->GetComponent<UIPanel>()) return p;
    }
    return nullptr;
}

bool UIWidget::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    if (GetFinalAlpha() <= 0.001f) return false;
    UIPanel* panel = GetPanel();
    if (!panel || !panel->IsActiveAndEnabled()) return false;
    Vector3 c[4];
    GetWorldCorners(c);
    return panel->IsVisible(c);
}

void UIWidget::SetAutoResizeHitArea(bool on) {
    m_AutoResizeHitArea = on;
    if (on) ResizeHitArea();
}

void UIWidget::ResizeHitArea() {
    auto* hit = GetGameObject()->GetComponent<UIHitArea>();
    if (!hit) return;
    Rect r = GetLocalRect();
    hit->SetCenter(r.center());
    hit->SetSize(r.size());
}

const UIGeometry& UIWidget::GetGeometry() {
    if (m_GeometryDirty) {
        // Cleared before OnFill, so a MarkAsChanged made during the fill is kept and leads to
        // another rebuild.
        m_GeometryDirty = false;
        m_Geometry.Clear();
        OnFill(m_Geometry);
        if (m_DrawRegion != Rect{0.0f, 0.0f, 1.0f, 1.0f}) {
            Rect r = GetLocalRect();
            // Width 200, centred, with a region from 0 to 0.25 keeps x from -100 to -50.
            m_Geometry.Crop(r.x + r.width * m_DrawRegion.xMin(), r.y + r.height * m_DrawRegion.yMin(),
                            r.x + r.width * m_DrawRegion.xMax(), r.y + r.height * m_DrawRegion.yMax());
        }
    }
    return m_Geometry;
}

void UIWidget::OnEnable() {
    UIRect::OnEnable();
    if (m_AutoResizeHitArea) ResizeHitArea();
    MarkAsChanged();
    if (auto* m = UIModule::Get()) m->AddWidget(this);
}

void UIWidget::OnDisable() {
    if (auto* m = UIModule::Get()) m->RemoveWidget(this);
    // Forgetting the panel makes GetPanel search the parents again, which matters if the object is
    // moved while disabled.
    m_Panel.Reset();
    UIRect::OnDisable();
}

}  // namespace engine

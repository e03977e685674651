// Slider value, steps and foreground fill.
#include "engine/ui/UISlider.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Turns a number from 0 to 1 into a partly drawn foreground and a thumb position, and a pointer
// position back into that number. A press or drag goes through SetFromPointer and ValueAt to
// SetValue, which snaps, stores, redraws and then raises the event. ForceUpdate and ValueAt are
// inverses, so a change to one fill direction must be made in both. Without a foreground the value
// can still be set from code, but nothing is shown.
ENGINE_REGISTER_COMPONENT(UISlider)

void UISlider::DescribeFields(FieldTable<UISlider>& f) {
    ENGINE_FIELD(f, m_Value);
    ENGINE_FIELD(f, m_NumberOfSteps);
    ENGINE_FIELD(f, m_Foreground);
    ENGINE_FIELD(f, m_Thumb);
    ENGINE_FIELD(f, m_FillDirection);
}

float UISlider::Snap(float v) const {
    v = Mathf::Clamp01(v);
    if (m_NumberOfSteps > 1) {
        // Five steps have four gaps: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5. A count of 1 must
        // not get here, as it would divide by zero.
        float n = static_cast<float>(m_NumberOfSteps - 1);
        v = std::round(v * n) / n;
    }
    return v;
}

void UISlider::SetValue(float value) {
    // NaN would never equal the stored value, so it is turned away before it can be kept.
    if (!std::isfinite(value)) return;
    float v = Snap(value);
    // An unchanged value is redrawn but raises nothing, so a listener may set the same value again
    // without a loop.
    if (v == m_Value) {
        ForceUpdate();
        return;
    }
    m_Value = v;
    ForceUpdate();
    m_ValueChanged.Raise();
}

void UISlider::SetNumberOfSteps(int steps) {
    m_NumberOfSteps = std::max(steps, 0);
    // Snaps the current value to the new steps, which can move it and raise ValueChanged.
    SetValue(m_Value);
}

void UISlider::SetForeground(UIWidget* w) {
    m_Foreground = w;
    ForceUpdate();
}

void UISlider::SetThumb(Transform* t) {
    m_Thumb = t;
    ForceUpdate();
}

void UISlider::SetFillDirection(FillDirection d) {
    m_FillDirection = d;
    ForceUpdate();
}

Color UISlider::GetForegroundColor() const {
    UIWidget* w = m_Foreground.Get();
    return w ? w->GetColor() : Color::white();
}

void UISlider::SetForegroundColor(Color c) {
    if (UIWidget* w = m_Foreground.Get()) w->SetColor(c);
}

void UISlider::ForceUpdate() {
    UIWidget* fg = m_Foreground.Get();
    // The thumb is placed by the foreground's corners, so without one it stays where it is.
    if (!fg) return;
    float v = m_Value;
    switch (m_FillDirection) {
        case FillDirection::LeftToRight:
            fg->SetDrawRegion(0.0f, 0.0f, v, 1.0f);
            break;
        case FillDirection::RightToLeft:
            // Filling from the far side keeps the end at 1 and moves the start: 0.25 draws from
            // 0.75 to 1.
            fg->SetDrawRegion(1.0f - v, 0.0f, 1.0f, 1.0f);
            break;
        case FillDirection::BottomToTop:
            fg->SetDrawRegion(0.0f, 0.0f, 1.0f, v);
            break;
        case FillDirection::TopToBottom:
            fg->SetDrawRegion(0.0f, 1.0f - v, 1.0f, 1.0f);
            break;
    }
    Transform* thumb = m_Thumb.Get();
    if (!thumb) return;
    Vector3 c[4];
    fg->GetWorldCorners(c);  // bottom-left, top-left, top-right, bottom-right
    Vector3 left = (c[0] + c[1]) * 0.5f, right = (c[2] + c[3]) * 0.5f;
    Vector3 bottom = (c[0] + c[3]) * 0.5f, top = (c[1] + c[2]) * 0.5f;
    Vector3 p;
    switch (m_FillDirection) {
        case FillDirection::LeftToRight:
            p = Vector3::Lerp(left, right, v);
            break;
        case FillDirection::RightToLeft:
            p = Vector3::Lerp(right, left, v);
            break;
        case FillDirection::BottomToTop:
            p = Vector3::Lerp(bottom, top, v);
            break;
        case FillDirection::TopToBottom:
            p = Vector3::Lerp(top, bottom, v);
            break;
    }
    // Only x and y follow the value; the thumb keeps its own z.
    p.z = thumb->GetPosition().z;
    thumb->SetPosition(p);
}

float UISlider::ValueAt(Vector3 world) const {
    UIWidget* fg = m_Foreground.Get();
    if (!fg) return m_Value;
    Vector3 local = fg->GetTransform()->InverseTransformPoint(world);
    Rect r = fg->GetLocalRect();
    float v = m_Value;
    switch (m_FillDirection) {
        case FillDirection::LeftToRight:
            // A rectangle without width keeps the current value instead of dividing by zero.
            v = r.width > 0.0f ? (local.x - r.xMin()) / r.width : v;
            break;
        case FillDirection::RightToLeft:
            v = r.width > 0.0f ? (r.xMax() - local.x) / r.width : v;
            break;
        case FillDirection::BottomToTop:
            v = r.height > 0.0f ? (local.y - r.yMin()) / r.height : v;
            break;
        case FillDirection::TopToBottom:
            v = r.height > 0.0f ? (r.yMax() - local.y) / r.height : v;
            break;
    }
    return Snap(v);
}

void UISlider::SetFromPointer() {
    const UICamera::Pointer* p = UICamera::GetCurrentPointer();
    UICamera* cam = UICamera::GetCurrentCamera();
    if (!p || !cam) return;
    SetValue(ValueAt(cam->ScreenToWorldPoint(p->position)));
}

void UISlider::OnPress(bool pressed) {
    if (pressed) SetFromPointer();
}

void UISlider::OnDrag(Vector2) {
    SetFromPointer();
}

void UISlider::Start() {
    // A value loaded into the field has not been through SetValue, so it is snapped here, without
    // an event.
    m_Value = Snap(m_Value);
    ForceUpdate();
}

}  // namespace engine

// Capped widget sizes.
#include "input_ui/UIWidgetMaxSize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

// Keeps a widget within a maximum width and height, both when a size is set directly and when
// anchors stretch it. The setters cap the value before handing it to the base class; OnAnchor
// turns the anchored edges into a position and a size.
ENGINE_REGISTER_COMPONENT(UIWidgetMaxSize)

void UIWidgetMaxSize::DescribeFields(engine::FieldTable<UIWidgetMaxSize>& f) {
    f.Inherit<engine::UIWidget>();
    ENGINE_FIELD(f, mMaxWidth);
    ENGINE_FIELD(f, mMaxHeight);
}

void UIWidgetMaxSize::SetWidth(int width) {
    UIWidget::SetWidth(std::min(maxWidth(), width));
}

void UIWidgetMaxSize::SetHeight(int height) {
    UIWidget::SetHeight(std::min(maxHeight(), height));
}

void UIWidgetMaxSize::SetRect(float x, float y, float width, float height) {
    UIWidget::SetRect(x, y, width, height);
}

void UIWidgetMaxSize::OnAnchor(float left, float bottom, float right, float top) {
    using engine::Mathf;
    engine::Transform* t = GetTransform();
    const engine::Vector3 scale = t->GetLocalScale();
    // The edges include the object's scale, the widget's size does not. Mirroring must not make a
    // size negative, and a scale near 0 counts as 1 to avoid dividing by it.
    const float sx = std::fabs(scale.x) > 1e-6f ? std::fabs(scale.x) : 1.0f;
    const float sy = std::fabs(scale.y) > 1e-6f ? std::fabs(scale.y) : 1.0f;
    const engine::Vector2 pvt = GetPivotOffset();
    const engine::Vector3 pos = t->GetLocalPosition();
    const engine::Vector3 newPos{std::round(left + (right - left) * pvt.x),
                                 std::round(bottom + (top - bottom) * pvt.y), pos.z};
    // Rounds to the nearest whole size: 301 across at scale 2 is 150.5 and gives 151.
    int w = Mathf::FloorToInt((right - left) / sx + 0.5f);
    int h = Mathf::FloorToInt((top - bottom) / sy + 0.5f);
    // The derived side is capped, then the other follows to keep the ratio: at ratio 2 and height
    // 300 the width is 600; a maximum of 500 gives 500 x 250.
    if (m_KeepAspectRatio == AspectRatioSource::BasedOnHeight && m_AspectRatio > 0.0f) {
        w = static_cast<int>(Mathf::RoundHalfEven(h * m_AspectRatio));
        if (hasMaxWidth() && w > maxWidth()) {
            w = maxWidth();
            h = static_cast<int>(Mathf::RoundHalfEven(w / m_AspectRatio));
        }
    } else if (m_KeepAspectRatio == AspectRatioSource::BasedOnWidth && m_AspectRatio > 0.0f) {
        h = static_cast<int>(Mathf::RoundHalfEven(w / m_AspectRatio));
        if (hasMaxHeight() && h > maxHeight()) {
            h = maxHeight();
            w = static_cast<int>(Mathf::RoundHalfEven(h * m_AspectRatio));
        }
    }
    if ((newPos - pos).SqrMagnitude() > 0.001f) t->SetLocalPosition(newPos);
    ApplySize(w, h);
}

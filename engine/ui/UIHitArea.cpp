// Hit rectangles.
#include "engine/ui/UIHitArea.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIWidget.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UIHitArea)

void UIHitArea::DescribeFields(FieldTable<UIHitArea>& f) {
    ENGINE_FIELD(f, m_Center);
    ENGINE_FIELD(f, m_Size);
}

void UIHitArea::SetSize(Vector2 s) {
    m_Size = {std::max(s.x, 0.0f), std::max(s.y, 0.0f)};
}

Rect UIHitArea::GetWorldRect() const {
    const Transform* t = GetTransform();
    float hx = m_Size.x * 0.5f, hy = m_Size.y * 0.5f;
    if (t->GetRotation() == 0.0f) {
        // Unturned, the corners are the sums TransformPoint makes, without its turning.
        const Vector3 p = t->GetPosition(), s = t->GetLossyScale();
        const float xa = p.x + (m_Center.x - hx) * s.x, xb = p.x + (m_Center.x + hx) * s.x;
        const float ya = p.y + (m_Center.y - hy) * s.y, yb = p.y + (m_Center.y + hy) * s.y;
        return Rect::MinMax(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb));
    }
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
    for (float dx : {-hx, hx}) {
        for (float dy : {-hy, hy}) {
            Vector3 w = t->TransformPoint({m_Center.x + dx, m_Center.y + dy, 0.0f});
            x0 = std::min(x0, w.x);
            y0 = std::min(y0, w.y);
            x1 = std::max(x1, w.x);
            y1 = std::max(y1, w.y);
        }
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool UIHitArea::Contains(Vector2 p) const {
    return GetWorldRect().Contains(p);
}

void UIHitArea::OnEnable() {
    // A widget that keeps this area at its rectangle has it so from the start, not only after
    // its first resize (whichever of the two came first on the object).
    if (auto* w = GetComponent<UIWidget>(); w && w->GetAutoResizeHitArea()) w->ResizeHitArea();
    if (auto* m = UIModule::Get()) m->AddHitArea(this);
}

void UIHitArea::OnDisable() {
    if (auto* m = UIModule::Get()) m->RemoveHitArea(this);
}

}  // namespace engine

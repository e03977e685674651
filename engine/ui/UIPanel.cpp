// Panel clipping, corners and ordering.
#include "engine/ui/UIPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Works out a panel's clip rectangle in local, parent and world space, tests rectangles and points
// against it, and orders panels by depth. The clip region is kept as centre, size and offset, and
// the corner, visibility and anchor code all derive from it. Setters don't lay anything out
// themselves: they mark the rect changed or the draw order stale, and the module's next layout
// picks that up. Anchoring goes through GetSidesInParent and OnAnchor, which convert between the
// parent's space and the clip region in opposite directions.
ENGINE_REGISTER_COMPONENT(UIPanel)

void UIPanel::DescribeFields(FieldTable<UIPanel>& f) {
    // m_Widgets is left out of the table because the layout pass fills it.
    f.Inherit<UIRect>();
    ENGINE_FIELD(f, m_Depth);
    ENGINE_FIELD(f, m_Alpha);
    ENGINE_FIELD(f, m_Clipping);
    ENGINE_FIELD(f, m_ClipCenter);
    ENGINE_FIELD(f, m_ClipSize);
    ENGINE_FIELD(f, m_ClipOffset);
}

void UIPanel::Awake() {
    if (auto* m = UIModule::Get()) m->AddPanelObject(this);
}

// The module's index holds plain pointers, so the panel has to leave it before it is gone.
void UIPanel::OnDestroy() {
    if (auto* m = UIModule::Get()) m->RemovePanelObject(this);
}

void UIPanel::SetDepth(int depth) {
    if (depth == m_Depth) return;
    m_Depth = depth;
    if (auto* m = UIModule::Get()) m->OrderChanged();
}

Rect UIPanel::GetBaseClipRegion() const {
    return {m_ClipCenter.x - m_ClipSize.x * 0.5f, m_ClipCenter.y - m_ClipSize.y * 0.5f, m_ClipSize.x,
            m_ClipSize.y};
}

void UIPanel::SetBaseClipRegion(Vector2 center, Vector2 size) {
    m_ClipCenter = center;
    // Negative sizes become 0, so xMin never exceeds xMax in the clip region.
    m_ClipSize = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    MarkLayoutChanged();
}

Rect UIPanel::GetClipRegion() const {
    Rect r = GetBaseClipRegion();
    r.x += m_ClipOffset.x;
    r.y += m_ClipOffset.y;
    return r;
}

UICamera* UIPanel::FindCamera() const {
    return UICamera::FindCameraForLayer(GetGameObject()->GetLayer());
}

void UIPanel::GetWorldCorners(Vector3 corners[4]) const {
    if (HasClipping()) {
        Rect r = GetClipRegion();
        const Transform* t = GetTransform();
        corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0.0f});
        corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0.0f});
        corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0.0f});
        corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0.0f});
        return;
    }
    Rect view;
    if (UICamera* cam = FindCamera()) {
        view = cam->GetWorldView();
    } else if (UIRoot* root = GetComponentInParent<UIRoot>()) {
        view = root->GetWorldView();
    } else {
        // With neither a camera nor a root, the corners collapse to the panel's own position.
        Vector3 p = GetTransform()->GetPosition();
        view = {p.x, p.y, 0.0f, 0.0f};
    }
    float z = GetTransform()->GetPosition().z;
    corners[0] = {view.xMin(), view.yMin(), z};
    corners[1] = {view.xMin(), view.yMax(), z};
    corners[2] = {view.xMax(), view.yMax(), z};
    corners[3] = {view.xMax(), view.yMin(), z};
}

bool UIPanel::IsVisible(const Vector3 corners[4]) const {
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
    // The corners may come in any order or be turned, so their enclosing box is what gets tested.
    for (int i = 0; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        x1 = std::max(x1, corners[i].x);
        y1 = std::max(y1, corners[i].y);
    }
    // The walk starts at this panel's own object, and a single clipping panel that misses the box
    // is enough to hide it.
    for (const Transform* t = GetTransform(); t; t = t->GetParent()) {
        auto* p = t->GetGameObject()->GetComponent<UIPanel>();
        if (!p || !p->HasClipping()) continue;
        Vector3 c[4];
        p->GetWorldCorners(c);
        float cx0 = std::min(c[0].x, c[2].x), cx1 = std::max(c[0].x, c[2].x);
        float cy0 = std::min(c[0].y, c[2].y), cy1 = std::max(c[0].y, c[2].y);
        // Touching edges don't count as overlap: with a clip from 0 to 300, a box from 300 to 350
        // is hidden.
        if (x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1) return false;
    }
    return true;
}

bool UIPanel::IsVisible(Vector3 p) const {
    for (const Transform* t = GetTransform(); t; t = t->GetParent()) {
        auto* panel = t->GetGameObject()->GetComponent<UIPanel>();
        if (!panel || !panel->HasClipping()) continue;
        Vector3 c[4];
        panel->GetWorldCorners(c);
        float cx0 = std::min(c[0].x, c[2].x), cx1 = std::max(c[0].x, c[2].x);
        float cy0 = std::min(c[0].y, c[2].y), cy1 = std::max(c[0].y, c[2].y);
        // Low edges are inside and high edges outside: with a clip from 0 to 300, x = 0 passes and
        // x = 300 fails.
        if (p.x < cx0 || p.x >= cx1 || p.y < cy0 || p.y >= cy1) return false;
    }
    return true;
}

void UIPanel::Refresh() {
    for (UIWidget* w : m_Widgets) w->MarkAsChanged();
    if (auto* m = UIModule::Get()) m->LayoutNow();
}

bool UIPanel::DrawsBefore(const UIPanel* a, const UIPanel* b) {
    if (a->m_Depth != b->m_Depth) return a->m_Depth < b->m_Depth;
    // The serial breaks ties, so panels of equal depth keep one fixed order however the list was
    // arranged before sorting.
    return a->GetSerial() < b->GetSerial();
}

Rect UIPanel::GetSidesInParent() const {
    const Transform* t = GetTransform();
    Vector3 pos = t->GetLocalPosition(), s = t->GetLocalScale();
    Rect r = HasClipping() ? GetClipRegion() : Rect{0.0f, 0.0f, 0.0f, 0.0f};
    float x0 = pos.x + r.xMin() * s.x, x1 = pos.x + r.xMax() * s.x;
    float y0 = pos.y + r.yMin() * s.y, y1 = pos.y + r.yMax() * s.y;
    return Rect::MinMax(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

// Inverts GetSidesInParent. With position 50, scale 2, no offset and sides 100 to 300, the centre
// is (200 - 50) / 2 = 75 and the width 200 / 2 = 100. The offset is subtracted because
// GetClipRegion adds it again.
void UIPanel::OnAnchor(float left, float bottom, float right, float top) {
    // Only the clip region follows anchors; a panel without clipping fills its camera's view.
    if (!HasClipping()) return;
    const Transform* t = GetTransform();
    Vector3 pos = t->GetLocalPosition(), s = t->GetLocalScale();
    // A scale near zero is replaced by 1 to keep the divisions below finite.
    float sx = std::fabs(s.x) > 1e-6f ? s.x : 1.0f, sy = std::fabs(s.y) > 1e-6f ? s.y : 1.0f;
    float cx = ((left + right) * 0.5f - pos.x) / sx - m_ClipOffset.x;
    float cy = ((bottom + top) * 0.5f - pos.y) / sy - m_ClipOffset.y;
    SetBaseClipRegion({cx, cy}, {std::fabs((right - left) / sx), std::fabs((top - bottom) / sy)});
}

}  // namespace engine

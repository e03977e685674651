// Line strips drawn as quads.
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

// Turns a list of points into a strip of quads, one per segment, and sends them to the device in a
// single call. Setters that change the line's shape call BoundsChanged; SetColors doesn't, as
// colours have no part in the bounds and are read while drawing. Bounds and drawing both go
// through WorldPoint, so they agree on the space the points are in.
ENGINE_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::SetPositions(std::vector<Vector3> points) {
    m_Points = std::move(points);
    BoundsChanged();
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= GetPositionCount()) return;
    m_Points[index] = p;
    BoundsChanged();
}

void LineRenderer::SetPositionCount(int count) {
    m_Points.resize(static_cast<size_t>(std::max(count, 0)));
    BoundsChanged();
}

void LineRenderer::SetUseWorldSpace(bool w) {
    m_WorldSpace = w;
    BoundsChanged();
}

void LineRenderer::SetWidth(float start, float end) {
    m_StartWidth = std::max(start, 0.0f);
    m_EndWidth = std::max(end, 0.0f);
    BoundsChanged();
}

void LineRenderer::SetColors(Color start, Color end) {
    m_StartColor = start;
    m_EndColor = end;
}

Vector3 LineRenderer::WorldPoint(int i) const {
    return m_WorldSpace ? m_Points[i] : GetTransform()->TransformPoint(m_Points[i]);
}

bool LineRenderer::GetWorldBounds(Rect& out) const {
    if (m_Points.size() < 2) return false;
    float minX = Mathf::Infinity, minY = Mathf::Infinity, maxX = -Mathf::Infinity, maxY = -Mathf::Infinity;
    for (int i = 0; i < GetPositionCount(); ++i) {
        Vector3 p = WorldPoint(i);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Half the larger width on each side covers the line at any angle: widths 0.2 and 0.6 give a
    // pad of 0.3.
    float pad = std::max(m_StartWidth, m_EndWidth) * 0.5f;
    out = Rect::MinMax(minX - pad, minY - pad, maxX + pad, maxY + pad);
    return true;
}

void LineRenderer::Draw(DrawContext& ctx) {
    int n = GetPositionCount();
    if (n < 2) return;
    const Material& mat = *GetSharedMaterial();
    BlendMode blend = mat.GetShader()->GetBlendMode();
    std::vector<Vertex2D> verts;
    verts.reserve(static_cast<size_t>(n - 1) * 6);
    const ViewTransform& v = ctx.view;
    for (int i = 0; i + 1 < n; ++i) {
        // Width and colour advance by point index, not by length: the third of five points has t =
        // 0.5 however far apart they lie.
        float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
        Vector3 w0 = WorldPoint(i), w1 = WorldPoint(i + 1);
        Vector2 a = v.ToDevice(w0), b = v.ToDevice(w1);
        Vector2 dir = (b - a).Normalized();
        // Two points at one device position give no direction to widen across, so the segment is
        // left out.
        if (dir == Vector2{}) continue;
        Vector2 normal{-dir.y, dir.x};
        // Half the width in pixels: 0.1 units at 50 pixels per unit is 5 pixels, so 2.5 to each
        // side of the centre line.
        float h0 =
            std::max(Mathf::LerpUnclamped(m_StartWidth, m_EndWidth, t0) * v.pixelsPerUnitY, 1.0f) * 0.5f;
        float h1 =
            std::max(Mathf::LerpUnclamped(m_StartWidth, m_EndWidth, t1) * v.pixelsPerUnitY, 1.0f) * 0.5f;
        Color32 c0 = Color32::From(ctx.Shade(Color::Lerp(m_StartColor, m_EndColor, t0), mat, w0));
        Color32 c1 = Color32::From(ctx.Shade(Color::Lerp(m_StartColor, m_EndColor, t1), mat, w1));
        Vertex2D p0{a.x + normal.x * h0, a.y + normal.y * h0, c0};
        Vertex2D p1{a.x - normal.x * h0, a.y - normal.y * h0, c0};
        Vertex2D p2{b.x + normal.x * h1, b.y + normal.y * h1, c1};
        Vertex2D p3{b.x - normal.x * h1, b.y - normal.y * h1, c1};
        // The two triangles share the edge from p1 to p2.
        verts.insert(verts.end(), {p0, p1, p2, p1, p3, p2});
    }
    if (!verts.empty())
        ctx.device->DrawTriangles(verts.data(), static_cast<int>(verts.size()), nullptr, blend);
}

}  // namespace engine

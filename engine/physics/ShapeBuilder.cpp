// Shape conversion into body frames.
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Converts local shapes into Box2D shapes in a body's frame. Begin must come first: it sets the
// frame and its sine and cosine and empties the lists that the Add methods append to. Shapes that
// are too small or not finite after scaling are dropped without a message, so an Add call may
// produce nothing.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

void ShapeBuilder::Begin(const ShapeFrame& frame) {
    m_Frame = frame;
    float r = frame.angle * Mathf::Deg2Rad;
    m_Cos = std::cos(r);
    m_Sin = std::sin(r);
    m_Polygons.clear();
    m_Circles.clear();
    m_Edges.clear();
}

b2Vec2 ShapeBuilder::Apply(Vector2 p) const {
    // Scale, then rotate, then translate. With scale (2, 1), angle 90 and position (5, 0), point
    // (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    float x = p.x * m_Frame.scale.x, y = p.y * m_Frame.scale.y;
    return {m_Frame.position.x + x * m_Cos - y * m_Sin, m_Frame.position.y + x * m_Sin + y * m_Cos};
}

void ShapeBuilder::AddBox(Vector2 center, Vector2 size) {
    float hx = std::fabs(size.x * m_Frame.scale.x) * 0.5f;
    float hy = std::fabs(size.y * m_Frame.scale.y) * 0.5f;
    // Written as a negated >= so that NaN, which fails every comparison, is rejected too.
    if (!(hx * 2.0f >= kMinExtent && hy * 2.0f >= kMinExtent) || !std::isfinite(hx) || !std::isfinite(hy))
        return;
    b2PolygonShape& s = m_Polygons.emplace_back();
    s.SetAsBox(hx, hy, Apply(center), m_Frame.angle * Mathf::Deg2Rad);
}

void ShapeBuilder::AddCircle(Vector2 center, float radius) {
    // A circle can't become an ellipse, so the larger scale wins: radius 1 at scale (2, -3) gives
    // 3.
    float r = std::fabs(radius) * std::max(std::fabs(m_Frame.scale.x), std::fabs(m_Frame.scale.y));
    if (!(r >= kMinExtent) || !std::isfinite(r)) return;
    b2CircleShape& s = m_Circles.emplace_back();
    s.m_p = Apply(center);
    s.m_radius = r;
}

void ShapeBuilder::AddPolygon(std::span<const Vector2> points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return;
    // Weld points closer than Box2D tolerates, then keep the convex hull (monotone chain).
    b2Vec2 pts[b2_maxPolygonVertices];
    int n = 0;
    for (Vector2 p : points) {
        b2Vec2 v = Apply(p);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
        bool unique = true;
        for (int i = 0; i < n; ++i) {
            // Measured after the transform, since a small scale can bring distinct points
            // together.
            if (b2DistanceSquared(v, pts[i]) < b2_linearSlop * b2_linearSlop) unique = false;
        }
        if (unique) pts[n++] = v;
    }
    if (n < 3) return;
    // The chain needs points ordered by x, then y.
    std::sort(pts, pts + n, [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    b2Vec2 hull[2 * b2_maxPolygonVertices];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // Returns along the upper side. The lower bound stops it from popping the finished lower
    // chain. Rebuilding the hull also restores counter-clockwise order after a mirroring scale.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // The return pass ends on the starting point again: a square fills 5 entries, of which 4
    // count.
    int count = k - 1;
    if (count < 3) return;
    float area = 0.0f;
    for (int i = 1; i + 1 < count; ++i) area += Cross(hull[0], hull[i], hull[i + 1]);
    // Rejects slivers that have three corners but almost no area.
    if (!(area * 0.5f > kMinExtent * kMinExtent)) return;
    b2PolygonShape& s = m_Polygons.emplace_back();
    s.Set(hull, count);
}

void ShapeBuilder::AddEdge(Vector2 a, Vector2 b) {
    b2Vec2 va = Apply(a), vb = Apply(b);
    if (!std::isfinite(va.x) || !std::isfinite(va.y) || !std::isfinite(vb.x) || !std::isfinite(vb.y)) return;
    if (!(b2Distance(va, vb) >= kMinExtent)) return;
    b2EdgeShape& s = m_Edges.emplace_back();
    s.SetTwoSided(va, vb);
}

}  // namespace engine

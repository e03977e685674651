// Separating-axis and closest-distance tests for the overlap queries.
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>

namespace engine {
namespace {
using Q = ShapeOverlap::Query;
// Slack added to the limit of each overlap test, so shapes that just meet still count when
// rounding leaves a tiny gap between them.
constexpr float kTouch = ShapeOverlap::kTouch;

// Works in squares to save a root, so callers compare the result with a squared reach.
float SegmentDistanceSquared(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 ab = b - a;
    float len = b2Dot(ab, ab);
    // Clamping keeps the nearest point on the segment. For a = (0, 0), b = (4, 0) and p = (6, 1),
    // t is 24 / 16 = 1.5 and becomes 1, so b is nearest and the result is 5. A zero-length segment
    // takes t = 0 and measures to a.
    float t = len > 0.0f ? std::clamp(b2Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    b2Vec2 d = p - (a + t * ab);
    return b2Dot(d, d);
}

// A convex outline in world space: a polygon's points and outward normals, or an edge's two
// points with both of its normals.
struct Outline {
    // A count of 2 marks an edge, and the tests branch on it. For a polygon, side i runs from v[i]
    // to v[i + 1] with normal n[i].
    int count = 0;
    b2Vec2 v[b2_maxPolygonVertices];
    b2Vec2 n[b2_maxPolygonVertices];
};

// An edge has no inside, so distance alone decides. A polygon first gets the cheap side test,
// which settles centres inside and centres far away before distances are measured.
bool CircleHitsOutline(b2Vec2 c, float r, const Outline& o) {
    if (o.count == 2) return SegmentDistanceSquared(c, o.v[0], o.v[1]) <= (r + kTouch) * (r + kTouch);
    float sep = -b2_maxFloat;
    for (int i = 0; i < o.count; ++i) sep = std::max(sep, b2Dot(o.n[i], c - o.v[i]));
    if (sep <= 0.0f) return true;  // the centre is inside
    if (sep > r + kTouch) return false;
    // Near a corner the side test is too generous. With a square of half side 1, a centre at (2,
    // 2) and r = 1.2, sep is only 1, but the corner lies 1.41 away, so the distance must decide.
    float best = b2_maxFloat;
    for (int i = 0; i < o.count; ++i)
        best = std::min(best, SegmentDistanceSquared(c, o.v[i], o.v[(i + 1) % o.count]));
    return best <= (r + kTouch) * (r + kTouch);
}

// True when some normal of a separates b from a by more than kTouch.
bool Separates(const b2Vec2* av, const b2Vec2* an, int normals, const b2Vec2* bv, int bcount) {
    for (int i = 0; i < normals; ++i) {
        // The point of b that reaches furthest back towards side i. If even that one is beyond the
        // side, all of b is: a side at x = 1 facing right and points from x = 1.5 on give 0.5, a
        // gap.
        float lowest = b2_maxFloat;
        for (int j = 0; j < bcount; ++j) lowest = std::min(lowest, b2Dot(an[i], bv[j] - av[i]));
        if (lowest > kTouch) return true;
    }
    return false;
}
}  // namespace

ShapeOverlap::Query ShapeOverlap::Query::Circle(b2Vec2 center, float radius) {
    Query q;
    q.circle = true;
    q.center = center;
    q.radius = radius;
    q.bounds.lowerBound = center - b2Vec2(radius, radius);
    q.bounds.upperBound = center + b2Vec2(radius, radius);
    return q;
}

// Takes the vertices as they stand, with no transform, and leaves the shape's skin radius behind.
// The shape needs at least one vertex, since the first one seeds the bounds.
ShapeOverlap::Query ShapeOverlap::Query::Polygon(const b2PolygonShape& shape) {
    Query q;
    q.circle = false;
    q.count = shape.m_count;
    q.bounds.lowerBound = q.bounds.upperBound = shape.m_vertices[0];
    for (int i = 0; i < shape.m_count; ++i) {
        q.vertices[i] = shape.m_vertices[i];
        q.normals[i] = shape.m_normals[i];
        q.bounds.lowerBound = b2Min(q.bounds.lowerBound, shape.m_vertices[i]);
        q.bounds.upperBound = b2Max(q.bounds.upperBound, shape.m_vertices[i]);
    }
    // The comparisons are exact on purpose: a box turned by a hair fails and stays an ordinary
    // polygon, so a true axisBox means the bounds are the shape itself. The loop stops at the
    // first side that fails.
    q.axisBox = shape.m_count == 4;
    for (int i = 0; i < shape.m_count && q.axisBox; ++i) {
        const b2Vec2 n = shape.m_normals[i];
        const b2Vec2 v = shape.m_vertices[i];
        const b2Vec2 w = shape.m_vertices[(i + 1) % shape.m_count];
        const bool alongX = n.y == 0.0f && (n.x == 1.0f || n.x == -1.0f) && v.x == w.x;
        const bool alongY = n.x == 0.0f && (n.y == 1.0f || n.y == -1.0f) && v.y == w.y;
        // The side of the bounds that the normal faces; a normal of (1, 0) must belong to a side
        // lying on upperBound.x.
        const float side = alongX ? (n.x > 0.0f ? q.bounds.upperBound.x : q.bounds.lowerBound.x)
                                  : (n.y > 0.0f ? q.bounds.upperBound.y : q.bounds.lowerBound.y);
        q.axisBox = (alongX && v.x == side) || (alongY && v.y == side);
    }
    return q;
}

// Picks the test by the two shape types, using the body's current transform. A polygon query
// against a circle swaps the roles and treats the query as the outline.
bool ShapeOverlap::Test(const Query& q, const b2Fixture& f) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Shape* s = f.GetShape();
    if (s->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(s);
        b2Vec2 p = b2Mul(xf, c->m_p);
        if (q.circle) {
            float r = q.radius + c->m_radius + kTouch;
            return b2DistanceSquared(p, q.center) <= r * r;
        }
        Outline o;
        o.count = q.count;
        std::copy(q.vertices, q.vertices + q.count, o.v);
        std::copy(q.normals, q.normals + q.count, o.n);
        return CircleHitsOutline(p, c->m_radius, o);
    }
    if (q.circle && s->GetType() == b2Shape::e_polygon) {
        // The circle's centre into the polygon's frame: the polygon's own points and normals serve.
        auto* p = static_cast<const b2PolygonShape*>(s);
        // A body transform only turns and moves, so distances survive the inverse and the query's
        // radius needs no change. From here the steps match those of CircleHitsOutline, without
        // moving the polygon's points into world space.
        const b2Vec2 c = b2MulT(xf, q.center);
        const float reach = q.radius + kTouch;
        float sep = -b2_maxFloat;
        for (int i = 0; i < p->m_count; ++i)
            sep = std::max(sep, b2Dot(p->m_normals[i], c - p->m_vertices[i]));
        if (sep <= 0.0f) return true;
        if (sep > reach) return false;
        float best = b2_maxFloat;
        for (int i = 0; i < p->m_count; ++i)
            best = std::min(best,
                            SegmentDistanceSquared(c, p->m_vertices[i], p->m_vertices[(i + 1) % p->m_count]));
        return best <= reach * reach;
    }
    Outline o;
    if (s->GetType() == b2Shape::e_polygon) {
        auto* p = static_cast<const b2PolygonShape*>(s);
        o.count = p->m_count;
        for (int i = 0; i < p->m_count; ++i) {
            o.v[i] = b2Mul(xf, p->m_vertices[i]);
            // Normals are directions, so they are turned but not moved.
            o.n[i] = b2Mul(xf.q, p->m_normals[i]);
        }
    } else if (s->GetType() == b2Shape::e_edge) {
        auto* e = static_cast<const b2EdgeShape*>(s);
        o.count = 2;
        o.v[0] = b2Mul(xf, e->m_vertex1);
        o.v[1] = b2Mul(xf, e->m_vertex2);
        b2Vec2 d = o.v[1] - o.v[0];
        // Unit length lets Separates compare its projections with kTouch as true distances. A
        // zero-length edge leaves zero normals, which separate nothing, so the polygon's sides
        // decide alone.
        d.Normalize();
        o.n[0] = b2Vec2(d.y, -d.x);
        o.n[1] = -o.n[0];
    } else {
        // Other shape types, such as chains, count as not overlapping.
        return false;
    }
    if (q.circle) return CircleHitsOutline(q.center, q.radius, o);
    if (o.count == 2) {
        // Both edge normals are measured from the edge's first point.
        b2Vec2 from[2] = {o.v[0], o.v[0]};
        return !Separates(q.vertices, q.normals, q.count, o.v, 2) &&
               !Separates(from, o.n, 2, q.vertices, q.count);
    }
    // Two convex outlines are apart exactly when a side of one of them separates them, so both
    // sets of normals must fail to do so.
    return !Separates(q.vertices, q.normals, q.count, o.v, o.count) &&
           !Separates(o.v, o.n, o.count, q.vertices, q.count);
}

}  // namespace engine

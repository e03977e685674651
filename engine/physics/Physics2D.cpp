// Queries over Box2D's broad phase into the two shared result buffers.
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {
// Answers ray and overlap queries by walking Box2D's broad-phase tree with a callback object that
// writes into two static buffers. Cast and Run flush the world, take a new stamp, walk the tree
// and return a span over the filled front of a buffer, so a result lasts only until the next query
// of its kind. The callbacks try the world's proxy table first and go to the fixture when the
// table cannot answer. Stamps written into colliders keep one with several shapes from being
// listed twice. The layer and gravity functions pass through to the world, with defaults when
// there is none.
std::array<RaycastHit2D, Physics2D::kMaxHits> s_Hits;
std::array<Collider2D*, Physics2D::kMaxHits> s_Overlaps;
uint32_t s_Stamp = 0;

uint32_t NextStamp() {
    // Zero is skipped on wrap-around because Insert uses it to mark a collider as not listed.
    if (++s_Stamp == 0) s_Stamp = 1;
    return s_Stamp;
}

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

const b2BroadPhase& BroadPhase(PhysicsWorld& w) {
    return w.World().GetContactManager().m_broadPhase;
}

b2Fixture* FixtureOf(const b2BroadPhase& bp, int32 proxyId) {
    return static_cast<b2FixtureProxy*>(bp.GetUserData(proxyId))->fixture;
}

bool Contains(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y &&
           p.y <= box.upperBound.y;
}
}  // namespace

struct Physics2D::Queries {
    struct Filter {
        uint32_t mask;
        float minDepth, maxDepth;
        bool Accept(const Collider2D* c) const { return Accept(c->m_Layer, c->m_Z); }
        bool Accept(int layer, float z) const {
            // Layer 2 with mask 5 passes, since 5 >> 2 leaves bit 0 set; layer 1 fails. Both depth
            // limits are inclusive, and the layer must lie in 0 to 31 for the shift to be defined.
            return ((mask >> layer) & 1u) && z >= minDepth && z <= maxDepth;
        }
    };

    // Overlap with a query shape, or containment of a point when shape is null.
    struct Overlap {
        const b2BroadPhase* bp = nullptr;
        const PhysicsWorld* world = nullptr;
        Filter filter{};
        const ShapeOverlap::Query* shape = nullptr;
        b2Vec2 point;
        uint32_t stamp = 0;
        int count = 0;

        // -1 when the table cannot answer and the fixture must.
        int FromTable(const PhysicsWorld::QueryProxy& e) const {
            using P = PhysicsWorld::QueryProxy;
            if (e.kind == P::Box) {
                if (!shape) return point.x >= e.x0 && point.x <= e.x1 && point.y >= e.y0 && point.y <= e.y1;
                if (!shape->circle) {
                    // A turned query box needs the full shape test, so the fixture decides.
                    if (!shape->axisBox) return -1;
                    // Two rectangles along the axes: the separating-axis test on their sides.
                    const b2AABB& q = shape->bounds;
                    constexpr float t = ShapeOverlap::kTouch;
                    // The boxes meet unless a gap on some side exceeds kTouch; a negative gap
                    // means overlap on that side.
                    return q.lowerBound.x - e.x1 <= t && e.x0 - q.upperBound.x <= t &&
                           q.lowerBound.y - e.y1 <= t && e.y0 - q.upperBound.y <= t;
                }
                // As the polygon test: the centre's separation from the faces, then the corners.
                const b2Vec2 c = shape->center;
                const float reach = shape->radius + ShapeOverlap::kTouch;
                // The largest signed distance from the four sides; zero or less puts the centre
                // inside the box.
                const float sep =
                    std::max(std::max(c.x - e.x1, e.x0 - c.x), std::max(c.y - e.y1, e.y0 - c.y));
                if (sep <= 0.0f) return 1;
                if (sep > reach) return 0;
                // Near a corner the side distance is too short, so the distance to the nearest box
                // point decides. For a box from 0 to 1, centre (1.3, 1.4) and reach 0.45, sep is
                // 0.4, but the corner is 0.5 away: no overlap.
                const float dx = std::max(std::max(e.x0 - c.x, c.x - e.x1), 0.0f);
                const float dy = std::max(std::max(e.y0 - c.y, c.y - e.y1), 0.0f);
                return dx * dx + dy * dy <= reach * reach;
            }
            if (e.kind == P::Circle && shape && shape->circle) {
                // For a circle entry x0 and y0 hold the centre and x1 the radius. Squared
                // distances avoid a root.
                const float r = shape->radius + e.x1 + ShapeOverlap::kTouch;
                return b2DistanceSquared({e.x0, e.y0}, shape->center) <= r * r;
            }
            return -1;
        }

        bool QueryCallback(int32 proxyId) {
            const PhysicsWorld::QueryProxy& e = world->QueryProxyOf(proxyId);
            Collider2D* c;
            if (int known = FromTable(e); known >= 0) {
                // True means go on with the tree walk, so a miss or a filtered collider just moves
                // to the next proxy.
                if (!known || !filter.Accept(e.layer, e.z)) return true;
                if (e.single) {
                    // A single entry is added without a stamp check, which holds only if the tree
                    // reports that collider once. It also spares reading the collider.
                    s_Overlaps[count++] = e.collider;
                    // False ends the walk once the buffer is full; which colliders got in then
                    // depends on the tree's order.
                    return count < kMaxHits;
                }
                c = e.collider;
            } else {
                b2Fixture* f = FixtureOf(*bp, proxyId);
                // A null shape marks a point query, for which the fixture tests containment.
                if (!(shape ? ShapeOverlap::Test(*shape, *f) : f->TestPoint(point))) return true;
                c = ColliderOf(f);
            }
            // An equal stamp means another shape of this collider is already listed.
            if (c->m_QueryStamp == stamp || !filter.Accept(c)) return true;
            c->m_QueryStamp = stamp;
            s_Overlaps[count++] = c;
            return count < kMaxHits;
        }
    };

    // Keeps the kMaxHits nearest hits, one per collider, sorted by fraction. A collider whose
    // shape contains the origin is hit at fraction 0 (the tree visits it: its box holds the start).
    struct Ray {
        const b2BroadPhase* bp = nullptr;
        const PhysicsWorld* world = nullptr;
        Filter filter{};
        uint32_t stamp = 0;
        int count = 0;
        float length = 0.0f;
        b2Vec2 origin;
        b2Vec2 end;
        b2Vec2 direction;

        void Insert(Collider2D* c, b2Vec2 p, b2Vec2 n, float fraction) {
            // This collider may already have a hit from another shape. The nearer one wins: the
            // old entry is taken out and the new one goes through the sorted insert below.
            if (c->m_QueryStamp == stamp) {
                int k = 0;
                while (k < count && s_Hits[k].collider != c) ++k;
                if (k == count || fraction >= s_Hits[k].fraction) return;
                for (int i = k; i + 1 < count; ++i) s_Hits[i] = s_Hits[i + 1];
                --count;
            }
            if (count == kMaxHits) {
                if (fraction >= s_Hits[count - 1].fraction) return;
                // The farthest hit makes room. Its stamp is cleared so that a nearer shape of the
                // same collider can still enter; with the stamp left, the search above would not
                // find it and would return.
                s_Hits[count - 1].collider->m_QueryStamp = 0;
                --count;
            }
            int at = count;
            // Shifts farther hits up one place. Putting 0.4 into 0.2, 0.5, 0.7 moves two entries
            // and lands at index 1; equal fractions keep their order of arrival.
            while (at > 0 && s_Hits[at - 1].fraction > fraction) {
                s_Hits[at] = s_Hits[at - 1];
                --at;
            }
            s_Hits[at] = {c, {p.x, p.y}, {n.x, n.y}, fraction * length, fraction};
            ++count;
            c->m_QueryStamp = stamp;
        }

        // A ray against a table box, face by face in the fixture's order with the arithmetic of
        // Box2D's polygon cast, so both give the same fraction. 1 hit, 0 miss; origin inside
        // sets inside.
        static bool CastBox(const PhysicsWorld::QueryProxy& e, const b2RayCastInput& input, float& fraction,
                            b2Vec2& normal, bool& inside) {
            const b2Vec2 p1 = input.p1;
            const b2Vec2 d = input.p2 - input.p1;
            // The part of the ray inside all faces seen so far. For a box from 0 to 1 and a ray
            // from (-1, 0.5) to (3, 0.5), the right face lowers upper to 2/4 = 0.5 and the left
            // raises lower to 1/4 = 0.25, giving a hit at 0.25 with normal (-1, 0).
            float lower = 0.0f, upper = input.maxFraction;
            int index = -1;
            inside = false;
            for (int i = 0; i < 4; ++i) {
                float numerator, denominator;
                switch (e.Face(i)) {
                    case 0:
                        numerator = e.x1 - p1.x, denominator = d.x;
                        break;
                    case 1:
                        numerator = e.y1 - p1.y, denominator = d.y;
                        break;
                    case 2:
                        numerator = -(e.x0 - p1.x), denominator = -d.x;
                        break;
                    default:
                        numerator = -(e.y0 - p1.y), denominator = -d.y;
                        break;
                }
                // The ray runs along this face: it misses the box if it starts outside the face,
                // and otherwise the face sets no limit.
                if (denominator == 0.0f) {
                    if (numerator < 0.0f) {
                        index = -2;
                        break;
                    }
                } else if (denominator < 0.0f && numerator < lower * denominator) {
                    // A negative denominator means the ray enters through this face, so the last
                    // face to raise lower is the one hit.
                    lower = numerator / denominator;
                    index = i;
                } else if (denominator > 0.0f && numerator < upper * denominator) {
                    // Here the ray leaves through the face, which can only shorten the range.
                    upper = numerator / denominator;
                }
                // Leaving before entering means the ray passes the box by.
                if (upper < lower) {
                    index = -2;
                    break;
                }
            }
            if (index >= 0) {
                static const b2Vec2 kNormals[4] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}};
                fraction = lower;
                normal = kNormals[e.Face(index)];
                return true;
            }
            // Index is -1 when no face was entered, as for a start inside the box, or -2 for a
            // miss. The start point settles which, with the border counted as inside.
            inside = p1.x >= e.x0 && p1.x <= e.x1 && p1.y >= e.y0 && p1.y <= e.y1;
            return false;
        }

        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            const PhysicsWorld::QueryProxy& e = world->QueryProxyOf(proxyId);
            if (e.kind == PhysicsWorld::QueryProxy::Box) {
                float fraction;
                b2Vec2 normal;
                bool inside;
                if (CastBox(e, input, fraction, normal, inside)) {
                    if (filter.Accept(e.layer, e.z))
                        Insert(e.collider, (1.0f - fraction) * origin + fraction * end, normal, fraction);
                } else if (inside && filter.Accept(e.layer, e.z)) {
                    // A start inside has no face to take a normal from, so the hit is the origin
                    // with the normal facing back along the ray.
                    Insert(e.collider, origin, -direction, 0.0f);
                }
                return count == kMaxHits ? s_Hits[count - 1].fraction : input.maxFraction;
            }
            // Shape first, collider after: most candidates miss, and the collider is another
            // cache line away.
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
            b2Fixture* f = proxy->fixture;
            b2RayCastOutput out;
            // Box2D reports no hit for a ray that starts inside a shape, so the branch after it
            // tests containment, with the cheap box check ahead of TestPoint.
            if (f->RayCast(&out, input, proxy->childIndex)) {
                Collider2D* c = ColliderOf(f);
                if (filter.Accept(c)) {
                    Insert(c, (1.0f - out.fraction) * origin + out.fraction * end, out.normal, out.fraction);
                }
            } else if (Contains(proxy->aabb, origin) && f->TestPoint(origin)) {
                Collider2D* c = ColliderOf(f);
                if (filter.Accept(c)) Insert(c, origin, -direction, 0.0f);
            }
            // Once full, nothing beyond the farthest kept hit can enter: clip the ray there
            // (0 ends the cast: every kept hit starts at the origin).
            return count == kMaxHits ? s_Hits[count - 1].fraction : input.maxFraction;
        }
    };

    static std::span<const RaycastHit2D> Cast(Vector2 origin, Vector2 dir, float length, Filter filter) {
        PhysicsWorld* w = PhysicsWorld::Get();
        // Written as a negated comparison so that a NaN length is refused along with zero and
        // negative ones.
        if (!w || !Finite(origin) || !Finite(dir) || !(length > 0.0f)) return {};
        float m = dir.Magnitude();
        if (!(m > b2_epsilon)) return {};
        // Direction (3, 4) becomes (0.6, 0.8), so length alone sets the reach. A direction of
        // nearly zero size was refused above, which keeps this division sound.
        dir = dir / m;
        // Cuts an infinite length too, so the end point stays finite.
        if (!(length <= kMaxCastDistance)) length = kMaxCastDistance;
        // Flushing comes before the tree walk so that the ray meets the state the flush leaves
        // behind.
        w->Flush();
        Ray ray;
        ray.bp = &BroadPhase(*w);
        ray.world = w;
        ray.filter = filter;
        ray.stamp = NextStamp();
        ray.length = length;
        ray.origin = {origin.x, origin.y};
        ray.direction = {dir.x, dir.y};
        ray.end = ray.origin + length * ray.direction;
        b2RayCastInput input;
        input.p1 = ray.origin;
        input.p2 = ray.end;
        // Fractions run from 0 at the origin to 1 at ray.end; Insert multiplies them by length to
        // get distances.
        input.maxFraction = 1.0f;
        ray.bp->RayCast(&ray, input);
        return {s_Hits.data(), static_cast<size_t>(ray.count)};
    }

    // The caller sets the filter and either shape or point; the rest is filled here. The box only
    // picks candidates, so it must enclose the whole query shape.
    static std::span<Collider2D* const> Run(Overlap& q, const b2AABB& box) {
        PhysicsWorld* w = PhysicsWorld::Get();
        if (!w) return {};
        w->Flush();
        q.bp = &BroadPhase(*w);
        q.world = w;
        q.stamp = NextStamp();
        q.bp->Query(&q, box);
        return {s_Overlaps.data(), static_cast<size_t>(q.count)};
    }

    static std::span<Collider2D* const> Shape(const ShapeOverlap::Query& shape, Filter filter) {
        Overlap q;
        q.filter = filter;
        q.shape = &shape;
        return Run(q, shape.bounds);
    }

    static ShapeOverlap::Query BoxShape(Vector2 center, Vector2 size, float angle) {
        b2PolygonShape box;
        // Box2D takes half extents, and the absolute value accepts sizes of either sign: (4, -2)
        // becomes 2 and 1. The angle comes in degrees.
        box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, {center.x, center.y},
                     angle * Mathf::Deg2Rad);
        return ShapeOverlap::Query::Polygon(box);
    }

    static std::span<Collider2D* const> Box(Vector2 center, Vector2 size, float angle, Filter filter) {
        return Shape(BoxShape(center, size, angle), filter);
    }
};

bool Physics2D::ColliderOverlapsBox(const Collider2D& collider, Vector2 center, Vector2 size, float angle,
                                    uint32_t layerMask, float minDepth, float maxDepth) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angle)) return false;
    if (!collider.HasShapes() || !Queries::Filter{layerMask, minDepth, maxDepth}.Accept(&collider))
        return false;
    const ShapeOverlap::Query shape = Queries::BoxShape(center, size, angle);
    // Tests the collider's own fixtures directly, without a tree walk, and leaves the shared
    // overlap buffer as it was. One overlapping fixture is enough.
    for (const b2Fixture* f : collider.m_Fixtures) {
        if (ShapeOverlap::Test(shape, *f)) return true;
    }
    return false;
}

std::span<const RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                    uint32_t layerMask, float minDepth, float maxDepth) {
    return Queries::Cast(origin, direction, distance, {layerMask, minDepth, maxDepth});
}

std::span<const RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, uint32_t layerMask,
                                                     float minDepth, float maxDepth) {
    Vector2 d = end - start;
    // Using the distance between the points as length makes fraction 1 the end point, unless
    // kMaxCastDistance cuts it. Equal points have length 0 and give an empty result.
    return Queries::Cast(start, d, d.Magnitude(), {layerMask, minDepth, maxDepth});
}

std::span<Collider2D* const> Physics2D::OverlapAreaAll(Vector2 a, Vector2 b, uint32_t layerMask,
                                                       float minDepth, float maxDepth) {
    if (!Finite(a) || !Finite(b)) return {};
    // Any two opposite corners will do: (3, 1) and (1, 5) give centre (2, 3) and size (-2, 4),
    // whose sign BoxShape drops.
    return Queries::Box((a + b) * 0.5f, b - a, 0.0f, {layerMask, minDepth, maxDepth});
}

std::span<Collider2D* const> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask,
                                                         float minDepth, float maxDepth) {
    if (!Finite(center) || !std::isfinite(radius)) return {};
    return Queries::Shape(ShapeOverlap::Query::Circle({center.x, center.y}, std::fabs(radius)),
                          {layerMask, minDepth, maxDepth});
}

std::span<Collider2D* const> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                      uint32_t layerMask, float minDepth, float maxDepth) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angle)) return {};
    return Queries::Box(center, size, angle, {layerMask, minDepth, maxDepth});
}

std::span<Collider2D* const> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask, float minDepth,
                                                        float maxDepth) {
    if (!Finite(point)) return {};
    Queries::Overlap q;
    q.filter = {layerMask, minDepth, maxDepth};
    q.point = {point.x, point.y};
    b2AABB at;
    // A box of no size finds the proxies that hold the point; leaving shape null selects the
    // containment test.
    at.lowerBound = at.upperBound = q.point;
    return Queries::Run(q, at);
}

std::span<const RaycastHit2D, Physics2D::kMaxHits> Physics2D::RaycastHitBuffer() {
    // The whole buffer is exposed, whatever the last count was; entries past that count are left
    // over from earlier casts.
    return std::span<const RaycastHit2D, kMaxHits>(s_Hits);
}

std::span<Collider2D* const, Physics2D::kMaxHits> Physics2D::OverlapBuffer() {
    return std::span<Collider2D* const, kMaxHits>(s_Overlaps);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The world stores which layers collide, so the flag is inverted. Without a world the call has
    // no effect.
    if (auto* w = PhysicsWorld::Get()) w->SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    auto* w = PhysicsWorld::Get();
    // Without a world, or with a layer outside 0 to 31, the pair is reported as not ignored.
    if (!w || layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return !w->LayersCollide(layer1, layer2);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    auto* w = PhysicsWorld::Get();
    // Without a world every layer counts as colliding, which agrees with GetIgnoreLayerCollision.
    return w ? w->GetCollisionMask(layer) : kAllLayers;
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (auto* w = PhysicsWorld::Get()) w->SetCollisionMask(layer, mask);
}

Vector2 Physics2D::GetGravity() {
    auto* w = PhysicsWorld::Get();
    return w ? w->GetGravity() : Vector2::zero();
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (auto* w = PhysicsWorld::Get()) w->SetGravity(gravity);
}

void Physics2D::SyncTransforms() {
    // Does the flush that queries do for themselves, for callers that need it without running one.
    if (auto* w = PhysicsWorld::Get()) w->Flush();
}

}  // namespace engine

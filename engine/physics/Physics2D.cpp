// Queries over Box2D's broad phase into the two shared result buffers.
#include "engine/physics/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
std::array<RaycastHit2D, Physics2D::kMaxHits> s_Hits;
std::array<Collider2D*, Physics2D::kMaxHits> s_Overlaps;
uint32_t s_Stamp = 0;

uint32_t NextStamp() {
    if (++s_Stamp == 0) s_Stamp = 1;
    return s_Stamp;
}

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Touching within this counts as overlapping.
constexpr float kTouch = 1e-5f;

// Whether two shapes overlap, measured without Box2D's polygon skin.
bool Overlaps(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    float ra = a.GetType() == b2Shape::e_circle ? a.m_radius : 0.0f;
    float rb = b.GetType() == b2Shape::e_circle ? b.m_radius : 0.0f;
    return out.distance - ra - rb <= kTouch;
}
}  // namespace

struct Physics2D::Queries {
    struct Filter {
        uint32_t mask;
        float minDepth, maxDepth;
        bool Accept(const Collider2D* c) const {
            return ((mask >> c->m_Layer) & 1u) && c->m_Z >= minDepth && c->m_Z <= maxDepth;
        }
    };

    // Overlap with a query shape, or containment of a point when shape is null.
    struct Overlap final : b2QueryCallback {
        Filter filter{};
        const b2Shape* shape = nullptr;
        b2Transform xf;
        b2Vec2 point;
        uint32_t stamp = 0;
        int count = 0;

        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (c->m_QueryStamp == stamp || !filter.Accept(c)) return true;
            bool hit = shape ? Overlaps(*shape, xf, *f->GetShape(), f->GetBody()->GetTransform())
                             : f->TestPoint(point);
            if (!hit) return true;
            c->m_QueryStamp = stamp;
            s_Overlaps[count++] = c;
            return count < kMaxHits;
        }
    };

    // Keeps the kMaxHits nearest hits, one per collider, sorted by fraction.
    struct Ray final : b2RayCastCallback {
        Filter filter{};
        uint32_t stamp = 0;
        int count = 0;
        float length = 0.0f;
        b2Vec2 origin;
        b2Vec2 direction;

        void Insert(Collider2D* c, b2Vec2 p, b2Vec2 n, float fraction) {
            if (c->m_QueryStamp == stamp) {
                int k = 0;
                while (k < count && s_Hits[k].collider != c) ++k;
                if (k == count || fraction >= s_Hits[k].fraction) return;
                for (int i = k; i + 1 < count; ++i) s_Hits[i] = s_Hits[i + 1];
                --count;
            }
            if (count == kMaxHits) {
                if (fraction >= s_Hits[count - 1].fraction) return;
                s_Hits[count - 1].collider->m_QueryStamp = 0;
                --count;
            }
            int at = count;
            while (at > 0 && s_Hits[at - 1].fraction > fraction) {
                s_Hits[at] = s_Hits[at - 1];
                --at;
            }
            s_Hits[at] = {c, {p.x, p.y}, {n.x, n.y}, fraction * length, fraction};
            ++count;
            c->m_QueryStamp = stamp;
        }

        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!filter.Accept(c)) return -1.0f;
            Insert(c, p, n, fraction);
            // Once full, nothing beyond the farthest kept hit can enter: clip the ray there.
            return count == kMaxHits ? s_Hits[count - 1].fraction : 1.0f;
        }
    };

    // Colliders containing the origin are hit at distance 0.
    struct Inside final : b2QueryCallback {
        Ray* ray = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (ray->filter.Accept(c) && f->TestPoint(ray->origin))
                ray->Insert(c, ray->origin, -ray->direction, 0.0f);
            return true;
        }
    };

    static std::span<const RaycastHit2D> Cast(Vector2 origin, Vector2 dir, float length, Filter filter) {
        PhysicsWorld* w = PhysicsWorld::Get();
        if (!w || !Finite(origin) || !Finite(dir) || !(length > 0.0f)) return {};
        float m = dir.Magnitude();
        if (!(m > b2_epsilon)) return {};
        dir = dir / m;
        if (!(length <= kMaxCastDistance)) length = kMaxCastDistance;
        w->Flush();
        Ray ray;
        ray.filter = filter;
        ray.stamp = NextStamp();
        ray.length = length;
        ray.origin = {origin.x, origin.y};
        ray.direction = {dir.x, dir.y};
        Inside inside;
        inside.ray = &ray;
        b2AABB at;
        at.lowerBound = at.upperBound = ray.origin;
        w->World().QueryAABB(&inside, at);
        b2Vec2 end = ray.origin + length * ray.direction;
        w->World().RayCast(&ray, ray.origin, end);
        return {s_Hits.data(), static_cast<size_t>(ray.count)};
    }

    static std::span<Collider2D* const> Run(Overlap& q, const b2AABB& box) {
        PhysicsWorld* w = PhysicsWorld::Get();
        if (!w) return {};
        w->Flush();
        q.stamp = NextStamp();
        w->World().QueryAABB(&q, box);
        return {s_Overlaps.data(), static_cast<size_t>(q.count)};
    }

    static std::span<Collider2D* const> Shape(const b2Shape& shape, Filter filter) {
        Overlap q;
        q.filter = filter;
        q.shape = &shape;
        q.xf.SetIdentity();
        b2AABB box;
        shape.ComputeAABB(&box, q.xf, 0);
        return Run(q, box);
    }
};

std::span<const RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                    uint32_t layerMask, float minDepth, float maxDepth) {
    return Queries::Cast(origin, direction, distance, {layerMask, minDepth, maxDepth});
}

std::span<const RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, uint32_t layerMask,
                                                     float minDepth, float maxDepth) {
    Vector2 d = end - start;
    return Queries::Cast(start, d, d.Magnitude(), {layerMask, minDepth, maxDepth});
}

std::span<Collider2D* const> Physics2D::OverlapAreaAll(Vector2 a, Vector2 b, uint32_t layerMask,
                                                       float minDepth, float maxDepth) {
    if (!Finite(a) || !Finite(b)) return {};
    b2PolygonShape box;
    Vector2 c = (a + b) * 0.5f;
    box.SetAsBox(std::fabs(b.x - a.x) * 0.5f, std::fabs(b.y - a.y) * 0.5f, {c.x, c.y}, 0.0f);
    return Queries::Shape(box, {layerMask, minDepth, maxDepth});
}

std::span<Collider2D* const> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask,
                                                         float minDepth, float maxDepth) {
    if (!Finite(center) || !std::isfinite(radius)) return {};
    b2CircleShape circle;
    circle.m_p = {center.x, center.y};
    circle.m_radius = std::fabs(radius);
    return Queries::Shape(circle, {layerMask, minDepth, maxDepth});
}

std::span<Collider2D* const> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                      uint32_t layerMask, float minDepth, float maxDepth) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angle)) return {};
    b2PolygonShape box;
    box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, {center.x, center.y},
                 angle * Mathf::Deg2Rad);
    return Queries::Shape(box, {layerMask, minDepth, maxDepth});
}

std::span<Collider2D* const> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask, float minDepth,
                                                        float maxDepth) {
    if (!Finite(point)) return {};
    Queries::Overlap q;
    q.filter = {layerMask, minDepth, maxDepth};
    q.point = {point.x, point.y};
    b2AABB at;
    at.lowerBound = at.upperBound = q.point;
    return Queries::Run(q, at);
}

std::span<const RaycastHit2D, Physics2D::kMaxHits> Physics2D::RaycastHitBuffer() {
    return std::span<const RaycastHit2D, kMaxHits>(s_Hits);
}

std::span<Collider2D* const, Physics2D::kMaxHits> Physics2D::OverlapBuffer() {
    return std::span<Collider2D* const, kMaxHits>(s_Overlaps);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (auto* w = PhysicsWorld::Get()) w->SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    auto* w = PhysicsWorld::Get();
    if (!w || layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return !w->LayersCollide(layer1, layer2);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    auto* w = PhysicsWorld::Get();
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
    if (auto* w = PhysicsWorld::Get()) w->Flush();
}

}  // namespace engine

// Collider base: state shared by every shape and its hand-over to the physics world.
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Holds the state common to all colliders and reports changes to the physics world, which owns the
// building of fixtures. Setters store a value and ShapeChanged raises the version, queueing the
// collider only while it is in the world. GetBounds and HasShapes flush that queue first, so
// pending changes count in their answers. The enable, disable and destroy hooks do nothing when
// there is no world.
Collider2D::~Collider2D() {
    // Normally everything went in OnDisable and OnDestroy; a collider freed without its hooks
    // leaves quietly.
    if (!m_Fixtures.empty() || m_PairCount > 0 || m_DirtyIndex >= 0) {
        if (auto* w = PhysicsWorld::Get()) w->ColliderFreed(this);
    }
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == m_IsTrigger) return;
    m_IsTrigger = trigger;
    // A trigger switch raises m_Generation as well, which SetOffset does not, because existing
    // contacts must end and begin again as the other kind.
    ++m_Generation;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == m_Offset) return;
    m_Offset = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // Raised even outside the world, so shapes built from older fields no longer match.
    ++m_ShapeVersion;
    if (!m_InWorld) return;
    if (auto* w = PhysicsWorld::Get()) w->QueueCollider(this);
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    // m_Body is kept while disabled for the exit hooks and may be out of date, so the body is
    // looked up from the transform instead.
    if (!m_InWorld) return PhysicsWorld::FindBody(GetTransform());
    if (auto* w = PhysicsWorld::Get()) w->Flush();
    return m_Body.Get();
}

float Collider2D::GetZ() const {
    return m_HasZ ? m_ZValue : GetTransform()->GetPosition().z;
}

void Collider2D::SetZ(float z) {
    m_HasZ = true;
    m_ZValue = z;
    // Updates the stored depth at once instead of waiting for the next sync.
    m_Z = z;
    if (auto* w = PhysicsWorld::Get()) w->ColliderFilterChanged(this);
}

void Collider2D::ResetZ() {
    m_HasZ = false;
    m_Z = GetTransform()->GetPosition().z;
    if (auto* w = PhysicsWorld::Get()) w->ColliderFilterChanged(this);
}

bool Collider2D::HasShapes() const {
    if (auto* w = PhysicsWorld::Get()) w->Flush();
    return !m_Fixtures.empty();
}

Rect Collider2D::GetBounds() const {
    if (auto* w = PhysicsWorld::Get()) w->Flush();
    if (m_Fixtures.empty()) {
        Vector3 p = GetTransform()->GetPosition();
        return {p.x, p.y, 0.0f, 0.0f};
    }
    // Starting inside out lets the first point set both corners: a circle at (2, 3) with radius
    // 0.5 gives (1.5, 2.5) and (2.5, 3.5).
    b2Vec2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
    auto add = [&](b2Vec2 v, float r) {
        lo = b2Min(lo, b2Vec2(v.x - r, v.y - r));
        hi = b2Max(hi, b2Vec2(v.x + r, v.y + r));
    };
    for (const b2Fixture* f : m_Fixtures) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_circle: {
                auto* c = static_cast<const b2CircleShape*>(s);
                add(b2Mul(xf, c->m_p), c->m_radius);
                break;
            }
            case b2Shape::e_polygon: {
                auto* p = static_cast<const b2PolygonShape*>(s);
                // Radius 0 leaves out the thin skin Box2D keeps around polygons, so the box
                // follows the vertices exactly.
                for (int i = 0; i < p->m_count; ++i) add(b2Mul(xf, p->m_vertices[i]), 0.0f);
                break;
            }
            case b2Shape::e_edge: {
                auto* e = static_cast<const b2EdgeShape*>(s);
                add(b2Mul(xf, e->m_vertex1), 0.0f);
                add(b2Mul(xf, e->m_vertex2), 0.0f);
                break;
            }
            default:
                break;
        }
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

void Collider2D::OnEnable() {
    if (auto* w = PhysicsWorld::Get()) w->ColliderEnabled(this);
}

void Collider2D::OnDisable() {
    if (auto* w = PhysicsWorld::Get()) w->ColliderDisabled(this);
}

void Collider2D::OnDestroy() {
    if (auto* w = PhysicsWorld::Get()) w->ColliderDestroyed(this);
}

GameObject* RaycastHit2D::GetGameObject() const {
    return collider ? collider->GetGameObject() : nullptr;
}

Rigidbody2D* RaycastHit2D::GetRigidbody() const {
    return collider ? collider->GetAttachedRigidbody() : nullptr;
}

bool RaycastHit2D::IsTrigger() const {
    return collider && collider->IsTrigger();
}

}  // namespace engine

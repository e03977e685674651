// The physics module: Box2D world, collision matrix, body and collider sync, and the fixed step.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
enum class RigidbodyType2D;

// The Box2D body type of a rigidbody type.
b2BodyType ToB2(RigidbodyType2D t);

// Static colliders (no Rigidbody2D above them) share a few static Box2D bodies, with their
// shapes in world space; moving one rebuilds its shapes. Colliders under a Rigidbody2D have
// their shapes on its body, in its frame. Changes (new, moved, reshaped colliders, teleported
// bodies) are queued and applied by Flush, which every query and step calls first.
//
// A physics step: Flush, Box2D step, transforms follow the bodies that moved, Flush again
// (children with their own bodies follow their parent), then contacts are collected and
// delivered (see ContactTracker). Box2D makes no contacts between two non-dynamic bodies; for
// those, a pass over the kinematic bodies finds their trigger overlaps with static and other
// kinematic colliders, so a kinematic mover through a static trigger reports like a dynamic one.
// Kinematic and static bodies never report collisions with each other, only trigger overlaps.
class PhysicsWorld final : public Module {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // Static colliders per shared static body.
    static constexpr int kBucketSize = 64;
    static constexpr float kFriction = 0.4f;
    // New shapes in one flush beyond which they are paired up at once (see FlushNow).
    static constexpr int kPairUpAfter = 256;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running application's world, or null.
    static PhysicsWorld* Get() { return s_Instance; }

    void PhysicsStep(float fixedDeltaTime) override;
    void TransformChanged(Transform* t);
    static void OnTransformMoved(Transform* t);
    void LayerChanged(GameObject* go) override;

    void Flush() {
        if (m_FlushNeeded) FlushNow();
    }

    // The collision matrix, symmetric, every pair of the 32 layers colliding by default.
    // Layers outside 0..31 are logged and ignored. Changes re-filter existing contacts.
    bool LayersCollide(int a, int b) const { return (m_Matrix[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    uint32_t GetCollisionMask(int layer) const;
    void SetCollisionMask(int layer, uint32_t mask);

    // Default (0, 0): the game is seen from above.
    Vector2 GetGravity() const;
    void SetGravity(Vector2 gravity);

    b2World& World() { return *m_World; }
    ContactTracker& Contacts() { return m_Contacts; }
    size_t GetBodyCount() const { return m_Bodies.size(); }

    // Counts the changes to where any world's shapes are (flushes, steps, shapes removed): while
    // it reads the same, every collider's bounds are as they were.
    static uint64_t GetShapeGeneration() { return s_ShapeGeneration; }
    // Counts the colliders gaining or losing their shapes: while it reads the same, a collider
    // seen with shapes still has them (and is alive), and no other collider got any.
    static uint64_t GetColliderGeneration() { return s_ColliderGeneration; }

    // The nearest Rigidbody2D with a body on the transform's object or a parent.
    static Rigidbody2D* FindBody(Transform* t);

    // Called by the components.
    void ColliderEnabled(Collider2D* c);
    void ColliderDisabled(Collider2D* c);
    void ColliderDestroyed(Collider2D* c);
    void ColliderFreed(Collider2D* c);
    // The collider's layer or depth changed: its query proxies follow.
    void ColliderFilterChanged(Collider2D* c);
    void QueueCollider(Collider2D* c);
    void BodyEnabled(Rigidbody2D* rb);
    void BodyDisabled(Rigidbody2D* rb);
    void BodyDestroyed(Rigidbody2D* rb);
    void QueueBody(Rigidbody2D* rb);
    void QueueMass(Rigidbody2D* rb);
    // Pairs up proxies touched since the last step now, so contacts exist before the next step.
    void FindNewContacts();

    // What a query needs of a static collider's axis-aligned box or circle, by broad-phase proxy
    // id, kept beside the tree so a query tests it without reaching into Box2D's fixture, shape
    // and body, or into the collider unless it is hit. Every other proxy reads kind None and is
    // tested through its fixture.
    struct QueryProxy {
        enum Kind : uint8_t { None, Box, Circle };
        Collider2D* collider = nullptr;
        // Box: its bounds. Circle: centre (x0, y0), radius x1.
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
        // The collider's depth and layer, kept in step with it.
        float z = 0.0f;
        uint8_t layer = 0;
        Kind kind = None;
        // The collider's only shape: no other proxy can report it again.
        bool single = false;
        // Box: the fixture's four faces in its own order, two bits each (0 +x, 1 +y, 2 -x,
        // 3 -y), so a ray meets them as Box2D's polygon cast would.
        uint8_t faces = 0;
        int Face(int i) const { return (faces >> (2 * i)) & 3; }
    };
    const QueryProxy& QueryProxyOf(int32 proxyId) const {
        static const QueryProxy none;
        return static_cast<size_t>(proxyId) < m_QueryProxies.size() ? m_QueryProxies[proxyId] : none;
    }

private:
    class Filter final : public b2ContactFilter {
    public:
        explicit Filter(PhysicsWorld& w) : m_World(w) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    private:
        PhysicsWorld& m_World;
    };
    class Listener final : public b2ContactListener {
    public:
        explicit Listener(PhysicsWorld& w) : m_World(w) {}
        void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    private:
        PhysicsWorld& m_World;
    };
    struct Bucket {
        b2Body* body = nullptr;
        int count = 0;
        bool open = false;
    };

    void FlushNow();
    void SortForTree();
    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c);
    void Rebuild(Collider2D* c, Rigidbody2D* rb, const ShapeFrame& frame);
    void RemoveShapes(Collider2D* c);
    void AddQueryProxies(b2Fixture* f, Collider2D* c);
    void DropQueryProxies(b2Fixture* f);
    void CreateBody(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    void WriteBack();
    int AcquireBucket(int shapes);
    void ReleaseBucket(int bucket, int shapes);
    void RefilterAll();

    static PhysicsWorld* s_Instance;
    static uint64_t s_ShapeGeneration;
    static uint64_t s_ColliderGeneration;

    std::unique_ptr<b2World> m_World;
    Filter m_Filter{*this};
    Listener m_Listener{*this};
    std::array<uint32_t, 32> m_Matrix;
    std::vector<Bucket> m_Buckets;
    std::vector<int> m_OpenBuckets;
    std::vector<Rigidbody2D*> m_Bodies;
    std::vector<Collider2D*> m_DirtyColliders;
    std::vector<Rigidbody2D*> m_DirtyBodies;
    std::vector<Rigidbody2D*> m_MassQueue;
    std::vector<std::pair<uint32_t, Collider2D*>> m_SortScratch;
    std::vector<QueryProxy> m_QueryProxies;
    bool m_FlushNeeded = false;
    // The transform WriteBack is moving, whose own notice it needs not.
    Transform* m_WritingBack = nullptr;
    int m_NewShapes = 0;
    ShapeBuilder m_Builder;
    ContactTracker m_Contacts;
};

}  // namespace engine

// Turns the touching contacts of each physics step into enter, stay and exit hooks.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

class b2Contact;
class b2Fixture;
struct b2Manifold;

namespace engine {

class Collider2D;
class GameObject;
class PhysicsWorld;
class Rigidbody2D;

// A pair of colliders is tracked from the step it starts touching to the step it stops.
// Each delivery (after a physics step) calls, in this order and each group in the order the
// colliders were created: exits of pairs that stopped, enters of pairs that started, stays of
// pairs that went on (a pair gets no stay in its enter step). Hooks go to every component of
// each collider's object, and of its rigidbody's object when that is another one, disabled
// components included, except components or objects on their way to destruction. A collider that is disabled,
// deactivated or switches its trigger flag counts as a new collider for its pairs: its old pairs exit at the
// next delivery, and pairs found again afterwards enter anew. Inactive objects get no hooks. A collider that
// is destroyed exits its pairs at once, while it is still readable. Hooks may destroy, disable, move or
// re-layer anything: a pair whose collider is destroyed during delivery gets no further hooks.
class ContactTracker {
public:
    // Called from Box2D's pre-solve: a contact that starts touching keeps its impact velocity.
    void NoteImpact(b2Contact* contact, const b2Manifold* oldManifold);
    void Collect(PhysicsWorld& world, std::span<Rigidbody2D* const> bodies);
    void Deliver();
    void ColliderDestroyed(Collider2D* c);
    // Forgets the collider's pairs without hooks.
    void ColliderFreed(Collider2D* c);
    // Pairs touching at the last delivery.
    size_t PairCount() const { return m_Pairs.size(); }

private:
    enum class Event { Enter, Stay, Exit };
    struct Pair {
        Collider2D* a = nullptr;  // the one created first
        Collider2D* b = nullptr;
        uint64_t sa = 0, sb = 0;  // serials
        uint32_t ga = 0, gb = 0;  // generations when found
        bool trigger = false;
        bool isNew = false;
        bool dead = false;  // a collider was destroyed
        bool entered[2] = {false, false};
        int pointCount = 0;
        Vector2 points[2];
        float separations[2] = {0.0f, 0.0f};
        Vector2 normal;  // from a towards b
        bool hasImpact = false;
        Vector2 impact;  // b's velocity minus a's as the contact began
    };
    struct Impact {
        b2Contact* contact;
        Vector2 velocity;  // B's minus A's
    };
    friend struct KinematicOverlapQuery;

    Pair& Push(Collider2D* a, Collider2D* b, bool trigger, bool& swapped);
    void AddContact(b2Contact* contact);
    void KinematicCandidate(const PhysicsWorld& world, b2Fixture* fixture, b2Fixture* other);
    static Vector2 VelocityOf(const Collider2D* c);
    void Exit(Pair& p);
    void Enter(Pair& p);
    void Stay(Pair& p);
    void Send(Pair& p, int side, Event e);
    void SendTo(GameObject* go, Pair& p, int side, Event e);
    void Kill(Pair& p);

    std::vector<Pair> m_Pairs;
    std::vector<Pair> m_Next;
    std::vector<Pair> m_Ended;
    std::vector<Impact> m_Impacts;
};

}  // namespace engine

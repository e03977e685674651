// Contact pairs of each step and their hooks.
#include "engine/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Builds, each step, a sorted list of touching collider pairs and compares it with the last step's
// list to decide which hooks to send. NoteImpact fills m_Impacts while Box2D steps; Collect then
// gathers contacts and kinematic trigger overlaps, merges duplicates and sorts pairs into ended,
// new and continuing; Deliver sends the hooks. Each live record in m_Pairs and m_Ended counts once
// in both colliders' m_PairCount, and Kill gives that count back. Deliver has to run between two
// Collects, because Collect empties m_Ended without returning counts.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
}  // namespace

Vector2 ContactTracker::VelocityOf(const Collider2D* c) {
    Rigidbody2D* rb = c->m_Body.Get();
    return rb ? rb->GetVelocity() : Vector2::zero();
}

// Trigger overlaps of one kinematic body's fixture with static and kinematic fixtures.
struct KinematicOverlapQuery final : b2QueryCallback {
    ContactTracker* tracker = nullptr;
    PhysicsWorld* world = nullptr;
    b2Fixture* fixture = nullptr;

    bool ReportFixture(b2Fixture* other) override {
        // Returning true after each candidate keeps the query going, so one fixture can overlap
        // many others.
        tracker->KinematicCandidate(*world, fixture, other);
        return true;
    }
};

void ContactTracker::KinematicCandidate(const PhysicsWorld& world, b2Fixture* fixture, b2Fixture* other) {
    b2Body* body = fixture->GetBody();
    b2Body* otherBody = other->GetBody();
    // Box2D makes contacts itself when one body is dynamic, and those arrive through AddContact;
    // taking them here too would only add duplicates.
    if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return;
    if (!fixture->IsSensor() && !other->IsSensor()) return;
    Collider2D* a = ColliderOf(fixture);
    Collider2D* b = ColliderOf(other);
    if (!world.LayersCollide(a->m_Layer, b->m_Layer)) return;
    // The tree query compares enlarged boxes, so a candidate may still be apart; the shapes
    // themselves decide.
    if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                       otherBody->GetTransform()))
        return;
    bool swapped;
    // The swap result is ignored because a trigger pair carries no normal or impact to flip. Two
    // kinematic bodies may find each other from both sides; Collect merges the two records.
    Push(a, b, true, swapped);
}

ContactTracker::Pair& ContactTracker::Push(Collider2D* a, Collider2D* b, bool trigger, bool& swapped) {
    // The lower serial becomes a, so a pair has the same key whichever fixture came first. The
    // caller must flip directed values when swapped is true. The returned reference holds only
    // until the next Push, which may move the vector.
    swapped = b->GetSerial() < a->GetSerial();
    if (swapped) std::swap(a, b);
    Pair& p = m_Next.emplace_back();
    p.a = a;
    p.b = b;
    p.sa = a->GetSerial();
    p.sb = b->GetSerial();
    p.ga = a->m_Generation;
    p.gb = b->m_Generation;
    p.trigger = trigger;
    return p;
}

void ContactTracker::AddContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    bool trigger = fa->IsSensor() || fb->IsSensor();
    bool swapped;
    Pair& p = Push(ColliderOf(fa), ColliderOf(fb), trigger, swapped);
    if (trigger) return;
    // Binary search by contact address; it relies on Collect having sorted m_Impacts first.
    auto it = std::lower_bound(m_Impacts.begin(), m_Impacts.end(), contact,
                               [](const Impact& i, const b2Contact* c) { return i.contact < c; });
    if (it != m_Impacts.end() && it->contact == contact) {
        p.hasImpact = true;
        // The noted velocity is fixture B's minus fixture A's. After a swap B is the pair's a, so
        // the sign turns to keep it b minus a.
        p.impact = swapped ? -it->velocity : it->velocity;
    }
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    p.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    // Box2D's world normal points from fixture A to fixture B, so it needs the same flip as the
    // impact.
    p.normal = swapped ? Vector2{-wm.normal.x, -wm.normal.y} : Vector2{wm.normal.x, wm.normal.y};
    for (int i = 0; i < p.pointCount; ++i) {
        p.points[i] = {wm.points[i].x, wm.points[i].y};
        p.separations[i] = wm.separations[i];
    }
}

void ContactTracker::NoteImpact(b2Contact* contact, const b2Manifold* oldManifold) {
    // Points in the old manifold mean the contact was touching already, so this is no new impact.
    // Velocities are read here because the solver changes them afterwards.
    if (oldManifold->pointCount > 0) return;
    b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    m_Impacts.push_back({contact, {vb.x - va.x, vb.y - va.y}});
}

void ContactTracker::Collect(PhysicsWorld& world, std::span<Rigidbody2D* const> bodies) {
    m_Next.clear();
    std::sort(m_Impacts.begin(), m_Impacts.end(),
              [](const Impact& a, const Impact& b) { return a.contact < b.contact; });
    b2World& w = world.World();
    for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) {
        // Pre-solve can disable a touching contact for the step; such a contact makes no pair.
        if (c->IsTouching() && c->IsEnabled()) AddContact(c);
    }
    KinematicOverlapQuery query;
    query.tracker = this;
    query.world = &world;
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = rb->m_Body;
        if (!b->IsEnabled() || b->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            query.fixture = f;
            w.QueryAABB(&query, f->GetAABB(0));
        }
    }

    auto keyLess = [](const Pair& x, const Pair& y) { return x.sa < y.sa || (x.sa == y.sa && x.sb < y.sb); };
    // A stable sort keeps records of one pair in the order they were found, so the merge below
    // keeps the first one found.
    std::stable_sort(m_Next.begin(), m_Next.end(), keyLess);
    // One record per collider pair (colliders with several shapes touch more than once).
    size_t out = 0;
    for (size_t i = 0; i < m_Next.size(); ++i) {
        if (out > 0 && m_Next[out - 1].sa == m_Next[i].sa && m_Next[out - 1].sb == m_Next[i].sb) {
            Pair& kept = m_Next[out - 1];
            const Pair& more = m_Next[i];
            // Only contact points are merged, up to two; normal and impact stay those of the kept
            // record. With one point kept and two more offered, the first of those fills the last
            // slot.
            for (int k = 0; k < more.pointCount && kept.pointCount < 2; ++k) {
                kept.points[kept.pointCount] = more.points[k];
                kept.separations[kept.pointCount] = more.separations[k];
                ++kept.pointCount;
            }
            continue;
        }
        if (out != i) m_Next[out] = m_Next[i];
        ++out;
    }
    m_Next.resize(out);

    // Match against the pairs of the last step.
    m_Ended.clear();
    // Both lists are sorted by the same key, so one parallel walk finds the differences. Old 1-2,
    // 1-3 against new 1-3, 2-4: 1-2 ends, 1-3 goes on, 2-4 is new.
    size_t i = 0, j = 0;
    while (i < m_Pairs.size() || j < m_Next.size()) {
        // Kill has already returned the counts of a dead record, so it is dropped without an exit.
        if (i < m_Pairs.size() && m_Pairs[i].dead) {
            ++i;
            continue;
        }
        if (j >= m_Next.size() || (i < m_Pairs.size() && keyLess(m_Pairs[i], m_Next[j]))) {
            m_Ended.push_back(m_Pairs[i++]);
            continue;
        }
        Pair& n = m_Next[j++];
        // The test above ruled out old before new; if new is not before old either, the keys are
        // equal.
        if (i < m_Pairs.size() && !keyLess(n, m_Pairs[i])) {
            Pair& o = m_Pairs[i++];
            // A changed generation or trigger flag falls through: the old record ends and the new
            // one starts, so both an exit and an enter follow.
            if (o.ga == n.ga && o.gb == n.gb && o.trigger == n.trigger) {
                n.isNew = false;
                // Carrying the flags over lets later stays and the exit go to just the sides that
                // were entered.
                n.entered[0] = o.entered[0];
                n.entered[1] = o.entered[1];
                continue;
            }
            m_Ended.push_back(o);
        }
        n.isNew = true;
        // Only new records raise the counts. A continuing pair passes on its old record's count,
        // and an ended one keeps its own until Kill.
        ++n.a->m_PairCount;
        ++n.b->m_PairCount;
    }
    m_Pairs.swap(m_Next);
    m_Impacts.clear();
}

void ContactTracker::Deliver() {
    // Hooks may destroy colliders (records are then marked dead) but never add records, so
    // the vectors stay put while they are walked.
    for (size_t i = 0; i < m_Ended.size(); ++i) Exit(m_Ended[i]);
    for (size_t i = 0; i < m_Pairs.size(); ++i) {
        if (m_Pairs[i].isNew) Enter(m_Pairs[i]);
    }
    for (size_t i = 0; i < m_Pairs.size(); ++i) {
        if (!m_Pairs[i].isNew) Stay(m_Pairs[i]);
    }
    // Counts are returned only after all hooks have run. Were they dropped earlier,
    // ColliderDestroyed could see zero, return at once and leave records pointing at a destroyed
    // collider.
    for (Pair& e : m_Ended) Kill(e);
    m_Ended.clear();
}

void ContactTracker::ColliderDestroyed(Collider2D* c) {
    if (c->m_PairCount == 0) return;
    auto end = [&](std::vector<Pair>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            Pair& p = list[i];
            if (p.dead || (p.a != c && p.b != c)) continue;
            // The exit goes out before the kill because Send skips nothing only while the record
            // is live, and the hooks need both colliders readable.
            Exit(p);
            Kill(p);
        }
    };
    end(m_Pairs);
    end(m_Ended);
}

void ContactTracker::ColliderFreed(Collider2D* c) {
    for (auto* list : {&m_Pairs, &m_Ended}) {
        for (Pair& p : *list) {
            // Kill writes to both colliders' counts, so the partner must still be readable here as
            // well.
            if (!p.dead && (p.a == c || p.b == c)) Kill(p);
        }
    }
}

void ContactTracker::Kill(Pair& p) {
    // Makes a second call harmless, which matters when a hook inside Exit has already killed this
    // record. The record keeps its slot so that loops over the list stay in step.
    if (p.dead) return;
    p.dead = true;
    --p.a->m_PairCount;
    --p.b->m_PairCount;
}

void ContactTracker::Enter(Pair& p) {
    for (int side = 0; side < 2; ++side) {
        if (p.dead) return;
        // Set before sending, so that a hook which destroys a collider still gets the matching
        // exit for this side.
        p.entered[side] = true;
        Send(p, side, Event::Enter);
    }
}

void ContactTracker::Stay(Pair& p) {
    for (int side = 0; side < 2; ++side) {
        if (p.dead) return;
        if (p.entered[side]) Send(p, side, Event::Stay);
    }
}

void ContactTracker::Exit(Pair& p) {
    for (int side = 0; side < 2; ++side) {
        if (p.dead) return;
        if (!p.entered[side]) continue;
        // Cleared before sending, so that a nested destruction inside the hook cannot send this
        // exit twice.
        p.entered[side] = false;
        Send(p, side, Event::Exit);
    }
}

void ContactTracker::Send(Pair& p, int side, Event e) {
    Collider2D* self = side == 0 ? p.a : p.b;
    GameObject* go = self->GetGameObject();
    SendTo(go, p, side, e);
    // A hook may have destroyed self; the record must be checked before self is read again.
    if (p.dead) return;
    if (Rigidbody2D* rb = self->m_Body.Get(); rb && rb->GetGameObject() != go)
        SendTo(rb->GetGameObject(), p, side, e);
}

void ContactTracker::SendTo(GameObject* go, Pair& p, int side, Event e) {
    if (go->IsDestroyRequested() || !go->ActiveInHierarchy()) return;
    // Only components whose class has the hook are called (the others' hooks do nothing).
    const uint16_t hook = p.trigger ? (e == Event::Stay ? kHookTriggerStay : kHookTriggerEnterExit)
                                    : (e == Event::Stay ? kHookCollisionStay : kHookCollisionEnterExit);
    // Ends early for objects without a component that has this hook, before any list is scanned.
    if (!go->AnyComponentHasHooks(hook)) return;
    const auto& list = go->GetComponentList();
    const auto& hooks = go->GetComponentHooks();
    // Index loop: hooks may add or remove components. A destroyed object takes one of the
    // pair's colliders with it, so p.dead is tested before the list is touched again.
    for (size_t i = 1;; ++i) {
        if (p.dead) return;
        // No hook runs while the list is scanned for the next component that has one.
        const size_t n = list.size();
        while (i < n && !(hooks[i] & hook)) ++i;
        if (i >= n) return;
        Component* comp = list[i];
        // The loop's own increment moves past this component to the next one.
        if (comp->IsDestroyRequested()) continue;
        Collider2D* self = side == 0 ? p.a : p.b;
        Collider2D* other = side == 0 ? p.b : p.a;
        // A throwing hook is logged and the loop goes on, so it cannot keep the other components
        // from being called.
        try {
            if (p.trigger) {
                switch (e) {
                    case Event::Enter:
                        comp->OnTriggerEnter2D(other);
                        break;
                    case Event::Stay:
                        comp->OnTriggerStay2D(other);
                        break;
                    case Event::Exit:
                        comp->OnTriggerExit2D(other);
                        break;
                }
                continue;
            }
            // Rebuilt for every call: an earlier hook may have changed the bodies.
            Collision2D col;
            col.collider = other;
            col.rigidbody = other->m_Body.Get();
            col.gameObject = other->GetGameObject();
            col.otherCollider = self;
            col.otherRigidbody = self->m_Body.Get();
            if (e == Event::Enter && p.hasImpact) {
                // Enter reports the speed before the solver acted. If a moves at 3 and b at -2,
                // impact is -5: side 0 sees -5 and side 1 sees 5.
                col.relativeVelocity = side == 0 ? p.impact : -p.impact;
            } else {
                col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
            }
            if (e != Event::Exit) {
                col.contactCount = p.pointCount;
                // The stored normal runs from a to b, while a hook expects it to point at its own
                // collider, so side 0 gets it reversed.
                Vector2 n = side == 0 ? -p.normal : p.normal;
                for (int k = 0; k < p.pointCount; ++k) col.contacts[k] = {p.points[k], n, p.separations[k]};
            }
            switch (e) {
                case Event::Enter:
                    comp->OnCollisionEnter2D(col);
                    break;
                case Event::Stay:
                    comp->OnCollisionStay2D(col);
                    break;
                case Event::Exit:
                    comp->OnCollisionExit2D(col);
                    break;
            }
        } catch (const std::exception& ex) {
            Log::Error(std::string("contact hook threw: ") + ex.what(), go->GetName());
        } catch (...) {
            Log::Error("contact hook threw an unknown exception", go->GetName());
        }
    }
}

}  // namespace engine

// Physics module: world, matrix, sync between transforms and bodies, and the step.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Keeps a Box2D world in step with the engine's transforms, bodies and colliders. Moved transforms
// and newly enabled components go onto dirty lists; a flush works them off in the order bodies,
// colliders, masses, since adding shapes queues the body's mass. Colliders with a body on or above
// their object get fixtures on it; the rest share static bucket bodies, with a table of their
// boxes and circles indexed by broad-phase proxy id. A step flushes, runs Box2D, writes poses back
// to the transforms, flushes again and then delivers contacts.
ENGINE_BUILTIN_MODULE(PhysicsWorld, 200)

PhysicsWorld* PhysicsWorld::s_Instance = nullptr;
// Raised by each flush, step and shape removal, and when a world is created or destroyed, so an
// unchanged value means no shape was moved by those.
uint64_t PhysicsWorld::s_ShapeGeneration = 0;
// Raised when fixtures are added or removed, but not when a body merely carries its shapes along.
uint64_t PhysicsWorld::s_ColliderGeneration = 0;

// Any value other than Kinematic and Static becomes a dynamic body.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

namespace {
// Bit of Transform::m_MoveWatchBits physics uses (the renderer has bit 0).
constexpr int kMoveBit = 1;

// The underlying type is the table's value type, so a kind can be stored there with a plain cast.
enum class PhysicsKind : std::ptrdiff_t { Other, Collider, Body };

// Which of the two physics classes a component is, remembered per exact class: a move notice
// asks it of every component of the object.
PhysicsKind KindOf(Component* c) {
    // One table per thread needs no lock. It is deliberately never freed, so it stays usable while
    // the thread's other objects are being destroyed.
    static thread_local detail::CastTable& table = *new detail::CastTable;
    const std::type_info* type = &typeid(*c);
    std::ptrdiff_t kind = 0;
    if (!table.Find(type, kind)) {
        // The casts run once per exact class and thread; "Other" is remembered too, so unrelated
        // components don't repeat them.
        kind = static_cast<std::ptrdiff_t>(ComponentCast<Collider2D>(c)    ? PhysicsKind::Collider
                                           : ComponentCast<Rigidbody2D>(c) ? PhysicsKind::Body
                                                                           : PhysicsKind::Other);
        table.Insert(type, kind);
    }
    return static_cast<PhysicsKind>(kind);
}
// Rebuild puts the owning collider into the user data of each fixture it creates.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Counter-clockwise for positive angles: (1, 0) by 90 degrees gives (0, 1). Zero returns v bit for
// bit, which helps the exact frame comparison in SyncCollider.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The pose of t in the frame of root's body (root's world position and rotation, its scale
// included), built from local values only so it does not drift while the body moves.
ShapeFrame RelativeFrame(const Transform* t, const Transform* root) {
    // Recursion ends at the body itself, or at the top of the hierarchy. A Box2D body has no
    // scale, so the root's world scale has to go into the shapes.
    if (t == root || !t->GetParent()) {
        Vector3 s = root->GetLossyScale();
        return {Vector2::zero(), 0.0f, {s.x, s.y}};
    }
    ShapeFrame p = RelativeFrame(t->GetParent(), root);
    Vector3 lp = t->GetLocalPosition();
    Vector3 ls = t->GetLocalScale();
    // The parent's scale applies before its rotation: local (3, 0) under scale (2, 1) and angle 90
    // becomes (6, 0), then (0, 6).
    Vector2 offset = Rotate({lp.x * p.scale.x, lp.y * p.scale.y}, p.angle);
    // Scales multiply per axis, so a turned child under an uneven scale is not skewed.
    return {p.position + offset, p.angle + t->GetLocalRotation(), {p.scale.x * ls.x, p.scale.y * ls.y}};
}

// Depth first, starting with the object of t itself. It does not stop at nested bodies, so it also
// yields colliders that belong to those.
template <class F>
void ForEachColliderBelow(Transform* t, F&& f) {
    for (Component* c : t->GetGameObject()->GetComponentList()) {
        if (auto* col = ComponentCast<Collider2D>(c)) f(col);
    }
    for (Transform* child : t->GetChildren()) ForEachColliderBelow(child, f);
}

bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}
}  // namespace

// Box2D asks this when it pairs shapes and when it re-filters a contact. It reads the layer cached
// on the collider, so m_Layer must be up to date before any refilter.
bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    return ca && cb && m_World.LayersCollide(ca->m_Layer, cb->m_Layer);
}

// Box2D calls this inside Step, while the world is locked, so nothing reached from here may create
// or destroy bodies or fixtures.
void PhysicsWorld::Listener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    m_World.m_Contacts.NoteImpact(contact, oldManifold);
}

PhysicsWorld::PhysicsWorld() : m_World(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    // All bits set: every layer starts out colliding with every layer, itself included.
    m_Matrix.fill(~0u);
    m_World->SetContactFilter(&m_Filter);
    m_World->SetContactListener(&m_Listener);
    s_Instance = this;
    // The counters are static and raised rather than reset, so they don't start over with a new
    // world.
    ++s_ShapeGeneration;
    ++s_ColliderGeneration;
    Transform::SetMoveListener(kMoveBit, &PhysicsWorld::OnTransformMoved);
}

PhysicsWorld::~PhysicsWorld() {
    // If a newer world has registered itself meanwhile, it stays the current one.
    if (s_Instance == this) s_Instance = nullptr;
    ++s_ShapeGeneration;
    ++s_ColliderGeneration;
}

// ------------------------------------------------------------ matrix and settings

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (!ValidLayer(a, "layer collision") || !ValidLayer(b, "layer collision")) return;
    // The matrix is symmetric, so testing one direction is enough, and an unchanged pair avoids
    // the costly refilter.
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        // Both rows change together to keep the matrix symmetric; for a == b this sets the same
        // bit twice.
        m_Matrix[a] |= 1u << b;
        m_Matrix[b] |= 1u << a;
    } else {
        m_Matrix[a] &= ~(1u << b);
        m_Matrix[b] &= ~(1u << a);
    }
    RefilterAll();
}

uint32_t PhysicsWorld::GetCollisionMask(int layer) const {
    // Unlike the setters, a bad layer is answered quietly: it collides with nothing.
    if (layer < 0 || layer >= 32) return 0;
    return m_Matrix[layer];
}

void PhysicsWorld::SetCollisionMask(int layer, uint32_t mask) {
    if (!ValidLayer(layer, "layer collision mask")) return;
    if (m_Matrix[layer] == mask) return;
    // Row and column are written together. Clearing bit 5 for layer 3 also clears bit 3 in row 5,
    // while the other bits of row 5 stay.
    for (int j = 0; j < 32; ++j) {
        bool on = (mask >> j) & 1u;
        if (on) {
            m_Matrix[layer] |= 1u << j;
            m_Matrix[j] |= 1u << layer;
        } else {
            m_Matrix[layer] &= ~(1u << j);
            m_Matrix[j] &= ~(1u << layer);
        }
    }
    RefilterAll();
}

void PhysicsWorld::RefilterAll() {
    // Every Box2D contact has a non-static body, so touching those bodies' fixtures flags every
    // contact for filtering and lets pairs that were filtered out before be found again.
    for (Rigidbody2D* rb : m_Bodies) {
        if (rb->m_Body->GetType() == b2_staticBody) continue;
        for (b2Fixture* f = rb->m_Body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
    FindNewContacts();
}

void PhysicsWorld::FindNewContacts() {
    // The pairing below uses up Box2D's list of new and moved proxies, so the count of unpaired
    // shapes starts again.
    m_NewShapes = 0;
    // Box2D hands out its contact manager only as const, hence the cast. Must not run during a
    // step.
    const_cast<b2ContactManager&>(m_World->GetContactManager()).FindNewContacts();
}

Vector2 PhysicsWorld::GetGravity() const {
    b2Vec2 g = m_World->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    m_World->SetGravity({gravity.x, gravity.y});
}

// ------------------------------------------------------------ change tracking

void PhysicsWorld::OnTransformMoved(Transform* t) {
    // The listener is a static function that may be called when no world exists; the move is then
    // ignored.
    if (PhysicsWorld* w = Get()) w->TransformChanged(t);
}

void PhysicsWorld::TransformChanged(Transform* t) {
    // A body's own transform following it: the body is there and the colliders on its object
    // keep their frame on it (those below follow through their own notices).
    if (t == m_WritingBack) return;
    for (Component* c : t->GetGameObject()->GetComponentList()) {
        // A cheap flag test that spares most unrelated components the type lookup.
        if (!c->HasHooks(kKindCollider | kKindBody)) continue;
        switch (KindOf(c)) {
            case PhysicsKind::Collider:
                // A collider outside the world needs no queueing, as enabling it queues it anyway.
                if (auto* col = ComponentCast<Collider2D>(c); col->m_InWorld) QueueCollider(col);
                break;
            case PhysicsKind::Body:
                if (auto* rb = ComponentCast<Rigidbody2D>(c); rb->m_Body) QueueBody(rb);
                break;
            case PhysicsKind::Other:
                break;
        }
    }
}

// Works at once instead of queueing, because a layer alters only filtering and leaves the shapes
// as built.
void PhysicsWorld::LayerChanged(GameObject* go) {
    bool refiltered = false;
    for (Component* c : go->GetComponentList()) {
        auto* col = ComponentCast<Collider2D>(c);
        if (!col || !col->m_InWorld) continue;
        // Must be stored before the refiltering, since the contact filter reads this copy.
        col->m_Layer = go->GetLayer();
        ColliderFilterChanged(col);
        for (b2Fixture* f : col->m_Fixtures) f->Refilter();
        refiltered = refiltered || !col->m_Fixtures.empty();
    }
    // One pairing pass serves all colliders of the object, and none is needed if no fixture was
    // touched.
    if (refiltered) FindNewContacts();
}

void PhysicsWorld::QueueCollider(Collider2D* c) {
    // m_DirtyIndex is the slot in the list, or -1 when not queued. It keeps out duplicates and
    // lets destruction blank the slot without a search.
    if (c->m_DirtyIndex >= 0) return;
    c->m_DirtyIndex = static_cast<int>(m_DirtyColliders.size());
    m_DirtyColliders.push_back(c);
    m_FlushNeeded = true;
}

void PhysicsWorld::QueueBody(Rigidbody2D* rb) {
    if (rb->m_DirtyIndex >= 0) return;
    rb->m_DirtyIndex = static_cast<int>(m_DirtyBodies.size());
    m_DirtyBodies.push_back(rb);
    m_FlushNeeded = true;
}

void PhysicsWorld::QueueMass(Rigidbody2D* rb) {
    // Masses carry just a flag and no slot, so BodyDestroyed has to search this queue.
    if (rb->m_MassQueued) return;
    rb->m_MassQueued = true;
    m_MassQueue.push_back(rb);
    m_FlushNeeded = true;
}

void PhysicsWorld::FlushNow() {
    m_FlushNeeded = false;
    ++s_ShapeGeneration;
    for (size_t i = 0; i < m_DirtyBodies.size(); ++i) {
        // Null slots belong to bodies destroyed while queued.
        if (Rigidbody2D* rb = m_DirtyBodies[i]) {
            rb->m_DirtyIndex = -1;
            SyncBody(rb);
        }
    }
    m_DirtyBodies.clear();
    // Small flushes keep their queue order; sorting pays off only in bulk.
    if (m_DirtyColliders.size() >= kPairUpAfter) SortForTree();
    for (size_t i = 0; i < m_DirtyColliders.size(); ++i) {
        if (Collider2D* c = m_DirtyColliders[i]) {
            c->m_DirtyIndex = -1;
            SyncCollider(c);
        }
    }
    m_DirtyColliders.clear();
    // Comes last, because syncing colliders adds and removes shapes and thereby queues masses.
    for (Rigidbody2D* rb : m_MassQueue) {
        if (!rb) continue;
        rb->m_MassQueued = false;
        ApplyMass(rb);
    }
    m_MassQueue.clear();
    // Box2D keeps new shapes in a list that every shape removal scans until the next step pairs
    // them up; after a bulk load, pair them now so removals stay cheap.
    if (m_NewShapes >= kPairUpAfter) FindNewContacts();
}

// Box2D's tree comes out better (queries about a tenth faster) when many shapes are added in
// an order that keeps neighbours together: sort a bulk flush along a Z-order curve.
void PhysicsWorld::SortForTree() {
    // Spreads the low 16 bits apart, leaving a zero bit above each: 5 (101) becomes 17 (10001).
    auto spread = [](uint32_t x) {
        x &= 0xffff;
        x = (x | (x << 8)) & 0x00ff00ffu;
        x = (x | (x << 4)) & 0x0f0f0f0fu;
        x = (x | (x << 2)) & 0x33333333u;
        return (x | (x << 1)) & 0x55555555u;
    };
    // Cells are one unit wide, with the origin at 32768: -1.5 falls into cell 32766. Positions
    // beyond the range share the border cells, which costs only sorting quality.
    auto cell = [](float v) { return static_cast<uint32_t>(std::clamp(v + 32768.0f, 0.0f, 65535.0f)); };
    m_SortScratch.clear();
    for (Collider2D* c : m_DirtyColliders) {
        if (!c) continue;
        Vector3 p = c->GetTransform()->GetPosition();
        // Bits of x go to the even places and those of y to the odd ones: cells 5 and 3 give 17 |
        // 10 = 27.
        m_SortScratch.emplace_back(spread(cell(p.x)) | (spread(cell(p.y)) << 1), c);
    }
    // Being stable, it keeps colliders of the same cell in the order they were queued.
    std::stable_sort(m_SortScratch.begin(), m_SortScratch.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_DirtyColliders.clear();
    for (auto& [key, c] : m_SortScratch) {
        // The slots have moved and the null entries are gone, so each index must be renewed or a
        // later destruction would blank the wrong entry.
        c->m_DirtyIndex = static_cast<int>(m_DirtyColliders.size());
        m_DirtyColliders.push_back(c);
    }
    m_SortScratch.clear();
}

// ------------------------------------------------------------ bodies

Rigidbody2D* PhysicsWorld::FindBody(Transform* t) {
    // The nearest body wins, starting at t's own object. A disabled body still counts, because
    // BodyDisabled keeps its m_Body.
    for (; t; t = t->GetParent()) {
        for (Component* c : t->GetGameObject()->GetComponentList()) {
            if (auto* rb = ComponentCast<Rigidbody2D>(c); rb && rb->m_Body) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::CreateBody(Rigidbody2D* rb) {
    Transform* t = rb->GetTransform();
    // Asks the transform to report its moves to physics; without this bit SetPosition would not
    // lead to QueueBody.
    t->m_MoveWatchBits |= 1u << kMoveBit;
    Vector3 p = t->GetPosition();
    float r = t->GetRotation();
    b2BodyDef d;
    d.type = ToB2(rb->m_Type);
    d.position = {p.x, p.y};
    d.angle = r * Mathf::Deg2Rad;
    d.linearVelocity = {rb->m_Velocity.x, rb->m_Velocity.y};
    d.angularVelocity = rb->m_AngularVelocity * Mathf::Deg2Rad;
    d.linearDamping = rb->m_Drag;
    d.angularDamping = rb->m_AngularDrag;
    d.fixedRotation = rb->m_FreezeRotation;
    d.gravityScale = rb->m_GravityScale;
    d.enabled = rb->m_Simulated;
    d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->m_Body = m_World->CreateBody(&d);
    // Two poses are remembered. The synced one is the transform's, in degrees, which SyncBody
    // compares; the body one is Box2D's, in radians, which WriteBack compares.
    rb->m_SyncedPosition = {p.x, p.y};
    rb->m_SyncedRotation = r;
    rb->m_BodyPosition = {p.x, p.y};
    rb->m_BodyAngle = d.angle;
    // The place in m_Bodies, for constant-time removal in BodyDestroyed.
    rb->m_ListIndex = static_cast<int>(m_Bodies.size());
    m_Bodies.push_back(rb);
    // Colliders below that were static (or on a parent's body) move onto this body.
    ForEachColliderBelow(t, [&](Collider2D* c) {
        if (c->m_InWorld) QueueCollider(c);
    });
    QueueMass(rb);
}

// The first enabling creates the body; later ones wake up the one that BodyDisabled left in place.
void PhysicsWorld::BodyEnabled(Rigidbody2D* rb) {
    if (!rb->m_Body) {
        CreateBody(rb);
        return;
    }
    if (rb->m_Simulated && !rb->m_Body->IsEnabled()) {
        rb->m_Body->SetEnabled(true);
        // Enabling gives the fixtures new broad-phase proxies, which have to be paired with their
        // neighbours.
        FindNewContacts();
    }
    QueueBody(rb);
}

void PhysicsWorld::BodyDisabled(Rigidbody2D* rb) {
    // The body and its fixtures remain, only without proxies, so colliders below stay attached and
    // take no part in the simulation.
    if (rb->m_Body) rb->m_Body->SetEnabled(false);
}

void PhysicsWorld::BodyDestroyed(Rigidbody2D* rb) {
    // Blanked rather than erased, so the indices of the other queued bodies stay right. FlushNow
    // skips nulls.
    if (rb->m_DirtyIndex >= 0) m_DirtyBodies[rb->m_DirtyIndex] = nullptr;
    rb->m_DirtyIndex = -1;
    if (rb->m_MassQueued)
        std::replace(m_MassQueue.begin(), m_MassQueue.end(), rb, static_cast<Rigidbody2D*>(nullptr));
    rb->m_MassQueued = false;
    if (!rb->m_Body) return;
    // Every collider with shapes on the body: they go static (or to a parent's body).
    for (b2Fixture* f = rb->m_Body->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* c = ColliderOf(f);
        // A collider may own several fixtures here. The first one visited empties its list, so the
        // others are passed over.
        if (c->m_Fixtures.empty()) continue;
        ++s_ColliderGeneration;
        // DestroyBody below frees the fixtures, so these pointers must be forgotten first;
        // otherwise RemoveShapes would use them later.
        c->m_Fixtures.clear();
        c->m_Built.reset();
        c->m_Body.Reset();
        if (c->m_InWorld) QueueCollider(c);
    }
    // Catches colliders tied to this body without having any fixture, such as those whose shape
    // list came out empty.
    ForEachColliderBelow(rb->GetTransform(), [&](Collider2D* c) {
        if (c->m_Body.Raw() != rb) return;
        c->m_Built.reset();
        c->m_Body.Reset();
        if (c->m_InWorld) QueueCollider(c);
    });
    m_World->DestroyBody(rb->m_Body);
    rb->m_Body = nullptr;
    int i = rb->m_ListIndex;
    // Swap with the last entry: constant time, but it changes the order of m_Bodies. It also holds
    // when rb is itself the last.
    m_Bodies[i] = m_Bodies.back();
    m_Bodies[i]->m_ListIndex = i;
    m_Bodies.pop_back();
    rb->m_ListIndex = -1;
}

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
    if (!rb->m_Body) return;
    Transform* t = rb->GetTransform();
    Vector3 p = t->GetPosition();
    float r = t->GetRotation();
    // Exact comparison with what was last exchanged, so a notice without a real change neither
    // teleports nor wakes the body.
    if (p.x == rb->m_SyncedPosition.x && p.y == rb->m_SyncedPosition.y && r == rb->m_SyncedRotation) return;
    rb->m_Body->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
    // SetTransform alone does not wake a sleeping body.
    rb->m_Body->SetAwake(true);
    rb->m_SyncedPosition = {p.x, p.y};
    rb->m_SyncedRotation = r;
    // Recording the pose as Box2D holds it makes WriteBack see no change until the simulation
    // moves the body.
    b2Vec2 bp = rb->m_Body->GetPosition();
    rb->m_BodyPosition = {bp.x, bp.y};
    rb->m_BodyAngle = rb->m_Body->GetAngle();
}

// Replaces the mass Box2D derives from shape areas by m_Mass, at least 0.0001, while the centre of
// mass still comes from the shapes. Box2D recomputes mass when fixtures change, so this must run
// again after every such change.
void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->m_Body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // Box2D gives a dynamic body without solid shapes a mass of 1, so md.mass > 0.
    float mass = std::max(rb->m_Mass, 0.0001f);
    // Inertia grows in proportion to mass: shapes giving mass 4 and inertia 2 get inertia 5 for a
    // mass of 10.
    if (md.mass > 0.0f) md.I *= mass / md.mass;
    md.mass = mass;
    b->SetMassData(&md);
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : m_Bodies) {
        b2Body* b = rb->m_Body;
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        // Sleeping and otherwise unmoved bodies end here, so their transforms send no notices.
        if (p.x == rb->m_BodyPosition.x && p.y == rb->m_BodyPosition.y && a == rb->m_BodyAngle) continue;
        Transform* t = rb->GetTransform();
        // Makes TransformChanged ignore the notice of this transform, which would otherwise queue
        // the body for a sync with its own pose.
        m_WritingBack = t;
        // Box2D knows no z, so the transform's own is kept.
        t->SetPosition({p.x, p.y, t->GetPosition().z});
        // Skipping an unchanged angle avoids rounding it from radians to degrees for nothing.
        if (a != rb->m_BodyAngle) t->SetRotation(a * Mathf::Rad2Deg);
        m_WritingBack = nullptr;
        rb->m_BodyPosition = {p.x, p.y};
        rb->m_BodyAngle = a;
        // Read back instead of reusing p, because going through a parent can round the values.
        // SyncBody compares exactly and would take the difference for a move.
        Vector3 now = t->GetPosition();
        rb->m_SyncedPosition = {now.x, now.y};
        rb->m_SyncedRotation = t->GetRotation();
    }
}

// ------------------------------------------------------------ colliders

void PhysicsWorld::ColliderEnabled(Collider2D* c) {
    c->m_InWorld = true;
    c->GetTransform()->m_MoveWatchBits |= 1u << kMoveBit;
    c->m_Layer = c->GetGameObject()->GetLayer();
    QueueCollider(c);
}

// Shapes go at once, unlike on enabling. Clearing m_Built makes a later enabling rebuild them even
// if nothing moved in between.
void PhysicsWorld::ColliderDisabled(Collider2D* c) {
    c->m_InWorld = false;
    ++c->m_Generation;
    RemoveShapes(c);
    c->m_Built.reset();
}

void PhysicsWorld::ColliderDestroyed(Collider2D* c) {
    m_Contacts.ColliderDestroyed(c);
    if (c->m_DirtyIndex >= 0) m_DirtyColliders[c->m_DirtyIndex] = nullptr;
    c->m_DirtyIndex = -1;
    RemoveShapes(c);
    c->m_InWorld = false;
    c->m_Built.reset();
    c->m_Body.Reset();
}

// May follow ColliderDestroyed for the same collider: the slot is then already -1 and RemoveShapes
// finds no fixtures.
void PhysicsWorld::ColliderFreed(Collider2D* c) {
    m_Contacts.ColliderFreed(c);
    if (c->m_DirtyIndex >= 0) m_DirtyColliders[c->m_DirtyIndex] = nullptr;
    c->m_DirtyIndex = -1;
    RemoveShapes(c);
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    Transform* t = c->GetTransform();
    Vector3 wp = t->GetPosition();  // also leaves the transform clean, so later moves notify
    // A collider with its own z value overrides the transform's depth. Box2D ignores z; it is kept
    // for the depth ranges of queries.
    const float z = c->m_HasZ ? c->m_ZValue : wp.z;
    const int layer = c->GetGameObject()->GetLayer();
    // Depth and layer are refreshed without a rebuild, and before the early return, so they stay
    // current for a collider outside the world too.
    if (z != c->m_Z || layer != c->m_Layer) {
        c->m_Z = z;
        c->m_Layer = layer;
        ColliderFilterChanged(c);
    }
    if (!c->m_InWorld) return;
    Rigidbody2D* rb = FindBody(t);
    ShapeFrame frame;
    if (rb) {
        // On a body the frame is relative to it, so it stays the same while the body moves.
        frame = RelativeFrame(t, rb->GetTransform());
    } else {
        Vector3 s = t->GetLossyScale();
        // Without a body the shapes are placed in world coordinates, so any move of the collider
        // rebuilds them.
        frame = {{wp.x, wp.y}, t->GetRotation(), {s.x, s.y}};
    }
    const Collider2D::BuiltShapes now{c->m_ShapeVersion, c->m_IsTrigger, frame.position, frame.angle,
                                      frame.scale};
    // Rebuilds only if the body or one of the recorded inputs differs. This is what makes the
    // notices of children following a moving body cheap.
    if (c->m_Body.Get() == rb && c->m_Built == now) return;
    Rebuild(c, rb, frame);
}

namespace {
// A fixture's broad-phase proxies (Box2D keeps them to itself).
struct FixtureProxies : b2Fixture {
    static std::span<b2FixtureProxy> Of(b2Fixture* f) {
        // The members are protected in b2Fixture; naming them through the derived struct gives
        // access without casting the fixture.
        return {f->*(&FixtureProxies::m_proxies), static_cast<size_t>(f->*(&FixtureProxies::m_proxyCount))};
    }
};

// A polygon that is a rectangle along the axes, its faces coded as QueryProxy::faces.
bool AxisBox(const b2PolygonShape& p, PhysicsWorld::QueryProxy& e) {
    if (p.m_count != 4) return false;
    e.x0 = e.x1 = p.m_vertices[0].x;
    e.y0 = e.y1 = p.m_vertices[0].y;
    for (int i = 1; i < 4; ++i) {
        e.x0 = std::min(e.x0, p.m_vertices[i].x);
        e.x1 = std::max(e.x1, p.m_vertices[i].x);
        e.y0 = std::min(e.y0, p.m_vertices[i].y);
        e.y1 = std::max(e.y1, p.m_vertices[i].y);
    }
    // Each edge must have an exact axis normal and lie exactly on the matching side; a slightly
    // turned box fails and gets no table entry.
    for (int i = 0; i < 4; ++i) {
        const b2Vec2 n = p.m_normals[i];
        const b2Vec2 v = p.m_vertices[i];
        const b2Vec2 w = p.m_vertices[(i + 1) % 4];
        uint8_t face;
        if (n.x == 1.0f && n.y == 0.0f && v.x == e.x1 && w.x == e.x1)
            face = 0;
        else if (n.x == 0.0f && n.y == 1.0f && v.y == e.y1 && w.y == e.y1)
            face = 1;
        else if (n.x == -1.0f && n.y == 0.0f && v.x == e.x0 && w.x == e.x0)
            face = 2;
        else if (n.x == 0.0f && n.y == -1.0f && v.y == e.y0 && w.y == e.y0)
            face = 3;
        else
            return false;
        // Two bits per edge, 0 to 3 for right, top, left, bottom. Edges in the order bottom,
        // right, top, left give 3 + 0 + 16 + 128 = 147.
        e.faces |= static_cast<uint8_t>(face << (2 * i));
    }
    return true;
}
}  // namespace

void PhysicsWorld::Rebuild(Collider2D* c, Rigidbody2D* rb, const ShapeFrame& frame) {
    // Must come first, while m_Bucket and m_Body still tell where the old shapes are.
    RemoveShapes(c);
    m_Builder.Begin(frame);
    c->AppendShapes(m_Builder);
    c->m_Body = rb;
    // Recorded even if no shape results, so an empty collider is not rebuilt at every sync.
    c->m_Built =
        Collider2D::BuiltShapes{c->m_ShapeVersion, c->m_IsTrigger, frame.position, frame.angle, frame.scale};
    const int n = m_Builder.Count();
    if (n == 0) return;
    b2Body* body;
    if (rb) {
        body = rb->m_Body;
    } else {
        // The bucket's count is raised here, not in AcquireBucket, and given back by RemoveShapes.
        c->m_Bucket = AcquireBucket(n);
        m_Buckets[c->m_Bucket].count += n;
        body = m_Buckets[c->m_Bucket].body;
    }
    const bool trigger = c->m_IsTrigger;
    ++s_ColliderGeneration;
    m_Builder.ForEach([&](const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        // Triggers have no density and so add nothing to the body's computed mass or inertia.
        def.density = trigger ? 0.0f : 1.0f;
        def.friction = kFriction;
        def.isSensor = trigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        b2Fixture* f = body->CreateFixture(&def);
        c->m_Fixtures.push_back(f);
        // Bucket bodies sit at the origin unrotated, so local shape coordinates are world ones and
        // can be copied into the table. On a moving body they would go stale.
        if (!rb) AddQueryProxies(f, c);
    });
    // Marks an entry as single if the collider has just one fixture with one proxy, so no other
    // entry can belong to the same collider.
    if (!rb && n == 1) {
        for (const b2FixtureProxy& p : FixtureProxies::Of(c->m_Fixtures.front())) {
            // A shape that AddQueryProxies turned down has no entry of this collider to mark.
            if (p.proxyId >= 0 && static_cast<size_t>(p.proxyId) < m_QueryProxies.size() &&
                m_QueryProxies[p.proxyId].collider == c)
                m_QueryProxies[p.proxyId].single = FixtureProxies::Of(c->m_Fixtures.front()).size() == 1;
        }
    }
    m_NewShapes += n;
    if (rb) QueueMass(rb);
}

void PhysicsWorld::RemoveShapes(Collider2D* c) {
    if (c->m_Fixtures.empty()) return;
    ++s_ShapeGeneration;
    ++s_ColliderGeneration;
    for (b2Fixture* f : c->m_Fixtures) {
        // Has to precede DestroyFixture, which frees the proxies whose ids are read here.
        if (c->m_Bucket >= 0) DropQueryProxies(f);
        f->GetBody()->DestroyFixture(f);
    }
    if (c->m_Bucket >= 0) {
        // Needs the fixture count, so the list is cleared only at the end.
        ReleaseBucket(c->m_Bucket, static_cast<int>(c->m_Fixtures.size()));
        c->m_Bucket = -1;
    } else if (Rigidbody2D* rb = c->m_Body.Get()) {
        // Destroying a fixture makes Box2D recompute the mass, so the configured one must be
        // applied again.
        QueueMass(rb);
    }
    c->m_Fixtures.clear();
}

// Copies plain boxes and circles into the table under their proxy ids. Other shapes get no entry.
void PhysicsWorld::AddQueryProxies(b2Fixture* f, Collider2D* c) {
    QueryProxy e;
    e.collider = c;
    e.z = c->m_Z;
    e.layer = static_cast<uint8_t>(c->m_Layer);
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_polygon) {
        if (!AxisBox(*static_cast<const b2PolygonShape*>(s), e)) return;
        e.kind = QueryProxy::Box;
    } else if (s->GetType() == b2Shape::e_circle) {
        auto* circle = static_cast<const b2CircleShape*>(s);
        // A circle reuses the box fields: centre in x0 and y0, radius in x1.
        e.x0 = circle->m_p.x;
        e.y0 = circle->m_p.y;
        e.x1 = circle->m_radius;
        e.kind = QueryProxy::Circle;
    } else {
        return;
    }
    for (const b2FixtureProxy& p : FixtureProxies::Of(f)) {
        if (p.proxyId < 0) continue;
        // Proxy ids index the table directly: id 9 needs at least ten entries.
        if (static_cast<size_t>(p.proxyId) >= m_QueryProxies.size()) m_QueryProxies.resize(p.proxyId + 1);
        m_QueryProxies[p.proxyId] = e;
    }
}

void PhysicsWorld::ColliderFilterChanged(Collider2D* c) {
    // Only colliders on a bucket have table entries; others have nothing to update.
    if (c->m_Bucket < 0) return;
    for (b2Fixture* f : c->m_Fixtures) {
        for (const b2FixtureProxy& p : FixtureProxies::Of(f)) {
            if (p.proxyId < 0 || static_cast<size_t>(p.proxyId) >= m_QueryProxies.size()) continue;
            QueryProxy& e = m_QueryProxies[p.proxyId];
            if (e.collider != c) continue;
            e.z = c->m_Z;
            e.layer = static_cast<uint8_t>(c->m_Layer);
        }
    }
}

void PhysicsWorld::DropQueryProxies(b2Fixture* f) {
    for (const b2FixtureProxy& p : FixtureProxies::Of(f)) {
        // Box2D hands freed proxy ids out again, so a leftover entry would name the wrong
        // collider.
        if (p.proxyId >= 0 && static_cast<size_t>(p.proxyId) < m_QueryProxies.size())
            m_QueryProxies[p.proxyId] = QueryProxy{};
    }
}

// Returns a bucket with room for the shapes, closing full ones on the way. A collider with more
// than kBucketSize shapes still gets a fresh bucket, which then exceeds the limit.
int PhysicsWorld::AcquireBucket(int shapes) {
    while (!m_OpenBuckets.empty()) {
        int b = m_OpenBuckets.back();
        if (m_Buckets[b].count + shapes <= kBucketSize) return b;
        m_Buckets[b].open = false;
        m_OpenBuckets.pop_back();
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    Bucket bucket;
    bucket.body = m_World->CreateBody(&def);
    bucket.open = true;
    m_Buckets.push_back(bucket);
    m_OpenBuckets.push_back(static_cast<int>(m_Buckets.size()) - 1);
    return static_cast<int>(m_Buckets.size()) - 1;
}

void PhysicsWorld::ReleaseBucket(int bucket, int shapes) {
    Bucket& b = m_Buckets[bucket];
    b.count -= shapes;
    // Reopens only at half full or less, so a bucket near the limit does not flip between open and
    // closed. An emptied bucket keeps its body for reuse.
    if (!b.open && b.count <= kBucketSize / 2) {
        b.open = true;
        m_OpenBuckets.push_back(bucket);
    }
}

// ------------------------------------------------------------ step

void PhysicsWorld::PhysicsStep(float dt) {
    Flush();
    for (Rigidbody2D* rb : m_Bodies) {
        if (!rb->m_HasMove && !rb->m_HasTurn) continue;
        b2Body* b = rb->m_Body;
        if (b->IsEnabled() && b->GetType() != b2_staticBody && dt > 0.0f) {
            // Moves are done by velocity so that the body meets obstacles on the way; its own
            // velocity is saved to be put back after the step.
            rb->m_SavedVelocity = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
            rb->m_SavedAngularVelocity = b->GetAngularVelocity();
            if (rb->m_HasMove) {
                b2Vec2 p = b->GetPosition();
                // The speed that covers the distance in one step: from x = 1 to 2 with dt 0.02 it
                // is 50.
                b->SetLinearVelocity({(rb->m_MoveTarget.x - p.x) / dt, (rb->m_MoveTarget.y - p.y) / dt});
            }
            if (rb->m_HasTurn && !b->IsFixedRotation()) {
                // The difference is not wrapped: from 350 to 10 degrees the body turns back by
                // 340.
                b->SetAngularVelocity((rb->m_TurnTarget * Mathf::Deg2Rad - b->GetAngle()) / dt);
            }
        } else {
            // A body that cannot move, or a zero dt that would divide by zero, drops the request
            // instead of keeping it for later.
            rb->m_HasMove = rb->m_HasTurn = false;
        }
    }
    m_World->Step(dt, kVelocityIterations, kPositionIterations);
    ++s_ShapeGeneration;
    // Box2D pairs new shapes itself at the start of a step.
    m_NewShapes = 0;
    for (Rigidbody2D* rb : m_Bodies) {
        if (!rb->m_HasMove && !rb->m_HasTurn) continue;
        b2Body* b = rb->m_Body;
        // Without this the body would fly on at the speed of the move. It also discards what
        // collisions did to the velocity during the step.
        if (rb->m_HasMove) b->SetLinearVelocity({rb->m_SavedVelocity.x, rb->m_SavedVelocity.y});
        if (rb->m_HasTurn) b->SetAngularVelocity(rb->m_SavedAngularVelocity);
        rb->m_HasMove = rb->m_HasTurn = false;
    }
    WriteBack();
    // Writing back queued the colliders below moved bodies; settle them before contacts are
    // collected and delivered.
    Flush();
    m_Contacts.Collect(*this, m_Bodies);
    m_Contacts.Deliver();
}

}  // namespace engine

// Box2D times each step, island and solver phase with b2Timer for b2World::GetProfile, which
// nothing here reads: several clock reads a step, a few per cent of a living frame. These
// definitions take the place of the library's (the shared library calls them through its PLT;
// a static one leaves its own out), so the profile reads 0.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

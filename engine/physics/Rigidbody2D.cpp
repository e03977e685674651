// Rigidbody: settings kept for the body, and applied to it once it exists.
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Holds the settings of a body and passes them on while it exists. Setters store the value first,
// so one made without a body is kept. Mass changes are queued with the physics world, and pose
// reads and forces flush it first so that pending changes count. Enabling, disabling and
// destruction are handed to the world.
ENGINE_REGISTER_COMPONENT(Rigidbody2D)

Rigidbody2D::~Rigidbody2D() {
    // Covers a body still attached at destruction; without a world there is nobody to tell.
    if (m_Body) {
        if (auto* w = PhysicsWorld::Get()) w->BodyDestroyed(this);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == m_Type) return;
    m_Type = type;
    auto* w = PhysicsWorld::Get();
    if (!m_Body || !w) return;
    m_Body->SetType(ToB2(type));
    // Box2D recomputes the mass from the fixtures when the type changes, so the configured mass
    // has to be applied again.
    w->QueueMass(this);
    w->FindNewContacts();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == m_Simulated) return;
    m_Simulated = simulated;
    auto* w = PhysicsWorld::Get();
    // While the component is disabled only the flag is stored; enabling the body here would put it
    // back into the world too early.
    if (!m_Body || !w || !IsActiveAndEnabled()) return;
    m_Body->SetEnabled(simulated);
    if (simulated) w->FindNewContacts();
}

Vector2 Rigidbody2D::GetVelocity() const {
    // The stored velocity is only the last one set; once there is a body, steps change its
    // velocity and it is the one to ask.
    if (!m_Body) return m_Velocity;
    b2Vec2 v = m_Body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    m_Velocity = v;
    if (m_Body) m_Body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::GetAngularVelocity() const {
    return m_Body ? m_Body->GetAngularVelocity() * Mathf::Rad2Deg : m_AngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_AngularVelocity = degreesPerSecond;
    // Box2D works in radians, this class in degrees. A frozen body only has the value stored.
    if (m_Body && !m_FreezeRotation) m_Body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freeze == m_FreezeRotation) return;
    m_FreezeRotation = freeze;
    if (!m_Body) return;
    m_Body->SetFixedRotation(freeze);
    // Box2D also resets the mass data when fixed rotation changes.
    if (auto* w = PhysicsWorld::Get()) w->QueueMass(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_GravityScale = scale;
    if (m_Body) m_Body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    m_Drag = std::max(drag, 0.0f);
    if (m_Body) m_Body->SetLinearDamping(m_Drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_AngularDrag = std::max(drag, 0.0f);
    if (m_Body) m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::SetMass(float mass) {
    // The floor keeps the mass above zero, so its inverse stays finite: SetMass(0) stores 0.0001.
    m_Mass = std::max(mass, 0.0001f);
    if (!m_Body) return;
    if (auto* w = PhysicsWorld::Get()) w->QueueMass(this);
}

Vector2 Rigidbody2D::GetPosition() const {
    if (m_Body) {
        // A transform moved in code reaches the body only in a flush; without this the old pose
        // would be returned.
        if (auto* w = PhysicsWorld::Get()) w->Flush();
        b2Vec2 p = m_Body->GetPosition();
        return {p.x, p.y};
    }
    Vector3 p = GetTransform()->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::GetRotation() const {
    if (m_Body) {
        if (auto* w = PhysicsWorld::Get()) w->Flush();
        return m_Body->GetAngle() * Mathf::Rad2Deg;
    }
    return GetTransform()->GetRotation();
}

void Rigidbody2D::MovePosition(Vector2 position) {
    // Only records the target, so nothing moves yet and a later call overwrites it.
    m_HasMove = true;
    m_MoveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    m_HasTurn = true;
    m_TurnTarget = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!m_Body) return;
    if (auto* w = PhysicsWorld::Get()) w->Flush();  // the mass must be up to date
    // An impulse changes the velocity at once; a force accumulates and acts during the next step.
    if (mode == ForceMode2D::Impulse) {
        m_Body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        m_Body->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_Body) return;
    // Pending shape and mass changes alter the rotational inertia, which decides how far the
    // torque turns the body.
    if (auto* w = PhysicsWorld::Get()) w->Flush();
    if (mode == ForceMode2D::Impulse) {
        m_Body->ApplyAngularImpulse(torque, true);
    } else {
        m_Body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::Sleep() {
    if (m_Body) m_Body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (m_Body) m_Body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    // Without a body this is false, so IsAwake reports true.
    return m_Body && !m_Body->IsAwake();
}

void Rigidbody2D::OnEnable() {
    if (auto* w = PhysicsWorld::Get()) w->BodyEnabled(this);
}

void Rigidbody2D::OnDisable() {
    if (auto* w = PhysicsWorld::Get()) w->BodyDisabled(this);
}

void Rigidbody2D::OnDestroy() {
    if (auto* w = PhysicsWorld::Get()) w->BodyDestroyed(this);
}

}  // namespace engine

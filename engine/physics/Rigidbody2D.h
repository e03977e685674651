// A body moved by the physics step: dynamic, kinematic or static, with velocity, forces and sleep.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
ENGINE_ENUM_NAMES(RigidbodyType2D, Dynamic, Kinematic, Static)

// Colliders on the body's object and its children (down to a child with its own body) move
// with it. Moving the transform in code teleports the body before the next step or query;
// the step moves the transform to the body's new position (z kept) and rotation.
// A disabled component, or one with simulated off, takes its colliders out of the world.
// Values set before the body exists (before the component is first enabled) are kept for it.
class Rigidbody2D : public Component {
public:
    static constexpr uint16_t kKindBits = kKindBody;
    ~Rigidbody2D() override;

    RigidbodyType2D GetBodyType() const { return m_Type; }
    // Switching ends the body's contacts; they begin again at the next step where they apply.
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return m_Type == RigidbodyType2D::Kinematic; }
    // True: kinematic, false: dynamic.
    void SetIsKinematic(bool kinematic);
    bool IsSimulated() const { return m_Simulated; }
    void SetSimulated(bool simulated);

    // World units per second.
    Vector2 GetVelocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    bool GetFreezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool freeze);
    // Multiplies the world gravity (Physics2D::SetGravity); default 1.
    float GetGravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    // Linear and angular damping, >= 0; defaults 0 and 0.05.
    float GetDrag() const { return m_Drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    // Total mass of a dynamic body, whatever the size of its colliders; default 1, at least 0.0001.
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);

    // The body's pose (the transform's until the body exists).
    Vector2 GetPosition() const;
    // Degrees.
    float GetRotation() const;
    // Moves the body to the position during the next physics step, sweeping through what lies
    // between (a kinematic body pushes dynamic ones); its velocity is as before afterwards.
    // The last call before a step wins. A static body does not move.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // Force in newtons (Force) or an instant change of momentum (Impulse) at the centre of
    // mass; wakes the body. Only dynamic bodies react.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // A sleeping body stops (velocity zero) and is not simulated until woken by a contact,
    // a force, a velocity change or a teleport.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fields of data files (values set before the body exists are kept for it).
    static void DescribeFields(FieldTable<Rigidbody2D>& f) {
        ENGINE_FIELD(f, m_Type);
        ENGINE_FIELD(f, m_Simulated);
        ENGINE_FIELD(f, m_FreezeRotation);
        ENGINE_FIELD(f, m_GravityScale);
        ENGINE_FIELD(f, m_Drag);
        ENGINE_FIELD(f, m_AngularDrag);
        ENGINE_FIELD(f, m_Mass);
    }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    RigidbodyType2D m_Type = RigidbodyType2D::Dynamic;
    bool m_Simulated = true;
    Vector2 m_Velocity;
    float m_AngularVelocity = 0.0f;  // degrees per second
    bool m_FreezeRotation = false;
    float m_GravityScale = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_Mass = 1.0f;

    // Kept by PhysicsWorld.
    b2Body* m_Body = nullptr;
    int m_ListIndex = -1;
    int m_DirtyIndex = -1;
    bool m_MassQueued = false;
    // The transform pose last matched with the body; a different one is a teleport.
    Vector2 m_SyncedPosition;
    float m_SyncedRotation = 0.0f;
    // The body pose last written to the transform.
    Vector2 m_BodyPosition;
    float m_BodyAngle = 0.0f;
    bool m_HasMove = false;
    Vector2 m_MoveTarget;
    bool m_HasTurn = false;
    float m_TurnTarget = 0.0f;
    Vector2 m_SavedVelocity;
    float m_SavedAngularVelocity = 0.0f;
};

}  // namespace engine

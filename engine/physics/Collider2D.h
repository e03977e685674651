// Base of the 2D colliders: trigger flag, offset, depth, world bounds and body attachment.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Fixture;

namespace engine {

class Rigidbody2D;
class ShapeBuilder;

// A collider moves with the nearest Rigidbody2D on its object or a parent; without one it is
// static. It takes part in contacts and queries while it is enabled and its object is active,
// on its object's physics layer. Changes made while it is in the world (shape fields, the
// transform) are applied before the next query or physics step.
class Collider2D : public Component {
public:
    static constexpr uint16_t kKindBits = kKindCollider;
    ~Collider2D() override;

    bool IsTrigger() const { return m_IsTrigger; }
    // Switching ends the collider's contacts (exit hooks) and begins them again as the
    // other kind (enter hooks), both at the next contact delivery.
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space (scaled and turned with the object).
    Vector2 GetOffset() const { return m_Offset; }
    void SetOffset(Vector2 offset);

    // Null for a static collider.
    Rigidbody2D* GetAttachedRigidbody() const;
    // Depth compared with the depth range of queries: the object's world z unless set.
    float GetZ() const;
    void SetZ(float z);
    void ResetZ();
    // World-space box around the collider's shapes; an empty box at the object's position
    // while the collider has no shapes in the world (disabled, inactive or degenerate).
    Rect GetBounds() const;
    // True while the collider has at least one shape in the physics world.
    bool HasShapes() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fields of data files: the trigger flag and the offset.
    static void DescribeFields(FieldTable<Collider2D>& f) {
        ENGINE_FIELD(f, m_IsTrigger);
        ENGINE_FIELD(f, m_Offset);
    }

protected:
    // Adds the collider's shapes in its object's local space, offset included.
    virtual void AppendShapes(ShapeBuilder& builder) const = 0;
    // Subclasses call this after a change of their shape fields.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Physics2D;
    friend class Rigidbody2D;

    bool m_IsTrigger = false;
    Vector2 m_Offset;
    bool m_HasZ = false;
    float m_ZValue = 0.0f;

    // What the shapes in the world were made from: the shape fields' version, the trigger flag
    // and the collider's frame in its body (position, angle in degrees, scale). PhysicsWorld
    // makes the shapes again whenever the collider's body or any of this differs from now.
    struct BuiltShapes {
        uint32_t shapeVersion = 0;
        bool trigger = false;
        Vector2 position;
        float angle = 0.0f;
        Vector2 scale;
        bool operator==(const BuiltShapes&) const = default;
    };

    // ---- Kept by PhysicsWorld; game code never writes these.
    bool m_InWorld = false;  // between OnEnable and OnDisable
    // Empty while no shapes are built (never built, disabled, destroyed, or the body went away).
    std::optional<BuiltShapes> m_Built;
    // The body the shapes are on (also kept while disabled, for exit hooks).
    Ref<Rigidbody2D> m_Body;
    std::vector<b2Fixture*> m_Fixtures;
    // Static colliders: the shared static body their shapes are on; -1 on a rigidbody's body.
    int m_Bucket = -1;
    // Position in PhysicsWorld's queue of colliders to sync; -1 while not queued.
    int m_DirtyIndex = -1;
    // Raised by ShapeChanged; shapes built from an older version are made again.
    uint32_t m_ShapeVersion = 1;
    // The object's physics layer and the collider's depth, as of the last sync.
    int m_Layer = 0;
    float m_Z = 0.0f;
    // ---- Kept by ContactTracker and the queries.
    uint32_t m_Generation = 0;
    int m_PairCount = 0;
    uint32_t m_QueryStamp = 0;
};

}  // namespace engine

// Dropping the player from a roof edge to the main floor.
#include "regime/RoofToFloorTraversal.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "regime/EscapeDetection.h"
#include "world/EffectsManager.h"
#include "world/GameWorldManager.h"

// Turns both kinds of contact, trigger and solid, into the same drop: lower the object, change the
// floor, raise dust.
ENGINE_REGISTER_COMPONENT(RoofToFloorTraversal)

void RoofToFloorTraversal::Drop(engine::Collider2D* other) {
    if (!EscapeDetection::IsPlayersSolidCollider(other)) return;
    engine::Transform* body = other->GetGameObject()->GetTransform();
    engine::Vector3 position = body->GetPosition();
    // Lowered before the point is taken, so object, floor change and dust share one place: from
    // (10, 5) all three use (10, 4).
    position.y -= 1.0f;
    body->SetPosition(position);
    const engine::Vector2 point{position.x, position.y};
    // Without a world manager the move and the dust still happen, only the floor change is left
    // out.
    if (GameWorldManager* world = GameWorldManager::GetInstance()) world->TransitionToFloor(1, point, false);
    EffectsManager::SpawnEffect(EffectsManager::EffectType::Dust, point, 1);
}

void RoofToFloorTraversal::OnTriggerStay2D(engine::Collider2D* other) {
    Drop(other);
}

void RoofToFloorTraversal::OnCollisionStay2D(const engine::Collision2D& collision) {
    Drop(collision.collider);
}

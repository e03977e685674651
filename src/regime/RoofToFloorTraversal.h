// A roof edge: a player who walks off it drops to the main floor.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
class GameObject;
struct Collision2D;
}  // namespace engine

// The collider routine adds it to the jump-edge colliders of height 0. On every physics step while
// a solid collider of an object tagged "Player" touches the edge (inside it when the edge is a
// trigger, against it when it is solid, as the map's edges are), that object moves one unit down,
// the player goes to floor 1 at that point without the transition-point test, and dust rises
// there on floor 1.
class RoofToFloorTraversal : public engine::Component {
public:
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

private:
    static void Drop(engine::Collider2D* other);
};

// The canteen's trigger area: puts the player's location on MealHall while he is inside.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
}

// Reacts to colliders tagged "Player" only. Entering sets MealHall. A leaving collider counts only
// once the player's position is outside the area's bounds: then the location becomes
// NowhereSpecial and carried food is dropped; walking between two parts of the area keeps it.
class DiningRoomTrigger : public engine::Component {
public:
    bool bPlayerInDinningRoom = false;
    // Its own trigger collider; taken at start when not set.
    engine::Ref<engine::Collider2D> diningRoomCollider;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<DiningRoomTrigger>& f);
};

// The shower area: tells the player when he steps under the showers and out again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Collider2D;
}

// Reacts to the player's own (non-trigger) collider only: entering calls
// Player::PlayerEnteredShower, leaving Player::PlayerLeftShower.
class ShowerMain : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<ShowerMain>&) {}
};

// A trigger area that puts its routine location (canteen, gym, job area...) on the player while he is in it.
#pragma once

#include "characters/Player.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Collider2D;
}

// Reacts to colliders tagged "Player" only. Entering sets the player's location to Location;
// leaving sets it back to NowhereSpecial only while it still is Location, so a location another
// trigger set meanwhile is kept.
class GenericPlayerLocationTrigger : public engine::Component {
public:
    // The routine location this area stands for (authored).
    Player::eLocation Location = Player::eLocation::NowhereSpecial;
    // The player is inside.
    bool m_PlayerWithin = false;

    bool ContainsPlayer() const { return m_PlayerWithin; }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<GenericPlayerLocationTrigger>& f);
};

// Putting a trigger area's routine location on the player.
#include "world/GenericPlayerLocationTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"

// Turns trigger events for the player's collider into a location on the Player instance and a flag
// that he is inside. The location is restored on exit only if this area's own value is still set.
ENGINE_REGISTER_COMPONENT(GenericPlayerLocationTrigger)

namespace {
bool IsPlayer(const engine::Collider2D* other) {
    return other && other->CompareTag("Player");
}
}  // namespace

void GenericPlayerLocationTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!IsPlayer(other)) return;
    if (Player* player = Player::GetInstance()) player->location = Location;
    m_PlayerWithin = true;
}

void GenericPlayerLocationTrigger::OnTriggerExit2D(engine::Collider2D* other) {
    if (!IsPlayer(other)) return;
    if (Player* player = Player::GetInstance(); player && player->location == Location)
        player->location = Player::eLocation::NowhereSpecial;
    // Cleared even when the location was left alone or no Player instance exists, so the flag
    // follows the collider and not the location.
    m_PlayerWithin = false;
}

void GenericPlayerLocationTrigger::DescribeFields(engine::FieldTable<GenericPlayerLocationTrigger>& f) {
    ENGINE_FIELD(f, Location);
}

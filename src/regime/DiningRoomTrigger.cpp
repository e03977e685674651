// The canteen area: the player's MealHall location and dropping food on the way out.
#include "regime/DiningRoomTrigger.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

// Keeps a flag here and the Player's location in step with his contacts with the canteen area, and
// takes his food away when he leaves. Entering counts at once, while leaving is checked against
// his position first, since one collider can lose contact while he still stands inside.
ENGINE_REGISTER_COMPONENT(DiningRoomTrigger)

namespace {
bool IsPlayer(const engine::Collider2D* other) {
    return other && other->CompareTag("Player");
}
}  // namespace

void DiningRoomTrigger::DescribeFields(engine::FieldTable<DiningRoomTrigger>& f) {
    ENGINE_FIELD(f, diningRoomCollider);
}

void DiningRoomTrigger::Start() {
    if (!diningRoomCollider) diningRoomCollider = GetComponent<engine::Collider2D>();
}

void DiningRoomTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!IsPlayer(other)) return;
    bPlayerInDinningRoom = true;
    if (Player* player = Player::GetInstance()) player->location = Player::eLocation::MealHall;
}

void DiningRoomTrigger::OnTriggerExit2D(engine::Collider2D* other) {
    if (!IsPlayer(other)) return;
    Player* player = Player::GetInstance();
    if (!diningRoomCollider) diningRoomCollider = GetComponent<engine::Collider2D>();
    const engine::Collider2D* area = diningRoomCollider.Get();
    if (player && area) {
        const engine::Vector3 p = player->GetTransform()->GetPosition();
        // Returning here keeps flag, location and food as they are. Without a player or an area
        // collider this test is skipped and the exit counts, though only the flag changes when
        // there is no player.
        if (area->GetBounds().Contains({p.x, p.y})) return;
    }
    bPlayerInDinningRoom = false;
    if (!player) return;
    player->location = Player::eLocation::NowhereSpecial;
    if (Character* c = player->character.Get(); c && c->HasFood()) c->SetHasFood(false);
}

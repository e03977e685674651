// Recording the player's route out.
#include "regime/EscapeMethodTrigger.h"

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "regime/EscapeDetection.h"

// Stores this strip's route on the player when his body enters, a later strip overwriting an
// earlier one, for Escaped to report. Unlike the escape zones, it does not wait for loading to
// finish.
ENGINE_REGISTER_COMPONENT(EscapeMethodTrigger)

void EscapeMethodTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!EscapeDetection::IsPlayersSolidCollider(other)) return;
    if (Player* player = Player::GetInstance()) player->ePlayerEscapeMethod = eEscapeMethod;
}

void EscapeMethodTrigger::DescribeFields(engine::FieldTable<EscapeMethodTrigger>& f) {
    ENGINE_FIELD(f, eEscapeMethod);
}

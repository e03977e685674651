// The roof zone.
#include "regime/EscapeRoofDetection.h"

#include "engine/core/ComponentRegistry.h"

// Ends the level from the stay event, so a player already inside when loading finishes still
// escapes.
ENGINE_REGISTER_COMPONENT(EscapeRoofDetection)

void EscapeRoofDetection::OnTriggerStay2D(engine::Collider2D* other) {
    if (IsPlayersSolidColliderInLevel(other)) Escaped();
}

// The shower area's entry and exit.
#include "regime/ShowerMain.h"

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"

ENGINE_REGISTER_COMPONENT(ShowerMain)

namespace {
Player* PlayerOf(engine::Collider2D* other) {
    if (!other || other->IsTrigger() || !other->CompareTag("Player")) return nullptr;
    return other->GetComponent<Player>();
}
}  // namespace

void ShowerMain::OnTriggerEnter2D(engine::Collider2D* other) {
    if (Player* player = PlayerOf(other)) player->PlayerEnteredShower();
}

void ShowerMain::OnTriggerExit2D(engine::Collider2D* other) {
    if (Player* player = PlayerOf(other)) player->PlayerLeftShower();
}

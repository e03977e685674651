// Picking a desk up.
#include "regime/DeskAltInteraction.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "regime/ObjectInteraction.h"

// Offers the desk for carrying and undoes the trigger state that climbing can leave on its
// collider. Start installs both handlers on the ObjectInteraction beside it; AltInteraction starts
// the carry, and AltInteractionCleared runs when the offer ends. Both use IsPlayer to treat the
// player apart from other characters.
ENGINE_REGISTER_COMPONENT(DeskAltInteraction)

namespace {
bool IsPlayer(const Character* c) {
    const Player* player = Player::GetInstance();
    return c && player && player->character.Get() == c;
}
}  // namespace

void DeskAltInteraction::Start() {
    ObjectInteraction* interaction = GetComponent<ObjectInteraction>();
    if (!interaction) return;
    engine::Ref<DeskAltInteraction> self(this);
    interaction->altInteractCallback = [self](Character* c) {
        if (DeskAltInteraction* desk = self.Get()) desk->AltInteraction(c);
    };
    interaction->altInteractClearedCallback = [self](Character* c) {
        if (DeskAltInteraction* desk = self.Get()) desk->AltInteractionCleared(c);
    };
}

void DeskAltInteraction::AltInteraction(Character* caller) {
    if (!caller || caller->isInteracting()) return;
    // IsPlayer has already proved that the instance exists, so it can be dereferenced here.
    if (IsPlayer(caller) && Player::GetInstance()->m_CarryingCharacter) return;
    caller->MoveObject(false);
}

void DeskAltInteraction::AltInteractionCleared(Character* caller) {
    // A null caller fails this test too, which the later call on caller relies on.
    if (!IsPlayer(caller)) return;
    engine::Transform* parent = GetTransform()->GetParent();
    // A box on the parent takes precedence over one on the desk itself.
    engine::BoxCollider2D* box =
        parent ? parent->GetGameObject()->GetComponent<engine::BoxCollider2D>() : nullptr;
    // Our desks carry their collider themselves.
    if (!box) box = GetComponent<engine::BoxCollider2D>();
    // Held by the climb (on its way up or on top) the desk stays walkable.
    if (box && box->IsTrigger() && !caller->IsCharacterStandingOnSomething(true)) box->SetIsTrigger(false);
}

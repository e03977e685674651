// The shower area's entry and exit.
#include "regime/ShowerMain.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

// Keeps a count of colliders per character so that clothes change only on the first entry and the
// last exit. Both trigger callbacks go through CountedCharacter, and m_Inside carries the count
// between them.
ENGINE_REGISTER_COMPONENT(ShowerMain)

Character* ShowerMain::CountedCharacter(engine::Collider2D* other) {
    if (!other) return nullptr;
    const bool counts = (other->CompareTag("Player") && !other->IsTrigger()) || other->CompareTag("Inmate");
    if (!counts) return nullptr;
    return other->GetGameObject()->GetComponentInParent<Character>();
}

int ShowerMain::CollidersInside(const Character* c) const {
    if (!c) return 0;
    const auto it = m_Inside.find(c->GetInstanceID());
    return it == m_Inside.end() ? 0 : it->second;
}

void ShowerMain::OnTriggerEnter2D(engine::Collider2D* other) {
    Character* c = CountedCharacter(other);
    // The map starts a new id at 0, so the first collider makes it 1 and goes on; a second makes
    // it 2 and returns before the outfit is removed again.
    if (!c || ++m_Inside[c->GetInstanceID()] != 1) return;
    c->RemoveCurrentOutfit();
    if (Player* player = c->GetComponent<Player>()) {
        player->PlayerEnteredShower();
        if (Character* carried = player->m_CarryingCharacter.Get()) carried->RemoveCurrentOutfit();
    }
}

void ShowerMain::OnTriggerExit2D(engine::Collider2D* other) {
    Character* c = CountedCharacter(other);
    if (!c) return;
    const auto it = m_Inside.find(c->GetInstanceID());
    // An exit without a counted entry is ignored, so no outfit is restored that was not taken off
    // here.
    if (it == m_Inside.end()) return;
    if (--it->second > 0) return;
    m_Inside.erase(it);
    c->RestorePreviousOutfit();
    if (Player* player = c->GetComponent<Player>()) {
        player->PlayerLeftShower();
        if (Character* carried = player->m_CarryingCharacter.Get()) carried->RestorePreviousOutfit();
    }
}

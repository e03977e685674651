// The player's cell box and whether he stands in it.
#include "characters/PlayerCellTrigger.h"

#include "characters/Player.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/ExtensionMethods.h"
#include "framework/LoadingManager.h"

// Turns the player's position into a flag and a location on Player. Start computes the bounds
// once, so moving this object later does not move the box, and FixedUpdate tests against those
// stored bounds.
ENGINE_REGISTER_COMPONENT(PlayerCellTrigger)

void PlayerCellTrigger::Start() {
    const auto* box = GetGameObject()->GetComponent<engine::BoxCollider2D>();
    if (!box) return;
    // Half the size would be 0.5; a collider 2 units wide thus reaches 1.1 from the centre instead
    // of 1.0.
    const engine::Vector2 h = box->GetSize() * 0.55f;
    const engine::Vector3 p = GetTransform()->GetPosition();
    m_vMin = {p.x - h.x, p.y - h.y};
    m_vMax = {p.x + h.x, p.y + h.y};
}

bool PlayerCellTrigger::IsInside(engine::Vector2 p) const {
    return ExtensionMethods::GE(p, m_vMin, 0.0001f) && ExtensionMethods::LE(p, m_vMax, 0.0001f);
}

void PlayerCellTrigger::FixedUpdate() {
    if (!LoadingManager::IsLoadingFinished()) return;
    if (!m_Player) {
        engine::GameObject* player = engine::GameObject::FindWithTag("Player");
        if (!player) return;
        m_Player = player->GetTransform();
    }
    const engine::Vector3 p = m_Player->GetPosition();
    bPlayerInCell = IsInside({p.x, p.y});
    Player* player = m_Player->GetComponent<Player>();
    if (!player) return;
    // Being inside overwrites whatever location was set, on every step. Outside, only PlayerCell
    // is cleared, so a location set elsewhere survives.
    if (bPlayerInCell) {
        player->location = Player::eLocation::PlayerCell;
    } else if (player->location == Player::eLocation::PlayerCell) {
        player->location = Player::eLocation::NowhereSpecial;
    }
}

// The hints' questions to the level.
#include "tutorial/HintQueries.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "jobs/JobManager.h"

namespace hints {

// Also null when the player exists but his character is not set; PlayerPosition and PlayerJob
// depend on this check.
Character* PlayerCharacter() {
    const Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}

PlayerLocation Location() {
    const Player* player = Player::GetInstance();
    return player ? player->location : PlayerLocation::NowhereSpecial;
}

// Drops z, since the hint areas are flat rectangles.
std::optional<engine::Vector2> PlayerPosition() {
    const Character* c = PlayerCharacter();
    if (!c) return std::nullopt;
    const engine::Vector3 p = c->GetGameObject()->GetTransform()->GetPosition();
    return engine::Vector2{p.x, p.y};
}

// Null can mean no manager, no character or no job, so a caller that cares which must check
// PlayerCharacter as well, as LosingJobHint does.
JobCommon* PlayerJob() {
    const JobManager* jobs = JobManager::GetInstance();
    const Character* c = PlayerCharacter();
    return jobs && c ? jobs->GetCharactersJob(c) : nullptr;
}

std::optional<engine::Rect> BoxArea(const engine::GameObject* go) {
    const engine::Collider2D* box = go ? go->GetComponent<engine::Collider2D>() : nullptr;
    if (!box) return std::nullopt;
    return box->GetBounds();
}

// All four edges count as inside: with x from 2 to 5, a point at x = 5 passes if its y fits.
bool Inside(const engine::Rect& area, engine::Vector2 p) {
    return p.x >= area.xMin() && p.x <= area.xMax() && p.y >= area.yMin() && p.y <= area.yMax();
}

}  // namespace hints

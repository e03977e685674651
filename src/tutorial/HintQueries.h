// What the hints ask of the level: the player's place, position, job, and a trigger's box.
#pragma once

#include <optional>

#include "characters/PlayerLocation.h"
#include "engine/core/Math.h"

class Character;
class JobCommon;
namespace engine {
class GameObject;
}

namespace hints {
// The player's character; null without a player.
Character* PlayerCharacter();
// Player::location; NowhereSpecial without a player.
PlayerLocation Location();
// The player's world position; nullopt without a player.
std::optional<engine::Vector2> PlayerPosition();
// The player's job; null without one or without a job manager.
JobCommon* PlayerJob();
// The bounds of the object's collider; nullopt without object or collider.
std::optional<engine::Rect> BoxArea(const engine::GameObject* go);
bool Inside(const engine::Rect& area, engine::Vector2 p);
}  // namespace hints

// An inmate following the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class Character;
class Player;

// Joining and leaving the player's followers; the walking behind and the fighting come later.
class AIMinion : public engine::Component {
public:
    // Joins the followers of the player on that object (appended to Player::NPCMinions) and sets
    // the character following; nothing when already following or without a player there.
    void StartFollowing(engine::GameObject* player, bool bPlayerRequested);
    // Leaves the followers and clears the character's following.
    void StopFollowing(bool playerRequested);
    Character* GetCharacter() const;

private:
    engine::Ref<Player> m_Player;
};

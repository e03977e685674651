// An inmate following the player.
#include "ai/AIMinion.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(AIMinion)

Character* AIMinion::GetCharacter() const {
    return GetComponent<Character>();
}

void AIMinion::StartFollowing(engine::GameObject* player, bool /*bPlayerRequested*/) {
    Player* leader = player ? player->GetComponent<Player>() : nullptr;
    if (!leader) return;
    engine::GameObject* self = GetGameObject();
    const bool listed = std::any_of(leader->NPCMinions.begin(), leader->NPCMinions.end(),
                                    [self](const auto& m) { return m.Get() == self; });
    if (!listed) leader->NPCMinions.emplace_back(self);
    m_Player = leader;
    if (Character* c = GetCharacter()) c->isFollowingPlayer = true;
}

void AIMinion::StopFollowing(bool /*playerRequested*/) {
    if (Player* leader = m_Player.Get()) {
        engine::GameObject* self = GetGameObject();
        std::erase_if(leader->NPCMinions, [self](const auto& m) { return m.Get() == self; });
    }
    m_Player = nullptr;
    if (Character* c = GetCharacter()) c->isFollowingPlayer = false;
}

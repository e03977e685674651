// The reindeer: follows the player once it has seen him long enough, and will not stay down.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChase;
class AIChat;
class AIMovement;
class Character;
class Player;
namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

// Each physics step, not following: the seconds it sees the player add up (not necessarily in one
// go); past m_ChaseCoolDownTime it follows him (the chase in the combat slot, at a follow distance
// drawn at start in [0.25, m_fMaxFollowDistance], beside him by a fixed offset within a unit on
// each axis), and now and then it mutters TextKey. Following: left more than m_fGiveUpDistance
// behind, it gives up. Knocked out it gets up at once, unless the player carries it: then it
// faces his way. A world reset puts it back at its start, not following.
class AICharacter_Reindeer : public engine::Component {
public:
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<AIChase> aiChase;
    engine::Ref<AIMovement> aiMovement;
    engine::Ref<engine::Animator> animationController;
    engine::Ref<AIChat> aiChat;
    engine::Ref<Character> character;

    static engine::Ref<engine::GameObject> playerGoRef;
    static engine::Ref<Player> playerRef;
    static engine::Ref<engine::Transform> playerTransform;

    float m_fGiveUpDistance = 5.0f;
    float m_fMaxFollowDistance = 4.0f;
    float m_timer = 0.0f;
    float m_ChaseCoolDownTime = 2.0f;
    int MinChatTime = 10;
    int MaxChatTime = 20;
    std::string TextKey = "Text.Chat.Reindeer";
    engine::Vector3 startingPos;
    float chatTimer = 0.0f;

    bool IsFollowing() const;
    // The distance kept from the player while following.
    float FollowDistance() const { return m_FollowDistance; }

    void DoBehaviour();
    void Reset();

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AICharacter_Reindeer>& f);

private:
    void StopFollowing();
    void Mutter();
    float m_FollowDistance = 0.25f;
    bool m_Subscribed = false;
};

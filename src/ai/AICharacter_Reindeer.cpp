// The reindeer kind: watching, following, muttering and getting up.
#include "ai/AICharacter_Reindeer.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"

// Runs watching and following from one controller hook, DoBehaviour. There is no flag for the
// state: the reindeer counts as following exactly while the controller's combat slot is set, so
// filling the slot starts the chase and StopFollowing, by emptying it, ends it. Start has to come
// first, as it links the components, draws the follow distance and the first chat wait, and stores
// the position that Reset returns to.
ENGINE_REGISTER_COMPONENT(AICharacter_Reindeer)

engine::Ref<engine::GameObject> AICharacter_Reindeer::playerGoRef;
// The three player references are shared by all reindeer and written again by each Start. While
// there is no player object, DoBehaviour skips watching and following but still handles a
// knocked-out reindeer.
engine::Ref<Player> AICharacter_Reindeer::playerRef;
engine::Ref<engine::Transform> AICharacter_Reindeer::playerTransform;

void AICharacter_Reindeer::DescribeFields(engine::FieldTable<AICharacter_Reindeer>& f) {
    ENGINE_FIELD(f, m_fGiveUpDistance);
    ENGINE_FIELD(f, m_fMaxFollowDistance);
    ENGINE_FIELD(f, m_ChaseCoolDownTime);
    ENGINE_FIELD(f, MinChatTime);
    ENGINE_FIELD(f, MaxChatTime);
    ENGINE_FIELD(f, TextKey);
}

void AICharacter_Reindeer::Start() {
    if (!character) character = GetComponent<Character>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!aiChase) aiChase = GetComponent<AIChase>();
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!aiChat) aiChat = GetComponent<AIChat>();
    // Taken through the character, which therefore has to be linked first.
    if (!animationController && character) animationController = character->characterAnimator.Get();
    if (behaviourController)
        behaviourController->DoPassiveBehaviour.Add(this, &AICharacter_Reindeer::DoBehaviour);
    startingPos = GetTransform()->GetPosition();
    AIWorldEventMan::WorldReset.Subscribe(this, &AICharacter_Reindeer::Reset);
    m_Subscribed = true;
    Player* player = Player::GetInstance();
    playerRef = player;
    playerGoRef = player ? player->GetGameObject() : nullptr;
    playerTransform = player ? player->GetTransform() : nullptr;
    if (AIChase* chase = aiChase.Get()) {
        // Maps each draw from 0..1 onto 1..-1: 0.25 gives 0.5 and 0.75 gives -0.5. Separate
        // statements fix which draw goes to x, since C++ leaves the evaluation order of call
        // arguments open.
        const float u1 = engine::Random::Value();
        const float u2 = engine::Random::Value();
        chase->chasePositionOffset = engine::Vector3(1.0f - 2.0f * u1, 1.0f - 2.0f * u2, 0.0f);
    }
    // Changes the field itself to the span above the 0.25 minimum: 4 becomes 3.75, and a draw of
    // 0.5 then gives 0.25 + 1.875 = 2.125. A second run of Start would take off another 0.25.
    m_fMaxFollowDistance -= 0.25f;
    m_FollowDistance = 0.25f + engine::Random::Value() * m_fMaxFollowDistance;
    chatTimer = static_cast<float>(engine::Random::Range(MinChatTime, MaxChatTime));
}

void AICharacter_Reindeer::OnDestroy() {
    if (m_Subscribed) AIWorldEventMan::WorldReset.Unsubscribe(this, &AICharacter_Reindeer::Reset);
}

bool AICharacter_Reindeer::IsFollowing() const {
    const AIBehaviourController* ai = behaviourController.Get();
    return ai && AIBehaviourController::IsSet(ai->DoCombatBehaviour);
}

void AICharacter_Reindeer::DoBehaviour() {
    AIBehaviourController* ai = behaviourController.Get();
    engine::GameObject* player = playerGoRef.Get();
    const float step = engine::Time::FixedDeltaTime();
    if (ai && player) {
        if (!IsFollowing()) {
            // Losing sight of the player only halts the sum and does not clear it. The limit must
            // be exceeded: with a limit of 2 and steps of 0.5, four steps of sight reach 2.0 and
            // the fifth starts the chase.
            if (ai->CanISeeThisObject(player)) m_timer += step;
            if (m_timer > m_ChaseCoolDownTime) {
                if (AIChase* chase = aiChase.Get()) {
                    AIBehaviourController::Assign(ai->DoCombatBehaviour, chase, &AIChase::DoBehaviour);
                    chase->SetTarget(player);
                    chase->SetDistance(m_FollowDistance);
                }
                // Also cleared when there is no AIChase; the slot then stays empty and the
                // watching begins anew.
                m_timer = 0.0f;
            }
            // Stands still while following and goes on from the same value afterwards.
            chatTimer -= step;
            if (chatTimer < 0.0f) Mutter();
        } else if (const engine::Transform* at = playerTransform.Get()) {
            const engine::Vector3 d = at->GetPosition() - GetTransform()->GetPosition();
            // Height is left out. An offset of (3, 4) measures exactly 5, which is not more than
            // the default limit, so the reindeer still follows.
            if (engine::Vector2(d.x, d.y).Magnitude() > m_fGiveUpDistance) StopFollowing();
        }
    }
    Character* self = character.Get();
    // Stands outside the check for controller and player, so neither is needed for getting up.
    if (!self || !self->isKnockedOut) return;
    const Player* carrier = playerRef.Get();
    if (carrier && carrier->AmIBeingCarried(self)) {
        if (const Character* him = carrier->character.Get()) self->FaceDirection(him->facingDirection);
    } else {
        self->RegainConsciousness(false);
    }
}

void AICharacter_Reindeer::Mutter() {
    if (AIChat* chat = aiChat.Get(); chat && !TextKey.empty()) {
        const Character* self = character.Get();
        chat->NewMessage().SetForceSpeech(true).SaySomethingWithSpecificCheck(
            TextKey, self && self->characterID ? *self->characterID : std::string());
    }
    // Drawn even when nothing was said; a timer left below zero would bring DoBehaviour back here
    // on each step spent watching.
    chatTimer = static_cast<float>(engine::Random::Range(MinChatTime, MaxChatTime));
}

void AICharacter_Reindeer::StopFollowing() {
    if (AIBehaviourController* ai = behaviourController.Get()) ai->DoCombatBehaviour.Clear();
    if (AIChase* chase = aiChase.Get()) chase->SetTarget(nullptr);
    // Sight time gathered earlier is dropped, so after giving up or a reset the full watching time
    // is needed again.
    m_timer = 0.0f;
}

void AICharacter_Reindeer::Reset() {
    StopFollowing();
    // The walk is ended before the move, so that the old path does not lead the reindeer away from
    // its start again.
    if (AIMovement* walk = aiMovement.Get(); walk && walk->IsWalkingAPath()) walk->EndOfPath();
    GetTransform()->SetPosition(startingPos);
}

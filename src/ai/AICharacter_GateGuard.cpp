// The gate guard: the papers check at the checkpoint.
#include "ai/AICharacter_GateGuard.h"

#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIChat.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "items/ItemContainer.h"
#include "items/TransferItems.h"
#include "regime/Checkpoint.h"
#include "world/GameWorldManager.h"

// Reacts to a player near the checkpoint and to what is put in its window. The behaviour
// controller drives the proximity check, while the window's container reports signed papers and
// its transfer component reports failures. The failure path is shared: an undisguised player
// nearby and a failed transfer both end in PapersFailed. The pause timer belongs to the proximity
// check alone, so window events are answered during it. Start makes all these connections.
ENGINE_REGISTER_COMPONENT(AICharacter_GateGuard)

namespace {
constexpr const char* kLog = "GateGuard";
}  // namespace

void AICharacter_GateGuard::DescribeFields(engine::FieldTable<AICharacter_GateGuard>& f) {
    ENGINE_FIELD(f, ReactionDistance);
    ENGINE_FIELD(f, ReactAgainTime);
    ENGINE_FIELD(f, characterAnimator);
    ENGINE_FIELD(f, outfitAnimator);
}

void AICharacter_GateGuard::Start() {
    // Zero lets him react on his first passive step.
    ReactAgainTimer = 0.0f;
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!chat) chat = GetComponent<AIChat>();
    Character* self = GetComponent<Character>();
    m_Self = self;
    if (!characterAnimator && self) characterAnimator = self->characterAnimator;
    if (!outfitAnimator && self) outfitAnimator = self->currentOutfitAnimator;
    if (Player* player = Player::GetInstance()) playerCharacter = player->character.Get();

    if (engine::GameObject* gate = engine::GameObject::Find(kGateName)) cp = gate->GetComponent<Checkpoint>();
    if (!cp) engine::Log::Warning(std::string("no \"") + kGateName + "\": papers open nothing", kLog);

    engine::GameObject* window = engine::GameObject::Find(kWindowName);
    ItemContainer* container = window ? window->GetComponent<ItemContainer>() : nullptr;
    if (container) {
        m_Window = container;
        // The callback holds a Ref and tests it on each call, because the container may outlive
        // the guard.
        engine::Ref<AICharacter_GateGuard> self_ref(this);
        // The returned key is kept, as OnDestroy needs it together with the same item name to
        // unregister.
        m_WindowKey = container->RegisterObservingItemsAdded(
            kPapersName, [self_ref](const std::string& itemID, ItemContainer* from) {
                if (AICharacter_GateGuard* guard = self_ref.Get()) guard->PapersRecieved(itemID, from);
            });
    }
    if (TransferItems* transfer = window ? window->GetComponent<TransferItems>() : nullptr)
        transfer->FailedTransfer.Add(this, &AICharacter_GateGuard::PapersFailed);
    if (!container) engine::Log::Warning(std::string("no \"") + kWindowName + "\" with a container", kLog);

    // Comes after the animators have been filled in, since an empty one is skipped and would miss
    // the facing.
    FaceDirection(Character::eDirection::Up);
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->DoPassiveBehaviour.Add(this, &AICharacter_GateGuard::DoBehaviour);
    } else {
        engine::Log::Error("gate guard \"" + GetGameObject()->GetName() + "\" has no behaviour controller",
                           kLog);
    }
}

void AICharacter_GateGuard::OnDestroy() {
    if (ItemContainer* window = m_Window.Get())
        window->UnRegisterObservingItemsAdded(kPapersName, m_WindowKey);
}

void AICharacter_GateGuard::FaceDirection(Character::eDirection direction) {
    for (engine::Ref<engine::Animator>* a : {&characterAnimator, &outfitAnimator})
        if (engine::Animator* animator = a->Get())
            animator->SetInteger("Direction", static_cast<int>(direction));
}

bool AICharacter_GateGuard::IsOnMyFloor(const Character& player) const {
    GameWorldManager* world = GameWorldManager::GetInstance();
    // Without a world manager there are no floors to ask about, so equal object layers stand in
    // for the same floor.
    if (!world) return GetGameObject()->GetLayer() == player.GetGameObject()->GetLayer();
    // The floor query needs a mask argument; its result is not used here.
    uint32_t mask = 0;
    return world->IsOnSameFloor(GetGameObject(), player.GetGameObject(), mask);
}

void AICharacter_GateGuard::DoBehaviour() {
    // Counted down before the knocked-out test, so the pause also runs out while he is
    // unconscious, bound or asleep.
    if (ReactAgainTimer > 0.0f) {
        ReactAgainTimer -= engine::Time::DeltaTime();
        return;
    }
    if (const Character* self = m_Self.Get(); self && (self->isKnockedOut || self->isBound || self->isAsleep))
        return;
    if (!playerCharacter)
        if (Player* player = Player::GetInstance()) playerCharacter = player->character.Get();
    const Character* player = playerCharacter.Get();
    if (!player) return;
    const engine::Vector3 a = GetTransform()->GetPosition();
    const engine::Vector3 b = player->GetTransform()->GetPosition();
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Squares are compared, which saves a root. With a distance of 7 the limit is 49: offsets 5
    // and 4 give 41 and count, 5 and 5 give 50 and do not.
    if (dx * dx + dy * dy > ReactionDistance * ReactionDistance || !IsOnMyFloor(*player)) return;
    // Both conditions are needed; a disguise with another outfit fails like none at all.
    if (player->IsDisguised() && player->currentOutfit == Character::eOutfit::Guard) {
        Say(kPapersPleaseKey, false);
    } else {
        PapersFailed();
    }
    // Without this pause the reaction would repeat on each physics step while the player stays
    // near.
    ReactAgainTimer = ReactAgainTime;
}

void AICharacter_GateGuard::PapersFailed() {
    // The heat rises even when no player is linked; only the call for a guard needs him.
    AICharacter_Guards::TurnUpToMaximumHeat();
    const Character* player = playerCharacter.Get();
    if (player) AIWorldEventMan::TriggerCallAGuard(player->GetGameObject());
    Say(kNoDisguiseKey, true);
}

// The observer is registered under the papers' name, so the item is not tested again.
void AICharacter_GateGuard::PapersRecieved(const std::string& /*itemID*/, ItemContainer* /*container*/) {
    if (Checkpoint* gate = cp.Get()) gate->OpenGate();
    Say(kYesDisguiseKey, true);
}

void AICharacter_GateGuard::Say(const std::string& key, bool forced) {
    // Speech comes last in its callers, so a guard without a chat component still raises heat or
    // opens the gate.
    AIChat* c = chat.Get();
    if (!c) return;
    c->NewMessage()
        .SetRandomResponse(false)
        .SetForceSpeech(forced)
        .SetTargetChar(playerCharacter.Get())
        .SaySomething(key);
}

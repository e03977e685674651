// The guards' roll call and the shakedown that follows it.
#include "ai/AIRollCall_Guard.h"

#include <algorithm>

#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "regime/RollCallManager.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/WorldTime.h"
#include "world/MapsConfiguration.h"

// Takes each guard through two stages driven by one DoBehaviour: standing at a post during roll
// call, then searching desks. Flags choose the next action: readyToStart sends the guard to its
// post, readyToStartShakedown to the next desk, and movingToTarget holds back the rest until an
// arrival handler clears it. The guards share a leader, who does the talking and fills
// ShakedownTargets, and that queue, from which the others take desks once the period has ended.
// After an interruption ReturnToRoutine or ReturnToShakedown raises the flag of the stage the
// guard was in.
ENGINE_REGISTER_COMPONENT(AIRollCall_Guard)

engine::Ref<engine::GameObject> AIRollCall_Guard::leader;
// One queue for all guards: StartShakedown pops from the front, so two guards do not get the same
// entry.
std::shared_ptr<std::deque<engine::Ref<engine::GameObject>>> AIRollCall_Guard::ShakedownTargets;
std::vector<engine::Ref<AIRollCall_Guard>> AIRollCall_Guard::c_GuardList;

namespace {
constexpr const char* kLog = "RollCallGuard";
constexpr const char* kShakedownKey = "Text.Guards.Shakedown";
constexpr const char* kShakedownNamesKey = "Text.Guards.ShakedownNames";
// The names line when only one target is there.
constexpr const char* kShakedownNameKey = "Text.Guards.ShakedownName";
constexpr const char* kLockdownKey = "Text.Guards.Lockdown";
// The shakedown is announced once the clock is past this minute of the roll call's hour.
constexpr int kShakedownMinute = 40;
// Before this minute the leader calls the start lines, from it the main ones.
constexpr int kMainLinesMinute = 20;

std::string OwnerOf(const engine::GameObject* desk) {
    const ItemContainer* box = desk ? desk->GetComponent<ItemContainer>() : nullptr;
    return box ? box->GetOwnerID() : std::string();
}

// Empty when there is no player or no ID. Callers test for that before comparing, since OwnerOf
// also answers empty for a desk without a container and the two would match.
std::string PlayersId() {
    const Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    return c && c->characterID ? *c->characterID : std::string();
}
}  // namespace

void AIRollCall_Guard::DescribeFields(engine::FieldTable<AIRollCall_Guard>& f) {
    ENGINE_FIELD(f, MinChatTime);
    ENGINE_FIELD(f, MaxChatTime);
    ENGINE_FIELD(f, TimeThatSpeechSticksAround);
    ENGINE_FIELD(f, TimeToShake);
}

void AIRollCall_Guard::ResetStatics() {
    leader = nullptr;
    ShakedownTargets.reset();
    c_GuardList.clear();
}

// ---------------------------------------------------------------- lifecycle

void AIRollCall_Guard::Awake() {
    c_GuardList.emplace_back(this);
}

void AIRollCall_Guard::Start() {
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!character) character = GetComponent<Character>();
    if (!chat) chat = GetComponent<AIChat>();
    AIWorldEventMan::RollCall.Subscribe(this, &AIRollCall_Guard::RoutineStarted);
    Desks = GenericItemContainerManager::GetInstance();
    movingToTarget = false;
    shakedownNamesTimer = 0.0f;
    shakedownTimer = 0.0f;
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const bool vulmo = maps && maps->GetCurrentMapInfo() && maps->GetCurrentMapID() == 0;
    textKeyRollCallStart = vulmo ? "Text.Guards.VulmoRollCallStart" : "Text.Guards.RollCallStart";
    textKeyRollCallMain = vulmo ? "Text.Guards.VulmoRollCallMain" : "Text.Guards.RollCallMain";
}

void AIRollCall_Guard::OnDestroy() {
    AIWorldEventMan::RollCall.Unsubscribe(this, &AIRollCall_Guard::RoutineStarted);
    if (m_InPeriod) AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AIRollCall_Guard::RoutineEnded);
    std::erase_if(c_GuardList,
                  [this](const engine::Ref<AIRollCall_Guard>& g) { return !g || g.Get() == this; });
    // A leader that disappears gives up the role, so another guard at its post can take it in
    // DoBehaviour.
    if (leader.Get() == GetGameObject()) leader = nullptr;
}

// ---------------------------------------------------------------- the period

void AIRollCall_Guard::RoutineStarted() {
    AIBehaviourController* ai = behaviourController.Get();
    // A guard whose routine slot is still taken, for instance by the previous shakedown, sits this
    // roll call out.
    if (!ai || AIBehaviourController::IsSet(ai->DoBehaviour)) return;
    if (!m_InPeriod) {
        AIWorldEventMan::RoutineEnded.Subscribe(this, &AIRollCall_Guard::RoutineEnded);
        m_InPeriod = true;
    }
    AIBehaviourController::Assign(ai->DoBehaviour, this, &AIRollCall_Guard::DoBehaviour);
    // Removing before adding keeps a single registration however often this runs.
    ai->PrimaryBehaviourfinished.Remove(this, &AIRollCall_Guard::ReturnToRoutine);
    ai->PrimaryBehaviourfinished.Add(this, &AIRollCall_Guard::ReturnToRoutine);
    saidShakedownStart = false;
    saidShakedownNames = false;
    readyToStartShakedown = false;
    // Raised before the walk exists, so that a guard without a post does not go on to the talking
    // part: StartRoutine returns early and the flag is still set.
    movingToTarget = true;
    readyToStart = true;
    ShakedownTargets = std::make_shared<std::deque<engine::Ref<engine::GameObject>>>();
    // The zero vector stands for no post yet; StartRoutine asks for one only then.
    targPosition = engine::Vector2::zero();
}

bool AIRollCall_Guard::IsLeader() const {
    return leader && leader.Get() == GetGameObject();
}

void AIRollCall_Guard::Say(const std::string& key, bool forced) {
    if (AIChat* c = chat.Get())
        c->NewMessage().SetForceSpeech(forced).SaySomething(key, TimeThatSpeechSticksAround);
}

void AIRollCall_Guard::DoBehaviour() {
    if (readyToStart) {
        StartRoutine();
    } else if (readyToStartShakedown) {
        StartShakedown();
    }
    if (movingToTarget) return;
    const float dt = engine::Time::DeltaTime();
    if (!IsLeader()) {
        // The pause after a desk. When it runs out the guard is made ready for the next one, which
        // StartShakedown takes at the following step.
        if (shakedownTimer > 0.0f) {
            shakedownTimer -= dt;
            if (shakedownTimer <= 0.0f) {
                shakedownDesk = nullptr;
                readyToStartShakedown = true;
            }
        }
        // The first guard to stand at its post finds the role vacant and takes it. Its work as
        // leader starts with its next step.
        if (shakedownTimer <= 0.0f && !leader) leader = GetGameObject();
        return;
    }
    // Runs in stages over several frames, with the ordinary chatter silent meanwhile: the
    // announcement, a pause of TimeThatSpeechSticksAround, then the names. With a value of 3 the
    // names follow about three seconds after the announcement. The test is strict, so at minute 40
    // nothing happens yet and at 41 it starts.
    if (WorldTime::minutes > kShakedownMinute && !(saidShakedownStart && saidShakedownNames)) {
        if (!saidShakedownStart) {
            saidShakedownStart = true;
            shakedownNamesTimer = TimeThatSpeechSticksAround;
            Say(kShakedownKey, true);
            shakedownNamesTimer -= dt;
            return;
        }
        if (shakedownNamesTimer > 0.0f) {
            shakedownNamesTimer -= dt;
            return;
        }
        if (RollCallManager* manager = RollCallManager::GetInstance()) {
            const std::string first = manager->GetShakedownTargetID(0).value_or("");
            const std::string second = manager->GetShakedownTargetID(1).value_or("");
            Character* firstChar = first.empty() ? nullptr : Character::GetCharacterFromID(first);
            Character* secondChar = second.empty() ? nullptr : Character::GetCharacterFromID(second);
            if (!ShakedownTargets)
                ShakedownTargets = std::make_shared<std::deque<engine::Ref<engine::GameObject>>>();
            // Desks are queued by owner ID, separately from the characters named below: a target
            // whose character is not found still has its desk searched.
            for (const std::string& id : {first, second}) {
                if (id.empty() || !Desks) continue;
                if (engine::GameObject* desk = Desks->GetDeskByOwnerID(id))
                    ShakedownTargets->emplace_back(desk);
            }
            // Both named, or the one there is with a line for one desk; nobody without a target.
            Character* named = firstChar ? firstChar : secondChar;
            Character* alsoNamed = firstChar ? secondChar : nullptr;
            if (named && chat)
                chat->NewMessage()
                    .SetRandomResponse(false)
                    .SetForceSpeech(true)
                    .SetTargetChar(named)
                    .SetSecondaryTargetChar(alsoNamed)
                    .SaySomething(alsoNamed ? kShakedownNamesKey : kShakedownNameKey,
                                  TimeThatSpeechSticksAround);
            // Set even when nobody was named, otherwise the same desks would be queued again each
            // frame.
            saidShakedownNames = true;
        }
        shakedownNamesTimer -= dt;
        return;
    }
    chatTimer -= dt;
    if (chatTimer < 0.0f) {
        Say(WorldTime::minutes < kMainLinesMinute ? textKeyRollCallStart : textKeyRollCallMain, false);
        chatTimer = static_cast<float>(engine::Random::Range(MinChatTime, MaxChatTime));
    }
}

void AIRollCall_Guard::StartRoutine() {
    readyToStart = false;
    // A post found earlier is reused, so an interrupted guard returns to the same place. If none
    // is free, this guard ends its own period at once and, unless it is the leader, becomes ready
    // for the shakedown.
    if (targPosition == engine::Vector2::zero() &&
        !RoutineWaypoints::GetFreeWaypoint(RoutineManager::AgentTypes::Guard, targPosition)) {
        engine::Log::Debug(GetGameObject()->GetName() + " has no post at roll call", kLog);
        RoutineEnded();
        return;
    }
    if (AIMovement* move = aiMovement.Get())
        move->TravelToPosition({targPosition.x, targPosition.y, GetTransform()->GetPosition().z},
                               {this, &AIRollCall_Guard::OnTargetReached}, 0.0f);
    movingToTarget = true;
}

void AIRollCall_Guard::OnTargetReached() {
    movingToTarget = false;
    engine::Vector2 inmates = engine::Vector2::zero();
    RoutineWaypoints::GetRandomWaypoint(RoutineManager::AgentTypes::Inmate, inmates);
    if (Character* c = character.Get()) {
        const float ownY = GetTransform()->GetPosition().y;
        // Looks straight up or down towards the inmates' side, ignoring x: with a post at y 8 and
        // an inmate waypoint at y 12 the difference of 4 normalises to (0, 1).
        c->FaceDirection(engine::Vector2(0.0f, inmates.y - ownY).Normalized());
    }
    chatTimer = static_cast<float>(MinChatTime);
}

void AIRollCall_Guard::RoutineEnded() {
    // StartRoutine also calls this directly, so the subscription is given up only if it is held,
    // and the event that comes later no longer reaches this guard.
    if (m_InPeriod) AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AIRollCall_Guard::RoutineEnded);
    m_InPeriod = false;
    AIBehaviourController* ai = behaviourController.Get();
    if (ai) ai->PrimaryBehaviourfinished.Remove(this, &AIRollCall_Guard::ReturnToRoutine);
    // The leader stays out of the search. It gives up the role and empties its behaviour slot,
    // which frees it for the next roll call; the others keep DoBehaviour, because that is what
    // starts their shakedown.
    if (IsLeader()) {
        const Player* player = Player::GetInstance();
        // Read so that it holds whether the player's own end-of-roll-call handler ran first or not.
        if (player && player->RollCallMissed()) Say(kLockdownKey, true);
        leader = nullptr;
        if (ai) ai->DoBehaviour.Clear();
        return;
    }
    if (ai) {
        ai->PrimaryBehaviourfinished.Remove(this, &AIRollCall_Guard::ReturnToShakedown);
        ai->PrimaryBehaviourfinished.Add(this, &AIRollCall_Guard::ReturnToShakedown);
    }
    readyToStartShakedown = true;
}

// ---------------------------------------------------------------- the shakedown

void AIRollCall_Guard::StartShakedown() {
    readyToStartShakedown = false;
    // A desk still held from an interrupted walk or a loaded record is taken before the queue.
    // Queue entries whose desk has been destroyed are dropped: with one dead and one live entry,
    // the loop pops both and keeps the second.
    if (!shakedownDesk) {
        shakedownDesk = nullptr;
        while (ShakedownTargets && !ShakedownTargets->empty() && !shakedownDesk) {
            shakedownDesk = ShakedownTargets->front();
            ShakedownTargets->pop_front();
        }
    }
    // Nothing left to search ends this guard's part; the empty slot lets RoutineStarted accept it
    // again.
    if (!shakedownDesk) {
        if (AIBehaviourController* ai = behaviourController.Get()) {
            ai->DoBehaviour.Clear();
            ai->PrimaryBehaviourfinished.Remove(this, &AIRollCall_Guard::ReturnToShakedown);
        }
        return;
    }
    TravelToDesk();
}

void AIRollCall_Guard::TravelToDesk() {
    const engine::GameObject* desk = shakedownDesk.Get();
    if (!desk) return;
    if (AIMovement* move = aiMovement.Get()) {
        engine::Vector3 p = desk->GetTransform()->GetPosition();
        p.z = GetTransform()->GetPosition().z;
        move->TravelToPosition(p, {this, &AIRollCall_Guard::OnDeskTargetReached}, 1.0f);
    }
    movingToTarget = true;
}

void AIRollCall_Guard::OnDeskTargetReached() {
    engine::GameObject* desk = shakedownDesk.Get();
    ItemContainer* box = desk ? desk->GetComponent<ItemContainer>() : nullptr;
    // The search itself happens on arrival, before the pause. Contraband is taken from whichever
    // desk holds it, but solitary follows for the player's own desk alone.
    if (box && box->HasContraband()) {
        const std::string playerId = PlayersId();
        if (!playerId.empty() && box->GetOwnerID() == playerId) {
            if (SolitaryManager* solitary = SolitaryManager::GetInstance())
                solitary->SendToSolitary(SolitaryManager::SolitaryCause::ContrabandInCell);
        }
        box->RemoveAllContraband(true, false);
    }
    // The desk is let go before the pause, because StartShakedown would otherwise return to it.
    // DoBehaviour moves on when the timer set here has run down to zero.
    shakedownDesk = nullptr;
    movingToTarget = false;
    shakedownTimer = TimeToShake;
}

void AIRollCall_Guard::ReturnToRoutine() {
    movingToTarget = false;
    readyToStartShakedown = false;
    readyToStart = true;
}

void AIRollCall_Guard::ReturnToShakedown() {
    movingToTarget = false;
    readyToStart = false;
    readyToStartShakedown = true;
}

// Looks in two places, because a desk leaves the queue as soon as a guard sets out for it: first
// the desks still waiting, then the one each guard holds. Null means that there is no player, no
// ID or no match.
ItemContainer* AIRollCall_Guard::GetPlayersDeskContentsIfGoingToBeSearched() {
    if (!Player::GetInstance()) return nullptr;
    const std::string playerId = PlayersId();
    if (playerId.empty()) return nullptr;
    if (ShakedownTargets) {
        for (auto it = ShakedownTargets->rbegin(); it != ShakedownTargets->rend(); ++it) {
            engine::GameObject* desk = it->Get();
            if (desk && OwnerOf(desk) == playerId) return desk->GetComponent<ItemContainer>();
        }
    }
    for (auto it = c_GuardList.rbegin(); it != c_GuardList.rend(); ++it) {
        const AIRollCall_Guard* guard = it->Get();
        engine::GameObject* desk = guard ? guard->shakedownDesk.Get() : nullptr;
        if (desk && OwnerOf(desk) == playerId) return desk->GetComponent<ItemContainer>();
    }
    return nullptr;
}

// ---------------------------------------------------------------- the record

// The shakedown in both formats: whether it is ready, the desks still to search (by owner), the
// leader and the desk this guard is on its way to ("NULL" for none).
void AIRollCall_Guard::DescribeSavePart(SaveArchive& record) {
    // One description serves both directions: the locals are filled from the guard's state when
    // writing and overwritten by the archive when reading. Renaming a value therefore cuts it off
    // from records already saved.
    record.Child("Shakedown", [this](SaveArchive& a) {
        bool ready = readyToStartShakedown;
        std::string leaderId = "NULL";
        std::string deskId = "NULL";
        std::vector<std::string> targets;
        if (a.IsWriting()) {
            const engine::GameObject* lead = leader.Get();
            const Character* leadChar = lead ? lead->GetComponent<Character>() : nullptr;
            if (leadChar && leadChar->characterID) leaderId = *leadChar->characterID;
            if (const engine::GameObject* desk = shakedownDesk.Get()) deskId = OwnerOf(desk);
            if (ShakedownTargets) {
                for (const auto& desk : *ShakedownTargets) {
                    const engine::GameObject* d = desk.Get();
                    if (d && d->GetComponent<ItemContainer>()) targets.push_back(OwnerOf(d));
                }
            }
        }
        a.Value("ShakeDownReady", ready);
        a.Value("Leader", leaderId, {.fallback = "NULL"});
        a.Value("Desk", deskId, {.fallback = "NULL"});
        if (a.Is(SaveFormat::TypedText)) {
            a.StringArray("Targets", "Targ", targets);
        } else {
            a.List("Targets", "Targ", targets,
                   [](SaveArchive& target, std::string& id) { target.Value("ID", id); });
        }
        if (a.IsReading()) ApplyShakedown(ready, targets, leaderId, deskId);
    });
}

void AIRollCall_Guard::ApplyShakedown(bool ready, const std::vector<std::string>& targets,
                                      const std::string& leaderId, const std::string& deskId) {
    readyToStartShakedown = ready;
    if (!ShakedownTargets) ShakedownTargets = std::make_shared<std::deque<engine::Ref<engine::GameObject>>>();
    // Each guard's record carries the whole shared queue. Without the clearing, five guards with
    // the same two desks would leave ten entries.
    ShakedownTargets->clear();
    // Desks is set in Start; until that has run, the instance is asked for instead.
    GenericItemContainerManager* desks = Desks ? Desks.Get() : GenericItemContainerManager::GetInstance();
    for (const std::string& id : targets) {
        engine::GameObject* desk = desks && !id.empty() ? desks->GetDeskByOwnerID(id) : nullptr;
        if (desk) {
            ShakedownTargets->emplace_back(desk);
        } else {
            engine::Log::Warning("the saved shakedown desk of \"" + id + "\" no longer exists; skipped",
                                 kLog);
        }
    }
    // Emptied first, so a saved leader whose character cannot be found leaves the role vacant for
    // DoBehaviour to fill.
    leader = nullptr;
    if (leaderId != "NULL") {
        if (Character* c = Character::GetCharacterFromID(leaderId)) leader = c->GetGameObject();
    }
    shakedownDesk = nullptr;
    engine::GameObject* desk = deskId != "NULL" && desks ? desks->GetDeskByOwnerID(deskId) : nullptr;
    if (!desk) return;
    shakedownDesk = desk;
    TravelToDesk();
    if (AIBehaviourController* ai =
            behaviourController ? behaviourController.Get() : GetComponent<AIBehaviourController>()) {
        behaviourController = ai;
        // RoutineEnded, which adds this handler in play, does not run on loading, so it is added
        // here. DoBehaviour has to be in the slot as well, or the pause after the desk would not
        // be counted down.
        ai->PrimaryBehaviourfinished.Remove(this, &AIRollCall_Guard::ReturnToShakedown);
        ai->PrimaryBehaviourfinished.Add(this, &AIRollCall_Guard::ReturnToShakedown);
        AIBehaviourController::Assign(ai->DoBehaviour, this, &AIRollCall_Guard::DoBehaviour);
    }
}

void AIRollCall_Guard::Save_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Writing(node);
    DescribeSavePart(record);
}

void AIRollCall_Guard::Load_BasicJSon(const BasicJSon& node) {
    SaveArchive record = SaveArchive::Reading(node);
    DescribeSavePart(record);
}

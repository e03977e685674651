// What a guard does about offences reported on the world-event bus, and the tellings-off when he
// first sees the player.
#include <memory>

#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIChase.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "framework/AIWorldEventMan.h"
#include "jobs/JobCommon.h"
#include "jobs/JobManager.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {
// Turns offences into a guard's answer: a fight, a spoken line, more heat, or several of these.
// World events reach their handlers through SubscribeReactions. The handlers for single offences
// filter by offender and by sight before they act, except that a hit visitor is answered without
// sight. ShoutAtPlayer instead looks at the player's present state and asks LatenessLine whether
// he is late. The constants here are the heat amounts passed on for each kind of offence.
constexpr float kSeenOffenceHeat = 15.5f;
constexpr float kDroppedContrabandHeat = 20.5f;
constexpr float kCaughtRedHandedHeat = 25.5f;
constexpr float kLateHeat = 10.5f;

Character* CharacterOf(engine::GameObject* go) {
    return go ? go->GetComponent<Character>() : nullptr;
}
}  // namespace

void AICharacter_Guards::SubscribeReactions() {
    AIWorldEventMan::FightHappening.Subscribe(this, &AICharacter_Guards::Fight);
    AIWorldEventMan::Thieving.Subscribe(this, &AICharacter_Guards::Thieving);
    AIWorldEventMan::EscapeAttempt.Subscribe(this, &AICharacter_Guards::EscapeAttempt);
    AIWorldEventMan::Lockdown.Subscribe(this, &AICharacter_Guards::Lockdown);
}

bool AICharacter_Guards::LovesThePlayer() const {
    return opinion && opinion->GetOpinionState() == AIOpinionHandler::opinionEnum::Love;
}

void AICharacter_Guards::Attack(engine::GameObject* offender) {
    if (combat) combat->AddCombatant(offender);
}

void AICharacter_Guards::Fight(engine::GameObject* Hitter, engine::GameObject* Receiver) {
    if (!Hitter) return;
    // A guard who already has combatants takes on no further fight report, not even one about a
    // visitor.
    if (combat && combat->HasCombatants()) return;
    if (const Character* self = ownerChar.Get(); self && (self->isKnockedOut || self->isBound)) return;

    // This case must stay above the sight test below, or guards out of view would not respond.
    if (Receiver && Receiver->CompareTag("Visitor")) {
        // Every idle guard answers a hit visitor, seen or not, by running after the hitter.
        TurnUpToMaximumHeat();
        if (chase && behaviourController) {
            chase->SetTarget(Hitter);
            chase->SetDistance(0.5f);
            AIBehaviourController::Assign(behaviourController->DoCombatBehaviour, chase.Get(),
                                          &AIChase::DoBehaviour);
        }
        return;
    }
    if (!behaviourController || !behaviourController->CanISeeThisObject(Hitter)) return;
    if (Hitter->CompareTag("Guard")) return;
    Character* hitter = CharacterOf(Hitter);
    // A disguise exempts whoever wears it, whereas affection counts for the player alone; either
    // way the guard speaks but does not fight.
    const bool disguised = hitter && hitter->IsDisguised();
    if (disguised || (Hitter->CompareTag("Player") && LovesThePlayer())) {
        SayTo("Text.GuardAlert.DisguiseBeating", true, hitter);
        return;
    }
    Attack(Hitter);
    SayTo("Text.GuardAlert.Fighting", true, hitter);
}

void AICharacter_Guards::Thieving(engine::GameObject* Thief) {
    if (!Thief) return;
    // Affection excuses a theft silently, and unlike in Fight a disguise makes no difference.
    if (Thief->CompareTag("Player") && LovesThePlayer()) return;
    if (!behaviourController || !behaviourController->CanISeeThisObject(Thief)) return;
    engine::Log::Info(GetGameObject()->GetName() + " saw " + Thief->GetName() + " stealing", "Guards");
    Attack(Thief);
    SayTo("Text.GuardAlert.Theft", true, CharacterOf(Thief));
    if (Thief->CompareTag("Player"))
        TurnUpTheHeatShown(kCaughtRedHandedHeat);
    else
        TurnUpTheHeat(kCaughtRedHandedHeat, heatModifier);
}

// Neither affection nor disguise is asked about here: a player in sight is attacked, spoken to and
// given heat.
void AICharacter_Guards::EscapeAttempt(engine::GameObject* NaughtyObj) {
    if (!NaughtyObj || !NaughtyObj->CompareTag("Player")) return;
    if (!behaviourController || !behaviourController->CanISeeThisObject(NaughtyObj)) return;
    Attack(NaughtyObj);
    SayTo("Text.GuardAlert.Fighting", true, CharacterOf(NaughtyObj));
    TurnUpTheHeat(kCaughtRedHandedHeat, heatModifier);
    ShowHeatPopUp();
}

void AICharacter_Guards::Lockdown() {
    TurnUpToMaximumHeat();
}

void AICharacter_Guards::PickedUpObj(engine::GameObject* NaughtyObj) {
    if (!NaughtyObj || !NaughtyObj->CompareTag("Player")) return;
    if (!behaviourController || !behaviourController->CanISeeThisObject(NaughtyObj)) return;
    SayTo("Text.GuardAlert.Carrying", true, CharacterOf(NaughtyObj));
    TurnUpTheHeat(kSeenOffenceHeat, heatModifier);
    ShowHeatPopUp();
}

void AICharacter_Guards::DroppedIllegalObject(engine::GameObject* NaughtyObj) {
    if (!NaughtyObj || !NaughtyObj->CompareTag("Player")) return;
    if (!behaviourController || !behaviourController->CanISeeThisObject(NaughtyObj)) return;
    SayTo("Text.GuardAlert.Fighting", true, CharacterOf(NaughtyObj));
    TurnUpTheHeat(kDroppedContrabandHeat, heatModifier);
    ShowHeatPopUp();
}

// Returns the line for a late player, or null when something excuses him; the caller then adds
// neither words nor heat for lateness.
const char* AICharacter_Guards::LatenessLine() const {
    const Player* controller = playerRef.Get();
    const Character* player = playerChar.Get();
    if (!controller || !player) return nullptr;
    if (controller->location == Player::eLocation::PlayerCell) return nullptr;
    if (controller->isInAppropriateRoutineLocation) return nullptr;
    // The limit itself is still on time, and only the period's first hour counts. With a limit of
    // 10 and a start at 9, 9:10 passes, 9:11 to 9:59 is late and 10:05 passes again.
    if (WorldTime::minutes <= lateToRoutineTime) return nullptr;
    const std::shared_ptr<RoutineManager::RoutinePeriod> period = RoutineManager::GetActiveRoutine();
    if (!period || WorldTime::hours != period->TimeOfRoutine.start) return nullptr;
    if (infirmedForgivenessTimer > 0.0f) return nullptr;
    if (period->RoutineType != RoutineManager::Routines::JobTime) return "Text.Guard.Chat";
    // Only a processing job with work left can be late; cleaning and delivery have no start.
    const JobManager* jobs = JobManager::GetInstance();
    const JobCommon* job = jobs ? jobs->GetCharactersJob(player) : nullptr;
    // The comparison relies on the order of eJobTypeEnum: types placed before processItemsJob are
    // excused, so adding or moving a value can change who may be late.
    if (!job || job->progress >= 1.0f || job->jobType < eJobTypeEnum::processItemsJob) return nullptr;
    return "Text.Guard.Work";
}

// The checks for carrying, clothing, cell and lateness are independent, so offences add up: a
// player who carries something and stands naked in OtherCell gets three lines and three calls of
// 15.5.
void AICharacter_Guards::ShoutAtPlayer() {
    Character* player = playerChar.Get();
    const Player* controller = playerRef.Get();
    if (!player || !controller) return;
    if (player->isCarryingObject) {
        Say("Text.Guard.Carrying", true);
        TurnUpTheHeatShown(kSeenOffenceHeat);
    }
    if (player->currentOutfit == Character::eOutfit::None && !player->isKnockedOut &&
        controller->location != Player::eLocation::Shower && !controller->isInShower()) {
        Say("Text.Guard.Naked", true);
        TurnUpTheHeatShown(kSeenOffenceHeat);
    } else if (player->IsDisguised()) {
        // Reached only when the nakedness test fails, and it costs words without heat.
        Say("Text.GuardAlert.Disguise", true);
    }
    if (controller->location == Player::eLocation::OtherCell) {
        Say("Text.Guard.Cell", true);
        TurnUpTheHeatShown(kSeenOffenceHeat);
    }
    if (const char* line = LatenessLine()) {
        Say(line, true);
        // The sound is optional: with no source or clip the line and the heat still come.
        if (auto* source = GetComponent<engine::AudioSource>(); source && nope)
            source->PlayOneShot(nope, 1.0f);
        TurnUpTheHeatShown(kLateHeat);
    }
}

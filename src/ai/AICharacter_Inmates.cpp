// The inmate kind: start, the passive step, the desk watch and the opinion record.
#include "ai/AICharacter_Inmates.h"

#include <cmath>

#include "ai/AIBehaviourController.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/KOManager.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "framework/SaveArchive.h"
#include "items/GenericItemContainerManager.h"
#include "jobs/QuestManager.h"
#include "regime/RoutineManager.h"
#include "world/MapData.h"
#include "world/MapLoader.h"
#include "world/MapsConfiguration.h"

// Runs an inmate's passive step: it tracks his knock-out, drives the chase while he has
// combatants, and otherwise looks for the player, whom a hating inmate may attack on sight. Start
// links the components, finds his desk, takes fight chance and opinion from the map and adds
// DoBehaviour to the behaviour controller. A fight ends the step early, so looking and reacting to
// being pulled off wait until it is over. The sight flag, the updater's id and the player links
// are shared by all inmates; thefts arrive separately as world events.
ENGINE_REGISTER_COMPONENT(AICharacter_Inmates)

namespace {
constexpr const char* kLog = "Inmates";
}  // namespace

bool AICharacter_Inmates::canAnyoneSeePlayer = false;
std::string AICharacter_Inmates::UpdaterId;
// Static, so one inmate's TakeLinks refreshes the player for all of them.
engine::Ref<Character> AICharacter_Inmates::playerCharacter;
engine::Ref<Player> AICharacter_Inmates::playerRef;

void AICharacter_Inmates::ResetStatics() {
    canAnyoneSeePlayer = false;
    UpdaterId.clear();
    playerCharacter.Reset();
    playerRef.Reset();
}

// ---------------------------------------------------------------- lifecycle

void AICharacter_Inmates::Awake() {
    CharComponent = GetComponent<Character>();
    if (CharComponent) CharComponent->role = Character::eRole::Inmate;
}

void AICharacter_Inmates::OnDestroy() {
    // The next inmate to run takes the sight cycle over.
    if (!UpdaterId.empty() && UpdaterId == OwnId()) UpdaterId.clear();
}

// Empty when there is no character or it has no id; Start then skips the desk lookup.
std::string AICharacter_Inmates::OwnId() const {
    const Character* self = CharComponent.Get();
    return self && self->characterID ? *self->characterID : std::string();
}

void AICharacter_Inmates::TakeLinks() {
    if (!CharComponent) CharComponent = GetComponent<Character>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!combat) combat = GetComponent<Combat>();
    if (!chase) chase = GetComponent<AIChase>();
    if (!chat) chat = GetComponent<AIChat>();
    if (!opinion) opinion = GetComponent<AIOpinionHandler>();
    Player* player = Player::GetInstance();
    playerRef = player;
    playerCharacter = player ? player->character.Get() : nullptr;
}

void AICharacter_Inmates::Start() {
    TakeLinks();
    inCombat = canSeePlayer = couldSeePlayer = WasKnockedOut = false;
    canAnyoneSeePlayer = false;
    // Each inmate's Start empties the post, so it is filled by the first one to run a step
    // afterwards.
    UpdaterId.clear();
    if (behaviourController)
        behaviourController->DoPassiveBehaviour.Add(this, &AICharacter_Inmates::DoBehaviour);
    AIWorldEventMan::Thieving.Subscribe(this, &AICharacter_Inmates::Thieving);

    const std::string id = OwnId();
    const GenericItemContainerManager* desks = GenericItemContainerManager::GetInstance();
    myDesk = desks && !id.empty() ? desks->GetDeskByOwnerID(id) : nullptr;

    SetupMapPlayerFightFreq();
    SetupMapBasedOpinion();
    RegisterFavours();
    if (KOManager* ko = KOManager::GetInstance()) ko->IncrementInmates();
}

// Called from Start, so it replaces whatever value ChanceToAttackPlayer had by then. Without map
// data the frequency counts as Medium.
void AICharacter_Inmates::SetupMapPlayerFightFreq() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    switch (map ? map->ePlayerFightFreq : FightFrequency::Medium) {
        case FightFrequency::Low:
            ChanceToAttackPlayer = 0.3f;
            break;
        case FightFrequency::High:
            ChanceToAttackPlayer = 0.7f;
            break;
        default:
            ChanceToAttackPlayer = 0.5f;
            break;
    }
}

void AICharacter_Inmates::SetupMapBasedOpinion() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (opinion) opinion->SetupMapBasedOpinion(map ? map->eInmateOpinion : Opinion::Medium);
}

// Every inmate with a character can give quests, but he becomes the subject of one only where the
// map allows it.
void AICharacter_Inmates::RegisterFavours() {
    QuestManager* quests = QuestManager::GetInstance();
    if (!quests || !CharComponent) return;
    quests->RegisterAsQuestGiver(CharComponent.Get());
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (map && map->m_bInmatesAsQuestSubjects) quests->RegisterAsQuestSubject(CharComponent.Get());
}

// ---------------------------------------------------------------- the passive step

void AICharacter_Inmates::SightCycle() {
    // Every step of every inmate: the id is compared where it is, not copied.
    static const std::string kNoId;
    // Both choices are lasting const strings, so the reference binds directly; a temporary here
    // would mean a copy on each step.
    const Character* self = CharComponent.Get();
    const std::string& own = self && self->characterID ? *self->characterID : kNoId;
    if (UpdaterId.empty()) UpdaterId = own;
    // If A is the updater and B sees the player, the flag stays set through the inmates after B
    // until A's next step. An inmate without an id matches an empty UpdaterId and then clears the
    // flag as well.
    if (UpdaterId == own) canAnyoneSeePlayer = false;
}

// Reports to the KOManager only when the state changes, with WasKnockedOut as the memory between
// steps.
void AICharacter_Inmates::KnockOutBookkeeping() {
    Character* self = CharComponent.Get();
    if (!self) return;
    if (!WasKnockedOut && self->isKnockedOut) {
        if (KOManager* ko = KOManager::GetInstance()) ko->AddKOedInmate(GetGameObject());
        WasKnockedOut = true;
        return;
    }
    // Being bound delays the recovery: the inmate stays on the knocked-out list until he is both
    // awake and untied.
    if (!WasKnockedOut || self->isKnockedOut || self->isBound) return;
    if (KOManager* ko = KOManager::GetInstance()) ko->RemoveKOedInmate(GetGameObject());
    WasKnockedOut = false;
}

bool AICharacter_Inmates::FightStep() {
    if (combat && combat->HasCombatants()) {
        engine::GameObject* first = combat->combatants.front().Get();
        if (chase) {
            // Set on every step, because the first combatant can change during a fight.
            chase->SetTarget(first);
            chase->SetDistance(kChaseDistance);
        }
        // Installing the chase and the spoken line belong to the start of a fight; inCombat keeps
        // them from repeating each step.
        if (!inCombat) {
            if (chase && behaviourController) {
                AIBehaviourController::Assign(behaviourController->DoCombatBehaviour, chase.Get(),
                                              &AIChase::DoBehaviour);
            }
            inCombat = true;
            SayTo("Text.Inmates.Attacked", first ? first->GetComponent<Character>() : nullptr);
        }
        return true;
    }
    // The first step without combatants takes the chase out of the combat slot and reports the
    // end; later peaceful steps skip this.
    if (inCombat) {
        if (chase) chase->SetTarget(nullptr);
        if (behaviourController) {
            behaviourController->DoCombatBehaviour.Clear();
            behaviourController->TriggerCombatBehaviourfinished();
        }
        inCombat = false;
    }
    return false;
}

void AICharacter_Inmates::LookForPlayer() {
    // Looks only when the counter runs out: a draw of 2 skips one call and looks on the second.
    // Steps spent fighting do not count, since DoBehaviour returns before this.
    if (--m_doPlayerCheck > 0) return;
    m_doPlayerCheck = engine::Random::Range(1, 4);
    Character* player = playerCharacter.Get();
    if (player && behaviourController && behaviourController->CanISeeThisObject(player->GetGameObject())) {
        canSeePlayer = true;
        canAnyoneSeePlayer = true;
        const bool hates = opinion && opinion->GetOpinionState() == AIOpinionHandler::opinionEnum::Hate;
        // The dice are rolled once per sighting, and only for a hating inmate. At a chance of 0.7
        // a roll of 0.65 attacks and 0.8 does not; after that he must lose sight of the player
        // before another roll. A sighting during LightsOut is used up without an attack.
        if (!couldSeePlayer && hates && engine::Random::Value() <= ChanceToAttackPlayer &&
            RoutineManager::ActiveRoutineType() != RoutineManager::Routines::LightsOut) {
            SayOpinionBased();
            // FightStep has already run in this step, so the chase begins with the next one.
            if (combat) combat->AddCombatant(player->GetGameObject());
        }
    } else {
        canSeePlayer = false;
    }
    // Also updated when nothing was seen, which makes the next sighting count as the first.
    couldSeePlayer = canSeePlayer;
}

void AICharacter_Inmates::ForcedOffReactions() {
    Character* self = CharComponent.Get();
    // The two flags are kept while he is interacting and are dealt with on the first step after
    // that.
    if (!self || self->isInteracting()) return;
    if (self->wasForciblyRemoved) {
        // The line is asked for before the opinion is lowered by 10.
        SayOpinionBased();
        if (opinion) opinion->DecreaseOpinion(kPulledOffOpinion, true);
        self->wasForciblyRemoved = false;
        if (behaviourController) behaviourController->TriggerRestartBehaviour();
    }
    // Removal by an AI character costs no opinion and brings no line; the inmate only restarts his
    // behaviour.
    if (self->wasForciblyRemovedByAi) {
        self->wasForciblyRemovedByAi = false;
        if (behaviourController) behaviourController->TriggerRestartBehaviour();
    }
}

void AICharacter_Inmates::DoBehaviour() {
    if (!LoadingManager::IsLoadingFinished()) return;
    if (!playerCharacter) TakeLinks();
    // Has to come before LookForPlayer, or the updater would wipe out the sighting it has just
    // made.
    SightCycle();
    KnockOutBookkeeping();
    if (FightStep()) return;
    LookForPlayer();
    ForcedOffReactions();
}

void AICharacter_Inmates::SayTo(const char* key, Character* target) {
    if (!chat) return;
    chat->NewMessage().SetTargetChar(target).SaySomethingWithSpecificCheck(key, OwnId());
}

void AICharacter_Inmates::SayOpinionBased() {
    if (chat) chat->NewMessage().SaySomethingOpinionBasedWithSpecificCheck(OwnId());
}

// ---------------------------------------------------------------- the desk

void AICharacter_Inmates::Thieving(engine::GameObject* Thief) {
    // Testing myDesk here matters for the comparison below: without a desk, a thief with no
    // interaction target would otherwise match null against null.
    if (!Thief || !Thief->CompareTag("Player") || !myDesk) return;
    if (!behaviourController || !behaviourController->CanISeeThisObject(Thief)) return;
    Character* thief = Thief->GetComponent<Character>();
    // Taking from any other container is ignored, even in plain sight; the desk must be what the
    // thief is interacting with.
    if (!thief || thief->interactionTarget.Get() != myDesk.Get()) return;
    if (opinion) opinion->DecreaseOpinion(kDeskTheftOpinion, true);
    SayTo("Text.Inmates.Desk.Alert", thief);
}

// ---------------------------------------------------------------- record and fields

void AICharacter_Inmates::DescribeSavePart(SaveArchive& record) {
    record.Child("InmateAI", [this](SaveArchive& part) {
        // Holds the current opinion for saving, or 0 without an opinion component; on reading, the
        // record's value takes its place.
        float value = opinion ? opinion->GetOpinion() : 0.0f;
        part.Value("Opinion", value, {.fallback = 0.0f, .textFallback = -1.0f, .xmlAt = 0});
        if (!part.IsReading()) return;
        if (!opinion) opinion = GetComponent<AIOpinionHandler>();
        // A value that is no number is refused (and logged) there; the opinion stays.
        if (opinion) opinion->SetOpinion(value);
    });
}

void AICharacter_Inmates::DescribeFields(engine::FieldTable<AICharacter_Inmates>& f) {
    // Start sets this again from the map, so a value given here does not outlast it.
    ENGINE_FIELD(f, ChanceToAttackPlayer);
}

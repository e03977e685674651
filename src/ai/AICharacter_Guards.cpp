// The guard kind and the shared heat.
#include "ai/AICharacter_Guards.h"

#include <algorithm>
#include <cmath>

#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Camera.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/KOManager.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "framework/SaveArchive.h"
#include "hud/UIItemBuilder.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "jobs/QuestManager.h"
#include "platform/StatSystem.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/WorldTime.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Runs a guard's passive step and the heat that all guards of a level share. Start zeroes that
// heat, adds DoBehaviour to the behaviour controller and watches the keys the guard carries. Each
// step then updates the heat, tracks the guard's own knock-out, and either keeps a chase going
// while Combat has combatants or looks for the player, which can add a combatant and so start a
// chase on a later step. Heat, the sight flag and the hourly records are static, so what one guard
// writes is what the next one reads within the same step.
ENGINE_REGISTER_COMPONENT(AICharacter_Guards)

namespace {
constexpr const char* kLog = "Guards";

// Null until both the player and his character exist, so the result needs a test before use.
Character* ThePlayersCharacter() {
    const Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}
}  // namespace

float AICharacter_Guards::heat = 0.0f;
// Stays set from the moment the heat touches kMaxHeat until it has decayed to 0, which is what
// earns the achievement; ResetHeat clears it without an award.
bool AICharacter_Guards::HeatReachedMax = false;
// Equals the default heatThreshold until a guard's Start overwrites it; with several guards the
// last one started decides the value.
float AICharacter_Guards::HeatThresholdStatic = 85.0f;
bool AICharacter_Guards::canAnyoneSeePlayer = false;
std::optional<std::vector<float>> AICharacter_Guards::heatPerHour;
float AICharacter_Guards::maxHourlyHeat = 0.0f;
float AICharacter_Guards::totalHeatOverTheGame = 0.0f;
int AICharacter_Guards::heatPerHourHour = -1;
// Holds raw pointers, so an entry stays valid only because OnDestroy takes it out again.
std::optional<std::vector<AICharacter_Guards*>> AICharacter_Guards::c_GuardList;

// ---------------------------------------------------------------- shared heat

void AICharacter_Guards::TurnUpTheHeat(float value, float modifier) {
    // With no player character the guard clause is passed over and the heat is still added.
    if (const Character* player = ThePlayersCharacter();
        player && (player->sentToInfirmary || player->sentToSolitary))
        return;
    // At heat 90, a chase begun by a guard who likes the player adds 25.5 x 0.75 = 19.125; the sum
    // of 109.125 is cut to 100 and the maximum is marked as reached.
    heat += value * modifier;
    if (heat >= kMaxHeat) {
        heat = kMaxHeat;
        HeatReachedMax = true;
    }
}

void AICharacter_Guards::TurnUpToMaximumHeat() {
    heat = kMaxHeat;
    HeatReachedMax = true;
}

void AICharacter_Guards::ResetHeat() {
    heat = 0.0f;
    HeatReachedMax = false;
    // Leaves a list that is present but empty, which DailyHeatTotalling skips.
    heatPerHour.emplace();
    maxHourlyHeat = 0.0f;
}

void AICharacter_Guards::DailyHeatTotalling() {
    // The test for an empty list also keeps the division below from dividing by zero. Hourly
    // maxima of 40, 60 and 20 add 120 / 3 = 40 to the total.
    if (!heatPerHour || heatPerHour->empty()) return;
    float sum = 0.0f;
    for (float h : *heatPerHour) sum += h;
    totalHeatOverTheGame += sum / static_cast<float>(heatPerHour->size());
    heatPerHour.emplace();
}

AICharacter_Guards* AICharacter_Guards::GetGuardWithMissingKey() {
    if (!c_GuardList) return nullptr;
    // Walks backwards, so among several guards without a key the one whose Awake ran last is
    // returned.
    for (auto it = c_GuardList->rbegin(); it != c_GuardList->rend(); ++it) {
        if (*it && (*it)->keyMissing) return *it;
    }
    return nullptr;
}

void AICharacter_Guards::ResetStatics() {
    ResetHeat();
    // Has to follow ResetHeat, which leaves an empty list behind, whereas here the list must be
    // absent.
    heatPerHour.reset();
    totalHeatOverTheGame = 0.0f;
    canAnyoneSeePlayer = false;
    HeatThresholdStatic = 85.0f;
    heatPerHourHour = -1;
}

// ---------------------------------------------------------------- lifecycle

void AICharacter_Guards::Awake() {
    ownerChar = GetComponent<Character>();
    if (ownerChar) ownerChar->role = Character::eRole::Guard;
    // The first guard creates the list, and the OnDestroy of the last one drops it again.
    if (!c_GuardList) c_GuardList.emplace();
    c_GuardList->push_back(this);
}

void AICharacter_Guards::OnDestroy() {
    if (!c_GuardList) return;
    std::erase(*c_GuardList, this);
    if (c_GuardList->empty()) c_GuardList.reset();
}

// Component links are looked up only while they are empty, but both player links are read afresh
// on each call. DoBehaviour calls this again as long as playerChar is empty, so a player who
// appears after Start is still picked up.
void AICharacter_Guards::TakeLinks() {
    if (!ownerChar) ownerChar = GetComponent<Character>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!combat) combat = GetComponent<Combat>();
    if (!chase) chase = GetComponent<AIChase>();
    if (!chat) chat = GetComponent<AIChat>();
    if (!opinion) opinion = GetComponent<AIOpinionHandler>();
    playerRef = Player::GetInstance();
    playerChar = ThePlayersCharacter();
}

void AICharacter_Guards::Start() {
    TakeLinks();
    inCombat = canSeePlayer = couldSeePlayer = WasKnockedOut = false;
    canAnyoneSeePlayer = false;
    if (behaviourController)
        behaviourController->DoPassiveBehaviour.Add(this, &AICharacter_Guards::DoBehaviour);

    AIWorldEventMan::WorldReset.Subscribe(this, &AICharacter_Guards::resetKeys);
    AIWorldEventMan::RoutineEnded.Subscribe(this, &AICharacter_Guards::ResetInfirmedForgiveness);
    SubscribeReactions();

    if (ownerChar && ItemManager::GetInstance() && !ownerChar->GiveWeapon(std::string("Baton")))
        engine::Log::Warning(GetGameObject()->GetName() + " got no Baton", kLog);

    // Only keys in the container at this moment get observers: the names are matched against
    // KeysForGuards, and each match is watched for both removal and return.
    if (ItemContainer* container = Container(); container && ItemManager::GetInstance()) {
        const auto& keys = ItemManager::GetInstance()->KeysForGuards;
        std::vector<std::string> held;
        for (engine::GameObject* item : container->GetItems()) {
            const std::string& name = item->GetName();
            if (std::find(keys.begin(), keys.end(), name) != keys.end()) held.push_back(name);
        }
        // The callbacks carry a Ref and test it before use, because the container may call them
        // when the guard is no longer there.
        const engine::Ref<AICharacter_Guards> self(this);
        for (const std::string& name : held) {
            container->RegisterObservingItemsAdded(name, [self](const std::string& id, ItemContainer* c) {
                if (self) self->KeyReplaced(id, c);
            });
            container->RegisterObservingItemsRemoved(name, [self](const std::string& id, ItemContainer* c) {
                if (self) self->KeyStolen(id, c);
            });
        }
    }
    keyMissing = false;
    MissingKeys.emplace();
    if (QuestManager* quests = QuestManager::GetInstance(); quests && ownerChar)
        quests->RegisterAsQuestSubject(ownerChar.Get());

    heat = 0.0f;
    HeatReachedMax = false;
    heatPerHour.emplace();
    totalHeatOverTheGame = 0.0f;
    maxHourlyHeat = 0.0f;
    LastHour = WorldTime::hours;
    // Marks the running hour as already handled, so the first entry is written when the clock
    // moves on to the next hour.
    heatPerHourHour = LastHour;
    // Equal values let the very first step do the heat bookkeeping.
    lastHeat = heat;

    SetupMapBasedOpinion();
    if (KOManager* ko = KOManager::GetInstance()) ko->IncrementGuards();
    HeatThresholdStatic = static_cast<float>(heatThreshold);
}

void AICharacter_Guards::SetupMapBasedOpinion() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (opinion) opinion->SetupMapBasedOpinion(map ? map->eGuardOpinion : Opinion::Medium);
}

void AICharacter_Guards::AwardManOnTheRunAchievement() {
    // Writes a fixed 1 instead of counting up, so earning it again leaves the same value.
    if (StatSystem* stats = StatSystem::TheInstance()) stats->SetStat(kManOnTheRunStat, 1.0f);
}

// ---------------------------------------------------------------- keys

ItemContainer* AICharacter_Guards::Container() const {
    return GetComponent<ItemContainer>();
}

// Adds one entry per removal, so the same name can be listed more than once.
void AICharacter_Guards::KeyStolen(const std::string& itemID, ItemContainer*) {
    keyMissing = true;
    if (!MissingKeys) MissingKeys.emplace();
    MissingKeys->push_back(itemID);
}

void AICharacter_Guards::KeyReplaced(const std::string& itemID, ItemContainer*) {
    if (!MissingKeys) return;
    // Strikes out a single entry per returned key. With two names missing, the first return leaves
    // one listed and keyMissing set; the second empties the list and clears the flag.
    auto it = std::find(MissingKeys->begin(), MissingKeys->end(), itemID);
    if (it != MissingKeys->end()) MissingKeys->erase(it);
    if (MissingKeys->empty()) keyMissing = false;
}

void AICharacter_Guards::RestoreMissingKeys(bool makeRoom) {
    ItemContainer* container = Container();
    ItemManager* registry = ItemManager::GetInstance();
    if (!container || !registry || !MissingKeys) return;
    // The list is emptied first: the container tells only the last key of a frame to its
    // observers, so the names must not wait for them.
    const std::vector<std::string> names = std::move(*MissingKeys);
    MissingKeys.emplace();
    // With 2 keys missing, 5 items held and room for 6, 6 < 7 holds and the container is emptied
    // first. Without makeRoom nothing is thrown out.
    if (makeRoom && container->iMaxNumItems < static_cast<int>(names.size()) + container->Count())
        container->RemoveAllItems(true);
    for (const std::string& name : names) {
        engine::GameObject* key = registry->InstantiateItemByName(name, true);
        if (!key) {
            engine::Log::Error(GetGameObject()->GetName() + ": no key item " + name, kLog);
            continue;
        }
        if (!container->AddItem(key, false, true, true)) {
            engine::Log::Error(GetGameObject()->GetName() + ": no room for key " + name, kLog);
            // The container did not take the key, so the fresh object is destroyed here instead of
            // being left without a holder.
            engine::Destroy(key);
        }
    }
    keyMissing = false;
}

void AICharacter_Guards::resetKeys() {
    if (!MissingKeys) return;
    // No room is made on a world reset: a key that does not fit is logged and dropped, and the
    // guard's other items stay.
    RestoreMissingKeys(false);
}

// ---------------------------------------------------------------- the passive step

void AICharacter_Guards::HeatBookkeeping(float dt) {
    // During a lockdown the heat neither decays nor rises here and no hour is closed. Hours that
    // pass meanwhile yield a single entry afterwards, not one each.
    if (RoutineManager::ActiveRoutineType() != RoutineManager::Routines::Lockdown) {
        const Character* player = playerChar.Get();
        const bool disguisedAndSeen =
            player && player->IsDisguised() &&
            (canAnyoneSeePlayer || AICharacter_Inmates::CanAnyInmateSeeThePlayer() ||
             AICharacter_Camera::CanAnyCamSeeThePlayer());
        if (disguisedAndSeen) {
            heat += heatDisguiseRate * dt;
            if (heat >= kMaxHeat) {
                HeatReachedMax = true;
                heat = kMaxHeat;
            }
        } else if (heat > 0.0f) {
            // The peak is taken before the decay, so a rise since the last step counts at its full
            // height.
            maxHourlyHeat = std::max(maxHourlyHeat, heat);
            heat -= heatDecayRate * dt;
            // Tested before the clamp below: only a fall from the maximum all the way to 0 earns
            // the award, and clearing the flag makes the next award need a new climb to 100.
            if (heat <= 0.0f && HeatReachedMax) {
                AwardManOnTheRunAchievement();
                HeatReachedMax = false;
            }
            heat = std::max(heat, 0.0f);
        }
        if (WorldTime::hours != LastHour) {
            LastHour = WorldTime::hours;
            // One entry per game hour: the first guard to see the new hour closes the old one.
            if (heatPerHourHour != LastHour) {
                // Needed because at heat 0 nothing changes the value, so every guard passes the
                // lastHeat test and gets here; without this shared mark each would push its own
                // entry.
                heatPerHourHour = LastHour;
                if (!heatPerHour) heatPerHour.emplace();
                heatPerHour->push_back(maxHourlyHeat);
                maxHourlyHeat = 0.0f;
            }
        }
    }
    // Cleared only after the disguise test has read it, so guards have to see the player again
    // before it counts once more.
    canAnyoneSeePlayer = false;
}

// Acts on changes only: WasKnockedOut remembers the last known state, so the KOManager hears of
// each fall and each recovery once and not on every step.
void AICharacter_Guards::KnockOutBookkeeping() {
    const Character* self = ownerChar.Get();
    if (!self) return;
    if (!WasKnockedOut && self->isKnockedOut) {
        if (KOManager* ko = KOManager::GetInstance()) ko->AddKOedGuard(GetGameObject());
        WasKnockedOut = true;
        return;
    }
    // A guard who has come round but is still bound goes on counting as knocked out.
    if (!WasKnockedOut || self->isKnockedOut || self->isBound) return;
    if (KOManager* ko = KOManager::GetInstance()) ko->RemoveKOedGuard(GetGameObject());
    WasKnockedOut = false;
    // The theft has its consequence here, when the guard wakes: he gets his keys back and the
    // player goes to solitary.
    if (keyMissing) {
        RestoreMissingKeys(true);
        if (SolitaryManager* solitary = SolitaryManager::GetInstance())
            solitary->SendToSolitary(SolitaryManager::SolitaryCause::MissingKey);
    }
    // Runs before DoBehaviour tests for combatants, so a waking guard who has the player in sight
    // can take up the chase in the same step.
    if (canSeePlayer && combat && playerChar) combat->AddCombatant(playerChar->GetGameObject());
}

void AICharacter_Guards::StartChase() {
    // front() needs a non-empty list; DoBehaviour calls this only after HasCombatants() was true.
    engine::GameObject* first = combat->combatants.front().Get();
    if (chase) chase->SetTarget(first);
    // The target above is refreshed on every step, since the first combatant can change; what
    // follows happens once per chase.
    if (inCombat) return;
    if (chase && behaviourController) {
        AIBehaviourController::Assign(behaviourController->DoCombatBehaviour, chase.Get(),
                                      &AIChase::DoBehaviour);
        chase->TriggerPathAgain();
    }
    inCombat = true;
    if (first && first->CompareTag("Player")) {
        // Costs 25.5 heat at modifier 1, 19.125 at 0.75 and 12.75 at 0.5.
        TurnUpTheHeat(kChaseHeat, heatModifier);
        ShowHeatPopUp();
    }
}

void AICharacter_Guards::EndChase() {
    // DoBehaviour calls this on each step without combatants, so it must do nothing unless a chase
    // was running.
    if (!inCombat) return;
    if (chase) chase->SetTarget(nullptr);
    if (behaviourController) {
        behaviourController->DoCombatBehaviour.Clear();
        behaviourController->TriggerCombatBehaviourfinished();
    }
    inCombat = false;
}

void AICharacter_Guards::Say(const char* key, bool forced) {
    SayTo(key, forced, playerChar.Get());
}

void AICharacter_Guards::SayTo(const char* key, bool forced, Character* target) {
    if (!chat) return;
    const std::string id = ownerChar && ownerChar->characterID ? *ownerChar->characterID : std::string();
    chat->NewMessage().SetTargetChar(target).SetForceSpeech(forced).SaySomethingWithSpecificCheck(key, id);
}

void AICharacter_Guards::TurnUpTheHeatShown(float value) {
    // Comparing before and after keeps the pop-up away when nothing was added, as at heat 100 or
    // while the player is being sent off.
    const float before = heat;
    TurnUpTheHeat(value, heatModifier);
    if (heat > before) ShowHeatPopUp();
}

void AICharacter_Guards::ShowHeatPopUp() {
    UIItemBuilder::ShowStatAdjustment(GetGameObject(), "+HEAT", eStatDisplayType::Negative);
}

bool AICharacter_Guards::SightCheck() {
    // Spreads the sight tests over several steps. A draw of 3 means two calls return at once and
    // the third looks; the initial 0 makes the first call look.
    if (--m_doPlayerCheck > 0) return false;
    m_doPlayerCheck = engine::Random::Range(1, 4);
    Character* player = playerChar.Get();
    const Player* controller = playerRef.Get();
    if (!player || !controller || !behaviourController ||
        !behaviourController->CanISeeThisObject(player->GetGameObject())) {
        canSeePlayer = false;
        // Forgetting the earlier sighting lets the next one count as new, so the guard can tell
        // the player off again.
        couldSeePlayer = false;
        return false;
    }
    canSeePlayer = true;
    canAnyoneSeePlayer = true;
    // The player's own cell and a disguise are the two exemptions after super lights-out.
    if (RoutineManager::IsSuperLightsOut() && controller->location != Player::eLocation::PlayerCell &&
        !player->IsDisguised()) {
        if (SolitaryManager* solitary = SolitaryManager::GetInstance())
            solitary->SendToSolitary(SolitaryManager::SolitaryCause::LightsOut);
        return true;
    }
    if (controller->location == Player::eLocation::OutOfBounds) {
        const float before = heat;
        // Lifts the heat to 100, so with the default threshold of 85 the test below succeeds in
        // this same check and the guard attacks at once.
        TurnUpToMaximumHeat();
        if (heat > before) ShowHeatPopUp();
    }
    if (heat >= static_cast<float>(heatThreshold)) {
        // A knocked-out player is not attacked; the check then carries on to the lines below.
        if (!player->isKnockedOut) {
            if (combat) combat->AddCombatant(player->GetGameObject());
            Say(player->IsDisguised() ? "Text.GuardAlert.DisguiseCaught" : "Text.Guard.Heat", false);
            return true;
        }
    } else {
        const ItemInventory* inventory = player->item_inventory.Get();
        const engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr;
        const ItemObject* item = selected ? selected->GetComponent<ItemObject>() : nullptr;
        // Below the threshold, an item in illegal use is enough for a fight, but the step goes on.
        if (item && item->IsInIllegalUse()) {
            if (combat) combat->AddCombatant(player->GetGameObject());
            Say("Text.GuardAlert.Fighting", true);
        }
    }
    // Only a fresh sighting brings a telling-off; while the player stays in view it is not
    // repeated.
    if (!couldSeePlayer) ShoutAtPlayer();
    couldSeePlayer = canSeePlayer;
    return false;
}

void AICharacter_Guards::DoBehaviour() {
    if (!LoadingManager::IsLoadingFinished()) return;
    const float dt = engine::Time::DeltaTime();
    if (!playerChar) TakeLinks();

    // With a decay of 0.33 and dt 0.02, the first guard takes 50 to 49.9934; the others still
    // remember 50, skip this and store the new value. On the next step the first guard matches
    // again.
    if (lastHeat == heat) HeatBookkeeping(dt);

    // Stored by guards who skipped the bookkeeping too, and before the chase and sight code, whose
    // changes therefore show up as a difference.
    lastHeat = heat;
    // Worked out anew each step, ahead of the code that uses it, so a changed opinion takes effect
    // at once. States other than Like and Love leave it at 1.
    heatModifier = 1.0f;
    if (opinion) {
        if (opinion->GetOpinionState() == AIOpinionHandler::opinionEnum::Like)
            heatModifier = likeHeatModifier;
        else if (opinion->GetOpinionState() == AIOpinionHandler::opinionEnum::Love)
            heatModifier = loveHeatModifier;
    }

    KnockOutBookkeeping();

    if (combat && combat->HasCombatants()) {
        StartChase();
    } else {
        EndChase();
        if (SightCheck()) return;
        // Compares with the value stored earlier in this step, so it reports only heat added since
        // then.
        if (lastHeat < heat) ShowHeatPopUp();
    }

    // Counts down until just below 0 and rests there. While the player is being sent to the
    // infirmary it is refilled on each step that gets this far, so it runs out only after that
    // ends.
    if (infirmedForgivenessTimer >= 0.0f) infirmedForgivenessTimer -= dt;
    if (playerChar && playerChar->sentToInfirmary)
        infirmedForgivenessTimer = WorldTime::ConvertGameTimeToSeconds(1, 0, 0);
}

// ---------------------------------------------------------------- record and fields

void AICharacter_Guards::DescribeSavePart(SaveArchive& record) {
    record.Child("GuardAI", [this](SaveArchive& part) {
        // One description serves both directions: the current opinion is what gets written, and
        // reading replaces it before SetOpinion is called.
        float value = opinion ? opinion->GetOpinion() : 0.0f;
        part.Value("Opinion", value, {.fallback = 0.0f, .textFallback = -1.0f, .xmlAt = 0});
        if (!part.IsReading()) return;
        if (!opinion) opinion = GetComponent<AIOpinionHandler>();
        // A value that is no number is refused (and logged) there; the opinion stays.
        if (opinion) opinion->SetOpinion(value);
    });
}

void AICharacter_Guards::DescribeFields(engine::FieldTable<AICharacter_Guards>& f) {
    // heatModifier is not listed, since DoBehaviour overwrites it on every step.
    ENGINE_FIELD(f, nope);
    ENGINE_FIELD(f, lateToRoutineTime);
    ENGINE_FIELD(f, heatThreshold);
    ENGINE_FIELD(f, heatDecayRate);
    ENGINE_FIELD(f, heatDisguiseRate);
    ENGINE_FIELD(f, likeHeatModifier);
    ENGINE_FIELD(f, loveHeatModifier);
}

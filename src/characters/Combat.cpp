// Combatants and strike damage.
#include "characters/Combat.h"

#include <algorithm>

#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "hud/UICombatController.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "world/CameraShake.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

// Keeps a character's list of current opponents and strikes them when they are in reach.
// AddCombatant and RemoveCombatantAtIndex maintain the list together with combatantsLastSeenTime,
// whose entries must stay at the same indexes. Each Update passes the frame time to UpdateCombat,
// which drops opponents who are out of the fight, tracks whether the others are seen, and lands at
// most one strike per punch interval. For an object tagged Player, a target box follows the latest
// opponent added. DescribeContents carries the list and timers through saving and loading, with
// opponents stored by character ID.
void Combat::FindOwner() {
    if (!owner) owner = GetComponent<Character>();
    if (!ownerStats) ownerStats = GetComponent<CharacterStats>();
    if (!ownerChase) ownerChase = GetComponent<AIChase>();
    if (!ownerAIBehaviourController) ownerAIBehaviourController = GetComponent<AIBehaviourController>();
    ownerIsPlayer = owner && owner->role == Character::eRole::Player;
}

void Combat::Awake() {
    FindOwner();
}

// Looks the components up again for any that Awake did not find; references already set are kept.
void Combat::Start() {
    FindOwner();
    if (GetGameObject()->CompareTag("Player") && !camShake) {
        if (engine::GameObject* cam = engine::GameObject::Find("Main Camera"))
            camShake = cam->GetComponent<CameraShake>();
    }
    if (GetGameObject()->CompareTag("Player") && targetBoxPrefab && !targetBox) CreateTargetBox();
}

void Combat::CreateTargetBox() {
    engine::InstantiateOptions options;
    options.parent = GetTransform();
    // Created hidden; AddCombatant switches it on for the first opponent and
    // RemoveCombatantAtIndex switches it off when the tracked one leaves.
    options.active = false;
    engine::GameObject* box = engine::Instantiate(targetBoxPrefab, options);
    if (!box) return;
    box->SetName(targetBoxPrefab->GetName());
    targetBox = box;
    targetBoxTransform = box->GetTransform();
    targetBoxCombatCtrl = box->GetComponent<UICombatController>();
    if (!targetBoxCombatCtrl) engine::Log::Error("the target box has no UICombatController", "Combat");
}

void Combat::Update() {
    UpdateCombat(engine::Time::DeltaTime());
}

// Seconds between strike attempts; more speed shortens them. With punchTimerInitiator 100 and
// speed 60 it is (100 - 20) / 100 = 0.8, and without stats 1.0. Keep punchTimerInitiator above a
// third of the highest speed: at zero or less, UpdateCombat has no wait between strikes.
float Combat::PunchInterval() const {
    const float speed = ownerStats ? ownerStats->speed() : 0.0f;
    return (punchTimerInitiator - speed / 3.0f) / 100.0f;
}

void Combat::ReportKOStat(const Character* enemy) {
    StatSystem* stats = StatSystem::TheInstance();
    if (!enemy || !stats) return;
    switch (enemy->role) {
        case Character::eRole::Inmate:
            stats->IncStat(kStatKOInmate, 1.0f);
            break;
        case Character::eRole::Guard:
            stats->IncStat(kStatKOGuard, 1.0f);
            break;
        case Character::eRole::Visitor:
            stats->IncStat(kStatKOVisitor, 1.0f);
            break;
        default:
            break;
    }
}

namespace {

// Gives -1 when there is no world or no floor, so two objects without a floor compare as being on
// the same layer.
int GeneralLayerOf(const engine::GameObject* obj) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    const GameFloor* floor = world ? world->GetFloorObjectIsOn(obj) : nullptr;
    return floor ? floor->m_GeneralLayerIndex : -1;
}

// A combatant without a behaviour controller counts as seeing.
bool Sees(AIBehaviourController* viewer, const engine::GameObject* target) {
    return !viewer || viewer->CanISeeThisObject(target);
}

}  // namespace

void Combat::UpdateCombat(float dt) {
    // Nothing below runs without opponents, so punchTimer stands still between fights and keeps
    // what was left of it.
    if (combatants.empty()) return;
    FindOwner();
    Character* me = owner.Get();
    if (!me) return;
    constexpr float kEpsilon = engine::Mathf::Epsilon;
    if (me->HasFood()) me->SetHasFood(false);
    if (punchTimer > kEpsilon) punchTimer = std::max(punchTimer - dt, 0.0f);
    const engine::Vector3 here = GetTransform()->GetPosition();
    // Walks backwards because entries are erased on the way: removing index 1 of three moves index
    // 2 down, and that one has already been handled.
    for (int i = static_cast<int>(combatants.size()) - 1; i >= 0; --i) {
        engine::GameObject* obj = combatants[i].Get();
        Character* other = obj ? obj->GetComponent<Character>() : nullptr;
        // Someone sent to the infirmary is dropped only while the heat is below the threshold; at
        // or above it they stay a target.
        if (!other || other->isKnockedOut || other->isBound || other->sentToSolitary ||
            (other->sentToInfirmary &&
             AICharacter_Guards::GetHeat() < AICharacter_Guards::HeatThresholdStatic)) {
            RemoveCombatantAtIndex(i);
            continue;
        }
        // Skips rather than returns, so the list is still pruned while the owner cannot fight.
        if (me->isKnockedOut || me->isBound || me->isAsleep) continue;
        const float d = engine::Vector3::Distance(here, obj->GetTransform()->GetPosition());
        // An owner following the player skips both the sight and the escape distance tests and
        // goes straight to the strike.
        if (!me->isFollowingPlayer) {
            if (ownerIsPlayer) {
                // For the player the test is reversed: the opponent has to see the player. One who
                // does not is passed over for now but stays on the list.
                if (!Sees(obj->GetComponent<AIBehaviourController>(), GetGameObject())) continue;
            } else {
                if (d > fightEscapeDistance) {
                    RemoveCombatantAtIndex(i);
                    continue;
                }
                if (!Sees(ownerAIBehaviourController.Get(), obj)) {
                    // Despite its name this holds the seconds spent out of sight, not a moment in
                    // time. shoutTimer is shared by all opponents, so two hidden ones advance it
                    // twice per pass.
                    combatantsLastSeenTime[i] += dt;
                    shoutTimer += dt;
                    // Marks the spot once, when an opponent whose position was known is out of
                    // sight on another layer. Clearing the flag keeps the marker from following
                    // the opponent until they are seen again.
                    if (bEnemyLocationKnown && GeneralLayerOf(GetGameObject()) != GeneralLayerOf(obj)) {
                        MarkLastSeen(obj);
                        bEnemyLocationKnown = false;
                    }
                    // With an interest time of 10 and one hidden opponent, the call-out comes just
                    // after 5 seconds and the removal just after 10. Removal is tested first, so
                    // no call-out is made for someone being dropped.
                    if (combatantsLastSeenTime[i] > KeepInterestInTargetTime) {
                        RemoveCombatantAtIndex(i);
                    } else if (shoutTimer > KeepInterestInTargetTime * 0.5f) {
                        LostSightCallOut(other);
                        shoutTimer = 0.0f;
                    }
                    continue;
                }
                combatantsLastSeenTime[i] = 0.0f;
                ClearLastSeen();
                bEnemyLocationKnown = true;
                shoutTimer = 0.0f;
            }
        }
        // Comes after the sight tracking so that this goes on between punches.
        if (punchTimer > kEpsilon) continue;
        float reach = attackReach;
        if (const CharacterStats* s = other->stats.Get()) {
            const StatModifierEnum m = s->restingModifier;
            // A sleeping or resting opponent can be struck from farther away, and the extension is
            // added once even if several of these apply. With reach 1.0 and extension 0.5, a
            // distance of 1.3 hits a sleeper but not someone standing.
            if (other->isAsleep || m == StatModifierEnum::Exercising || m == StatModifierEnum::Sitting ||
                m == StatModifierEnum::Eating)
                reach += attackReachExtension;
        } else if (other->isAsleep) {
            reach += attackReachExtension;
        }
        if (d > reach) continue;
        const float damage = GetAttackDamage();
        me->PlayAttackAnimation();
        other->TakeDamage(damage, GetGameObject());
        // Opponents already knocked out were removed at the top of the loop, so this knockout
        // comes from the strike just made.
        if (ownerIsPlayer && other->isKnockedOut) ReportKOStat(other);
        AIWorldEventMan::TriggerFightHappening(GetGameObject(), obj);
        if (CameraShake* shake = camShake.Get()) shake->Shake();
        // One strike per pass. Leaving here also means the index is not used again after the
        // damage and event calls, should they change the list.
        break;
    }
    // Restarts even when nobody was in reach, so an opponent who steps closer right after a missed
    // chance is struck only when the next interval is over.
    if (punchTimer <= kEpsilon && !combatants.empty()) punchTimer = PunchInterval();
    // Only a pass that itself empties the list gets this far with no opponents; it gives back the
    // food put away at the start.
    if (combatants.empty() && me->ShouldHaveFood() && !me->HasFood()) me->SetHasFood(true);
}

// The counter goes up even if the owner has no AIChat and nothing is said.
void Combat::LostSightCallOut(Character* lost) {
    ++lostSightCallOuts;
    AIChat* chat = GetComponent<AIChat>();
    const Character* me = owner.Get();
    if (!chat || !me) return;
    chat->NewMessage().SetTargetChar(lost).SaySomethingWithSpecificCheck("Text.NPC.LostSightOfTarget",
                                                                         me->characterID.value_or(""), -1.0f);
}

// Moves the existing marker if there is one, so a chase has at most one. The lost object must not
// be null.
void Combat::MarkLastSeen(const engine::GameObject* lost) {
    AIChase* chase = ownerChase.Get();
    if (!chase) return;
    if (!chase->TargetLastSeenPos) chase->TargetLastSeenPos = engine::GameObject::Create(kLastSeenMarkerName);
    chase->TargetLastSeenPos->GetTransform()->SetPosition(lost->GetTransform()->GetPosition());
}

void Combat::ClearLastSeen() {
    AIChase* chase = ownerChase.Get();
    if (!chase || !chase->TargetLastSeenPos) return;
    engine::Destroy(chase->TargetLastSeenPos.Get());
    // Dropping the reference makes the next MarkLastSeen create a new marker instead of moving the
    // destroyed one.
    chase->TargetLastSeenPos.Reset();
}

// Needs the owner references that FindOwner fills and does nothing without them. The owner itself,
// duplicates, objects without a Combat component and characters already knocked out are refused
// before anything changes.
void Combat::AddCombatant(engine::GameObject* combatant) {
    if (!combatant || !owner || !ownerStats || combatant == GetGameObject()) return;
    if (std::any_of(combatants.begin(), combatants.end(),
                    [&](const auto& c) { return c.Get() == combatant; }))
        return;
    if (!combatant->GetComponent<Combat>()) return;
    const Character* other = combatant->GetComponent<Character>();
    if (other && other->isKnockedOut) return;
    if (GetGameObject()->CompareTag("Player") && owner->sentToSolitary) return;
    // Placed after the duplicate check, so the opinion drops once per entry into the list and not
    // on repeated calls. A disguised player costs no opinion.
    if (combatant->CompareTag("Player") && !(other && other->IsDisguised())) {
        if (AIOpinionHandler* opinion = GetComponent<AIOpinionHandler>())
            opinion->DecreaseOpinion(opinion->combatOpinionDecrease, true);
    }
    combatants.emplace_back(combatant);
    // Must go with the line above: UpdateCombat uses the same index for both vectors without a
    // range check.
    combatantsLastSeenTime.push_back(0.0f);
    if (GetGameObject()->CompareTag("Player") && targetBox) {
        targetBox->SetActive(true);
        if (UICombatController* box = targetBoxCombatCtrl.Get()) box->trackedCharacter(combatant);
        if (Player* player = GetComponent<Player>()) player->SelectFist();
    }
}

void Combat::RemoveCombatant(engine::GameObject* combatant) {
    for (size_t i = 0; i < combatants.size(); ++i) {
        if (combatants[i].Raw() == combatant) {
            RemoveCombatantAtIndex(static_cast<int>(i));
            return;
        }
    }
}

// All removals by the other methods here go through this one, which keeps both vectors in step and
// ignores an index out of range.
void Combat::RemoveCombatantAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(combatants.size())) return;
    if (UICombatController* box = targetBoxCombatCtrl.Get(); box && targetBox) {
        // Compared before the erase, while the index still refers to the leaving opponent. The box
        // is hidden only if it tracks that one.
        if (box->trackedCharacter() == combatants[index].Raw()) targetBox->SetActive(false);
    }
    combatants.erase(combatants.begin() + index);
    if (index < static_cast<int>(combatantsLastSeenTime.size()))
        combatantsLastSeenTime.erase(combatantsLastSeenTime.begin() + index);
}

void Combat::RemoveAllCombatants() {
    for (int i = static_cast<int>(combatants.size()) - 1; i >= 0; --i) RemoveCombatantAtIndex(i);
}

// Strength is a percentage of the unarmed damage, and the weapon's damage is added unscaled here.
// Unarmed 10 at strength 50 with a weapon worth 8 gives 5 + 8 = 13; without stats the result is 0.
float Combat::GetAttackDamage() {
    FindOwner();
    if (!ownerStats) return 0.0f;
    float damage = ownerStats->unarmedDamage * (ownerStats->strength() / 100.0f);
    if (owner) {
        if (const ItemObject* weapon = owner->weapon())
            damage += static_cast<float>(ownerStats->GetWeaponDamageByLevel(weapon->eWeaponDamage));
    }
    return damage;
}

// One routine serves both directions so that the two stay matched; a value added here is both
// written and read.
void Combat::DescribeContents(SaveArchive& scope) {
    scope.Child("Combat", [this](SaveArchive& a) {
        std::vector<std::string> ids;
        std::vector<float> times;
        if (a.IsWriting()) {
            for (size_t i = 0; i < combatants.size(); ++i) {
                const engine::GameObject* obj = combatants[i].Get();
                const Character* c = obj ? obj->GetComponent<Character>() : nullptr;
                // Opponents without an ID cannot be found again on loading and are left out.
                if (!c || !c->characterID) continue;
                ids.push_back(*c->characterID);
                times.push_back(i < combatantsLastSeenTime.size() ? combatantsLastSeenTime[i] : 0.0f);
            }
        }
        a.Value("Timer", punchTimer);
        a.Value("LocKnown", bEnemyLocationKnown);
        a.Value("shoutTimer", shoutTimer);
        if (a.Is(SaveFormat::TypedText)) {
            a.StringArray("Combatants", "ID", ids);
            a.FloatArray("LastSeen", "ID", times);
        } else {
            struct Entry {
                std::string id;
                float seen = 0.0f;
            };
            std::vector<Entry> entries;
            // When reading, ids is still empty here, so the list starts empty and is filled by the
            // archive.
            for (size_t i = 0; i < ids.size(); ++i) entries.push_back({ids[i], times[i]});
            a.List("Combatants", "Combatant", entries, [](SaveArchive& e, Entry& entry) {
                e.Value("ID", entry.id);
                e.Value("LastSeen", entry.seen);
            });
            // Unpacks the entries again so that the reading code below is the same for both
            // layouts.
            ids.clear();
            times.clear();
            for (const Entry& entry : entries) {
                ids.push_back(entry.id);
                times.push_back(entry.seen);
            }
        }
        if (a.IsReading()) {
            combatants.clear();
            combatantsLastSeenTime.clear();
            for (size_t i = 0; i < ids.size(); ++i) {
                // The characters must already exist when this runs, since an ID that finds nobody
                // is dropped with a warning.
                Character* c = ids[i].empty() ? nullptr : Character::GetCharacterFromID(ids[i]);
                if (!c) {
                    engine::Log::Warning("a saved combatant \"" + ids[i] + "\" no longer exists; dropped",
                                         "Combat");
                    continue;
                }
                // Added directly rather than through AddCombatant, so loading a fight does not
                // lower opinions a second time or select the fist.
                combatants.emplace_back(c->GetGameObject());
                // Indexed by the saved position, not the new one: if B of A, B, C is gone, C still
                // gets the third time.
                combatantsLastSeenTime.push_back(i < times.size() ? times[i] : 0.0f);
            }
        }
        if (UICombatController* box = targetBoxCombatCtrl.Get()) box->DescribeContents(a);
    });
}

void Combat::Save_BasicJSon(BasicJSon& node) {
    SaveArchive scope = SaveArchive::Writing(node);
    DescribeContents(scope);
}

void Combat::Load_BasicJSon(const BasicJSon& node) {
    SaveArchive scope = SaveArchive::Reading(node);
    DescribeContents(scope);
}

// These are the configured values; the timers and the opponent list change during play and go
// through DescribeContents.
void Combat::DescribeFields(engine::FieldTable<Combat>& f) {
    ENGINE_FIELD(f, attackReach);
    ENGINE_FIELD(f, attackReachExtension);
    ENGINE_FIELD(f, fightEscapeDistance);
    ENGINE_FIELD(f, knockedOutDuration);
    ENGINE_FIELD(f, recoveryHealth);
    ENGINE_FIELD(f, punchTimerInitiator);
    ENGINE_FIELD(f, KeepInterestInTargetTime);
    ENGINE_FIELD(f, targetBoxPrefab);
}

ENGINE_REGISTER_COMPONENT(Combat)

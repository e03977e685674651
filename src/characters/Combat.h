// The fight component of every character that can fight: whom it fights and how hard it hits.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChase;
class BasicJSon;
class CameraShake;
class Character;
class CharacterStats;
class UICombatController;

namespace engine {
class Template;
}

// Each frame while fighting, at most one strike lands: on the highest-index combatant in reach
// once the punch timer has run out. NPCs drop combatants that run off or stay out of sight.
//
// combatants and combatantsLastSeenTime always have the same length; every operation adds and
// removes at the same index in both.
class SaveArchive;

class Combat : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> combatants;
    std::vector<float> combatantsLastSeenTime;
    float attackReach = 1.0f;
    float attackReachExtension = 1.0f;
    float fightEscapeDistance = 9.0f;
    // Seconds a knock-out lasts, and the health on waking.
    float knockedOutDuration = 5.0f;
    float recoveryHealth = 20.0f;
    float punchTimerInitiator = 55.0f;
    float KeepInterestInTargetTime = 10.0f;
    // The box over the player's opponent; made under the player at start.
    engine::Template* targetBoxPrefab = nullptr;

    engine::Ref<Character> owner;
    engine::Ref<CharacterStats> ownerStats;
    engine::Ref<AIChase> ownerChase;
    engine::Ref<AIBehaviourController> ownerAIBehaviourController;
    engine::Ref<CameraShake> camShake;
    engine::Ref<engine::GameObject> targetBox;
    engine::Ref<engine::Transform> targetBoxTransform;
    engine::Ref<UICombatController> targetBoxCombatCtrl;
    bool ownerIsPlayer = false;
    // Seconds until the next strike is allowed.
    float punchTimer = 0.0f;
    bool bEnemyLocationKnown = true;
    // Seconds since this NPC last called out that it lost sight; shared by all its combatants.
    float shoutTimer = 0.0f;
    // How often this NPC has called out "Text.NPC.LostSightOfTarget".
    int lostSightCallOuts = 0;
    // The name of the chase's last-seen marker.
    static constexpr const char* kLastSeenMarkerName = "TargetLastSeenPos";

    // Statistic ids of a knock-out by the player.
    static constexpr int kStatKOInmate = 1009;
    static constexpr int kStatKOGuard = 1008;
    static constexpr int kStatKOVisitor = 1010;

    // Nothing for none, the owner itself, a combatant already listed, an object without Combat
    // or a knocked-out one, and while this player has been sent to solitary. Taking on the player
    // undisguised costs this NPC's opinion of him its combatOpinionDecrease.
    void AddCombatant(engine::GameObject* combatant);
    // Nothing when it is not listed.
    void RemoveCombatant(engine::GameObject* combatant);
    // An index outside the list is ignored.
    void RemoveCombatantAtIndex(int index);
    // Last first.
    void RemoveAllCombatants();
    bool HasCombatants() const { return !combatants.empty(); }
    // unarmedDamage x strength / 100, plus the held weapon's grade damage.
    float GetAttackDamage();
    // Counts a knock-out by the player by the enemy's role; other roles count nothing.
    void ReportKOStat(const Character* enemy);
    // The frame step; nothing while not fighting.
    void UpdateCombat(float dt);
    // (punchTimerInitiator - speed / 3) / 100 seconds.
    float PunchInterval() const;

    // The part "Combat" in the character's record: "Timer", "LocKnown", "shoutTimer", the
    // combatants' ids with the time each was last seen (typed text: the arrays "Combatants" and
    // "LastSeen"; XML: one "Combatant" element each), and with a target box its "Controller".
    // Combatants and times go as pairs: a combatant without a character writes neither, a time
    // missing on reading is 0, and an id that no longer resolves drops its time too. Without the
    // part reading changes nothing; the box's showing is not restored.
    void DescribeContents(SaveArchive& scope);
    // The same, the part alone in typed text.
    void Save_BasicJSon(BasicJSon& node);
    void Load_BasicJSon(const BasicJSon& node);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<Combat>& f);

private:
    void FindOwner();
    void CreateTargetBox();
    void LostSightCallOut(Character* lost);
    // Places the chase's marker (made when missing) at the lost opponent's position.
    void MarkLastSeen(const engine::GameObject* lost);
    // Drops the chase's marker and its object.
    void ClearLastSeen();
};

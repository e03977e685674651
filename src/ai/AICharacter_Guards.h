// The guard kind of AI character and the prison's shared heat.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "framework/SaveRecordPart.h"

class AIBehaviourController;
class AIChase;
class AIChat;
class AIOpinionHandler;
class Character;
class Combat;
class ItemContainer;
class Player;

// The heat, 0 to kMaxHeat, is one value for the whole level: every guard's passive step decays or
// raises it, and offences anywhere add to it. The decay happens once a physics step however many
// guards there are: a guard keeps the books only when the heat is still what it left last step.
class AICharacter_Guards : public engine::Component, public SaveRecordPart {
public:
    static constexpr float kMaxHeat = 100.0f;
    static constexpr float kChaseHeat = 25.5f;
    static constexpr int kManOnTheRunStat = 1002;

    // Shared state.
    static float heat;
    static bool HeatReachedMax;
    static float HeatThresholdStatic;
    static bool canAnyoneSeePlayer;
    // The highest heat of each game hour passed; absent before the first start.
    static std::optional<std::vector<float>> heatPerHour;
    static float maxHourlyHeat;
    static float totalHeatOverTheGame;
    // The clock hour the last entry of heatPerHour was closed for.
    static int heatPerHourHour;
    // All live guards; absent while there are none.
    static std::optional<std::vector<AICharacter_Guards*>> c_GuardList;

    static float GetHeat() { return heat; }
    // Adds value x modifier, at most up to kMaxHeat (no lower bound); nothing while the player is
    // being sent to the infirmary or to solitary.
    static void TurnUpTheHeat(float value, float modifier);
    static void TurnUpToMaximumHeat();
    // Heat 0 and a new hour list; the total over the game stays.
    static void ResetHeat();
    // Adds the mean of the hourly maxima to the total and starts a new list; nothing when empty.
    static void DailyHeatTotalling();
    // The last listed guard with a missing key; null for none.
    static AICharacter_Guards* GetGuardWithMissingKey();
    // Everything back to a fresh process's state.
    static void ResetStatics();

    // Per-guard tunables.
    int lateToRoutineTime = 25;
    int heatThreshold = 85;
    float heatDecayRate = 0.33f;
    float heatDisguiseRate = 0.5f;
    float likeHeatModifier = 0.75f;
    float loveHeatModifier = 0.5f;
    float heatModifier = 1.0f;
    engine::AudioClip* nope = nullptr;

    // Per-guard state.
    float lastHeat = 0.0f;
    int LastHour = 7;
    bool inCombat = false;
    bool canSeePlayer = false;
    bool couldSeePlayer = false;
    bool WasKnockedOut = false;
    bool keyMissing = false;
    std::optional<std::vector<std::string>> MissingKeys;
    float infirmedForgivenessTimer = 0.0f;
    int m_doPlayerCheck = 0;

    engine::Ref<Character> ownerChar;
    engine::Ref<Player> playerRef;
    engine::Ref<Character> playerChar;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Combat> combat;
    engine::Ref<AIChase> chase;
    engine::Ref<AIChat> chat;
    engine::Ref<AIOpinionHandler> opinion;

    bool IsKeyMissing() const { return keyMissing; }
    void KeyStolen(const std::string& itemID, ItemContainer* container);
    void KeyReplaced(const std::string& itemID, ItemContainer* container);
    void resetKeys();
    void ResetInfirmedForgiveness() { infirmedForgivenessTimer = 0.0f; }
    void SetupMapBasedOpinion();
    void AwardManOnTheRunAchievement();
    // Offence reactions (world-event handlers subscribed at start).
    void Fight(engine::GameObject* Hitter, engine::GameObject* Receiver);
    void Thieving(engine::GameObject* Thief);
    void EscapeAttempt(engine::GameObject* NaughtyObj);
    void Lockdown();
    // Not subscribed: in play only cameras answer these two events.
    void PickedUpObj(engine::GameObject* NaughtyObj);
    void DroppedIllegalObject(engine::GameObject* NaughtyObj);
    // The tellings-off when a sight check first sees the player: carrying, naked, in another
    // cell, late for the routine. They add heat but start no fight.
    void ShoutAtPlayer();

    // The passive step, run every physics step once the level has loaded.
    void DoBehaviour();

    std::string_view SavePartName() const override { return "GuardAI"; }
    // "GuardAI": the opinion ("Opinion"); a value that is no finite number keeps the current one.
    void DescribeSavePart(SaveArchive& record) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AICharacter_Guards>& f);

private:
    void TakeLinks();
    void HeatBookkeeping(float dt);
    void KnockOutBookkeeping();
    void RestoreMissingKeys(bool makeRoom);
    void StartChase();
    void EndChase();
    // True when the step ends here.
    bool SightCheck();
    void Say(const char* key, bool forced);
    void SayTo(const char* key, bool forced, Character* target);
    void Attack(engine::GameObject* offender);
    void SubscribeReactions();
    bool LovesThePlayer() const;
    // Whether the player is late for the routine, and the line to tell him off with.
    const char* LatenessLine() const;
    // TurnUpTheHeat with his modifier, and "+HEAT" over him when it rose.
    void TurnUpTheHeatShown(float value);
    void ShowHeatPopUp();
    ItemContainer* Container() const;
};

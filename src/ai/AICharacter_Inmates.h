// The inmate kind of AI character: its per-step logic, the shared "an inmate sees the player" flag
// and the inmate's opinion record.
#pragma once

#include <string>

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
class Player;

// The shared sight flag is one value for the level: every inmate that sees the player sets it, and
// one inmate, the updater, clears it at the start of its own step, so it reads "some inmate saw
// the player within the last cycle". The first inmate to run takes the updater's place; when the
// updater goes, the next one to run takes it over. The statics start empty with each level.
class AICharacter_Inmates : public engine::Component, public SaveRecordPart {
public:
    static constexpr float kChaseDistance = 0.5f;
    static constexpr float kDeskTheftOpinion = 5.0f;
    static constexpr float kPulledOffOpinion = 10.0f;

    // Shared state.
    static bool canAnyoneSeePlayer;
    static std::string UpdaterId;
    static engine::Ref<Character> playerCharacter;
    static engine::Ref<Player> playerRef;

    static bool CanAnyInmateSeeThePlayer() { return canAnyoneSeePlayer; }
    // Everything back to a fresh level's state.
    static void ResetStatics();

    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Combat> combat;
    engine::Ref<AIChase> chase;
    engine::Ref<AIChat> chat;
    engine::Ref<AIOpinionHandler> opinion;
    // Chance, 0 to 1, that a hating inmate attacks the player when it first sees him.
    float ChanceToAttackPlayer = 0.5f;
    bool canSeePlayer = false;
    bool couldSeePlayer = false;
    bool WasKnockedOut = false;
    // The chase is in the combat slot.
    bool inCombat = false;
    engine::Ref<Character> CharComponent;
    // Physics steps until the next look for the player.
    int m_doPlayerCheck = 0;
    // The own desk; none when the inmate owns none.
    engine::Ref<engine::GameObject> myDesk;

    // The passive step, run every physics step once the level has loaded.
    void DoBehaviour();
    // Someone took from a container: the inmate minds only the player at its own desk, in sight.
    void Thieving(engine::GameObject* Thief);
    // Low 0.3, High 0.7, Medium and anything else 0.5.
    void SetupMapPlayerFightFreq();
    void SetupMapBasedOpinion();

    std::string_view SavePartName() const override { return "InmateAI"; }
    // "InmateAI": the opinion ("Opinion"; missing: -1 in typed text, 0 in XML); a value that is
    // no finite number keeps the current one.
    void DescribeSavePart(SaveArchive& record) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AICharacter_Inmates>& f);

private:
    void TakeLinks();
    std::string OwnId() const;
    void SightCycle();
    void KnockOutBookkeeping();
    // True when the step ends here.
    bool FightStep();
    void LookForPlayer();
    void ForcedOffReactions();
    void SayTo(const char* key, Character* target);
    void SayOpinionBased();
    void RegisterFavours();
};

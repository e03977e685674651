// An NPC's opinion of the player: the value, its state, the drift and the changes.
#pragma once

#include <string>

#include "ai/Opinion.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChat;
class Character;

// States: below HateLimit Hate, below DislikeLimit Dislike, below Likelimit Like, up to and
// including kMaxOpinion Love; a value above kMaxOpinion keeps the state it had. Changes are
// capped to 0..100 and discarded while the player is being sent to the infirmary or solitary;
// values set directly are not clamped, but a non-finite one is refused (logged, nothing changes).
// Each physics step the value drifts by RateOfChangeOverTime a second toward the band
// TargetOpinion +- TargetOpinionRange and stops at its edge.
class AIOpinionHandler : public engine::Component {
public:
    enum class opinionEnum : int32_t { Hate = 0, Dislike = 1, Like = 2, Love = 3, None = 4 };

    static constexpr float kMaxOpinion = 100.0f;

    float GetOpinion() const { return m_Opinion; }
    opinionEnum GetOpinionState() const { return opinionState; }
    // False (logged, nothing changed) for a non-finite value.
    bool SetOpinion(float inOp);
    void IncreaseOpinion(float value, bool showVisual, bool ignoreModifier);
    void DecreaseOpinion(float value, bool showVisual);
    // A uniform starting value of the map's band, both ends included: Lowest 10..20, Low 20..40,
    // Medium (and any unknown value) 40..60, High 60..80, Highest 80..95.
    void SetupMapBasedOpinion(Opinion eMapOpinion);

    void CalcOpinionStateFromOpinion();
    void SetTargetOpinion();
    void AlterOpinionOverTime();
    void OpinionQuestCheck();
    void OpinionNoLongerLoveCheck();

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AIOpinionHandler>& f);

    // Data fields. The companions are taken from the own object at start when not set.
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Character> character;
    engine::Ref<AIChat> chat;
    float HateLimit = 25.0f;
    float DislikeLimit = 50.0f;
    float Likelimit = 90.0f;
    float TargetOpinion = 50.0f;
    float TargetOpinionRange = 5.0f;
    float TargetOpinionForTeamMates = 90.0f;
    float RateOfChangeOverTime = 0.01f;
    float opinionGainModifier = 1.0f;
    float combatOpinionDecrease = 15.0f;
    float m_Opinion = 0.0f;
    opinionEnum opinionState = opinionEnum::Hate;
    opinionEnum lastopinionState = opinionEnum::None;

private:
    static bool PlayerInTransfer();
    void Changed();
    void ShowPopUp(const char* text, bool positive);
};

ENGINE_ENUM_NAMES(AIOpinionHandler::opinionEnum, Hate, Dislike, Like, Love, None)

// An NPC's opinion of the player.
#pragma once

#include "ai/Opinion.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"

// So far the value, the value it drifts towards and the coarse state; the drift and the changes
// with their pop-ups come with the AI's opinions.
class AIOpinionHandler : public engine::Component {
public:
    enum class opinionEnum : int { Hate = 0, Dislike = 1, Like = 2, Love = 3, None = 4 };

    static constexpr float HateLimit = 25.0f;
    static constexpr float DislikeLimit = 50.0f;
    static constexpr float Likelimit = 90.0f;

    // 0 to 100.
    float GetOpinion() const { return m_Opinion; }
    // Not clamped: above 100 the state stays as it was, below 0 it is Hate.
    void SetOpinion(float value);
    opinionEnum GetOpinionState() const { return opinionState; }
    void CalcOpinionStateFromOpinion();
    // A uniform start value in the band of the map's setting (Medium for anything unknown).
    void SetupMapBasedOpinion(Opinion eMapOpinion);

    void Start() override;

    static void DescribeFields(engine::FieldTable<AIOpinionHandler>& f);

    // Data fields.
    float m_Opinion = 50.0f;
    float TargetOpinion = 50.0f;
    opinionEnum opinionState = opinionEnum::Hate;
};

ENGINE_ENUM_NAMES(AIOpinionHandler::opinionEnum, Hate, Dislike, Like, Love, None)

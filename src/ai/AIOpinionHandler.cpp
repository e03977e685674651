// An NPC's opinion of the player.
#include "ai/AIOpinionHandler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"

ENGINE_REGISTER_COMPONENT(AIOpinionHandler)

void AIOpinionHandler::SetOpinion(float value) {
    m_Opinion = value;
    CalcOpinionStateFromOpinion();
}

void AIOpinionHandler::CalcOpinionStateFromOpinion() {
    if (m_Opinion < HateLimit)
        opinionState = opinionEnum::Hate;
    else if (m_Opinion < DislikeLimit)
        opinionState = opinionEnum::Dislike;
    else if (m_Opinion < Likelimit)
        opinionState = opinionEnum::Like;
    else if (m_Opinion <= 100.0f)
        opinionState = opinionEnum::Love;
}

void AIOpinionHandler::SetupMapBasedOpinion(Opinion eMapOpinion) {
    float low = 40.0f;
    float high = 60.0f;
    switch (eMapOpinion) {
        case Opinion::Lowest:
            low = 10.0f, high = 20.0f;
            break;
        case Opinion::Low:
            low = 20.0f, high = 40.0f;
            break;
        case Opinion::High:
            low = 60.0f, high = 80.0f;
            break;
        case Opinion::Highest:
            low = 80.0f, high = 95.0f;
            break;
        default:
            break;
    }
    SetOpinion(engine::Random::Range(low, high));
}

void AIOpinionHandler::Start() {
    CalcOpinionStateFromOpinion();
}

void AIOpinionHandler::DescribeFields(engine::FieldTable<AIOpinionHandler>& f) {
    ENGINE_FIELD(f, m_Opinion);
    ENGINE_FIELD(f, TargetOpinion);
}

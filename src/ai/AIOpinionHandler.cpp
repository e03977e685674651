// An NPC's opinion of the player.
#include "ai/AIOpinionHandler.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AIOpinionHandler)

void AIOpinionHandler::DescribeFields(engine::FieldTable<AIOpinionHandler>& f) {
    ENGINE_FIELD(f, m_Opinion);
    ENGINE_FIELD(f, TargetOpinion);
}

// An NPC's opinion of the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// So far the value and the value it drifts towards; the drift, the states and the changes with
// their pop-ups come with the AI's opinions.
class AIOpinionHandler : public engine::Component {
public:
    // 0 to 100.
    float GetOpinion() const { return m_Opinion; }

    static void DescribeFields(engine::FieldTable<AIOpinionHandler>& f);

    // Data fields.
    float m_Opinion = 50.0f;
    float TargetOpinion = 50.0f;
};

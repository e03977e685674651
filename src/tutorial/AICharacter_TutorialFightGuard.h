// The tutorial's guard to be knocked out: he stands still until someone fights him, then chases
// and fights back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChase;
class AIChat;
class Combat;

// Plugs one passive behaviour into the guard's controller. While he has combatants the chase of
// the first one holds the combat slot; the fighting line is said once when a fight starts, and the
// controller is told once when the last combatant is gone. The references default to the
// components on the guard's own object.
class AICharacter_TutorialFightGuard : public engine::Component {
public:
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Combat> combat;
    engine::Ref<AIChase> chase;
    engine::Ref<AIChat> chat;
    bool inCombat = false;

    static constexpr const char* kFightingKey = "Text.GuardAlert.Fighting";
    static constexpr float kChaseDistance = 0.5f;

    // One physics step.
    void DoBehaviour();

    void Start() override;

    static void DescribeFields(engine::FieldTable<AICharacter_TutorialFightGuard>& f);
};

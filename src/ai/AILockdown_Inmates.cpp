// Inmates in a lockdown.
#include "ai/AILockdown_Inmates.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "items/GenericItemContainerManager.h"

// Keeps an inmate at its own bed for a lockdown and has it repeat a line there at random
// intervals. ChooseTarget picks the bed, Arrived draws the first wait into chatTimer, and
// IdleActions counts it down and redraws it.
ENGINE_REGISTER_COMPONENT(AILockdown_Inmates)

void AILockdown_Inmates::DescribeFields(engine::FieldTable<AILockdown_Inmates>& f) {
    f.Inherit<AIInmateRoutine>();
    ENGINE_FIELD(f, MinChatTime);
    ENGINE_FIELD(f, MaxChatTime);
}

void AILockdown_Inmates::Start() {
    AIInmateRoutine::Start();
    cells = GenericItemContainerManager::GetInstance();
}

bool AILockdown_Inmates::ChooseTarget() {
    return TargetOwnBed(cells, bed);
}

void AILockdown_Inmates::Arrived() {
    chatTimer = Draw(MinChatTime, MaxChatTime);
}

void AILockdown_Inmates::IdleActions() {
    chatTimer -= engine::Time::DeltaTime();
    if (chatTimer >= 0.0f) return;
    Say("Text.Lockdown");
    chatTimer = Draw(MinChatTime, MaxChatTime);
}

void AILockdown_Inmates::PeriodEnded() {
    // No bed means no stay to end, and clearing it below makes a repeated call do nothing.
    if (!bed) return;
    if (Character* c = character.Get()) c->autoClearInteractionHandler = true;
    bed = nullptr;
}

// Inmates at lights out.
#include "ai/AILightsOut_Inmates.h"

#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "items/GenericItemContainerManager.h"
#include "regime/ObjectInteraction.h"

// Sends an inmate to its own bed at lights out and keeps watch that it really falls asleep.
// Arrived sets bJumpIntoBed, and IdleActions then calls JumpIntoBed and WatchSleep. An inmate that
// stays awake for too long has its routine flags set back so that the walk to bed can begin again.
// The bed found by ChooseTarget is shared by all these steps until PeriodEnded drops it.
ENGINE_REGISTER_COMPONENT(AILightsOut_Inmates)

void AILightsOut_Inmates::DescribeFields(engine::FieldTable<AILightsOut_Inmates>& f) {
    f.Inherit<AIInmateRoutine>();
    ENGINE_FIELD(f, m_SleepPendingTimeout);
}

void AILightsOut_Inmates::Start() {
    AIInmateRoutine::Start();
    cells = GenericItemContainerManager::GetInstance();
    // Written as a negation so that a NaN timeout is replaced too; a plain test for 0 or less
    // would let it through.
    if (!(m_SleepPendingTimeout > 0.0f)) {
        engine::Log::Error(GetGameObject()->GetName() + ": a sleep timeout of " +
                               std::to_string(m_SleepPendingTimeout) + " s is not above 0; " +
                               std::to_string(static_cast<int>(kDefaultSleepPendingTimeout)) + " s used",
                           "AI");
        m_SleepPendingTimeout = kDefaultSleepPendingTimeout;
    }
}

void AILightsOut_Inmates::PeriodStarted() {
    bJumpIntoBed = false;
    m_bSleepPending = false;
}

bool AILightsOut_Inmates::ChooseTarget() {
    return TargetOwnBed(cells, bed);
}

void AILightsOut_Inmates::Arrived() {
    m_SleepPendingProgress = 0.0f;
    m_bSleepPending = false;
    bJumpIntoBed = true;
}

void AILightsOut_Inmates::IdleActions() {
    if (bJumpIntoBed) JumpIntoBed();
    WatchSleep();
}

void AILightsOut_Inmates::JumpIntoBed() {
    Character* self = character.Get();
    engine::GameObject* target = bed.Get();
    if (!self || !target) return;
    const ObjectInteraction* interaction = m_BedInteraction.Of(target);
    const Player* player = Player::GetInstance();
    const Character* playerCharacter = player ? player->character.Get() : nullptr;
    // Only the first interactor is compared with the player. If he has the bed, the inmate takes
    // him on as a combatant and stops trying to get in; WatchSleep still runs, so the timeout can
    // bring another attempt.
    if (interaction && playerCharacter && !interaction->interactors.empty() &&
        interaction->interactors.front().Get() == playerCharacter) {
        if (Combat* combat = self->combat.Get()) combat->AddCombatant(playerCharacter->GetGameObject());
        bJumpIntoBed = false;
        return;
    }
    self->SetObjectInteractionHandler(target, "SleepingState", {}, {});
    self->Interact(false);
    self->autoClearInteractionHandler = true;
}

void AILightsOut_Inmates::WatchSleep() {
    const Character* self = character.Get();
    if (!self) return;
    if (self->isAsleep) {
        if (m_bSleepPending) {
            m_bSleepPending = false;
            m_SleepPendingProgress = 0.0f;
        }
        return;
    }
    // The first waking frame only starts the watch; time is added from the next one. With a
    // timeout of 3 s and frames of 0.5 s, the seventh waking frame in a row reaches the limit.
    // Falling asleep in between sets the count back to 0.
    if (!m_bSleepPending) {
        m_bSleepPending = true;
        return;
    }
    m_SleepPendingProgress += engine::Time::DeltaTime();
    if (m_SleepPendingProgress < m_SleepPendingTimeout) return;
    m_SleepPendingProgress = 0.0f;
    m_bSleepPending = false;
    // Puts the inherited flags back to ready and not walking, so the inmate can set out again; a
    // new arrival then sets bJumpIntoBed once more.
    readyToStart = true;
    movingToTarget = false;
}

void AILightsOut_Inmates::PeriodEnded() {
    m_SleepPendingProgress = 0.0f;
    m_bSleepPending = false;
    bed = nullptr;
}

bool AILightsOut_Inmates::IsAtPlace() const {
    if (!AIInmateRoutine::IsAtPlace()) return false;
    const Character* self = character.Get();
    const engine::GameObject* target = bed.Get();
    // Standing at the bed is not enough: the inmate must be asleep, and its interaction target
    // must be this very bed.
    return self && target && self->isAsleep && self->interactionTarget.Get() == target;
}

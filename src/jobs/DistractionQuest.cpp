// The distraction favour.
#include "jobs/DistractionQuest.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"
#include "regime/RoutineManager.h"

// Picks a routine period for the favour, hooks the quest manager's damage event once the quest is
// accepted, and completes the quest on the first hit that meets its terms. A quest from a save
// keeps its period and, if already taken, hooks the event during set-up. m_listening keeps the
// handler from being added twice, and both completion and destruction take it out again.
void DistractionQuest::SetUpQuest() {
    QuestCommon* q = quest.Get();
    q->OnQuestAccepted = [this] { StartQuest(); };
    if (!q->bIsLoadedFromSave) q->questRoutinePeriod = RoutineManager::GetRandomQuestValidRoutinePeriod(true);
    // No period qualifies: nothing could complete it, so it is not offered.
    if (!q->questRoutinePeriod) {
        Withdraw();
        return;
    }
    if (q->bIsLoadedFromSave && q->isTaken()) StartQuest();
}

void DistractionQuest::StartQuest() {
    QuestManager* manager = QuestManager::GetInstance();
    if (!Live() || !manager || m_listening) return;
    manager->characterTakingDamage.Add(this, &DistractionQuest::OnCharacterTakingDamage);
    m_listening = true;
}

void DistractionQuest::StopListening() {
    if (!m_listening) return;
    m_listening = false;
    if (QuestManager* manager = QuestManager::GetInstance())
        manager->characterTakingDamage.Remove(this, &DistractionQuest::OnCharacterTakingDamage);
}

void DistractionQuest::OnCharacterTakingDamage(Character* /*victim*/, Character* assailant,
                                               float /*damage*/) {
    if (!Live() || !assailant || assailant->role != Character::eRole::Player) return;
    const RoutineManager::RoutinePeriod* period = quest->questRoutinePeriod;
    const Player* player = Player::GetInstance();
    if (!period || !player || RoutineManager::GetCurrentRoutinePeriod() != period->RoutineSubType) return;
    // The place is looked up at the moment of the hit, so it is not stored with the quest.
    if (RoutineManager::GetRoutinePeriodLocation(period->RoutineSubType) != player->location) return;
    // Unhooked before completing, so that a further hit during QuestCompleted does not complete
    // the quest twice.
    StopListening();
    quest->QuestCompleted();
}

void DistractionQuest::OnDestroy() {
    StopListening();
}

ENGINE_REGISTER_COMPONENT(DistractionQuest)

// The beat-up favour.
#include "jobs/BeatUpQuest.h"

#include "characters/Character.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

// Turns the player's knock-out of the quest's subject into a completed quest. Set-up draws a
// subject for a new quest and leaves the listening to acceptance, or resumes it at once when a
// loaded quest was already taken. The damage event does no more than set a flag; Update then waits
// out the timeout, stops listening and completes the quest.
void BeatUpQuest::SetUpQuest() {
    QuestCommon* q = quest.Get();
    QuestManager* manager = QuestManager::GetInstance();
    if (!q->bIsLoadedFromSave)
        q->questSubject = manager->FindRandomSubjectForQuest(q->questGiver.Get(), false);
    q->OnQuestAccepted = [this] { StartQuest(); };
    // A favour nobody can be the subject of cannot be done: it is not offered.
    if (!q->questSubject) {
        Withdraw();
        return;
    }
    victimName = q->questSubject->characterName;
    if (q->bIsLoadedFromSave && q->isTaken()) StartQuest();
}

void BeatUpQuest::StartQuest() {
    QuestManager* manager = QuestManager::GetInstance();
    // Acceptance and a loaded, taken quest both lead here, so the flag keeps the handler from
    // being added twice.
    if (!manager || m_listening) return;
    manager->characterTakingDamage.Add(this, &BeatUpQuest::OnCharacterTakingDamage);
    m_listening = true;
}

void BeatUpQuest::StopListening() {
    if (!m_listening) return;
    m_listening = false;
    if (QuestManager* manager = QuestManager::GetInstance())
        manager->characterTakingDamage.Remove(this, &BeatUpQuest::OnCharacterTakingDamage);
}

void BeatUpQuest::OnCharacterTakingDamage(Character* victim, Character* assailant, float /*damage*/) {
    if (!Live()) return;
    if (assailant && assailant->role == Character::eRole::Player && victim &&
        victim == quest->questSubject.Get() && victim->isKnockedOut)
        m_beatUpComplete = true;
}

void BeatUpQuest::Update() {
    if (!m_beatUpComplete || !Live()) return;
    m_TimePassed += engine::Application::Current().GetTime().deltaTime;
    // With the default timeout of 1.0 and frames of 0.4 s the sum runs 0.4, 0.8, 1.2, so the third
    // frame completes the quest.
    if (m_TimePassed <= m_PopupTimeout) return;
    // Cleared before QuestCompleted, so that later frames return early and cannot complete it
    // again.
    m_beatUpComplete = false;
    m_TimePassed = 0.0f;
    StopListening();
    quest->QuestCompleted();
}

void BeatUpQuest::OnDestroy() {
    StopListening();
}

void BeatUpQuest::DescribeFields(engine::FieldTable<BeatUpQuest>& f) {
    ENGINE_FIELD(f, m_PopupTimeout);
}

ENGINE_REGISTER_COMPONENT(BeatUpQuest)

// The favour kinds' common start.
#include "jobs/QuestKind.h"

#include "engine/core/GameObject.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

// Starts the common part before the kind's own set-up, so SetUpQuest can rely on ticket and cash.
// A later withdrawal picks the list to remove from by whether the favour was accepted.
void QuestKind::Start() {
    quest = GetComponent<QuestCommon>();
    if (!quest || !QuestManager::GetInstance()) {
        GetGameObject()->SetActive(false);
        return;
    }
    // The call does nothing if the common component has started already.
    quest->StartCommon();
    SetUpQuest();
}

bool QuestKind::Live() const {
    const QuestCommon* q = quest.Get();
    return q && !q->HasEnded();
}

void QuestKind::Withdraw() {
    QuestCommon* q = quest.Get();
    QuestManager* manager = QuestManager::GetInstance();
    if (!q || !manager) return;
    if (q->isTaken())
        manager->RemoveAndDestroyActiveQuest(q);
    else
        manager->RemoveAndDestroyAvailableQuest(q);
}

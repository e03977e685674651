// Accepted favours.
#include "jobs/QuestManager.h"

#include "engine/core/ComponentRegistry.h"
#include "jobs/QuestCommon.h"

QuestManager* QuestManager::s_Instance = nullptr;

bool QuestManager::IsQuestInActiveQuestList(const QuestCommon* questToCheck) const {
    if (!questToCheck) return false;
    for (const auto& q : m_ActiveQuests) {
        if (q.Get() == questToCheck) return true;
    }
    return false;
}

void QuestManager::ItemWasPickedUpByPlayer(Character* character, engine::GameObject* item) {
    if (s_Instance) s_Instance->itemPickedUp.Raise(character, item);
}

void QuestManager::Awake() {
    s_Instance = this;
}

void QuestManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(QuestManager)

// Accepted favours.
#include "jobs/QuestManager.h"

#include "characters/Character.h"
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

bool QuestManager::IsQuestGiver(const Character* giver) const {
    for (const auto& g : m_QuestGivers) {
        if (g.Get() == giver) return true;
    }
    return false;
}

void QuestManager::RegisterAsQuestGiver(Character* giver) {
    if (giver && !IsQuestGiver(giver)) m_QuestGivers.emplace_back(giver);
}

void QuestManager::RegisterAsQuestSubject(Character* subject) {
    if (!subject) return;
    for (const auto& s : m_QuestSubjects) {
        if (s.Get() == subject) return;
    }
    m_QuestSubjects.emplace_back(subject);
}

void QuestManager::RemoveAvailableQuestAndGiverFromList(Character* giver) {
    std::erase_if(m_QuestGivers, [giver](const engine::Ref<Character>& g) { return !g || g.Get() == giver; });
}

void QuestManager::ItemWasPickedUpByPlayer(Character* character, engine::GameObject* item) {
    if (s_Instance) s_Instance->itemPickedUp.Raise(character, item);
}

void QuestManager::CharacterHasTakenDamage(Character* victim, Character* assailant, float damage) {
    if (s_Instance) s_Instance->characterTakingDamage.Raise(victim, assailant, damage);
}

void QuestManager::Awake() {
    s_Instance = this;
}

void QuestManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(QuestManager)

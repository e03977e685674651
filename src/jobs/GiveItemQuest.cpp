// The give favour.
#include "jobs/GiveItemQuest.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "items/ItemManager.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

// Names an item for the favour and completes the quest when the giver is handed an item of that
// name. Start puts validItems through the shared validation before the base start, so the base
// works with the checked list. From acceptance, or from set-up for a taken quest out of a save, a
// callback stays in the quest manager under m_givenKey, where 0 means none is held.
void GiveItemQuest::Start() {
    if (onlyPickFromValidItems) QuestCommon::ValidateQuestItemsList(validItems);
    QuestKind::Start();
}

void GiveItemQuest::SetUpQuest() {
    QuestCommon* q = quest.Get();
    q->OnQuestAccepted = [this] { StartQuest(); };
    if (!q->bIsLoadedFromSave) q->questItemName = ChooseQuestItem();
    if (q->questItemName.empty()) {
        Withdraw();
        return;
    }
    if (q->bIsLoadedFromSave && q->isTaken()) StartQuest();
}

std::string GiveItemQuest::ChooseQuestItem() {
    if (onlyPickFromValidItems && !validItems.empty()) {
        // The size is passed as the upper bound, so Range has to leave it out: three templates
        // give indices 0 to 2.
        const engine::Template* t =
            validItems[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(validItems.size())))];
        // A null entry gives an empty name, which SetUpQuest answers by withdrawing the quest, not
        // by drawing again.
        return t ? t->GetName() : std::string();
    }
    const ItemManager* items = ItemManager::GetInstance();
    return items ? items->GetRandomItemName() : std::string();
}

void GiveItemQuest::StartQuest() {
    QuestManager* manager = QuestManager::GetInstance();
    if (!Live() || !manager || m_givenKey) return;
    m_givenKey = manager->AddItemGivenToCharacter(
        [this](Character* c, engine::GameObject* item) { return OnItemGivenByPlayer(c, item); }, this);
}

void GiveItemQuest::StopListening() {
    if (!m_givenKey) return;
    if (QuestManager* manager = QuestManager::GetInstance()) manager->RemoveItemGivenToCharacter(m_givenKey);
    m_givenKey = 0;
}

bool GiveItemQuest::OnItemGivenByPlayer(Character* inmate, engine::GameObject* item) {
    if (!Live() || !inmate || inmate != quest->questGiver.Get() || !item ||
        item->GetName() != quest->questItemName)
        return false;
    StopListening();
    quest->QuestCompleted();
    return true;
}

void GiveItemQuest::OnDestroy() {
    StopListening();
}

void GiveItemQuest::DescribeFields(engine::FieldTable<GiveItemQuest>& f) {
    ENGINE_FIELD(f, onlyPickFromValidItems);
    ENGINE_FIELD(f, validItems);
}

ENGINE_REGISTER_COMPONENT(GiveItemQuest)

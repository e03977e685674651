// The retrieve favour.
#include "jobs/RetrieveItemQuest.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

// Runs a favour from the choice of its item to completion or clean-up. SetUpQuest picks an item
// and a subject, or keeps those loaded from a save, and ties StartQuest to acceptance. StartQuest
// puts the item in the subject's desk or pockets and listens for pick-ups by the player. The
// favour's ticket, stamped on the item as questId, tells this item from others of the same name,
// and 0 means no ticket. Completion, failure and destruction each go through StopListening, which
// takes the listener off again.
void RetrieveItemQuest::Start() {
    if (onlyPickFromValidItems) QuestCommon::ValidateQuestItemsList(validItems);
    QuestKind::Start();
}

void RetrieveItemQuest::SetUpQuest() {
    QuestCommon* q = quest.Get();
    QuestManager* manager = QuestManager::GetInstance();
    // Set for loaded favours too, since one that was saved while on offer can still be accepted.
    q->OnQuestAccepted = [this] { StartQuest(); };
    if (!q->bIsLoadedFromSave) {
        if (engine::GameObject* item = ChooseQuestItem()) {
            if (ItemObject* io = item->GetComponent<ItemObject>()) io->questId = q->id();
            item->GetTransform()->SetParent(GetTransform(), false);
            q->questItem = item;
        }
        q->questSubject = manager->FindRandomSubjectForQuest(q->questGiver.Get(), true);
        // A value of 0.5 or more means the desk, a lower one the pockets. The choice is not part
        // of QuestRecord, so a loaded favour starts with the default, false.
        itemStashedInDesk = engine::Random::Value() >= 0.5f;
    }
    // Without a subject or an item there is nothing to get back: the favour is not offered.
    if (!q->questSubject || !q->questItem) {
        Withdraw();
        return;
    }
    theifName = q->questSubject->characterName;
    // A favour saved as taken was accepted before the save, so it is started here instead of
    // waiting for acceptance.
    if (q->bIsLoadedFromSave && q->isTaken()) StartQuest();
}

engine::GameObject* RetrieveItemQuest::ChooseQuestItem() {
    ItemManager* items = ItemManager::GetInstance();
    if (!items) return nullptr;
    std::string name;
    if (onlyPickFromValidItems && !validItems.empty()) {
        const engine::Template* t =
            validItems[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(validItems.size())))];
        // A null entry leaves the name empty; the result is then null and SetUpQuest withdraws the
        // favour.
        if (t) name = t->GetName();
    } else {
        name = items->GetRandomItemName();
    }
    return name.empty() ? nullptr : items->InstantiateItemByName(name, false);
}

bool RetrieveItemQuest::StashQuestItem(engine::GameObject* item, ItemContainer* container) {
    if (!item || !container) return false;
    if (container->IsFull()) {
        for (engine::GameObject* held : container->GetItems()) {
            const ItemObject* io = held->GetComponent<ItemObject>();
            // Items with a ticket belong to favours and must not be destroyed to make room.
            if (io && io->questId != 0) continue;
            container->RemoveItem(held, true, true);
            // One free place is enough, and leaving at once avoids walking a list that the removal
            // may have changed. If each held item has a ticket, nothing is removed and AddItem's
            // answer decides.
            break;
        }
    }
    return container->AddItem(item, false, true, true);
}

// The favour's own item serves for its name. The desk is searched before the pockets, and the
// first match without a ticket wins, so another favour's ticketed item is not taken.
engine::GameObject* RetrieveItemQuest::FindRestoredItem(ItemContainer* desk, ItemContainer* pockets) const {
    const engine::GameObject* own = quest->questItem.Get();
    if (!own) return nullptr;
    for (ItemContainer* c : {desk, pockets}) {
        if (!c) continue;
        for (engine::GameObject* held : c->GetItems()) {
            const ItemObject* io = held->GetComponent<ItemObject>();
            if (io && io->questId == 0 && held->GetName() == own->GetName()) return held;
        }
    }
    return nullptr;
}

void RetrieveItemQuest::StartQuest() {
    QuestCommon* q = quest.Get();
    QuestManager* manager = QuestManager::GetInstance();
    // A key other than 0 means the favour is already listening, so a second call must not hide the
    // item or register again.
    if (!Live() || !manager || m_pickUpKey) return;
    Character* subject = q->questSubject.Get();
    GenericItemContainerManager* containers = GenericItemContainerManager::GetInstance();
    engine::GameObject* deskObject = containers && subject && subject->characterID
                                         ? containers->GetDeskByOwnerID(*subject->characterID)
                                         : nullptr;
    ItemContainer* desk = deskObject ? deskObject->GetComponent<ItemContainer>() : nullptr;
    ItemContainer* pockets = subject ? subject->inventory.Get() : nullptr;
    if (q->bIsLoadedFromSave) {
        // The subject's own record put the item back: that one is the favour's, not a second copy.
        if (engine::GameObject* restored = FindRestoredItem(desk, pockets)) {
            if (engine::GameObject* own = q->questItem.Get()) engine::Destroy(own);
            // The restored item carries no ticket yet, and without this stamp OnItemTakenByPlayer
            // would not recognise it.
            if (ItemObject* io = restored->GetComponent<ItemObject>()) io->questId = q->id();
            q->questItem = restored;
        } else {
            // With nothing restored, the copy made by LoadContents is put into the pockets.
            itemStashedInDesk = false;
        }
    }
    // A restored item already lies in a container and must not be stashed a second time.
    const bool placed = q->questItem && q->questItem->GetComponent<ItemObject>() &&
                        q->questItem->GetComponent<ItemObject>()->GetParentContainer();
    if (!placed) {
        ItemContainer* target = itemStashedInDesk ? desk : pockets;
        // The desk object is required even when the pockets are the target.
        if (!deskObject || !target || !StashQuestItem(q->questItem.Get(), target)) {
            // This comes before the listeners are added, so a favour ended here has none to take
            // off.
            manager->RemoveAndDestroyActiveQuest(q);
            return;
        }
    }
    m_pickUpKey = manager->AddItemPickedUpByPlayer(
        [this](Character* c, engine::GameObject* item) { return OnItemTakenByPlayer(c, item); }, this);
    q->onQuestFailed.Add(this, &RetrieveItemQuest::OnQuestFailed);
}

// Key 0 means not listening, so repeated calls do nothing. The key is cleared even when the
// manager is already gone.
void RetrieveItemQuest::StopListening() {
    if (!m_pickUpKey) return;
    if (QuestManager* manager = QuestManager::GetInstance()) manager->RemoveItemPickedUpByPlayer(m_pickUpKey);
    m_pickUpKey = 0;
}

// Returns true just when the item was this favour's and has been used up; in the other cases
// nothing is changed.
bool RetrieveItemQuest::OnItemTakenByPlayer(Character* character, engine::GameObject* item) {
    if (!Live() || !character || character->role != Character::eRole::Player || !item) return false;
    const ItemObject* io = item->GetComponent<ItemObject>();
    if (!io || io->questId != quest->id()) return false;
    Player* player = Player::GetInstance();
    // The item is taken out of the player's hands, then out of the inventory, before it is
    // destroyed.
    if (player && player->character.Get() == character) player->UnequipItem(item, false);
    if (ItemContainer* pockets = character->inventory.Get()) pockets->RemoveItem(item, true, false);
    // The item may already be on its way out after the removal, so it is not destroyed twice.
    if (item->IsAlive() && !item->IsDestroyRequested()) engine::Destroy(item);
    // The listener goes first, so nothing that QuestCompleted sets off can come back through it.
    StopListening();
    quest->QuestCompleted();
    return true;
}

void RetrieveItemQuest::OnQuestFailed(bool /*wasCancelled*/) {
    StopListening();
    engine::GameObject* item = quest ? quest->questItem.Get() : nullptr;
    if (!item) return;
    ItemObject* io = item->GetComponent<ItemObject>();
    // An item in a container has to leave through it, so that the container does not go on holding
    // a destroyed object.
    if (io && io->GetParentContainer())
        io->RemoveSelfFromContainer(true);
    else
        engine::Destroy(item);
}

void RetrieveItemQuest::OnDestroy() {
    // The pick-up callback holds a plain this pointer and must not outlive the component.
    StopListening();
}

void RetrieveItemQuest::DescribeFields(engine::FieldTable<RetrieveItemQuest>& f) {
    ENGINE_FIELD(f, onlyPickFromValidItems);
    ENGINE_FIELD(f, validItems);
}

ENGINE_REGISTER_COMPONENT(RetrieveItemQuest)

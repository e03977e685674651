// A favour to get back an item hidden with its subject (in his desk or pockets).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "jobs/QuestKind.h"

class Character;
class ItemContainer;

// The item is made for the favour and carries its ticket. On acceptance it is hidden with the
// subject: a subject without a desk, or an item that cannot be hidden, ends the favour silently.
// The player's pick-up of that item (and no other of the same template) completes it; the item
// goes straight to the giver. A failed or dropped favour destroys its item wherever it is.
class RetrieveItemQuest : public QuestKind {
public:
    std::string theifName;
    bool onlyPickFromValidItems = false;
    std::vector<engine::Template*> validItems;
    bool itemStashedInDesk = false;

    void SetUpQuest() override;
    void StartQuest();
    // A new, inactive item: a valid template when asked for and there is one, else any item.
    engine::GameObject* ChooseQuestItem();
    // Makes room in a full container by destroying its first item without a ticket, then adds.
    static bool StashQuestItem(engine::GameObject* item, ItemContainer* container);
    bool OnItemTakenByPlayer(Character* character, engine::GameObject* item);
    void OnQuestFailed(bool wasCancelled);

    static void DescribeFields(engine::FieldTable<RetrieveItemQuest>& f);

    void Start() override;
    void OnDestroy() override;

private:
    engine::EventKey m_pickUpKey = 0;
    void StopListening();
    // A loaded favour's item restored by the subject's own record: an item of that name without
    // a ticket in his desk or pockets; null for none.
    engine::GameObject* FindRestoredItem(ItemContainer* desk, ItemContainer* pockets) const;
};

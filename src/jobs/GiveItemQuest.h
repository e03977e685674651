// A favour to give the giver an item of a named kind.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "jobs/QuestKind.h"

class Character;

// Done when the player gives the giver an item named questItemName; the item stays with him.
class GiveItemQuest : public QuestKind {
public:
    bool onlyPickFromValidItems = false;
    std::vector<engine::Template*> validItems;

    void SetUpQuest() override;
    void StartQuest();
    // A valid template's name when asked for and there is one, else any item's name.
    std::string ChooseQuestItem();
    bool OnItemGivenByPlayer(Character* inmate, engine::GameObject* item);

    static void DescribeFields(engine::FieldTable<GiveItemQuest>& f);

    void Start() override;
    void OnDestroy() override;

private:
    engine::EventKey m_givenKey = 0;
    void StopListening();
};

// Guards clearing items off the main prison floor.
#pragma once

#include <vector>

#include "ai/AIGuardDuty.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ItemContainer;

// One floor observer and one list serve every guard of a level: the first guard to start observes
// the main prison floor's container (floor 1; other floors are not watched). Contraband that lands
// there is listed at once (the guards' own keys never), any other item once it has lain there
// for a game day. Contraband that left the player's hands raises DroppedIllegalItem (cameras heat
// him for it); anything else, and whatever lies there when the observer starts or a save loads,
// is listed silently.
//
// A guard who sees a listed item claims it, walks to it, waits waitTime and destroys it. His own
// observer ends the task as soon as the item leaves the floor (picked up, destroyed).
class AIItemsHandler : public AIGuardDuty {
public:
    static std::vector<engine::Ref<engine::GameObject>> ItemsToDestroy;
    static engine::Ref<ItemContainer> ObservedContainer;
    static int ObserverKey;

    // Empties the list and forgets the observer: at every level start.
    static void ResetStatics();
    static void AddItemToDestroy(engine::GameObject* item);
    static void RemoveItemToDestroy(engine::GameObject* item);
    // The shared floor observer.
    static void WorldContentsChanged(engine::GameObject* item, bool added, ItemContainer* container);
    // A game day in real seconds: how long an everyday item lies before it is listed.
    static float ItemAgeToAlert();

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AIItemsHandler>& f);

protected:
    void Sense() override;
    // Items lie on the floor's objects layer, which belongs to no floor's physics layers: the
    // guard looks at the point on his own floor (the list holds the watched floor's items only).
    bool Sees(const engine::GameObject& target) override;
    void Act(engine::GameObject& target) override;
    void OnRetrievalEnded() override;
    void PutBack(engine::GameObject& target) override;

private:
    static void ObserveFloor();
    // Lists (contraband) or times (anything else) an item now on the floor.
    static void Track(engine::GameObject* item, bool mayRaise);
    void MonitorTargetItem(engine::GameObject* item, bool added);

    engine::Ref<ItemContainer> m_MonitoredContainer;
    int m_MonitorKey = -1;
};

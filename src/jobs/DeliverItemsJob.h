// A job that hands items to inmates: dispensers hold items addressed each to one inmate without a
// job, and every item given to its addressee is a unit of the shift.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "jobs/JobShift.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine

class Character;
class ItemContainer;
class ItemInventory;
class ObjectiveArrowMan;
class PictureInPictureController;

// Dispensers are the objects tagged kDispenserTag named as one of itemDispenserPrefabs; at start
// each becomes a give point for the job's items. A shift fills them up to numItemsToAddToDispenser
// (templates in list order, cycling, or drawn), each item addressed (ItemObject::characterId) to a
// random jobless inmate other than the employee; an item nobody can be addressed is destroyed.
// Taken items are outstanding; an emptied dispenser is refilled at once while fewer than
// maxOutstandingItems are out, and every delivery or flush lets one more in. A delivery by anyone
// to the addressee counts; to anyone else it counts nothing and, when the player gave it, costs
// the addressee's opinion of him. Delivered items are taken back and destroyed. The shift's end
// empties the dispensers. For the player, the inset ("Picture In Picture") and the arrow's job
// target follow the addressee of the selected job item, else the first dispenser.
class DeliverItemsJob : public JobShift {
public:
    using DeliverItemCallback = engine::Event<engine::GameObject*, ItemContainer*>;

    static constexpr const char* kDispenserTag = "ItemDispenser";
    static constexpr const char* kInsetObject = "Picture In Picture";
    static constexpr const char* kArrowObject = "PlayerObjectiveUI";

    engine::AudioClip* itemDeliveredAudio = nullptr;
    std::vector<engine::Template*> itemPrefabs;
    std::vector<engine::Ref<engine::GameObject>> outstandingItems;
    int maxOutstandingItems = 3;
    int numItemsToAddToDispenser = 3;
    int itemsDelivered = 0;
    bool dispenseItemsInOrder = true;
    bool destroyItemsWhenDelivered = true;
    std::vector<engine::Template*> itemDispenserPrefabs;
    DeliverItemCallback itemTakenEvent;
    DeliverItemCallback itemDeliveredEvent;
    int nextPrefabIndex = 0;
    std::vector<engine::Ref<Character>> inmates;
    engine::Ref<PictureInPictureController> pipUI;
    engine::Ref<ObjectiveArrowMan> objectiveUI;

    // Empty before the set-up or when it failed.
    std::vector<ItemContainer*> GetDispensers() const;
    bool IsItemRequired(const engine::GameObject* item) const;
    bool IsItemRequired(const std::string& name) const;

    bool FindRecipientForItem(engine::GameObject* item);
    // maxNumToAdd < 0: no limit.
    void FillDispenser(ItemContainer* container, int maxNumToAdd);
    void FillAllDispensers();
    void DispenseOneItem();
    void EmptyDispenser(ItemContainer* container);
    void EmptyAllDispensers();
    bool PiPTargetItem(engine::GameObject* target);
    bool PiPTargetItemRecipient(engine::GameObject* item);

    void OnItemTaken(engine::GameObject* item, bool bAdded, ItemContainer* container);
    void OnItemGiven(engine::GameObject* item, Character* giver, Character* recipient);
    void OnItemFlushed(engine::GameObject* item);
    void OnInventorySelectionChanged(ItemInventory* inventory);

    bool IsOutstanding(const engine::GameObject* item) const;
    // The set-up error of the last start; empty when it went through.
    const std::string& SetupError() const { return m_setupError; }

    static void DescribeFields(engine::FieldTable<DeliverItemsJob>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    eJobTypeEnum MechanicType() const override { return eJobTypeEnum::deliverItemJob; }
    void OnShiftBegun() override;
    void OnShiftEnded() override;

private:
    bool SetUpDispensers();
    void Watch(bool on);
    void Subscribe(bool on);
    void ForgetOutstanding(const engine::GameObject* item);
    int CountJobItems(const ItemContainer* container) const;
    bool EmployeeIsPlayer() const;
    void FindHud();

    std::vector<engine::Ref<ItemContainer>> m_dispensers;
    std::vector<std::pair<engine::Ref<ItemContainer>, int>> m_watched;
    std::string m_setupError;
    bool m_playersShift = false;
    bool m_subscribed = false;
    bool m_stocking = false;
};

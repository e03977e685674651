// The inmate's worker of a delivery job: a load from the job's first dispenser, then each item
// chased to its addressee and handed over.
#pragma once

#include <string>

#include "ai/AIJobWorker.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIChase;
class Character;
class DeliverItemsJob;
class ItemContainer;

// Collecting: walk to the first dispenser, wait, use it NumberOfItemsToCarry times; nothing gained
// gives up the shift. Chasing: the first carried job item with an addressee, in pocket order, is
// chased (the chase runs beside this worker in the slot); an addressee the worker sees is held
// still shoutTime seconds, at most once every shoutTime. An arrival nearer than 2 units holds the
// addressee for the hand-over, after waitTime the item is given. An item the addressee cannot take
// is destroyed and counts as flushed. With nothing left to deliver: collecting again.
class AIDeliverItemsJob : public AIJobWorker {
public:
    static constexpr float kHandOverDistance = 2.0f;

    engine::Ref<AIChase> chase;
    float shoutTime = 3.0f;
    int NumberOfItemsToCarry = 3;
    engine::Ref<DeliverItemsJob> jobDeliver;
    engine::Ref<Character> TargetCharacter;
    engine::Ref<ItemContainer> TargetContainer;
    engine::Ref<engine::GameObject> ItemToDeliver;
    bool readyToStartItemCollection = false;
    bool readyToStartChasing = false;
    float shoutTimer = 0.0f;

    eJobTypeEnum Mechanic() const override { return eJobTypeEnum::deliverItemJob; }

    void ReturnToItemCollection();
    void ReturnToChasing();
    void OnContainerTargetReached();
    void OnTargetCharacterReached();
    void LookForInmate();

    static void DescribeFields(engine::FieldTable<AIDeliverItemsJob>& f);

    void Start() override;

protected:
    bool IsJobItem(const std::string& itemName) const override;
    void StartShift() override;
    void WorkStep() override;
    void ShiftEnded() override;

private:
    void StartItemCollection();
    void StartChasing();
    void StopChase();
    void HandOver();

    bool m_chasing = false;
    std::string m_unknownAddressee;
};

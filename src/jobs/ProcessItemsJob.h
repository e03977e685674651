// A workshop job: dispensers hand out raw materials, the worker turns them into products (in a
// machine or by crafting) and puts them into collectors; each product deposited is a unit of work.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "items/TransferItems.h"
#include "jobs/JobShift.h"

namespace engine {
class AudioClip;
class GameObject;
class Template;
}  // namespace engine

class ItemContainer;
class UIJobQuotaController;

// Dispensers, collectors and machines are the objects tagged kDispenserTag, kCollectorTag and
// kChangerTag whose names are those of the listed templates. At start the dispensers become give
// points for the raw materials, the collectors take points for the products.
//
// Stock: dispensers are filled up to numRawMaterialsToAddToDispenser at start and at every JobTime.
// Each raw material taken counts as outstanding; an emptied dispenser is refilled only by as many
// as keep the outstanding count below maxOutstandingRawMaterials. Each product deposited uses up
// numRawMaterialsPerFinishedProduct of them (never below 0), counts a unit of the shift and lets
// the first dispenser that is not full have one more. A collector that fills up is emptied at once
// (emptyCollectorWhenFull); collectors are also emptied when a shift starts and ends.
//
// Containers report once a frame with the last name; the job counts every item of its kinds that
// went in or out since the last report, so two products put in at once count twice.
class ProcessItemsJob : public JobShift {
public:
    using ProcessItemCallback = engine::Event<engine::Template*, ItemContainer*>;

    static constexpr const char* kDispenserTag = "ItemDispenser";
    static constexpr const char* kCollectorTag = "ItemCollector";
    static constexpr const char* kChangerTag = "ItemChanger";

    engine::AudioClip* drop = nullptr;
    std::vector<engine::Template*> rawMaterialsPrefabs;
    std::vector<engine::Template*> finishedProductsPrefabs;
    int outstandingRawMaterials = 0;
    int maxOutstandingRawMaterials = 4;
    int numRawMaterialsToAddToDispenser = 2;
    int numRawMaterialsPerFinishedProduct = 1;
    int itemsProcessed = 0;
    bool emptyCollectorWhenFull = true;
    std::vector<engine::Template*> rawMaterialsDispenserPrefabs;
    std::vector<engine::Template*> finishedProductCollectorPrefabs;
    std::vector<engine::Template*> intermediateObjectChangerPrefabs;

    ProcessItemCallback rawMaterialsTakenEvent;
    ProcessItemCallback finishedProductAddedEvent;

    // Empty lists before the set-up or when none was found.
    std::vector<ItemContainer*> GetDispensers() const { return Live(m_dispensers); }
    std::vector<ItemContainer*> GetCollectors() const { return Live(m_collectors); }
    // The workers reorder this list in place; an entry may have gone (null).
    std::vector<engine::Ref<TransferItems>>& GetIntermediateObjectChangers() { return m_changers; }

    // The stocking steps. maxNumToAdd < 0: no limit.
    void FillDispenser(ItemContainer* container, int maxNumToAdd);
    void FillAllDispensers();
    void EmptyCollector(ItemContainer* container);
    void EmptyAllCollectors();
    void EmptyDispenser(ItemContainer* container);
    void EmptyAllDispensers();

    // The containers' reports (named observers).
    void OnRawMaterialsTaken(const std::string& itemID, ItemContainer* container);
    void OnFinishedProductDeposited(const std::string& itemID, ItemContainer* container);

    // The set-up error of the last start; empty when it went through.
    const std::string& SetupError() const { return m_setupError; }

    static void DescribeFields(engine::FieldTable<ProcessItemsJob>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    eJobTypeEnum MechanicType() const override { return eJobTypeEnum::processItemsJob; }
    void OnShiftStarting() override;
    void OnShiftEnded() override;

private:
    // Dispensers or collectors: the tagged objects of those names become points of that kind for
    // the items, and their containers are watched.
    struct Stations {
        const char* tag;
        const std::vector<engine::Template*>& names;
        const std::vector<engine::Template*>& items;
        TransferItems::TransferTypeEnum transfer;
        const char* emptyError;
        const char* noneError;
        std::vector<engine::Ref<ItemContainer>>* into;
    };
    bool SetUpStations(const Stations& kind);
    bool SetUpDispensers();
    bool SetUpCollectors();
    bool SetUpChangers();
    bool Fail(const std::string& what);
    std::string JobName() const;
    // The job's tagged objects named as one of the templates.
    std::vector<engine::GameObject*> Tagged(const char* tag,
                                            const std::vector<engine::Template*>& names) const;
    static engine::Template* Listed(const std::vector<engine::Template*>& list, const std::string& name);
    static bool IsListed(const std::vector<engine::Template*>& list, const std::string& name) {
        return Listed(list, name) != nullptr;
    }
    int CountListed(const ItemContainer* container, const std::vector<engine::Template*>& list) const;
    void RemoveListed(ItemContainer* container, const std::vector<engine::Template*>& list);
    // Counts of the job's kinds that went out of a dispenser or into a collector since the last
    // report, by container and name (changes the job makes itself are not counted).
    void Tally(ItemContainer* container, engine::GameObject* item, bool added);
    int TakePending(ItemContainer* container, const std::string& name);
    void ProductDeposited(engine::Template* kind, ItemContainer* container);

    static std::vector<ItemContainer*> Live(const std::vector<engine::Ref<ItemContainer>>& list);
    void Observe(ItemContainer* container);

    std::vector<engine::Ref<ItemContainer>> m_dispensers;
    std::vector<engine::Ref<ItemContainer>> m_collectors;
    std::vector<engine::Ref<TransferItems>> m_changers;
    // Containers watched for every change, with their keys.
    std::vector<std::pair<engine::Ref<ItemContainer>, int>> m_watched;
    std::map<const ItemContainer*, std::map<std::string, int>> m_pending;
    std::string m_setupError;
    bool m_stocking = false;
};

// On the kitchen job beside its ProcessItemsJob: each product put into a collector that carries
// a food tray adds a portion to the tray.
class KitchenJobTray : public engine::Component {
public:
    engine::Ref<ProcessItemsJob> kitchenJob;

    void OnFoodAddedToTrayContainer(engine::Template* food, ItemContainer* container);

    static void DescribeFields(engine::FieldTable<KitchenJobTray>& f);

    void Start() override;
    void OnDestroy() override;

private:
    engine::EventKey m_key = 0;
};

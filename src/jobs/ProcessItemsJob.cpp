// The workshop job: stocking dispensers, emptying collectors and counting deposits.
#include "jobs/ProcessItemsJob.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "items/ItemContainer.h"
#include "items/TransferItems.h"
#include "regime/FoodTrayInteraction.h"

// Runs a workshop's flow of goods and turns deposits into units of the shift. Start finds the
// stations by tag and name, sets up their transfer points and registers two kinds of observers on
// the containers. Tally notes each single move in m_pending; the named reports then collect those
// counts, raise the events and adjust outstandingRawMaterials, which decides how much new stock is
// handed out. m_stocking is set around the job's own adding and removing so that Tally ignores it.
// KitchenJobTray listens to the product event and passes deposits on to food trays.
ENGINE_REGISTER_COMPONENT(ProcessItemsJob)
ENGINE_REGISTER_COMPONENT(KitchenJobTray)

void ProcessItemsJob::DescribeFields(engine::FieldTable<ProcessItemsJob>& f) {
    // The running counts outstandingRawMaterials and itemsProcessed are left out because every
    // JobTime resets them. The two quotas are members of JobShift but are listed here in this
    // type's own table.
    ENGINE_FIELD(f, drop);
    ENGINE_FIELD(f, rawMaterialsPrefabs);
    ENGINE_FIELD(f, finishedProductsPrefabs);
    ENGINE_FIELD(f, PlayerJobQuota);
    ENGINE_FIELD(f, AIJobQuota);
    ENGINE_FIELD(f, maxOutstandingRawMaterials);
    ENGINE_FIELD(f, numRawMaterialsToAddToDispenser);
    ENGINE_FIELD(f, numRawMaterialsPerFinishedProduct);
    ENGINE_FIELD(f, emptyCollectorWhenFull);
    ENGINE_FIELD(f, rawMaterialsDispenserPrefabs);
    ENGINE_FIELD(f, finishedProductCollectorPrefabs);
    ENGINE_FIELD(f, intermediateObjectChangerPrefabs);
}

void ProcessItemsJob::Awake() {
    JobShift::Awake();
    if (!Job()) engine::Log::Error("Process Items job failed to get JobCommon", GetGameObject()->GetName());
}

void ProcessItemsJob::Start() {
    JobShift::Start();
    m_setupError.clear();
    if (!Job()) return;
    // Each step runs only if the one before it succeeded, so a failure leaves the later stations
    // unset. FillAllDispensers still runs and stocks whatever dispensers were found; with none it
    // does nothing.
    if (SetUpDispensers() && SetUpCollectors()) SetUpChangers();
    FillAllDispensers();
}

void ProcessItemsJob::OnDestroy() {
    // Only the all-changes observers have keys to hand back. The named ones stay registered but
    // reach the job through a Ref, which yields null once the job is gone.
    for (auto& [container, key] : m_watched)
        if (ItemContainer* c = container.Get()) c->UnRegisterObservingALL(key);
    m_watched.clear();
    JobShift::OnDestroy();
}

std::string ProcessItemsJob::JobName() const {
    const JobCommon* job = Job();
    return job ? engine::FieldCodec<eJobEnum>::Format(job->jobId) : std::string("None");
}

// Always returns false, so a set-up step can record its error, log it and stop in one return
// statement.
bool ProcessItemsJob::Fail(const std::string& what) {
    m_setupError = JobName() + " : " + what;
    engine::Log::Error(m_setupError, "ProcessItemsJob");
    return false;
}

engine::Template* ProcessItemsJob::Listed(const std::vector<engine::Template*>& list,
                                          const std::string& name) {
    for (engine::Template* t : list)
        if (t && t->GetName() == name) return t;
    return nullptr;
}

std::vector<engine::GameObject*> ProcessItemsJob::Tagged(const char* tag,
                                                         const std::vector<engine::Template*>& names) const {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag))
        if (go && IsListed(names, go->GetName())) found.push_back(go);
    return found;
}

// Skips containers that have been destroyed since the set-up. The result is a fresh list of plain
// pointers, meant for use at once and not for keeping.
std::vector<ItemContainer*> ProcessItemsJob::Live(const std::vector<engine::Ref<ItemContainer>>& list) {
    std::vector<ItemContainer*> live;
    live.reserve(list.size());
    for (const auto& c : list)
        if (c) live.push_back(c.Get());
    return live;
}

void ProcessItemsJob::Observe(ItemContainer* container) {
    // A container is observed once even if it serves as both dispenser and collector; a second
    // observer would make Tally count each move twice.
    for (const auto& [c, key] : m_watched)
        if (c.Get() == container) return;
    engine::Ref<ProcessItemsJob> self(this);
    const int key =
        container->RegisterObservingALL([self](engine::GameObject* item, bool added, ItemContainer* c) {
            if (ProcessItemsJob* job = self.Get()) job->Tally(c, item, added);
        });
    m_watched.emplace_back(container, key);
}

bool ProcessItemsJob::SetUpStations(const Stations& kind) {
    if (kind.names.empty()) return Fail(kind.emptyError);
    // Only a scene without any object of the tag is an error. Tagged objects whose names match
    // none of the templates are passed over, and the step still succeeds.
    if (engine::GameObject::FindGameObjectsWithTag(kind.tag).empty()) return Fail(kind.noneError);
    engine::Ref<ProcessItemsJob> self(this);
    const bool dispensers = kind.into == &m_dispensers;
    for (engine::GameObject* go : Tagged(kind.tag, kind.names)) {
        // A transfer point that already lists item types keeps its own settings; only a blank one
        // is configured, to move one item at a time.
        if (auto* point = go->GetComponent<TransferItems>(); point && point->itemTypePrefabs.empty()) {
            point->transferType = kind.transfer;
            point->numberToTransfer = 1;
            point->itemTypePrefabs = kind.items;
        }
        auto* container = go->GetComponent<ItemContainer>();
        if (!container) continue;
        kind.into->emplace_back(container);
        // The all-changes observer supplies the counts that the named observers below collect, so
        // a container needs both.
        Observe(container);
        for (const engine::Template* item : kind.items) {
            if (!item) continue;
            if (dispensers) {
                container->RegisterObservingItemsRemoved(item->GetName(),
                                                         [self](const std::string& id, ItemContainer* c) {
                                                             if (ProcessItemsJob* job = self.Get())
                                                                 job->OnRawMaterialsTaken(id, c);
                                                         });
            } else {
                container->RegisterObservingItemsAdded(item->GetName(),
                                                       [self](const std::string& id, ItemContainer* c) {
                                                           if (ProcessItemsJob* job = self.Get())
                                                               job->OnFinishedProductDeposited(id, c);
                                                       });
            }
        }
    }
    return true;
}

bool ProcessItemsJob::SetUpDispensers() {
    return SetUpStations({kDispenserTag, rawMaterialsDispenserPrefabs, rawMaterialsPrefabs,
                          TransferItems::TransferTypeEnum::Give,
                          "Raw materials dispenser prefabs list is empty",
                          "Couldn't find any raw materials dispensers.", &m_dispensers});
}

bool ProcessItemsJob::SetUpCollectors() {
    return SetUpStations({kCollectorTag, finishedProductCollectorPrefabs, finishedProductsPrefabs,
                          TransferItems::TransferTypeEnum::Take,
                          "Finished product collector prefabs list is empty",
                          "Couldn't find any finished product collectors.", &m_collectors});
}

bool ProcessItemsJob::SetUpChangers() {
    // Machines are optional, since products may also be crafted by hand; an empty list is
    // therefore no error here, unlike for dispensers and collectors.
    if (intermediateObjectChangerPrefabs.empty()) return true;
    if (engine::GameObject::FindGameObjectsWithTag(kChangerTag).empty())
        return Fail("Couldn't find any intermediate containers.");
    for (engine::GameObject* go : Tagged(kChangerTag, intermediateObjectChangerPrefabs))
        if (auto* point = go->GetComponent<TransferItems>()) m_changers.emplace_back(point);
    return true;
}

// ---------------------------------------------------------------- stocking

int ProcessItemsJob::CountListed(const ItemContainer* container,
                                 const std::vector<engine::Template*>& list) const {
    int held = 0;
    for (const auto& item : container->GetContents())
        if (item && IsListed(list, item->GetName())) ++held;
    return held;
}

// The container's pending counts are dropped along with the items, so a product put in just before
// a shift starts, but not yet reported, does not count as a unit of that shift.
void ProcessItemsJob::RemoveListed(ItemContainer* container, const std::vector<engine::Template*>& list) {
    if (!container) return;
    m_stocking = true;
    for (engine::GameObject* item : container->GetItems())
        if (IsListed(list, item->GetName())) container->RemoveItem(item, true, true);
    m_stocking = false;
    m_pending.erase(container);
}

void ProcessItemsJob::FillDispenser(ItemContainer* container, int maxNumToAdd) {
    if (!container) return;
    std::vector<engine::Template*> kinds;
    // Null entries are dropped first so that the modulo below runs over usable templates only;
    // with none left it would divide by zero, hence the return.
    for (engine::Template* t : rawMaterialsPrefabs)
        if (t) kinds.push_back(t);
    if (kinds.empty()) return;
    // Only the shortfall is added: with 2 wanted and 1 held, n is 1. A container holding more than
    // wanted gives a negative n, and the loop does not run. maxNumToAdd can lower n but never
    // raise it.
    int n = numRawMaterialsToAddToDispenser - CountListed(container, rawMaterialsPrefabs);
    if (maxNumToAdd >= 0 && maxNumToAdd < n) n = maxNumToAdd;
    engine::InstantiateOptions where;
    where.parent = GetGameObject()->GetTransform();
    m_stocking = true;
    for (int i = 0; i < n; ++i) {
        // Takes the kinds in turn: two kinds and n = 3 give first, second, first.
        engine::Template* kind = kinds[static_cast<size_t>(i) % kinds.size()];
        engine::GameObject* copy = engine::Instantiate(kind, where);
        if (!copy) continue;
        // Counting, tallying and emptying all compare names, so the copy must carry exactly its
        // template's name or the job would not recognise its own stock.
        copy->SetName(kind->GetName());
        // A copy the container refuses has no holder, so it is destroyed, and the rest are not
        // tried. Leaving by break rather than return lets m_stocking be cleared below; left set,
        // it would stop Tally from counting the worker's moves.
        if (!container->AddItem(copy, false, true, true)) {
            engine::Destroy(copy);
            break;
        }
    }
    m_stocking = false;
}

void ProcessItemsJob::FillAllDispensers() {
    for (ItemContainer* c : GetDispensers()) FillDispenser(c, -1);
}

void ProcessItemsJob::EmptyCollector(ItemContainer* container) {
    RemoveListed(container, finishedProductsPrefabs);
}

void ProcessItemsJob::EmptyAllCollectors() {
    for (ItemContainer* c : GetCollectors()) EmptyCollector(c);
}

void ProcessItemsJob::EmptyDispenser(ItemContainer* container) {
    RemoveListed(container, rawMaterialsPrefabs);
}

void ProcessItemsJob::EmptyAllDispensers() {
    for (ItemContainer* c : GetDispensers()) EmptyDispenser(c);
}

// ---------------------------------------------------------------- counting

void ProcessItemsJob::Tally(ItemContainer* container, engine::GameObject* item, bool added) {
    if (m_stocking || !container || !item) return;
    const std::string& name = item->GetName();
    bool dispenser = false, collector = false;
    for (const auto& c : m_dispensers) dispenser = dispenser || c.Get() == container;
    for (const auto& c : m_collectors) collector = collector || c.Get() == container;
    // Out of a dispenser, or into a collector; the opposite move (an item put back) undoes one.
    int step = 0;
    if (dispenser && IsListed(rawMaterialsPrefabs, name)) step = added ? -1 : 1;
    if (collector && IsListed(finishedProductsPrefabs, name)) step += added ? 1 : -1;
    if (step == 0) return;
    // Taking two out and putting one back leaves 1 pending. The floor of 0 means that an item
    // added to a dispenser with nothing pending is not held against a later removal.
    int& pending = m_pending[container][name];
    pending = std::max(0, pending + step);
}

// Reads and clears in one step, so no count is reported twice; an unknown container or name gives
// 0.
int ProcessItemsJob::TakePending(ItemContainer* container, const std::string& name) {
    auto it = m_pending.find(container);
    if (it == m_pending.end()) return 0;
    auto n = it->second.find(name);
    if (n == it->second.end()) return 0;
    const int count = n->second;
    it->second.erase(n);
    return count;
}

void ProcessItemsJob::OnRawMaterialsTaken(const std::string& itemID, ItemContainer* container) {
    engine::Template* named = Listed(rawMaterialsPrefabs, itemID);
    if (!named) return;
    // Every raw material taken since the last report, whatever its name; the refill is decided
    // once all of them are counted.
    bool watched = false;
    for (const auto& [c, key] : m_watched) watched = watched || c.Get() == container;
    int taken = 0;
    // A container the job does not observe has no tally, so its report stands for just the one
    // named item.
    if (!watched) {
        rawMaterialsTakenEvent.Raise(named, container);
        taken = 1;
    }
    for (engine::Template* kind : rawMaterialsPrefabs) {
        if (!kind || !watched) continue;
        for (int n = TakePending(container, kind->GetName()); n > 0; --n, ++taken)
            rawMaterialsTakenEvent.Raise(kind, container);
    }
    // The first report empties the counts of all kinds in this container. When several kinds left
    // together, the reports for the others find nothing and end here, without asking for another
    // refill.
    if (taken == 0) return;
    outstandingRawMaterials += taken;
    // With a limit of 4 and 3 outstanding, an emptied dispenser gets at most 1 more. At 4 it gets
    // nothing, and new stock has to wait until a deposit lowers the count.
    if (outstandingRawMaterials >= maxOutstandingRawMaterials) return;
    if (container && CountListed(container, rawMaterialsPrefabs) == 0)
        FillDispenser(container, maxOutstandingRawMaterials - outstandingRawMaterials);
}

void ProcessItemsJob::OnFinishedProductDeposited(const std::string& itemID, ItemContainer* container) {
    if (!IsListed(finishedProductsPrefabs, itemID)) return;
    bool watched = false;
    for (const auto& [c, key] : m_watched) watched = watched || c.Get() == container;
    // As with raw materials, an unobserved container's report counts as a single product.
    if (!watched) {
        ProductDeposited(Listed(finishedProductsPrefabs, itemID), container);
        return;
    }
    for (engine::Template* kind : finishedProductsPrefabs) {
        if (!kind) continue;
        for (int n = TakePending(container, kind->GetName()); n > 0; --n) ProductDeposited(kind, container);
    }
}

void ProcessItemsJob::ProductDeposited(engine::Template* kind, ItemContainer* container) {
    // Raised before the collector may be emptied further down, so listeners still find the
    // product's container as the worker left it.
    finishedProductAddedEvent.Raise(kind, container);
    JobCommon* job = Job();
    const Character* worker = job ? job->employee() : nullptr;
    if (drop && worker && worker->role == Character::eRole::Player)
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(drop, 1.0f);
    ++itemsProcessed;
    UnitDone();
    // With 1 material per product, 3 outstanding become 2. The floor matters when a product was
    // made from materials the job did not hand out, for instance ones kept from an earlier shift.
    outstandingRawMaterials = std::max(0, outstandingRawMaterials - numRawMaterialsPerFinishedProduct);
    if (container && container->IsFull() && emptyCollectorWhenFull) EmptyCollector(container);
    // Must come after the subtraction above, since this deposit may be what brings the count back
    // under the limit. FillDispenser still holds to numRawMaterialsToAddToDispenser, so a
    // dispenser already stocked to that number gets nothing.
    if (outstandingRawMaterials < maxOutstandingRawMaterials) {
        for (ItemContainer* d : GetDispensers()) {
            if (d->IsFull()) continue;
            FillDispenser(d, 1);
            break;
        }
    }
}

// ---------------------------------------------------------------- the shift

void ProcessItemsJob::OnShiftStarting() {
    outstandingRawMaterials = 0;
    itemsProcessed = 0;
    // JobShift::OnJobTime clears the progress only for a job with an employee; this covers the
    // vacant one too.
    if (JobCommon* job = Job()) job->progress = 0.0f;
    FillAllDispensers();
    EmptyAllCollectors();
}

// The base class has already compared the counter with the quota by now, so clearing the
// collectors cannot change the outcome of the shift.
void ProcessItemsJob::OnShiftEnded() {
    EmptyAllCollectors();
}

// ---------------------------------------------------------------- the kitchen's trays

void KitchenJobTray::DescribeFields(engine::FieldTable<KitchenJobTray>& f) {
    ENGINE_FIELD(f, kitchenJob);
}

void KitchenJobTray::Start() {
    // A job set in the scene data takes precedence; otherwise the one on the same object is used.
    // It is stored in the field because OnDestroy needs the same job to remove the handler.
    if (!kitchenJob) kitchenJob = GetComponent<ProcessItemsJob>();
    ProcessItemsJob* job = kitchenJob.Get();
    // A key of 0 means not listening, so a second Start does not add the handler twice and make
    // one product count as two portions.
    if (!job || m_key) return;
    m_key = job->finishedProductAddedEvent.Add(this, &KitchenJobTray::OnFoodAddedToTrayContainer);
}

void KitchenJobTray::OnDestroy() {
    if (ProcessItemsJob* job = kitchenJob.Get(); job && m_key) job->finishedProductAddedEvent.Remove(m_key);
    m_key = 0;
}

void KitchenJobTray::OnFoodAddedToTrayContainer(engine::Template* /*food*/, ItemContainer* container) {
    engine::GameObject* holder = container ? container->GetGameObject() : nullptr;
    // Collectors without a food tray are ignored. The kind of product plays no part: any deposit
    // the job reports adds one portion.
    if (auto* tray = holder ? holder->GetComponent<FoodTrayInteraction>() : nullptr) tray->AddFood();
}

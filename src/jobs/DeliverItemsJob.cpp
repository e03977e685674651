// The delivery job: stocking the dispensers, addressing items, counting deliveries, the inset.
#include "jobs/DeliverItemsJob.h"

#include <algorithm>
#include <cmath>

#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/Localization.h"
#include "hud/ObjectiveArrowMan.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "items/TransferItems.h"
#include "jobs/JobManager.h"
#include "world/PictureInPictureController.h"

// Runs a delivery shift from stocked dispensers to counted hand-overs. Start collects the
// dispensers; a shift's beginning gathers the possible addressees, fills the dispensers and starts
// observing them. A take moves an item into outstandingItems, and a gift or flush removes it from
// there and asks for a replacement. The private flag m_stocking separates the job's own changes to
// a container from those of characters. Items are matched to templates by name throughout, so an
// item's name must stay that of its template.
ENGINE_REGISTER_COMPONENT(DeliverItemsJob)

namespace {

bool IsPlayer(const Character* c) {
    return c && c->role == Character::eRole::Player;
}

}  // namespace

void DeliverItemsJob::DescribeFields(engine::FieldTable<DeliverItemsJob>& f) {
    ENGINE_FIELD(f, itemDeliveredAudio);
    ENGINE_FIELD(f, itemPrefabs);
    ENGINE_FIELD(f, PlayerJobQuota);
    ENGINE_FIELD(f, AIJobQuota);
    ENGINE_FIELD(f, maxOutstandingItems);
    ENGINE_FIELD(f, numItemsToAddToDispenser);
    ENGINE_FIELD(f, dispenseItemsInOrder);
    ENGINE_FIELD(f, destroyItemsWhenDelivered);
    ENGINE_FIELD(f, itemDispenserPrefabs);
}

void DeliverItemsJob::Awake() {
    JobShift::Awake();
    if (!Job()) engine::Log::Error("Deliver Items job failed to get JobCommon", GetGameObject()->GetName());
}

void DeliverItemsJob::Start() {
    JobShift::Start();
    m_setupError.clear();
    if (!Job()) return;
    SetUpDispensers();
    FindHud();
}

void DeliverItemsJob::OnDestroy() {
    Watch(false);
    Subscribe(false);
    JobShift::OnDestroy();
}

void DeliverItemsJob::FindHud() {
    // Only an empty reference is looked up. Start and each shift's beginning both call this, so a
    // display missing the first time gets another chance.
    if (!pipUI) {
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        engine::Transform* inset = root ? root->GetTransform()->Find(kInsetObject) : nullptr;
        if (!inset) {
            if (engine::GameObject* go = engine::GameObject::Find(kInsetObject)) inset = go->GetTransform();
        }
        pipUI = inset ? inset->GetGameObject()->GetComponent<PictureInPictureController>() : nullptr;
    }
    if (!objectiveUI) {
        engine::GameObject* arrow = engine::GameObject::Find(kArrowObject);
        // The singleton stands in only when no arrow object is found; an object without the
        // component leaves objectiveUI null.
        objectiveUI = arrow ? arrow->GetComponent<ObjectiveArrowMan>() : ObjectiveArrowMan::GetInstance();
    }
}

bool DeliverItemsJob::SetUpDispensers() {
    const JobCommon* job = Job();
    const std::string name = job ? engine::FieldCodec<eJobEnum>::Format(job->jobId) : std::string("None");
    m_dispensers.clear();
    if (itemPrefabs.empty()) {
        m_setupError = name + " : Items dispenser prefabs list is empty";
    } else if (engine::GameObject::FindGameObjectsWithTag(kDispenserTag).empty()) {
        m_setupError = name + " : Couldn't find any item dispensers.";
    }
    // Either error leaves m_dispensers empty, so a later shift finds no dispenser to fill, watch
    // or point at.
    if (!m_setupError.empty()) {
        engine::Log::Error(m_setupError, "DeliverItemsJob");
        return false;
    }
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(kDispenserTag)) {
        const bool listed =
            std::any_of(itemDispenserPrefabs.begin(), itemDispenserPrefabs.end(),
                        [go](const engine::Template* t) { return t && t->GetName() == go->GetName(); });
        if (!listed) continue;
        // Only a give point whose list is still empty is configured; one that already has
        // templates keeps its own settings. The container below is collected in both cases.
        if (auto* point = go->GetComponent<TransferItems>(); point && point->itemTypePrefabs.empty()) {
            point->transferType = TransferItems::TransferTypeEnum::Give;
            point->numberToTransfer = 1;
            point->itemTypePrefabs = itemPrefabs;
        }
        if (auto* container = go->GetComponent<ItemContainer>()) m_dispensers.emplace_back(container);
    }
    return true;
}

std::vector<ItemContainer*> DeliverItemsJob::GetDispensers() const {
    std::vector<ItemContainer*> live;
    for (const auto& c : m_dispensers)
        if (c) live.push_back(c.Get());
    return live;
}

bool DeliverItemsJob::IsItemRequired(const std::string& name) const {
    return std::any_of(itemPrefabs.begin(), itemPrefabs.end(),
                       [&name](const engine::Template* t) { return t && t->GetName() == name; });
}

bool DeliverItemsJob::IsItemRequired(const engine::GameObject* item) const {
    return item && IsItemRequired(item->GetName());
}

int DeliverItemsJob::CountJobItems(const ItemContainer* container) const {
    int n = 0;
    if (!container) return 0;
    // A template listed twice counts its items twice.
    for (const engine::GameObject* item : container->GetItems())
        for (const engine::Template* t : itemPrefabs)
            if (t && t->GetName() == item->GetName()) ++n;
    return n;
}

bool DeliverItemsJob::EmployeeIsPlayer() const {
    const JobCommon* job = Job();
    return job && IsPlayer(job->employee());
}

bool DeliverItemsJob::IsOutstanding(const engine::GameObject* item) const {
    return item && std::any_of(outstandingItems.begin(), outstandingItems.end(),
                               [item](const auto& r) { return r.Get() == item; });
}

void DeliverItemsJob::ForgetOutstanding(const engine::GameObject* item) {
    // Dead references are swept out as well, so items destroyed elsewhere stop counting against
    // maxOutstandingItems.
    std::erase_if(outstandingItems, [item](const auto& r) { return !r || r.Get() == item; });
}

bool DeliverItemsJob::FindRecipientForItem(engine::GameObject* item) {
    auto* object = item ? item->GetComponent<ItemObject>() : nullptr;
    if (!object || inmates.empty()) return false;
    // The old address is cleared before the worker and candidates are checked, so a failure there
    // leaves the item without an addressee instead of with a stale one.
    object->characterId.clear();
    const JobCommon* job = Job();
    const Character* worker = job ? job->employee() : nullptr;
    if (!worker) return false;
    std::vector<Character*> candidates;
    for (const auto& r : inmates) {
        Character* c = r.Get();
        // The employee is left out by comparing ids. Both sides are optional, and two missing ids
        // compare equal, so an employee without an id also excludes every inmate without one.
        if (c && c->characterID != worker->characterID) candidates.push_back(c);
    }
    if (candidates.empty()) return false;
    Character* to =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    object->characterId = to->characterID.value_or(std::string());
    return true;
}

void DeliverItemsJob::FillDispenser(ItemContainer* container, int maxNumToAdd) {
    if (!container || itemPrefabs.empty()) return;
    // The target is a total, not an amount to add: with 3 wanted, 1 held and a limit of 1, n is
    // min(3 - 1, 1) = 1. A dispenser at or above the total gives n <= 0 and the loop does not run.
    int n = numItemsToAddToDispenser - CountJobItems(container);
    if (maxNumToAdd >= 0) n = std::min(n, maxNumToAdd);
    const int kinds = static_cast<int>(itemPrefabs.size());
    engine::InstantiateOptions where;
    where.parent = GetGameObject()->GetTransform();
    // While this is set OnItemTaken ignores the container's reports, so stocking is not mistaken
    // for an item being put back.
    m_stocking = true;
    for (int i = 0; i < n; ++i) {
        if (!dispenseItemsInOrder) nextPrefabIndex = engine::Random::Range(0, kinds);
        // The index is a public field and the template list can differ in length, so a value
        // outside the list restarts at the first template.
        if (nextPrefabIndex < 0 || nextPrefabIndex >= kinds) nextPrefabIndex = 0;
        if (engine::Template* kind = itemPrefabs[static_cast<size_t>(nextPrefabIndex)]) {
            if (engine::GameObject* copy = engine::Instantiate(kind, where)) {
                // IsItemRequired and CountJobItems compare names, so the copy must carry exactly
                // the template's name to be recognised as a job item.
                copy->SetName(kind->GetName());
                // The address comes first: without a recipient the copy never enters the
                // container. A copy the container refuses is destroyed too, so none is left lying
                // under the job's object.
                if (!FindRecipientForItem(copy) || !container->AddItem(copy, false, true, true))
                    engine::Destroy(copy);
            }
        }
        // In list order two templates give 0, 1, 0 and so on. The index outlives the call, so a
        // later refill continues the cycle; a null template still uses up its turn.
        nextPrefabIndex = (nextPrefabIndex + 1) % kinds;
    }
    m_stocking = false;
}

void DeliverItemsJob::FillAllDispensers() {
    for (ItemContainer* c : GetDispensers()) FillDispenser(c, -1);
}

void DeliverItemsJob::DispenseOneItem() {
    for (ItemContainer* c : GetDispensers()) {
        // At most one dispenser is handled per call, the first with room. FillDispenser still
        // applies its own total there, so the call may add nothing.
        if (c->IsFull()) continue;
        FillDispenser(c, 1);
        return;
    }
}

void DeliverItemsJob::EmptyDispenser(ItemContainer* container) {
    if (!container) return;
    // Keeps these removals from being taken for items picked up by a character, which would make
    // them outstanding and trigger a refill.
    m_stocking = true;
    for (engine::GameObject* item : container->GetItems())
        if (IsItemRequired(item)) container->RemoveItem(item, true, false);
    m_stocking = false;
}

void DeliverItemsJob::EmptyAllDispensers() {
    for (ItemContainer* c : GetDispensers()) EmptyDispenser(c);
}

void DeliverItemsJob::Watch(bool on) {
    // Old observers are dropped whether on is true or false, so calling Watch(true) again replaces
    // the registrations instead of doubling them.
    for (auto& [container, key] : m_watched)
        if (ItemContainer* c = container.Get()) c->UnRegisterObservingALL(key);
    m_watched.clear();
    if (!on) return;
    engine::Ref<DeliverItemsJob> self(this);
    for (ItemContainer* c : GetDispensers()) {
        const int key =
            c->RegisterObservingALL([self](engine::GameObject* item, bool added, ItemContainer* from) {
                if (DeliverItemsJob* job = self.Get()) job->OnItemTaken(item, added, from);
            });
        m_watched.emplace_back(c, key);
    }
}

void DeliverItemsJob::Subscribe(bool on) {
    // Removing first makes a repeated Subscribe(true) harmless; with two registrations each
    // delivery would count twice.
    if (m_subscribed) {
        Character::itemGivenEvent.Remove(this, &DeliverItemsJob::OnItemGiven);
        ItemObject::itemFlushed.Remove(this, &DeliverItemsJob::OnItemFlushed);
        m_subscribed = false;
    }
    if (!on) return;
    Character::itemGivenEvent.Add(this, &DeliverItemsJob::OnItemGiven);
    ItemObject::itemFlushed.Add(this, &DeliverItemsJob::OnItemFlushed);
    m_subscribed = true;
}

void DeliverItemsJob::OnShiftBegun() {
    outstandingItems.clear();
    itemsDelivered = 0;
    nextPrefabIndex = 0;
    inmates.clear();
    const JobManager* jobs = JobManager::GetInstance();
    // The addressees are fixed for the whole shift: an inmate who gets a job later stays in the
    // list. Without a job manager every inmate counts as jobless.
    for (Character* c : Character::allCharacters)
        if (c && c->role == Character::eRole::Inmate && (!jobs || !jobs->GetCharactersJob(c)))
            inmates.emplace_back(c);
    FindHud();
    // Remembered for OnShiftEnded, which must undo the player's displays and handler even if the
    // employee has changed by then.
    m_playersShift = EmployeeIsPlayer();
    if (m_playersShift) {
        if (PictureInPictureController* pip = pipUI.Get()) pip->Show();
        const std::vector<ItemContainer*> dispensers = GetDispensers();
        if (!dispensers.empty()) PiPTargetItem(dispensers.front()->GetGameObject());
        // Removing before adding keeps a single registration should a shift begin without the
        // previous one having ended.
        ItemInventory::inventorySelectionChanged.Remove(this, &DeliverItemsJob::OnInventorySelectionChanged);
        ItemInventory::inventorySelectionChanged.Add(this, &DeliverItemsJob::OnInventorySelectionChanged);
    }
    // This has to follow the gathering of inmates, since every copy needs an addressee; with an
    // empty list all copies would be destroyed and the dispensers stay empty.
    FillAllDispensers();
    Watch(true);
    Subscribe(true);
}

void DeliverItemsJob::OnShiftEnded() {
    if (m_playersShift) {
        if (PictureInPictureController* pip = pipUI.Get()) {
            pip->SetTarget(nullptr);
            pip->Hide();
        }
        if (ObjectiveArrowMan* arrow = objectiveUI.Get()) arrow->SetJobTarget(nullptr);
        ItemInventory::inventorySelectionChanged.Remove(this, &DeliverItemsJob::OnInventorySelectionChanged);
    }
    m_playersShift = false;
    // The observers go before the dispensers are emptied, so clearing out the leftovers raises no
    // itemTakenEvent.
    Watch(false);
    EmptyAllDispensers();
    Subscribe(false);
}

void DeliverItemsJob::OnItemTaken(engine::GameObject* item, bool bAdded, ItemContainer* container) {
    if (m_stocking || !item || !IsItemRequired(item)) return;
    if (bAdded) {
        // Put back (a pocket that refused it): no longer out.
        ForgetOutstanding(item);
        return;
    }
    itemTakenEvent.Raise(item, container);
    // Recorded before the inset is updated below, because PiPTargetItemRecipient shows an
    // addressee only for an outstanding item. The check keeps an item from being listed twice.
    if (!IsOutstanding(item)) outstandingItems.emplace_back(item);
    const int out = static_cast<int>(outstandingItems.size());
    // The taken item is still listed while the container reports its removal.
    int held = 0;
    for (const engine::GameObject* other : container->GetItems())
        if (other != item && IsItemRequired(other)) ++held;
    // With both limits at 3 and a second item out, taking the last one allows 3 - 2 = 1 more.
    // FillDispenser still counts the item being removed, so it reckons 3 - 1 = 2 and the limit
    // cuts that to 1. With three out nothing is added until a delivery or flush.
    if (out < maxOutstandingItems && held == 0) FillDispenser(container, maxOutstandingItems - out);
    if (EmployeeIsPlayer()) {
        const Character* worker = Job()->employee();
        const ItemInventory* pocket = worker->item_inventory.Get();
        // With something selected in the pocket the display stays as it is;
        // OnInventorySelectionChanged moves it when the selection changes.
        if (!pocket || pocket->IsCurrentSelectionEmpty()) PiPTargetItemRecipient(item);
    }
}

void DeliverItemsJob::OnItemFlushed(engine::GameObject* item) {
    // A flushed item that was not outstanding is none of this job's business and earns no
    // replacement.
    if (!IsOutstanding(item)) return;
    ForgetOutstanding(item);
    DispenseOneItem();
}

void DeliverItemsJob::OnItemGiven(engine::GameObject* item, Character* giver, Character* recipient) {
    if (!giver || !recipient || !item || !IsItemRequired(item)) return;
    auto* object = item->GetComponent<ItemObject>();
    if (!object) return;
    const bool right = recipient->characterID.value_or(std::string()) == object->characterId;
    // A wrong delivery by the player costs the addressee's opinion of him.
    if (!right && IsPlayer(giver)) {
        for (const auto& r : inmates) {
            Character* addressee = r.Get();
            // The opinion lost is that of the inmate the item was addressed to, not of the one who
            // received it. Only this shift's list is searched.
            if (!addressee || addressee->characterID.value_or(std::string()) != object->characterId) continue;
            if (auto* opinion = addressee->GetComponent<AIOpinionHandler>())
                opinion->DecreaseOpinion(std::abs(object->GetOpinionValue()), true);
            break;
        }
    }
    // Raised for right and wrong recipients alike, before the count goes up and before the item
    // may be destroyed, so listeners can still read the item.
    itemDeliveredEvent.Raise(item, recipient->inventory.Get());
    if (right) {
        if (EmployeeIsPlayer() && itemDeliveredAudio) {
            if (auto* source = GetComponent<engine::AudioSource>())
                source->PlayOneShot(itemDeliveredAudio, 1.0f);
        }
        ++itemsDelivered;
        UnitDone();
    }
    // A wrong delivery ends the item's outstanding state too: it is taken back and replaced like a
    // right one, only without a unit.
    ForgetOutstanding(item);
    if (destroyItemsWhenDelivered) {
        // The item inventory is preferred where the recipient has one; the plain container is used
        // only without it.
        if (ItemInventory* pocket = recipient->item_inventory.Get()) {
            pocket->RemoveItem(item, true);
        } else if (ItemContainer* held = recipient->inventory.Get()) {
            held->RemoveItem(item, true, false);
        }
    }
    DispenseOneItem();
}

bool DeliverItemsJob::PiPTargetItem(engine::GameObject* target) {
    PictureInPictureController* pip = pipUI.Get();
    const JobCommon* job = Job();
    // Another character's job must not move the player's display. A job with no employee at all
    // passes this check.
    if (!pip || (job && job->employee() && !IsPlayer(job->employee()))) return false;
    pip->SetTarget(target ? target->GetTransform() : nullptr);
    pip->SetTitle(target ? Localization::Get("Text.Object." + target->GetName()) : std::string());
    if (ObjectiveArrowMan* arrow = objectiveUI.Get()) arrow->SetJobTarget(target);
    return target != nullptr;
}

bool DeliverItemsJob::PiPTargetItemRecipient(engine::GameObject* item) {
    PictureInPictureController* pip = pipUI.Get();
    const JobCommon* job = Job();
    if (!pip || (job && job->employee() && !IsPlayer(job->employee()))) return false;
    Character* addressee = nullptr;
    const ItemObject* object = item ? item->GetComponent<ItemObject>() : nullptr;
    // An item that is not outstanding, such as an unrelated one in the pocket, gets no addressee.
    // Target and title are then cleared and the result is false.
    if (object && IsOutstanding(item) && !object->characterId.empty()) {
        for (Character* c : Character::allCharacters)
            if (c && c->characterID && *c->characterID == object->characterId) {
                addressee = c;
                break;
            }
    }
    engine::GameObject* followed = addressee ? addressee->GetGameObject() : nullptr;
    pip->SetTarget(followed ? followed->GetTransform() : nullptr);
    pip->SetTitle(addressee ? addressee->characterName : std::string());
    if (ObjectiveArrowMan* arrow = objectiveUI.Get()) arrow->SetJobTarget(followed);
    return addressee != nullptr;
}

void DeliverItemsJob::OnInventorySelectionChanged(ItemInventory* inventory) {
    if (!inventory || !inventory->m_isPlayersInventory || !EmployeeIsPlayer()) return;
    // False means that no addressee could be shown, also for an empty selection; the display then
    // falls back to the first dispenser, or to nothing when there is none.
    if (PiPTargetItemRecipient(inventory->GetSelectedItem())) return;
    const std::vector<ItemContainer*> dispensers = GetDispensers();
    PiPTargetItem(dispensers.empty() ? nullptr : dispensers.front()->GetGameObject());
}

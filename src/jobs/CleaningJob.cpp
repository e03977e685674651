// The cleaning job: the tool desk's stock, the spots counted, the arrow while a tool is out.
#include "jobs/CleaningJob.h"

#include "characters/Character.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "regime/CleanableItem.h"
#include "regime/CleanablesManager.h"
#include "regime/WorldTime.h"

// Keeps a job's tool desk stocked and turns cleaned messes into units of the shift. Start, the
// next-day event and the beginning of a shift all go through AddCleaningUtensils, which refills
// the desk and then observes it. During a shift the job also listens for cleaned items and calls
// UnitDone for those that pass its checks. The observer's part is the arrow, which is switched off
// when a tool leaves the desk and back on when the shift ends.
ENGINE_REGISTER_COMPONENT(CleaningJob)

void CleaningJob::DescribeFields(engine::FieldTable<CleaningJob>& f) {
    ENGINE_FIELD(f, messType);
    ENGINE_FIELD(f, deskOwnerName);
    ENGINE_FIELD(f, cleaningUtensils);
    ENGINE_FIELD(f, PlayerJobQuota);
    ENGINE_FIELD(f, AIJobQuota);
    ENGINE_FIELD(f, progressSound);
    ENGINE_FIELD(f, ItemRequirements);
}

void CleaningJob::Awake() {
    JobShift::Awake();
    if (!Job()) engine::Log::Error("Cleaning job failed to get JobCommon", GetGameObject()->GetName());
}

void CleaningJob::Start() {
    JobShift::Start();
    if (!ArrowPoint) ArrowPoint = engine::GameObject::Find(kArrowObject);
    OnNextDay();
    // m_nextDay records that the handler is registered, so it is added once and OnDestroy removes
    // it only if it was added.
    if (!m_nextDay) {
        WorldTime::NextDay.Add(this, &CleaningJob::OnNextDay);
        m_nextDay = true;
    }
}

void CleaningJob::OnDestroy() {
    // The desk and the static events can outlive this component, so every registration has to go
    // before it does.
    Unwatch();
    if (m_nextDay) WorldTime::NextDay.Remove(this, &CleaningJob::OnNextDay);
    m_nextDay = false;
    if (m_cleanedKey) CleanablesManager::itemCleanedEvent.Remove(m_cleanedKey);
    m_cleanedKey = 0;
    JobShift::OnDestroy();
}

void CleaningJob::Unwatch() {
    // The desk is held by Ref and may be gone by now; then there is nothing to unregister from and
    // only the key is dropped.
    if (ItemContainer* desk = m_desk.Get(); desk && m_deskKey) desk->UnRegisterObservingALL(m_deskKey);
    m_desk = nullptr;
    m_deskKey = 0;
}

void CleaningJob::OnNextDay() {
    AddCleaningUtensils();
}

bool CleaningJob::AddCleaningUtensils() {
    if (deskOwnerName.empty() || cleaningUtensils.empty()) return false;
    const GenericItemContainerManager* owners = GenericItemContainerManager::GetInstance();
    engine::GameObject* deskObject = owners ? owners->GetDeskByOwnerID(deskOwnerName) : nullptr;
    ItemContainer* desk = deskObject ? deskObject->GetComponent<ItemContainer>() : nullptr;
    ItemManager* items = ItemManager::GetInstance();
    if (!desk || !items) {
        engine::Log::Warning("no tool desk owned by \"" + deskOwnerName + "\" to restock", "CleaningJob");
        return false;
    }
    // The old observer goes before the desk is emptied. Otherwise the restocking's own removals
    // would reach ContainerMutated and, in the player's shift, hide the arrow.
    Unwatch();
    desk->RemoveAllItems(true);
    for (const engine::Template* tool : cleaningUtensils) {
        // Counting by name skips a tool the desk already has: a list of mop, mop, bucket gives one
        // mop and one bucket.
        if (!tool || desk->GetItemCount(tool->GetName()) > 0) continue;
        if (engine::GameObject* item = items->InstantiateItemByName(tool->GetName(), false))
            desk->AddItem(item, false, true, true);
    }
    m_desk = desk;
    // The callback holds a Ref instead of a bare this, so a call that comes after the job is
    // destroyed finds null and does nothing.
    engine::Ref<CleaningJob> self(this);
    m_deskKey = desk->RegisterObservingALL([self](engine::GameObject* item, bool added, ItemContainer* c) {
        if (CleaningJob* job = self.Get()) job->ContainerMutated(item, added, c);
    });
    return true;
}

bool CleaningJob::PlayersShift() const {
    const JobCommon* job = Job();
    const Character* worker = job ? job->employee() : nullptr;
    return Shift().inShift && worker && worker->role == Character::eRole::Player;
}

void CleaningJob::ContainerMutated(engine::GameObject* /*item*/, bool bAdded, ItemContainer* /*container*/) {
    // Only the player's own take hides the arrow, which the tutorial and the deliveries share.
    if (bAdded || !PlayersShift()) return;
    // m_hidArrow is set only when this job switched the arrow off itself. An arrow that was
    // already inactive is therefore not switched on by OnShiftEnded.
    if (engine::GameObject* arrow = ArrowPoint.Get(); arrow && arrow->ActiveSelf()) {
        arrow->SetActive(false);
        m_hidArrow = true;
    }
}

void CleaningJob::OnShiftBegun() {
    AddCleaningUtensils();
    numThingsCleaned = 0;
    // Afresh each shift: the register empties its event when it starts again.
    if (m_cleanedKey) CleanablesManager::itemCleanedEvent.Remove(m_cleanedKey);
    m_cleanedKey = CleanablesManager::itemCleanedEvent.Add(this, &CleaningJob::OnCleanedSomething);
}

void CleaningJob::OnCleanedSomething(CleanableItem* mess, Character* cleaner) {
    const JobCommon* job = Job();
    Character* worker = job ? job->employee() : nullptr;
    // All conditions must hold: a mess of the right kind cleaned by another inmate, or by the
    // employee outside the shift, adds nothing.
    if (!mess || !worker || cleaner != worker || mess->type != messType || !Shift().inShift) return;
    if (worker->role == Character::eRole::Player && progressSound) {
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(progressSound, 1.0f);
    }
    ++numThingsCleaned;
    UnitDone();
}

void CleaningJob::OnShiftEnded() {
    if (m_hidArrow) {
        if (engine::GameObject* arrow = ArrowPoint.Get()) arrow->SetActive(true);
        m_hidArrow = false;
    }
    if (m_cleanedKey) CleanablesManager::itemCleanedEvent.Remove(m_cleanedKey);
    m_cleanedKey = 0;
}

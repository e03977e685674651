// The job machine's run: take, process, give, and back to idle outside job time.
#include "jobs/ItemProcessingMachine.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "items/ItemContainer.h"
#include "items/TransferItems.h"
#include "regime/RoutineManager.h"

// Turns one input item into the output at the same list index, driven by the container's reports
// and a per-frame step. Start hooks the reports; a matching input sets updateFn to ActiveStep,
// which counts down and calls EndProcessing, and DoneStep then idles until an output is taken out.
// The handlers decide by updateFn, with state set alongside it, so the two must change together.
// Each phase also rewrites the transfer point's direction, count or item list, and ResetMachine
// leads back to idle from every phase.
ENGINE_REGISTER_COMPONENT(ItemProcessingMachine)

void ItemProcessingMachine::DescribeFields(engine::FieldTable<ItemProcessingMachine>& f) {
    ENGINE_FIELD(f, add);
    ENGINE_FIELD(f, inputItemPrefabs);
    ENGINE_FIELD(f, outputItemPrefabs);
    ENGINE_FIELD(f, runningTime);
}

void ItemProcessingMachine::Start() {
    if (!animationController) animationController = GetComponent<engine::Animator>();
    if (!transferScript) transferScript = GetComponent<TransferItems>();
    if (!container) container = GetComponent<ItemContainer>();
    if (ItemContainer* own = container.Get()) {
        // The callbacks hold a Ref instead of a bare this, because the container keeps them and
        // OnDestroy leaves them registered. Once the machine is gone the Ref yields null and the
        // report is dropped.
        engine::Ref<ItemProcessingMachine> self(this);
        for (const engine::Template* in : inputItemPrefabs) {
            if (!in) continue;
            own->RegisterObservingItemsAdded(in->GetName(),
                                             [self](const std::string& name, ItemContainer* c) {
                                                 if (ItemProcessingMachine* m = self.Get())
                                                     m->OnItemAdded(name, c);
                                             });
        }
        for (const engine::Template* out : outputItemPrefabs) {
            if (!out) continue;
            own->RegisterObservingItemsRemoved(out->GetName(),
                                               [self](const std::string& name, ItemContainer* c) {
                                                   if (ItemProcessingMachine* m = self.Get())
                                                       m->OnItemRemoved(name, c);
                                               });
        }
    }
    PrepareToReceive();
    if (auto* source = GetComponent<engine::AudioSource>()) source->SetClip(add);
    if (!m_subscribed) AIWorldEventMan::WorldReset.Subscribe(this, &ItemProcessingMachine::ResetMachine);
    m_subscribed = true;
}

void ItemProcessingMachine::OnDestroy() {
    if (m_subscribed) AIWorldEventMan::WorldReset.Unsubscribe(this, &ItemProcessingMachine::ResetMachine);
    m_subscribed = false;
}

void ItemProcessingMachine::SetBool(const char* name, bool value) {
    if (engine::Animator* a = animationController.Get()) a->SetBool(name, value);
}

// Sets the point up for the idle phase. A count of 1 lets in a single input per run, and the
// Active phase later lowers it to 0.
void ItemProcessingMachine::PrepareToReceive() {
    TransferItems* point = transferScript.Get();
    if (!point) return;
    point->transferType = TransferItems::TransferTypeEnum::Take;
    point->numberToTransfer = 1;
    point->itemTypePrefabs = inputItemPrefabs;
}

void ItemProcessingMachine::Update() {
    const ItemContainer* own = container.Get();
    // Tested before the step, so a run still going when job time ends is dropped without
    // finishing: ResetMachine clears updateFn and the call below is skipped. Emptying the
    // container also keeps the reset from repeating every frame.
    if (own && own->Count() > 0 && RoutineManager::ActiveRoutineType() != RoutineManager::Routines::JobTime)
        ResetMachine();
    if (updateFn) (this->*updateFn)();
}

void ItemProcessingMachine::OnItemAdded(const std::string& itemName, ItemContainer* /*from*/) {
    // Played for each reported input, even one that starts no run because the machine is busy or
    // it is not job time.
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    if (updateFn || RoutineManager::ActiveRoutineType() != RoutineManager::Routines::JobTime) return;
    int index = -1;
    // Bounded by both lists, so the stored index is valid for outputItemPrefabs in EndProcessing.
    // With three inputs and two outputs, the third input never starts a run. If a name is listed
    // twice, the first pair with both templates set wins.
    for (size_t i = 0; i < inputItemPrefabs.size() && i < outputItemPrefabs.size(); ++i) {
        const engine::Template* in = inputItemPrefabs[i];
        if (in && outputItemPrefabs[i] && in->GetName() == itemName) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) return;
    currentPrefabIndex = index;
    currentItemName = itemName;
    runTimer = runningTime;
    state = MachineState::Active;
    SetBool("Active", true);
    if (TransferItems* point = transferScript.Get()) point->numberToTransfer = 0;
    updateFn = &ItemProcessingMachine::ActiveStep;
}

void ItemProcessingMachine::ActiveStep() {
    runTimer -= engine::Time::DeltaTime();
    // With a runningTime of 8 and frames of 0.5 seconds, the sixteenth step brings the timer to 0
    // and ends the run.
    if (runTimer > 0.0f) return;
    EndProcessing();
    // Set only after the swap, so a removal reported during EndProcessing still finds ActiveStep
    // and OnItemRemoved ignores it.
    updateFn = &ItemProcessingMachine::DoneStep;
}

void ItemProcessingMachine::EndProcessing() {
    ItemContainer* own = container.Get();
    if (own) own->RemoveItemByName(currentItemName, true, true);
    engine::Template* output = outputItemPrefabs[static_cast<size_t>(currentPrefabIndex)];
    engine::InstantiateOptions where;
    where.parent = GetGameObject()->GetTransform();
    if (engine::GameObject* copy = own ? engine::Instantiate(output, where) : nullptr) {
        // Start registered for removals under the template's name, so the copy has to carry
        // exactly that name for its removal to bring the machine back to idle.
        copy->SetName(output->GetName());
        // A copy the container refuses is destroyed, or it would stay behind as a child of the
        // machine.
        if (!own->AddItem(copy, true, true, true)) engine::Destroy(copy);
    }
    SetBool("Active", false);
    SetBool("Finished", true);
    state = MachineState::Completed;
    if (TransferItems* point = transferScript.Get()) {
        point->transferType = TransferItems::TransferTypeEnum::Give;
        point->numberToTransfer = 1;
        point->itemTypePrefabs = outputItemPrefabs;
    }
}

void ItemProcessingMachine::OnItemRemoved(const std::string& /*itemName*/, ItemContainer* /*from*/) {
    // Only the finished phase reacts; removals while idle or running change nothing here.
    if (updateFn != &ItemProcessingMachine::DoneStep) return;
    currentPrefabIndex = -1;
    currentItemName.clear();
    SetBool("Finished", false);
    state = MachineState::Idle;
    PrepareToReceive();
    updateFn = nullptr;
}

void ItemProcessingMachine::ResetMachine() {
    // If emptying the container reports a finished output, OnItemRemoved runs inside this call. It
    // sets the same idle values as the lines below, so the outcome does not change.
    if (ItemContainer* own = container.Get()) own->RemoveAllItems(true);
    SetBool("Active", false);
    SetBool("Finished", false);
    if (engine::Animator* a = animationController.Get()) a->SetTrigger("TurnOff");
    PrepareToReceive();
    updateFn = nullptr;
    state = MachineState::Idle;
    currentPrefabIndex = -1;
    currentItemName.clear();
}

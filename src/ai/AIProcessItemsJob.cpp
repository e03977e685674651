// The workshop worker's six steps: collect, change, dump.
#include "ai/AIProcessItemsJob.h"

#include <cmath>
#include <vector>

#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/ExtensionMethods.h"
#include "items/ItemContainer.h"
#include "items/ItemCrafting.h"
#include "items/TransferItems.h"
#include "jobs/ItemProcessingMachine.h"
#include "jobs/ProcessItemsJob.h"

// Runs a workshop shift as a loop of three phases, each split into a Start state that picks a
// target and asks for the walk, and an acting state that waits until movingToTarget is cleared.
// WorkStep dispatches on jobState, and OnTargetReached is the link from the walk back to the
// acting state. EnterCollecting, EnterChanging and EnterDumping move to another phase and replace
// its return handler in the same go, so that an interrupted worker resumes in the phase it was in.
// TargetContainer and TargetChanger carry the choice from one state to the next.
ENGINE_REGISTER_COMPONENT(AIProcessItemsJob)

namespace {

constexpr const char* kKitchenJob = "KitchenJob";
constexpr const char* kDiningHall = "FoodMainTrigger";

const TransferItems* PointOf(const ItemContainer* c) {
    return c ? c->GetGameObject()->GetComponent<TransferItems>() : nullptr;
}

bool TakesKind(const ItemContainer* collector, const std::string& name) {
    const TransferItems* point = PointOf(collector);
    if (!point) return false;
    for (const engine::Template* kind : point->itemTypePrefabs)
        if (kind && kind->GetName() == name) return true;
    return false;
}

}  // namespace

void AIProcessItemsJob::DescribeFields(engine::FieldTable<AIProcessItemsJob>& f) {
    ENGINE_FIELD(f, waitTime);
    ENGINE_FIELD(f, NumberOfItemsToCarry);
}

// Answers false, meaning that the changing phase is skipped, when the first collector's first kind
// is among the kinds the first dispenser gives. With a dispenser giving A and B and a collector
// whose first kind is B the worker carries straight over. Whatever cannot be compared (no job, an
// empty list, a missing component) counts as needing change.
bool AIProcessItemsJob::NeedsChanging(const ProcessItemsJob* job) {
    if (!job) return true;
    const std::vector<ItemContainer*> dispensers = job->GetDispensers();
    const std::vector<ItemContainer*> collectors = job->GetCollectors();
    if (dispensers.empty() || collectors.empty()) return true;
    const TransferItems* out = PointOf(collectors.front());
    const TransferItems* in = PointOf(dispensers.front());
    if (!out || !in || out->itemTypePrefabs.empty() || !out->itemTypePrefabs.front()) return true;
    const std::string& first = out->itemTypePrefabs.front()->GetName();
    for (const engine::Template* kind : in->itemTypePrefabs)
        if (kind && kind->GetName() == first) return false;
    return true;
}

// Asks ShiftMechanic() rather than jobProcess, so the answer does not depend on StartShift having
// run. Raw materials and finished products both count as work in hand.
bool AIProcessItemsJob::IsJobItem(const std::string& itemName) const {
    const auto* job = dynamic_cast<const ProcessItemsJob*>(ShiftMechanic());
    if (!job) return false;
    for (const auto* list : {&job->rawMaterialsPrefabs, &job->finishedProductsPrefabs})
        for (const engine::Template* t : *list)
            if (t && t->GetName() == itemName) return true;
    return false;
}

int AIProcessItemsJob::Carried() const {
    const Character* self = character.Get();
    const ItemContainer* pocket = self ? self->inventory.Get() : nullptr;
    if (!pocket) return 0;
    // A pocket item that could not be dropped at the shift's start is not work in hand.
    int n = 0;
    for (const engine::GameObject* item : pocket->GetItems())
        if (IsJobItem(item->GetName())) ++n;
    return n;
}

// If the mechanic is of another type jobProcess becomes null; the first StartItemCollection then
// finds no dispenser and ends the routine.
void AIProcessItemsJob::StartShift() {
    jobProcess = dynamic_cast<ProcessItemsJob*>(ShiftMechanic());
    ProcessItemsJob* job = jobProcess.Get();
    bNeedsChanging = NeedsChanging(job);
    TargetContainer = nullptr;
    TargetChanger = nullptr;
    // One item per machine: with four changers the worker carries four, whatever the field said.
    // Without machines the number is left as it is.
    if (job && !job->GetIntermediateObjectChangers().empty())
        NumberOfItemsToCarry = static_cast<int>(job->GetIntermediateObjectChangers().size());
    m_diningHall = job && job->GetGameObject()->GetName() == kKitchenJob
                       ? engine::GameObject::Find(kDiningHall)
                       : nullptr;
    jobState = JobStates::StartItemCollecting;
    SetPhaseReturn([this] { ReturnToItemCollection(); });
}

void AIProcessItemsJob::ShiftEnded() {
    SetPhaseReturn(nullptr);
    TargetContainer = nullptr;
    TargetChanger = nullptr;
}

// TargetContainer is kept, so StartItemCollection walks to the same dispenser again instead of
// choosing. The other two return handlers keep their targets in the same way.
void AIProcessItemsJob::ReturnToItemCollection() {
    jobState = JobStates::StartItemCollecting;
    movingToTarget = false;
}

void AIProcessItemsJob::ReturnToItemChanging() {
    jobState = JobStates::StartItemChanging;
    movingToTarget = false;
}

void AIProcessItemsJob::ReturnToItemDumping() {
    jobState = JobStates::StartItemDumping;
    movingToTarget = false;
}

void AIProcessItemsJob::EnterCollecting() {
    jobState = JobStates::StartItemCollecting;
    SetPhaseReturn([this] { ReturnToItemCollection(); });
}

void AIProcessItemsJob::EnterChanging() {
    jobState = JobStates::StartItemChanging;
    SetPhaseReturn([this] { ReturnToItemChanging(); });
}

void AIProcessItemsJob::EnterDumping() {
    jobState = JobStates::StartItemDumping;
    SetPhaseReturn([this] { ReturnToItemDumping(); });
}

void AIProcessItemsJob::OnTargetReached() {
    movingToTarget = false;
    waitTimer = waitTime;
    m_atStop = true;
}

// The callers set the acting state after this returns. The flag is raised before the walk is
// requested because without an AIMovement the arrival handler runs right here; raising it
// afterwards would leave the worker waiting for an arrival that has already happened.
void AIProcessItemsJob::WalkTo(engine::Vector3 point) {
    target = point;
    movingToTarget = true;
    m_atStop = false;
    if (AIMovement* walker = aiMovement.Get()) {
        walker->TravelToPosition(point, {this, &AIProcessItemsJob::OnTargetReached}, 0.0f);
    } else {
        OnTargetReached();
    }
}

void AIProcessItemsJob::WorkStep() {
    switch (jobState) {
        case JobStates::StartItemCollecting:
            StartItemCollection();
            break;
        case JobStates::ItemCollecting:
            if (!movingToTarget) ItemCollect();
            break;
        case JobStates::StartItemChanging:
            StartItemChange();
            break;
        case JobStates::ItemChanging:
            if (!movingToTarget) ItemChange();
            break;
        case JobStates::StartItemDumping:
            StartItemDump();
            break;
        case JobStates::ItemDumping:
            if (!movingToTarget) ItemDump();
            break;
    }
}

// ---------------------------------------------------------------- collecting

void AIProcessItemsJob::StartItemCollection() {
    const ProcessItemsJob* job = jobProcess.Get();
    if (!TargetContainer && job) {
        const std::vector<ItemContainer*> dispensers = job->GetDispensers();
        if (!dispensers.empty()) TargetContainer = dispensers.front();
    }
    ItemContainer* dispenser = TargetContainer.Get();
    if (!dispenser) {
        RoutineEnded();
        return;
    }
    WalkTo(dispenser->GetGameObject()->GetTransform()->GetPosition());
    jobState = JobStates::ItemCollecting;
}

void AIProcessItemsJob::ItemCollect() {
    ItemContainer* dispenser = TargetContainer.Get();
    if (!dispenser || !PointOf(dispenser)) return;
    const int gained = UseJobObject(dispenser->GetGameObject(), NumberOfItemsToCarry);
    if (gained <= 0) {
        RoutineEnded();
        return;
    }
    // Remembered for StartItemChange, which crafts only while at least this many job items are in
    // the pocket.
    numItemsPickedUp = gained;
    TargetContainer = nullptr;
    EnterChanging();
}

// ---------------------------------------------------------------- changing

void AIProcessItemsJob::StartItemChange() {
    ProcessItemsJob* job = jobProcess.Get();
    if (!bNeedsChanging) {
        TargetContainer = nullptr;
        TargetChanger = nullptr;
        EnterDumping();
        return;
    }
    std::vector<engine::Ref<TransferItems>>* changers = job ? &job->GetIntermediateObjectChangers() : nullptr;
    if (changers && !changers->empty()) {
        ExtensionMethods::Shuffle(*changers);
        // A changer without an ItemProcessingMachine reads as Active, so neither search below
        // picks it.
        auto stateOf = [](const TransferItems* point) {
            const auto* machine =
                point ? point->GetGameObject()->GetComponent<ItemProcessingMachine>() : nullptr;
            return machine ? machine->state : ItemProcessingMachine::MachineState::Active;
        };
        // A changer still set from an interrupted walk is kept. Otherwise finished machines go
        // first, and they are visited even with empty hands, unlike the idle ones.
        if (!TargetChanger) {
            for (const auto& c : *changers)
                if (c && stateOf(c.Get()) == ItemProcessingMachine::MachineState::Completed) {
                    TargetChanger = c.Get();
                    break;
                }
        }
        if (!TargetChanger) {
            for (const auto& c : *changers) {
                if (!c || stateOf(c.Get()) != ItemProcessingMachine::MachineState::Idle) continue;
                // An idle machine needs something to load. With one machine Active, one Idle and
                // nothing carried, the worker goes back to the dispenser; with one item carried it
                // walks to the idle one.
                if (Carried() == 0) {
                    TargetContainer = nullptr;
                    TargetChanger = nullptr;
                    EnterCollecting();
                    return;
                }
                TargetChanger = c.Get();
                break;
            }
        }
        // With every machine running nothing is chosen, jobState stays StartItemChanging, and the
        // next step shuffles and looks again.
        if (TransferItems* chosen = TargetChanger.Get()) {
            const engine::Vector3 at = chosen->GetGameObject()->GetTransform()->GetPosition();
            WalkTo({at.x, at.y - 1.0f, 0.0f});
            jobState = JobStates::ItemChanging;
        }
        return;
    }
    // Reached without machines. If the pocket holds fewer job items than were picked up, or
    // crafting fails, the worker fetches again; a successful CraftProduct has already entered
    // dumping.
    if (Carried() >= numItemsPickedUp && CraftProduct()) return;
    TargetContainer = nullptr;
    TargetChanger = nullptr;
    EnterCollecting();
}

// Crafts from the pocket with the recipe book on the player's object, so without a player nothing
// is crafted. All kinds of the first collector form one product name, joined with commas: kinds A
// and B are looked up as "A,B". A false return leaves the phase unchanged.
bool AIProcessItemsJob::CraftProduct() {
    const ProcessItemsJob* job = jobProcess.Get();
    Character* self = character.Get();
    ItemContainer* pocket = self ? self->inventory.Get() : nullptr;
    const std::vector<ItemContainer*> collectors = job ? job->GetCollectors() : std::vector<ItemContainer*>{};
    const TransferItems* first = collectors.empty() ? nullptr : PointOf(collectors.front());
    const Player* player = Player::GetInstance();
    ItemCrafting* book = player ? player->GetComponent<ItemCrafting>() : nullptr;
    if (!pocket || !first || !book) return false;
    std::string product;
    for (const engine::Template* kind : first->itemTypePrefabs) {
        if (!kind) continue;
        if (!product.empty()) product += ",";
        product += kind->GetName();
    }
    const std::optional<ItemCrafting::ItemCombo> recipe = book->GetItemComboFromProductName(product);
    if (!recipe) return false;
    std::vector<engine::GameObject*> taken;
    // The ingredients leave the pocket one by one while they are looked for, so each failure from
    // here on must hand back what was taken. If the second is missing, the first returns to the
    // pocket.
    auto putBack = [&] {
        for (engine::GameObject* item : taken) pocket->AddItem(item, false, true, true);
    };
    for (const std::optional<std::string>* name : {&recipe->itemIn1, &recipe->itemIn2, &recipe->itemIn3}) {
        // The third ingredient is optional and is recognised by its address in the recipe. An
        // absent name in the first or second slot gives up instead.
        if (name == &recipe->itemIn3 && (!name->has_value() || (*name)->empty())) break;
        engine::GameObject* item =
            name->has_value() ? pocket->RemoveItemByName(**name, false, false) : nullptr;
        if (!item) {
            putBack();
            return false;
        }
        taken.push_back(item);
    }
    std::vector<engine::GameObject*> output;
    if (!book->Craft(taken, output, false)) {
        putBack();
        return false;
    }
    for (engine::GameObject* item : output) pocket->AddItem(item, false, true, true);
    TargetContainer = nullptr;
    TargetChanger = nullptr;
    EnterDumping();
    return true;
}

void AIProcessItemsJob::ItemChange() {
    TransferItems* changer = TargetChanger.Get();
    if (!changer) {
        EnterChanging();
        return;
    }
    const int moved = UseJobObject(changer->GetGameObject(), 1);
    TargetContainer = nullptr;
    TargetChanger = nullptr;
    // Zero means that nothing changed hands, so another machine is chosen. A result of either sign
    // goes on to dumping; if the pocket then holds nothing deliverable, StartItemDump finds no
    // collector and goes back to changing.
    if (moved == 0) {
        jobState = JobStates::StartItemChanging;
        return;
    }
    waitTimer = waitTime;
    EnterDumping();
}

// ---------------------------------------------------------------- dumping

void AIProcessItemsJob::StartItemDump() {
    const ProcessItemsJob* job = jobProcess.Get();
    const Character* self = character.Get();
    const ItemContainer* pocket = self ? self->inventory.Get() : nullptr;
    if (!TargetContainer && job && pocket) {
        const std::vector<engine::GameObject*> carried = pocket->GetItems();
        for (ItemContainer* collector : job->GetCollectors()) {
            if (collector->IsFull()) continue;
            for (const engine::GameObject* item : carried)
                if (TakesKind(collector, item->GetName())) {
                    TargetContainer = collector;
                    break;
                }
            if (TargetContainer) break;
        }
    }
    ItemContainer* collector = TargetContainer.Get();
    if (!collector) {
        movingToTarget = true;
        EnterChanging();
        return;
    }
    engine::Vector3 at = collector->GetGameObject()->GetTransform()->GetPosition();
    if (job && job->GetGameObject()->GetName() == kKitchenJob) {
        if (const engine::GameObject* hall = m_diningHall.Get()) {
            // The sign of dy moves the stop one unit further from the hall. A tray at y 4 with the
            // hall at y 10 gives dy -6 and a stop at y 3; at equal height there is no shift.
            const float dy = at.y - hall->GetTransform()->GetPosition().y;
            at.y += dy > 0.0f ? 1.0f : dy < 0.0f ? -1.0f : 0.0f;
        }
    }
    WalkTo({at.x, at.y, 0.0f});
    jobState = JobStates::ItemDumping;
}

void AIProcessItemsJob::ItemDump() {
    ItemContainer* collector = TargetContainer.Get();
    if (!collector || !PointOf(collector)) return;
    UseJobObject(collector->GetGameObject(), NumberOfItemsToCarry);
    TargetContainer = nullptr;
    // What is left in the pocket decides, not the result of the use. With three products and room
    // for two, one remains and StartItemDump looks for another collector.
    if (Carried() > 0) {
        jobState = JobStates::StartItemDumping;
        return;
    }
    EnterCollecting();
}

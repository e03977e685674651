// Visitation chair: calling a visitor and ending the visit.
#include "regime/Visitation.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/AIWorldEventMan.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"

// Turns sitting on a chair into a visit and leaving it into the visit's end. Start hooks
// ChairInteraction into the chair's ObjectInteraction; that raises the event and sets bInUse, and
// Update then watches the list of interactors until it is empty.
ENGINE_REGISTER_COMPONENT(Visitation)

void Visitation::DescribeFields(engine::FieldTable<Visitation>& f) {
    ENGINE_FIELD(f, partnerChair);
}

void Visitation::Start() {
    if (!objInter) objInter = GetComponent<ObjectInteraction>();
    if (ObjectInteraction* interaction = objInter.Get()) {
        // The callback holds a Ref, not a bare pointer, and checks it on each call.
        engine::Ref<Visitation> self(this);
        interaction->interactCallback = [self](Character* character) {
            if (Visitation* chair = self.Get()) chair->ChairInteraction(character);
        };
    }
    bInUse = false;
}

void Visitation::ChairInteraction(Character* /*character*/) {
    if (RoutineManager::ActiveRoutineType() != RoutineManager::Routines::FreeTime) return;
    AIWorldEventMan::TriggerVisitation(partnerChair);
    bInUse = true;
}

void Visitation::Update() {
    if (!bInUse) return;
    const ObjectInteraction* interaction = objInter.Get();
    // A missing ObjectInteraction also ends the visit.
    if (interaction && !interaction->interactors.empty()) return;
    bInUse = false;
    AIWorldEventMan::TriggerVisitLeave();
}

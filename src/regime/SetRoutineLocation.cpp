// Routine place markers.
#include "regime/SetRoutineLocation.h"

#include "engine/core/ComponentRegistry.h"
#include "regime/RoutineLocationsManager.h"

// Hands its object to RoutineLocationsManager once, at Start, so a later change to eRoutine or
// eJobType does not register it again.
ENGINE_REGISTER_COMPONENT(SetRoutineLocation)

void SetRoutineLocation::Start() {
    RoutineLocationsManager::SetRoutineLocation(eRoutine, GetGameObject());
    if (eJobType != eJobEnum::None && eRoutine == RoutineManager::Routines::JobTime)
        RoutineLocationsManager::SetJobLocation(eJobType, GetGameObject());
}

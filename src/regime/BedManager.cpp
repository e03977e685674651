// Bed manager: registering the beds.
#include "regime/BedManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(BedManager)

void BedManager::AddBed(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* bed) {
    if (!bed) return;
    if (!bed->CompareTag(BedsCommonTag)) {
        engine::Log::Warning("a bed must be tagged \"" + BedsCommonTag + "\"; left out", bed->GetName());
        return;
    }
    for (const auto& known : list) {
        if (known.Get() == bed) return;
    }
    list.emplace_back(bed);
}

void BedManager::AddPrisonerBed(engine::GameObject* bed) {
    AddBed(PrisonerBeds, bed);
}

void BedManager::AddMedicalBed(engine::GameObject* bed) {
    AddBed(MedicalBeds, bed);
}

void BedManager::AddSolitaryBed(engine::GameObject* bed) {
    AddBed(SolitaryBeds, bed);
}

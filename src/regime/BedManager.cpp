// Bed manager: registering the beds.
#include "regime/BedManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(BedManager)

bool BedManager::CheckIsBed(const engine::GameObject* obj) const {
    return obj && obj->CompareTag(BedsCommonTag) && obj->GetName().find("Bed") != std::string::npos;
}

void BedManager::AddBed(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* bed) {
    if (!bed) return;
    if (!CheckIsBed(bed)) {
        engine::Log::Warning(
            "a bed must be tagged \"" + BedsCommonTag + "\" and have \"Bed\" in its name; left out",
            bed->GetName());
        return;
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

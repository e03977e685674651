// Bed manager: registering the beds.
#include "regime/BedManager.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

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

void BedManager::InitAllBeds() {
    for (auto* list : {&MedicalBeds, &SolitaryBeds, &PrisonerBeds})
        std::erase_if(*list, [](const auto& r) { return !r.Get(); });
}

void BedManager::RestockAllBeds() {}

void BedManager::Awake() {
    if (!s_Instance) s_Instance = this;
}

void BedManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

engine::GameObject* BedManager::GetFirstFreeBed(const std::vector<engine::Ref<engine::GameObject>>& beds) {
    constexpr float kTaken = 0.5f;
    for (const auto& ref : beds) {
        engine::GameObject* bed = ref.Get();
        if (!bed) continue;
        const engine::Vector3 at = bed->GetTransform()->GetPosition();
        const bool taken =
            std::any_of(Character::allCharacters.begin(), Character::allCharacters.end(), [&](Character* c) {
                return c && (c->isAsleep || c->isKnockedOut) &&
                       engine::Vector2::Distance({at.x, at.y}, {c->GetTransform()->GetPosition().x,
                                                                c->GetTransform()->GetPosition().y}) < kTaken;
            });
        if (!taken) return bed;
    }
    return nullptr;
}

bool BedManager::CheckIsMedicalBed(const engine::GameObject* obj) const {
    return obj &&
           std::any_of(MedicalBeds.begin(), MedicalBeds.end(), [&](const auto& r) { return r.Get() == obj; });
}

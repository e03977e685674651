// The level's prisoner, medical and solitary beds, registered while the map loads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

// One per level, on the "Managers" object. So far the three lists the map spawner fills; the
// bed pictures, finding free beds and restocking come with the regime.
class BedManager : public BaseManagerNoUpdate {
public:
    // In registration order.
    std::vector<engine::Ref<engine::GameObject>> MedicalBeds;
    std::vector<engine::Ref<engine::GameObject>> SolitaryBeds;
    std::vector<engine::Ref<engine::GameObject>> PrisonerBeds;
    // The tag every bed object must carry.
    std::string BedsCommonTag = "MapObjects";

    // The object carries BedsCommonTag and its name contains "Bed".
    bool CheckIsBed(const engine::GameObject* obj) const;
    // A bed that passes CheckIsBed is appended to that list; another object is logged and left
    // out. (The bed's own alternative interaction, which beds also need, comes with the beds.)
    void AddPrisonerBed(engine::GameObject* bed);
    void AddMedicalBed(engine::GameObject* bed);
    void AddSolitaryBed(engine::GameObject* bed);
    // Initialises every registered medical, solitary and prisoner bed: destroyed entries are
    // dropped. The bed pictures and sleeper slots come with the regime.
    void InitAllBeds();
    // Gives every registered bed its pillow and bed sheet again; the bed items come with the
    // regime, so there is nothing to give yet.
    void RestockAllBeds();
    int CountBeds() const {
        return static_cast<int>(MedicalBeds.size() + SolitaryBeds.size() + PrisonerBeds.size());
    }

    // The first live bed of the list nobody lies in (no sleeping or knocked-out character within
    // half a unit); null when all are taken.
    static engine::GameObject* GetFirstFreeBed(const std::vector<engine::Ref<engine::GameObject>>& beds);
    // The object is one of the medical beds.
    bool CheckIsMedicalBed(const engine::GameObject* obj) const;

    // The level's manager, or null.
    static BedManager* GetInstance() { return s_Instance; }

    void StartManager() override {}
    void Awake() override;
    void OnDestroy() override;

private:
    static inline BedManager* s_Instance = nullptr;
    void AddBed(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* bed);
};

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

    void StartManager() override {}

private:
    void AddBed(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* bed);
};

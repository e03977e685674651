// The level's prisoner, medical and solitary beds, registered while the map loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

class DoorManager;
namespace engine {
class Sprite;
}

// One per level, on the "Managers" object. Gives each registered bed its pictures, initialises
// and restocks the beds (at level start and at every world reset) and finds free beds for the
// infirmary and solitary.
class BedManager : public BaseManagerNoUpdate {
public:
    // Pictures ("Atlas/Sprite"), given to each registered bed: pillow only, empty, with a dummy,
    // sheet only. A missing one is the bed's own picture.
    std::string NoBedSheet;
    std::string NoPillow;
    std::string HasBedDummy;
    std::string BedSheetNoPillow;
    // In registration order.
    std::vector<engine::Ref<engine::GameObject>> MedicalBeds;
    std::vector<engine::Ref<engine::GameObject>> SolitaryBeds;
    std::vector<engine::Ref<engine::GameObject>> PrisonerBeds;
    // The tag every bed object must carry.
    std::string BedsCommonTag = "MapObjects";
    // Game minutes the solitary doors stay locked.
    int DoorLockTime = 15;
    engine::Ref<DoorManager> doorMan;

    // The object carries BedsCommonTag and its name contains "Bed".
    bool CheckIsBed(const engine::GameObject* obj) const;
    // A bed with a BedAltInteraction that passes CheckIsBed gets its pictures and is appended to
    // that list; another object is logged and left out.
    void AddPrisonerBed(engine::GameObject* bed);
    void AddMedicalBed(engine::GameObject* bed);
    void AddSolitaryBed(engine::GameObject* bed);
    // BedAltInteraction::InitBed of every medical, solitary and prisoner bed, in that order.
    void InitAllBeds();
    // BedAltInteraction::Restock of every bed, in the same order.
    void RestockAllBeds();
    int CountBeds() const {
        return static_cast<int>(MedicalBeds.size() + SolitaryBeds.size() + PrisonerBeds.size());
    }

    // The first bed of the list nobody uses (no interactor, and no sleeping or knocked-out
    // character within half a unit); null when all are taken or the list is empty.
    static engine::GameObject* GetFirstFreeBed(const std::vector<engine::Ref<engine::GameObject>>& beds);
    // A random bed of the list when it is free, else the first free one; null when the drawn bed
    // is gone or has no ObjectInteraction, or the list is empty.
    static engine::GameObject* GetRandomFreeBed(const std::vector<engine::Ref<engine::GameObject>>& beds);
    engine::GameObject* GetRandomFreeMedicalBed() const { return GetRandomFreeBed(MedicalBeds); }
    engine::GameObject* GetNextFreeMedicalBed() const { return GetFirstFreeBed(MedicalBeds); }
    engine::GameObject* GetRandomFreeSolitaryBed() const { return GetRandomFreeBed(SolitaryBeds); }
    engine::GameObject* GetNextFreeSolitaryBed() const { return GetFirstFreeBed(SolitaryBeds); }
    // CheckIsBed holds and the object is one of the medical beds.
    bool CheckIsMedicalBed(const engine::GameObject* obj) const;
    // Locks the solitary doors for DoorLockTime game minutes (with a door manager).
    void LockSolitaryDoors();

    // The level's manager, or null.
    static BedManager* GetInstance() { return s_Instance; }

    void StartManager() override;
    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<BedManager>& f);

private:
    static inline BedManager* s_Instance = nullptr;
    std::shared_ptr<engine::Sprite> m_NoBedSheet;
    std::shared_ptr<engine::Sprite> m_NoPillow;
    std::shared_ptr<engine::Sprite> m_HasBedDummy;
    std::shared_ptr<engine::Sprite> m_BedSheetNoPillow;
    void AddBed(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* bed);
};

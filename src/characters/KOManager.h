// The level's register of knocked-out or bound guards and inmates.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

// One per level, on the "Managers" object. The guard and inmate AI keep the lists; each guard and
// inmate adds one to its count when it starts.
class KOManager : public BaseManagerNoUpdate {
public:
    static KOManager* GetInstance() { return s_Instance; }

    std::vector<engine::Ref<engine::GameObject>> KOedGuards;
    std::vector<engine::Ref<engine::GameObject>> KOedInmates;
    int NumberOfGuards = 0;
    int NumberOfInmates = 0;

    void AddKOedGuard(engine::GameObject* guardObj) { KOedGuards.emplace_back(guardObj); }
    void RemoveKOedGuard(engine::GameObject* guardObj);
    const std::vector<engine::Ref<engine::GameObject>>& GetGuards() const { return KOedGuards; }
    void IncrementGuards() { ++NumberOfGuards; }
    int GetNumberOfGuards() const { return NumberOfGuards; }
    void AddKOedInmate(engine::GameObject* inmateObj) { KOedInmates.emplace_back(inmateObj); }
    void RemoveKOedInmate(engine::GameObject* inmateObj);
    const std::vector<engine::Ref<engine::GameObject>>& GetInmates() const { return KOedInmates; }
    void IncrementInmates() { ++NumberOfInmates; }
    int GetNumberOfInmates() const { return NumberOfInmates; }
    // Each listed guard regains consciousness when knocked out, else is released when bound.
    // Inmates stay as they are.
    void ReviveAll();

    void StartManager() override {}
    void Awake() override;
    void OnDestroy() override;

private:
    static inline KOManager* s_Instance = nullptr;
};

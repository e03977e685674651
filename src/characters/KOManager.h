// The level's register of knocked-out guards and inmates.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

// So far the guards' list and count; the inmates' side and reviving everyone come with
// knock-outs.
class KOManager : public BaseManagerNoUpdate {
public:
    static KOManager* GetInstance() { return s_Instance; }

    void AddKOedGuard(engine::GameObject* guardObj);
    // Nothing when it is not listed.
    void RemoveKOedGuard(engine::GameObject* guardObj);
    const std::vector<engine::Ref<engine::GameObject>>& GetGuards() const { return KOedGuards; }
    void IncrementGuards() { ++NumberOfGuards; }
    int GetNumberOfGuards() const { return NumberOfGuards; }

    void StartManager() override {}
    void Awake() override;
    void OnDestroy() override;

    std::vector<engine::Ref<engine::GameObject>> KOedGuards;
    int NumberOfGuards = 0;

private:
    static KOManager* s_Instance;
};

// The level's guard towers, registered while the map loads.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "framework/BaseManager.h"

// One per level, on the "Managers" object. So far the tower positions; the shooting, the
// spotlights and the evidence rules come with the regime.
class GuardTowersManager : public BaseManager {
public:
    // The level's manager, or null.
    static GuardTowersManager* GetInstance() { return m_sInstance; }

    // World positions, in registration order.
    std::vector<engine::Vector2> m_GuardTowers;

    void RegisterGuardTower(engine::Vector2 position) { m_GuardTowers.push_back(position); }

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override {}
    void UpdateManager() override {}

private:
    static GuardTowersManager* m_sInstance;
};

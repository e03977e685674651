// Base of the level managers with both a per-physics-step and a per-frame hook, gated by loading.
#pragma once

#include "framework/BaseManagerNoUpdate.h"
#include "framework/LoadingManager.h"

class BaseManagerBothUpdates : public BaseManagerNoUpdate {
public:
    void FixedUpdate() final {
        if (LoadingManager::IsLoadingFinished()) FixedUpdateManager();
    }
    void Update() final {
        if (LoadingManager::IsLoadingFinished()) UpdateManager();
    }
    virtual void FixedUpdateManager() = 0;
    virtual void UpdateManager() = 0;
};

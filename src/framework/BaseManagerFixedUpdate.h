// Base of the level managers with a per-physics-step hook that runs once loading has finished.
#pragma once

#include "framework/BaseManagerNoUpdate.h"
#include "framework/LoadingManager.h"

class BaseManagerFixedUpdate : public BaseManagerNoUpdate {
public:
    void FixedUpdate() final {
        if (LoadingManager::IsLoadingFinished()) FixedUpdateManager();
    }
    virtual void FixedUpdateManager() = 0;
};

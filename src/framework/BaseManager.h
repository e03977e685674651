// Base of the level managers with a per-frame hook that runs once loading has finished.
#pragma once

#include "framework/BaseManagerNoUpdate.h"
#include "framework/LoadingManager.h"

class BaseManager : public BaseManagerNoUpdate {
public:
    void Update() final {
        if (LoadingManager::IsLoadingFinished()) UpdateManager();
    }
    virtual void UpdateManager() = 0;
};

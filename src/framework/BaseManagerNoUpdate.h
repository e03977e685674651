// Base of the level managers that are started once by the level-load barrier.
#pragma once

#include "engine/core/Component.h"

// When the component starts it queues itself with LoadingManager, which calls StartManager
// once while the level loads. A manager that starts after loading has finished is not
// queued and never gets StartManager. Derived managers do not replace the engine hooks.
class BaseManagerNoUpdate : public engine::Component {
public:
    void Start() final;
    // Called by LoadingManager::StartManagers only.
    virtual void StartManager() = 0;
};

// A start-only manager queues itself with the load barrier when it starts.
#include "framework/BaseManagerNoUpdate.h"

#include "framework/LoadingManager.h"

void BaseManagerNoUpdate::Start() {
    LoadingManager::AddManager(this);
}

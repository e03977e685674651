// The takeover state.
#include "regime/TakeoverManager.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TakeoverManager)

void TakeoverManager::Awake() {
    if (!s_Instance) s_Instance = this;
}

void TakeoverManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

// Timed self-destruction.
#include "framework/DestroySelf.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(DestroySelf)

void DestroySelf::Start() {
    engine::Destroy(GetGameObject(), bTimerBased ? fTimerLength : animLength);
}

// Digging the marked hole at level start.
#include "regime/DigHole.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "world/GameWorldManager.h"

// Digs once, downward at the marker's x and y, when StartManager runs; a missing world manager and
// a refused dig both end in the same warning.
ENGINE_REGISTER_COMPONENT(DigHole)

void DigHole::StartManager() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    const engine::Vector3 p = GetTransform()->GetPosition();
    if (!world || !world->DigAtPosition({p.x, p.y}, kDamage, DigDirection::Down))
        engine::Log::Warning("no hole could be dug at the marker", GetGameObject()->GetName());
}

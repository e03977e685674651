// The level's electric fences: so far the restoring of a fence piece where a tile is repaired.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// The fences themselves (live fence pieces, sounds, animations, switching) come with the security
// subsystem; until then no piece is ever removed, so nothing is restored.
class ElectricFenceManager : public engine::Component {
public:
    // The level's manager, or null when the level has none.
    static ElectricFenceManager* GetInstance() { return s_Instance; }

    // When an electric fence piece was removed at that position on that floor, rebuilds it under
    // the floor's electric fence collision layer and returns true; else false.
    bool RestoreElectricFenceAt(engine::Vector2 position, int floorIndex, engine::GameObject* fenceLayer);

    void Awake() override;
    void OnDestroy() override;

private:
    static ElectricFenceManager* s_Instance;
};

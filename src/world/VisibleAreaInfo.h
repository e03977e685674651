// One centre of the off-screen tile culling: the object tiles stay visible around, and where it was.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// Registered with GameWorldManager::AddVisibleArea: the player's own area, the picture-in-picture
// camera's and the illegal-activity camera's. A centre whose object has been destroyed counts as
// switched off.
struct VisibleAreaInfo {
    // The object whose transform the window of kept tiles follows.
    engine::Ref<engine::GameObject> theCentreObject;
    // The centre's tile index at the last culling update.
    engine::Vector2 prevTileIndex{0.0f, 0.0f};
    // The centre object was active at the last update.
    bool prevActive = false;
    // The player's own area, treated as always active.
    bool isPlayer = false;
};

// What floors and tiles ask of the level around them: the floor stack, the player's floor, kinds of place,
// gaps in colliders.
#pragma once

#include "engine/core/Math.h"
#include "world/LocationTypeEnum.h"

class GameFloor;
namespace engine {
class BoxCollider2D;
}

// The level's world floors manager answers for the floor stack and the player's floor, and hands
// the other two questions to the location manager and to the collider cutting. It makes itself
// the world while it lives (Set(this), Set(nullptr) when it goes). Without a world, floors stand
// alone: no floor above, no current floor, every place UNKNOWN, and no gap is opened.
class GameFloorWorld {
public:
    virtual ~GameFloorWorld() = default;

    // The floor with that index; null out of range.
    virtual GameFloor* GetFloor(int index) = 0;
    // The player's current floor; -1 when there is none.
    virtual int GetCurrentFloorIndex() = 0;
    // The kind of place at a world point on a floor.
    virtual LocationTypeEnum GetLocationAtPos(engine::Vector2 position, int floorIndex) = 0;
    // Opens a one-tile gap in a wall or fence box collider at a world point.
    virtual void RemoveAreaAt(engine::BoxCollider2D* box, engine::Vector2 split) = 0;

    // The level's world, or null.
    static GameFloorWorld* Get() { return s_World; }
    static void Set(GameFloorWorld* world) { s_World = world; }

private:
    static inline GameFloorWorld* s_World = nullptr;
};

// The timber brace that holds up a tunnel's ceiling: placing it on a floor (the part the world save uses).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Made from "Prefabs/Items/TimberBrace". Using the brace item and its pictures come with the
// escape items; this is the placing.
class TunnelBraceObject : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Items/TimberBrace";
    static constexpr int kPlacedSortingOrder = 19000;

    // The floor it was placed on; -1 until placed.
    int m_PlacedFloorIndex = -1;

    // Valid where the floor has a tile under the world point. Unless just testing, the brace is
    // then put on that tile's centre (keeping its z) under the floor's objects layer (in place
    // when the floor has none): sorting order 19000, its colliders off, the floor's tile
    // material, and the floor's own physics layer (the layer named after the floor, when the
    // game's table has it). False, nothing changed, without a world, that floor or a tile there.
    bool PlaceBrace(engine::Vector3 position, int floorIndex, bool bJustTesting);
};

// An item that can be put over a broken wall or fence tile to hide the gap: a poster, a fake wall block, a
// fake fence.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// So far only the kinds, which the map tiles answer for (Pellan::Tile::HasValidProperties and
// GetReplacementSprite); placing and taking back come with the escape objects.
class DynamicMapObject : public engine::Component {
public:
    enum class DynamicMapObjectType : int32_t {
        INVALID = -1,
        // Over a chipped wall; a side poster or a top poster by the tile.
        Poster = 0,
        // Over a chipped wall.
        FakeWallBlock = 1,
        // Over a cut fence.
        FakeFence = 2,
    };
};

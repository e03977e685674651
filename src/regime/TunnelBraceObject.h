// The timber brace that holds up a tunnel's ceiling: where it may go, placing it, and putting the
// item down.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

class Character;

// Made from "Prefabs/Items/TimberBrace"; the floor loader rebuilds saved braces with PlaceBrace.
class TunnelBraceObject : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Items/TimberBrace";
    static constexpr int kPlacedSortingOrder = 19000;

    // The picture once placed, "Atlases/Name/Sprite"; without it the brace cannot be placed.
    std::string m_PlacedSprite;
    // The floor it was placed on; -1 until placed.
    int m_PlacedFloorIndex = -1;

    // Only floor 0, with a placed picture, on a tile of floor 0 that is not braced and whose
    // "Walkable" property is true.
    bool IsValidPositionToUse(engine::Vector3 position, int floor) const;
    // Valid as above; testing answers that. Placing needs a sprite renderer: the placed picture at
    // sorting order 19000, the tile's centre (z 0), colliders off and the renderer on, the floor's
    // tile material, under the floor's objects layer (in place when the floor has none) and on
    // the physics layer named after the floor (when the table has it).
    bool PlaceBrace(engine::Vector3 vPos, int FloorIndex, bool bJustTesting);
    // On the current floor; once placed the item leaves the owner's inventory and the tile is
    // braced. Whether it could (testing: would) be placed. cOwner may be null.
    bool PutDownItemAsMapObject(engine::Vector3 vPos, Character* cOwner, bool bJustTesting);

    static void DescribeFields(engine::FieldTable<TunnelBraceObject>& f);
};

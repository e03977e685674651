// An item that can be put over a broken wall or fence tile to hide the gap: a poster, a fake wall block, a
// fake fence; and taken back.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

class Character;

// The kinds are what the map tiles answer for (Pellan::Tile::HasValidProperties and
// GetReplacementSprite). A placed object is a filler of the solitary manager's register, which
// takes the tile's chipped wall or cut fence off its lists while the filler covers it.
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
        Num = 3,
    };

    static constexpr const char* kCollectIcon = "Context_Collect";
    static constexpr const char* kCollectLabel = "Text.UI.Take";

    DynamicMapObjectType m_eType = DynamicMapObjectType::INVALID;

    // Places the object on the current floor's tile holding the position: refused (false,
    // nothing changed) without a tile there, when the tile still has health, or has no properties
    // for this kind; unless forced, also when the tile centre is not a registered cut fence (a
    // fake fence, and kinds outside Poster..FakeWallBlock) or chipped wall (the others). Testing
    // answers there. Placing: the object stands solid on the tile's centre (its own z kept), shows
    // the tile's replacement picture when it has one, takes the floor's tile material, objects
    // layer and physics layer, joins the fillers and the hole leaves the register (path finding
    // blocks the tile again). cOwner may be null.
    bool PutDownItemAsMapObject(engine::Vector3 vPos, Character* cOwner, bool bJustTesting,
                                bool bForcePlacement);
    // The object's alternative interaction: back into the owner's inventory at or next to the
    // selected slot (nothing when the container is full), with its item look; for the player the
    // tile's gap is registered again (walkable) and the filler leaves the register.
    void PickUpMapObjectAsItem(Character* owner);

    // Fence for FakeFence and kinds outside Poster..FakeWallBlock.
    bool CoversFence() const;

    // Binds the alternative interaction and the "take" context buttons.
    void Start() override;

    static void DescribeFields(engine::FieldTable<DynamicMapObject>& f);
};

ENGINE_ENUM_NAMES(DynamicMapObject::DynamicMapObjectType, INVALID, Poster, FakeWallBlock, FakeFence, Num)

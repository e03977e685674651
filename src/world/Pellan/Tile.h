// The record of one map tile: its GID, tileset, picture and properties, and the object it draws with.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "world/Pellan/PropertyCollection.h"
#include "world/Pellan/SpriteEffects.h"

namespace Pellan {

class TileSet;

// Tilesets make one record per tile; map cells share them or hold clones (see TileLayer).
class Tile {
public:
    // The GID the tile was made for (its own sprite); -1 until set.
    int m_TileIndex = -1;
    // Sprite index that replaced the tile; -1 for none.
    int m_ReplacedIndex = -1;
    int GID = 0;
    // The tileset that made the record; never null for records a tileset made.
    Pellan::TileSet* TileSet = nullptr;
    // The tile's frame in its picture, in texels from the picture's top-left corner.
    engine::Rect Source;
    // Never null: an empty collection when the tile has none. Shared by clones.
    std::shared_ptr<const PropertyCollection> Properties;
    engine::Color Color = engine::Color::white();
    Pellan::SpriteEffects SpriteEffects = Pellan::SpriteEffects::None;
    engine::Ref<engine::GameObject> TileObject;
    // Cut from the tileset picture (or the tile's own picture in a collection tileset) with pivot
    // (0, 0) and the tileset's tile width as pixels per unit, named after the GID; null when the
    // picture could not be loaded.
    std::shared_ptr<engine::Sprite> TileSprite;
    // The physics layer passed when the tile object was made.
    std::string PhysicsLayerName;

    Tile();

    // Same tileset, source, GID, properties, tile index and sprite (the sprite is shared); no
    // object. The flips are the clone's own.
    std::shared_ptr<Tile> Clone(Pellan::SpriteEffects effects) const;

    // Makes the tile's object: a child of parent at the local position, tagged by the tileset's
    // "Type" ("Ground" GroundTile, "Wall" WallTile, "Fence" FenceTile; exact case), with a sprite
    // renderer on the sorting layer at order 21000 for "Lights", 20000 for "Shadow", else 0. Of
    // the materials, the last whose main texture is named like the tileset picture is used. The
    // physics layer is the tile's "PhysicsLayer", else physicsLayerName ("" leaves it). The flips
    // mirror or turn the picture within the same cell. Sets TileObject.
    engine::GameObject* CreateTileObject(std::string_view name, engine::Transform* parent,
                                         std::string_view sortingLayer, engine::Vector3 position,
                                         const std::vector<std::shared_ptr<engine::Material>>* materials,
                                         std::string_view physicsLayerName);

    std::string GetPropertyAsString(int32_t nameHash) const {
        return Properties->GetPropertyAsString(nameHash);
    }
    int GetPropertyAsInt(int32_t nameHash) const { return Properties->GetPropertyAsInt(nameHash); }
    float GetPropertyAsFloat(int32_t nameHash) const { return Properties->GetPropertyAsFloat(nameHash); }
    bool GetPropertyAsBoolean(int32_t nameHash) const { return Properties->GetPropertyAsBoolean(nameHash); }

    // The shared empty collection of tiles without properties.
    static const std::shared_ptr<const PropertyCollection>& NoProperties();
};

}  // namespace Pellan

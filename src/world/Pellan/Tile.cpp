// Tile records and their scene objects.
#include "world/Pellan/Tile.h"

#include <set>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "world/Pellan/MapProperties.h"
#include "world/Pellan/TileSet.h"

namespace Pellan {
namespace {

// The renderer settings that draw a picture of size w x h (pivot at its bottom-left corner) with the
// flips inside the same w x h cell: a turn in quarter turns, a mirror in x, and the offset of the
// pivot from the cell's bottom-left corner.
struct Placement {
    float rotation = 0.0f;
    bool flipX = false;
    engine::Vector2 offset;
};

Placement Place(SpriteEffects fx, float w, float h) {
    // The picture's linear map in world axes (x right, y up), applied in Tiled's order: the
    // diagonal flip (a swap across the top-left to bottom-right diagonal), then horizontal, then
    // vertical.
    int m[2][2] = {{1, 0}, {0, 1}};
    auto apply = [&](int a, int b, int c, int d) {
        int r[2][2] = {{a * m[0][0] + b * m[1][0], a * m[0][1] + b * m[1][1]},
                       {c * m[0][0] + d * m[1][0], c * m[0][1] + d * m[1][1]}};
        std::copy(&r[0][0], &r[0][0] + 4, &m[0][0]);
    };
    if (HasFlag(fx, SpriteEffects::FlipDiagonally)) apply(0, -1, -1, 0);
    if (HasFlag(fx, SpriteEffects::FlipHorizontally)) apply(-1, 0, 0, 1);
    if (HasFlag(fx, SpriteEffects::FlipVertically)) apply(1, 0, 0, -1);

    Placement p;
    // m = turn * mirror, where the renderer's mirror negates local x.
    const int det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    int turn[2][2] = {{m[0][0], m[0][1]}, {m[1][0], m[1][1]}};
    if (det < 0) {
        p.flipX = true;
        turn[0][0] = -m[0][0];
        turn[1][0] = -m[1][0];
    }
    // turn is a rotation by a multiple of 90 degrees: (cos, sin) is its first column.
    if (turn[0][0] == 1) {
        p.rotation = 0.0f;
    } else if (turn[1][0] == 1) {
        p.rotation = 90.0f;
    } else if (turn[0][0] == -1) {
        p.rotation = 180.0f;
    } else {
        p.rotation = 270.0f;
    }
    // Where the picture's corners land; move the lowest one back onto the cell's corner.
    float minX = 0.0f, minY = 0.0f;
    for (float cx : {0.0f, w}) {
        for (float cy : {0.0f, h}) {
            minX = std::min(minX, m[0][0] * cx + m[0][1] * cy);
            minY = std::min(minY, m[1][0] * cx + m[1][1] * cy);
        }
    }
    p.offset = {-minX, -minY};
    return p;
}

}  // namespace

Tile::Tile() : Properties(NoProperties()) {}

const std::shared_ptr<const PropertyCollection>& Tile::NoProperties() {
    static const std::shared_ptr<const PropertyCollection> empty = std::make_shared<PropertyCollection>();
    return empty;
}

std::shared_ptr<Tile> Tile::Clone(Pellan::SpriteEffects effects) const {
    auto t = std::make_shared<Tile>();
    t->m_TileIndex = m_TileIndex;
    t->GID = GID;
    t->TileSet = TileSet;
    t->Source = Source;
    t->Properties = Properties;
    t->TileSprite = TileSprite;
    t->SpriteEffects = effects;
    return t;
}

engine::GameObject* Tile::CreateTileObject(std::string_view name, engine::Transform* parent,
                                           std::string_view sortingLayer, engine::Vector3 position,
                                           const std::vector<std::shared_ptr<engine::Material>>* materials,
                                           std::string_view physicsLayerName) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    const std::string type = TileSet ? MapProperties::Type.Read(*TileSet) : std::string();
    if (type == "Ground") {
        go->SetTag("GroundTile");
    } else if (type == "Wall") {
        go->SetTag("WallTile");
    } else if (type == "Fence") {
        go->SetTag("FenceTile");
    }
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(type == "Lights" ? 21000 : type == "Shadow" ? 20000 : 0);
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSprite(TileSprite);
    if (materials && TileSet) {
        const std::string image = TileSet->GetImageName();
        for (const auto& m : *materials) {
            if (m && m->GetMainTexture() && m->GetMainTexture()->GetName() == image)
                renderer->SetSharedMaterial(m);
        }
    }
    if (SpriteEffects != Pellan::SpriteEffects::None && TileSprite) {
        const engine::Vector2 size = TileSprite->GetSize();
        Placement p = Place(SpriteEffects, size.x, size.y);
        renderer->SetFlipX(p.flipX);
        go->GetTransform()->SetLocalRotation(p.rotation);
        position.x += p.offset.x;
        position.y += p.offset.y;
    }
    go->GetTransform()->SetLocalPosition(position);

    PhysicsLayerName = std::string(physicsLayerName);
    std::string layer = MapProperties::PhysicsLayer.Read(*this);
    if (layer.empty()) layer = PhysicsLayerName;
    if (!layer.empty()) {
        const int index = engine::LayerMask::NameToLayer(layer);
        if (index >= 0) {
            go->SetLayer(index);
        } else {
            static std::set<std::string, std::less<>> warned;
            if (warned.insert(layer).second) {
                engine::Log::Warning("unknown physics layer \"" + layer + "\" (first met on " +
                                     go->GetName() + ")");
            }
        }
    }
    TileObject = go;
    return go;
}

}  // namespace Pellan

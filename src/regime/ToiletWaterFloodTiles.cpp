// A flood's cells and the shapes of its edges.
#include "regime/ToiletWaterFloodTiles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "regime/FloodedTile.h"

// Keeps the cells a flood covers beside the tiles standing on them, and shapes each tile by its
// place in the bounding box of those cells. Init seeds both lists with the origin tile and
// SetTileAsFlooded grows them in step, so one index serves both. Adding a tile just raises a flag,
// and LateUpdate reshapes the flood once however many tiles came that frame.
ENGINE_REGISTER_COMPONENT(ToiletWaterFloodTiles)

void ToiletWaterFloodTiles::DescribeFields(engine::FieldTable<ToiletWaterFloodTiles>& /*f*/) {}

void ToiletWaterFloodTiles::Init(FloodedTile* originFloodedTile) {
    FloodedTiles.clear();
    Tiles.clear();
    SetTileAsFlooded(originFloodedTile);
    Origin = originFloodedTile;
}

bool ToiletWaterFloodTiles::IsTileFree(int x, int y) const {
    return std::find(FloodedTiles.begin(), FloodedTiles.end(), FloodCell{x, y}) == FloodedTiles.end();
}

void ToiletWaterFloodTiles::SetTileAsFlooded(FloodedTile* newFloodedTile) {
    if (!newFloodedTile) return;
    const engine::Vector3 p = newFloodedTile->GetTransform()->GetPosition();
    // floor before the cast keeps negative positions apart: x = -0.5 gives cell -1, where a bare
    // cast would give 0.
    FloodedTiles.push_back({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))});
    Tiles.emplace_back(newFloodedTile);
    bUpdateAlphas = true;
}

void ToiletWaterFloodTiles::UpdateAlphas() {
    using Fill = FloodedTile::AlphaFill;
    if (FloodedTiles.size() != Tiles.size() || Tiles.size() < 2) return;
    int minX = 100000000, maxX = -100000000, minY = 100000000, maxY = -100000000;
    for (const FloodCell& c : FloodedTiles) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    for (size_t i = 0; i < Tiles.size(); ++i) {
        FloodedTile* tile = Tiles[i].Get();
        if (!tile) continue;
        const auto [x, y] = FloodedTiles[i];
        // Columns strictly inside the box come first, so corners are left for the later branches.
        // With x 3 to 5 and y 7 to 8, (4,7) is a bottom edge and (3,7) a bottom left corner.
        if (minX < x && x < maxX) {
            tile->SetAlphaLayerSet(y == minY ? Fill::BottomEdge : y == maxY ? Fill::TopEdge : Fill::Full);
        } else if (minY < y && y < maxY) {
            tile->SetAlphaLayerSet(x == minX ? Fill::LeftEdge : Fill::RightEdge);
        } else if (x == maxX && y == maxY) {
            tile->SetAlphaLayerSet(Fill::TopRighCorner);
        } else if (x == maxX && y == minY) {
            tile->SetAlphaLayerSet(Fill::BottomRightCorner);
        } else if (x == minX && y == minY) {
            tile->SetAlphaLayerSet(Fill::BottomLeftCorner);
        } else if (x == minX && y == maxY) {
            tile->SetAlphaLayerSet(Fill::TopLeftCorner);
        }
    }
    // Comes after the loop so that the origin stays full even when it lies on the edge of the box.
    if (FloodedTile* origin = Origin.Get()) origin->SetAlphaLayerSet(Fill::Full);
}

void ToiletWaterFloodTiles::HideFloodedTiles(bool hideTiles) {
    if (m_bFloodedTilesShown == !hideTiles) return;
    m_bFloodedTilesShown = !hideTiles;
    for (const auto& ref : Tiles) {
        if (FloodedTile* tile = ref.Get())
            if (auto* r = tile->GetGameObject()->GetComponent<engine::SpriteRenderer>())
                r->SetEnabled(!hideTiles);
    }
}

void ToiletWaterFloodTiles::LateUpdate() {
    if (!bUpdateAlphas) return;
    UpdateAlphas();
    bUpdateAlphas = false;
}

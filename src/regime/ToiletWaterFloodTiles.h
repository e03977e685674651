// The cells a flood covers and the shapes of its edge tiles.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class FloodedTile;

struct FloodCell {
    int x = 0;
    int y = 0;
    bool operator==(const FloodCell&) const = default;
};

// Cells are (floor(x), floor(y)) of each tile, in the order they appeared. Shapes follow the
// bounding box of all cells and are recomputed in the late phase after a tile was added.
class ToiletWaterFloodTiles : public engine::Component {
public:
    std::vector<FloodCell> FloodedTiles;
    std::vector<engine::Ref<FloodedTile>> Tiles;
    engine::Ref<FloodedTile> Origin;
    bool bUpdateAlphas = false;
    bool m_bFloodedTilesShown = true;

    void Init(FloodedTile* originFloodedTile);
    bool IsTileFree(int x, int y) const;
    void SetTileAsFlooded(FloodedTile* newFloodedTile);
    bool NeedsUpdate() const { return bUpdateAlphas; }
    void UpdateAlphas();
    // Shows or hides every tile's sprite renderer; nothing when already so.
    void HideFloodedTiles(bool hideTiles);

    void LateUpdate() override;
    static void DescribeFields(engine::FieldTable<ToiletWaterFloodTiles>& f);
};

// One tile of water spreading from a blocked toilet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
}
class ToiletWaterFloodTiles;

// Four seconds after it appears a tile spreads once into the free neighbouring cells, up to depth
// 5 (4 tiles from the toilet). Its shape (full, an edge or a corner of the flood's bounding box)
// picks the mask frames that animate on its material's "_AlphaTex"; a full tile has none.
class FloodedTile : public engine::Component {
public:
    enum class AlphaFill : int32_t {
        INVALID = -1,
        Full = 0,
        LeftEdge = 1,
        TopEdge = 2,
        RightEdge = 3,
        BottomEdge = 4,
        BottomLeftCorner = 5,
        TopLeftCorner = 6,
        TopRighCorner = 7,
        BottomRightCorner = 8,
        NumAlphaFill = 9,
    };

    static constexpr float fExpansionMaxTimer = 4.0f;
    static constexpr float fAlphaMaskMaxTimer = 0.15015015f;
    static constexpr int iMaxDepth = 5;

    // Mask frames ("atlas path/sprite name"), drawn for the right edge and the top-right corner.
    std::vector<std::string> CornerAlphaMasks;
    std::vector<std::string> EdgeAlphaMasks;

    float fExpansionTimer = 0.0f;
    float fAlphaMaskTimer = 0.0f;
    int iCurrentDepth = 1;
    AlphaFill eOrientation = AlphaFill::INVALID;
    int iAlphaMaskIndex = 0;
    engine::Ref<ToiletWaterFloodTiles> FloodedTiles;
    bool bExpanded = false;
    bool bUsingAlphaMask = true;

    void Init(ToiletWaterFloodTiles* floodedTilesIN);
    void SetCurrentDepth(int iDepth) { iCurrentDepth = iDepth; }
    // Ignored outside Full .. BottomRightCorner; turns the tile so the mask art fits the shape.
    void SetAlphaLayerSet(AlphaFill FillIN);
    // Hits of a 0.9999-long ray from the tile in dir, in the shared hit buffer.
    int CastRay(engine::Vector2 dir, uint32_t layerMask) const;
    // False when one of the first count hits is a wall or a television.
    bool CanExpand(int count) const;
    FloodedTile* CreateNewFloodTileAt(engine::Vector3 vPos);
    bool AttempToExpandInDir(engine::Vector2 dir);
    void Expand();
    void UpdateAlphaMask();

    void Update() override;
    static void DescribeFields(engine::FieldTable<FloodedTile>& f);

private:
    const std::vector<std::shared_ptr<engine::Sprite>>& Masks(bool corner);
    std::vector<std::shared_ptr<engine::Sprite>> m_CornerTextures, m_EdgeTextures;
    bool m_TexturesLoaded = false;
};

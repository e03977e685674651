// A flood's edge shapes follow the bounding box of its cells: edges along its sides, corners at its
// corners, full inside (ragged or not) and at the toilet; each shape turns its tile so that the
// right-edge and top-right-corner masks fit.
#include <gtest/gtest.h>

#include <vector>

#include "QuietLog.h"
#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "regime/FloodedTile.h"
#include "regime/ToiletWaterFloodTiles.h"

namespace {

using Fill = FloodedTile::AlphaFill;

class FloodShapes : public testing::Test {
protected:
    FloodedTile* Tile(int x, int y) {
        engine::GameObject* go = engine::GameObject::Create("ToiletFloodWater");
        go->GetTransform()->SetPosition({x + 0.5f, y + 0.5f, 0.0f});
        auto* tile = go->AddComponent<FloodedTile>();
        tile->Init(tiles);
        return tile;
    }

    test::QuietLog m_Quiet;
    test::TestApp m_App;
    ToiletWaterFloodTiles* tiles =
        engine::GameObject::Create("ToiletFlood")->AddComponent<ToiletWaterFloodTiles>();
};

TEST_F(FloodShapes, TheBoundingBoxGivesEdgesCornersAndAFullInside) {
    // A 3 x 3 square from (0, 0) with the toilet at its centre, and a ragged arm at (3, 1).
    struct Case {
        int x, y;
        Fill shape;
    };
    const std::vector<Case> cases = {
        {1, 1, Fill::Full},          {0, 1, Fill::LeftEdge},   {3, 1, Fill::RightEdge},
        {1, 2, Fill::TopEdge},       {1, 0, Fill::BottomEdge}, {0, 0, Fill::BottomLeftCorner},
        {0, 2, Fill::TopLeftCorner}, {2, 2, Fill::TopEdge},    {2, 0, Fill::BottomEdge},
        {2, 1, Fill::Full},
    };
    std::vector<FloodedTile*> made;
    for (const Case& c : cases) made.push_back(Tile(c.x, c.y));
    tiles->Init(made.front());
    for (size_t i = 1; i < made.size(); ++i) tiles->SetTileAsFlooded(made[i]);
    ASSERT_TRUE(tiles->NeedsUpdate());
    EXPECT_FALSE(tiles->IsTileFree(3, 1));
    EXPECT_TRUE(tiles->IsTileFree(3, 2));
    m_App.Frames(1);
    EXPECT_FALSE(tiles->NeedsUpdate()) << "recomputed in the late phase";
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::to_string(cases[i].x) + "," + std::to_string(cases[i].y));
        EXPECT_EQ(made[i]->eOrientation, cases[i].shape);
    }
    // A tile at the box's top right is its corner; the arm below it stays an edge.
    FloodedTile* corner = Tile(3, 2);
    tiles->SetTileAsFlooded(corner);
    m_App.Frames(1);
    EXPECT_EQ(corner->eOrientation, Fill::TopRighCorner);
    EXPECT_EQ(made[2]->eOrientation, Fill::RightEdge);
}

TEST_F(FloodShapes, EachShapeTurnsTheTileForItsMask) {
    const std::pair<Fill, float> turns[] = {
        {Fill::Full, 0.0f},           {Fill::RightEdge, 0.0f},          {Fill::TopRighCorner, 0.0f},
        {Fill::LeftEdge, 180.0f},     {Fill::BottomLeftCorner, 180.0f}, {Fill::TopEdge, 90.0f},
        {Fill::TopLeftCorner, 90.0f}, {Fill::BottomEdge, -90.0f},       {Fill::BottomRightCorner, -90.0f},
    };
    FloodedTile* tile = Tile(0, 0);
    for (const auto& [shape, angle] : turns) {
        tile->SetAlphaLayerSet(shape);
        EXPECT_EQ(tile->eOrientation, shape);
        EXPECT_FLOAT_EQ(tile->GetTransform()->GetLocalRotation(), angle) << static_cast<int>(shape);
    }
    tile->SetAlphaLayerSet(Fill::NumAlphaFill);
    tile->SetAlphaLayerSet(Fill::INVALID);
    EXPECT_EQ(tile->eOrientation, Fill::BottomRightCorner) << "values outside the shapes are ignored";
}

}  // namespace

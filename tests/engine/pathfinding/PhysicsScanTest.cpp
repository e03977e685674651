// Scans against real colliders of the physics world, through the path finder's default probe.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "TileGrid.h"
#include "engine/core/GameObject.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/physics/BoxCollider2D.h"

using engine::Pathfinder;
using engine::PathResult;
using engine::Vector3;
using test::TileGrid;

namespace {

constexpr int kWallLayer = 8;

engine::BoxCollider2D* Box(const char* name, Vector3 at, engine::Vector2 size, int layer) {
    auto* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    return box;
}

TEST(PhysicsScan, WallCollidersBlockTheirNodesOnly) {
    test::TestApp app;
    TileGrid map({
        ".....",
        ".##..",
        "..#..",
        "..#..",
    });
    // One unit box per wall tile, as the collider generation makes them.
    for (int r = 0; r < map.Height(); ++r) {
        for (int c = 0; c < map.Width(); ++c) {
            if (map.IsWall(c, r)) Box("Wall", TileGrid::Centre(c, r), {1, 1}, kWallLayer);
        }
    }
    // A room trigger over everything, a wall on a layer the graph does not scan, and a wall
    // on the scanned layer but at another depth: none of them block.
    Box("Zone", {2.5f, -2.0f, 0.0f}, {5, 4}, kWallLayer)->SetIsTrigger(true);
    Box("OtherLayer", TileGrid::Centre(4, 3), {1, 1}, kWallLayer + 1);
    Box("Roof", TileGrid::Centre(0, 3, 5.0f), {1, 1}, kWallLayer);

    Pathfinder& pf = *Pathfinder::Get();
    pf.SetTimeBudget(0.0);
    engine::GridGraph& g = *pf.GetGridGraph(pf.AddGridGraph("MainFloor"));
    map.Configure(g, 0.0f, 1u << kWallLayer);
    g.SetScanDepth({-1.0f, 1.0f});
    pf.Scan();
    for (int r = 0; r < map.Height(); ++r) {
        for (int c = 0; c < map.Width(); ++c) {
            EXPECT_EQ(g.IsWalkable(g.NodeAt(TileGrid::Centre(c, r))), !map.IsWall(c, r))
                << "tile " << c << "," << r << (map.IsWall(c, r) ? " is a wall" : " is floor");
        }
    }

    // The left pocket opens only at the top: up, along row 0, one diagonal down past the wall.
    float length = -1.0f;
    pf.RequestPath(TileGrid::Centre(0, 2), TileGrid::Centre(4, 2), [&](PathResult& r) {
        EXPECT_FALSE(r.HasError());
        length = r.GetLength();
    });
    app.Frames(1);
    EXPECT_NEAR(length, 6.0f + 1.41421356f, 1e-4f);

    TileGrid other({"."});
    pf.SetCollisionProbe(&other);
    EXPECT_EQ(pf.GetCollisionProbe(), &other);
    pf.SetCollisionProbe(nullptr);
    EXPECT_NE(pf.GetCollisionProbe(), &other) << "null restores the physics probe";
}

}  // namespace

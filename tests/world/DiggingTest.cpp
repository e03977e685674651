// Digging, chipping and cutting: directions per floor, double damage on earth, tunnels and rocks, holes
// between the floors, the floor's own dig step, destroy forecasts, walls and fences, and the path finder
// seeing a new tunnel.
#include <gtest/gtest.h>

#include "WorldTestUtil.h"
#include "engine/pathfinding/Pathfinder.h"
#include "world/AlterTileHealthEnum.h"
#include "world/MapsConfiguration.h"
#include "world/Pellan/MapProperties.h"

using Flags = GameFloor::TransitionFlagsEnum;
using DD = DigDirection;
using TD = TransitionDirection;
using worldtest::Centre;

namespace {

constexpr int kDugOut = 1017;
// The fixture's tiles: the underground's tunnel tile and rock, a ground tile that is not earth
// (maximum 40), one that cannot be dug.
constexpr int kTunnelTile = 9;
constexpr int kRockTile = 11;
constexpr int kNotEarthTile = 2;
constexpr int kNotDiggableTile = 3;

// A level with four floors: 0 is the underground, 1 the prison, 2 the vents and 3 the roof. Digs
// start from the floor set by SetPlayersFloor, so a test that works on another floor must switch
// to it first.
class DiggingTest : public ::testing::Test {
protected:
    DiggingTest() {
        // The level's people may already have asked for the map list: use the one they got.
        maps = MapsConfiguration::GetInstance();
        if (!maps) maps = engine::GameObject::Create("LevelSelectConfig")->AddComponent<MapsConfiguration>();
        maps->MapsInfo.resize(1);
        // No rocks unless a test asks for them, so that an opened tile gives the same result on
        // each run. LevelIndex 0 selects this one entry.
        maps->MapsInfo[0].m_ChanceOfRocks = 0.0f;
        maps->LevelIndex = 0;
    }

    // The centre of a tile in world units. Rows count downwards while world y goes up, so tile 5,
    // 4 is the point 5.5, -4.5.
    static engine::Vector2 P(int x, int y) { return {x + 0.5f, -y - 0.5f}; }
    GameFloor& Under() { return level.Floor(0); }
    GameFloor& Prison() { return level.Floor(1); }
    int Health(int floor, int x, int y) { return level.Floor(floor).GetTileHealth({x, y}); }
    int Dug() const { return level.stats->GetStat(kDugOut); }
    bool Dig(int x, int y, int damage, DD direction) {
        return world.DigAtPosition(P(x, y), damage, direction);
    }
    // Swaps the tile in a cell for another of its tileset, as a map could have placed it.
    void PutTile(int floor, int x, int y, int index) {
        // The record is held as a shared pointer and passed on to ReplaceTile. A failed ASSERT in
        // this helper leaves only the helper, so the calling test goes on after recording the
        // failure.
        std::shared_ptr<Pellan::Tile> tile = level.Floor(floor).GetTileRecord({x, y});
        ASSERT_TRUE(level.Floor(floor).ReplaceTile(tile, x, y, index));
        // Empties the floor's list of tiles to save, so that a later check on it sees what a dig
        // changed and not this swap. Entries from earlier digs on that floor go too.
        level.Floor(floor).TilesToSave.clear();
    }
    // Up searches the ups and anything else the downs. A point in the right cell counts only if
    // its flags are Normal.
    bool HasPoint(GameFloor& floor, TD direction, int x, int y) {
        const auto saved = floor.GetPointsToSave();
        for (const auto& p : direction == TD::Up ? saved.ups : saved.downs) {
            if (p.x == x && p.y == y && p.flags == Flags::Normal) return true;
        }
        return false;
    }
    bool Listed(GameFloor& floor, int x, int y) {
        for (const auto& t : floor.TilesToSave) {
            if (t.Item1() == x && t.Item2() == y) return true;
        }
        return false;
    }

    worldtest::WorldLevel level;
    // Bound to an object reached through level, so it must stay declared after it: members are
    // initialised in the order of their declaration.
    GameWorldManager& world = *level.world;
    MapsConfiguration* maps = nullptr;
};

TEST_F(DiggingTest, EachFloorDigsOnlyItsOwnDirection) {
    struct Case {
        int floor;
        DD direction;
        // Kept apart from canDig because the two differ in several rows: CanDigAtPosition may
        // accept a direction for which DigAtPosition then does nothing.
        bool digs;
        bool canDig;
    } cases[] = {
        {1, DD::Down, true, true},
        {1, DD::Up, false, false},
        {1, DD::Floor, false, true},
        // Accepted but digs nothing.
        {1, DD::NoDirectionJustDigIt, false, true},
        {0, DD::Floor, true, true},
        {0, DD::Down, false, false},
        {0, DD::Up, false, false},
        {0, DD::NoDirectionJustDigIt, false, true},
        // The vents and the roof dig nothing, though Floor "can" start there.
        {2, DD::Floor, false, true},
        {2, DD::Down, false, false},
        {3, DD::Floor, false, true},
        {3, DD::Up, false, false},
        {3, DD::NoDirectionJustDigIt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "floor " << c.floor << " direction " << static_cast<int>(c.direction));
        world.SetPlayersFloor(c.floor, true);
        // Read again for each row, since the rows share tile 5, 4 and those that do dig leave it
        // worn.
        const int before = Health(c.floor, 5, 4);
        EXPECT_EQ(world.CanDigAtPosition(P(5, 4), c.direction), c.canDig);
        EXPECT_EQ(Dig(5, 4, 10, c.direction), c.digs);
        if (!c.digs) {
            EXPECT_EQ(Health(c.floor, 5, 4), before) << "a refused dig changes nothing";
        }
    }
    // Comes last because it takes the map away from the manager for the rest of the test.
    world.WorldMap = nullptr;
    world.SetPlayersFloor(1, true);
    EXPECT_FALSE(world.CanDigAtPosition(P(5, 4), DD::Down));
    EXPECT_FALSE(Dig(5, 4, 10, DD::Down)) << "no map";
}

TEST_F(DiggingTest, SolidEarthTakesDoubleDamageAndOpensIntoATunnelWithTheCeilingsHealth) {
    world.SetPlayersFloor(0, true);
    // 70 differs from the usual 100, so the check on the finished tunnel can tell a health copied
    // from above from a default one.
    Prison().GetTile({5, 3})->SetTileHealth(70);
    ASSERT_TRUE(Dig(5, 3, 30, DD::Floor));
    EXPECT_EQ(Health(0, 5, 3), 40) << "earth takes double damage";
    EXPECT_FALSE(Under().IsTileWalkable({5, 3}));
    EXPECT_TRUE(Listed(Under(), 5, 3));
    EXPECT_EQ(Dug(), 0);

    // The first dig took 30 x 2 = 60 off 100. This one takes 60 off the remaining 40, which opens
    // the tile.
    ASSERT_TRUE(Dig(5, 3, 30, DD::Floor));
    const Pellan::Tile* tunnel = Under().GetTile({5, 3});
    EXPECT_EQ(tunnel->m_ReplacedIndex, kTunnelTile);
    EXPECT_TRUE(Under().IsTileWalkable({5, 3}));
    EXPECT_EQ(Health(0, 5, 3), 70) << "the tunnel starts with the health of the prison tile above";
    EXPECT_EQ(Dug(), 1);
    EXPECT_TRUE(Under().GetPointsToSave().ups.empty()) << "no hole yet";
}

TEST_F(DiggingTest, AtRockChanceOneEarthTurnsToRockThatStaysBlocked) {
    maps->MapsInfo[0].m_ChanceOfRocks = 1.0f;
    world.SetPlayersFloor(0, true);
    // 50 doubled is exactly the tile's 100, so a single dig opens it and the rock chance is
    // applied at once.
    ASSERT_TRUE(Dig(6, 5, 50, DD::Floor));
    EXPECT_EQ(Under().GetTile({6, 5})->m_ReplacedIndex, kRockTile);
    EXPECT_FALSE(Under().IsTileWalkable({6, 5}));
    EXPECT_EQ(Dug(), 1) << "a rock still counts";
    EXPECT_FALSE(world.CanDigAtPosition(P(6, 5), DD::Floor)) << "rock is not earth";
    EXPECT_FALSE(Dig(6, 5, 50, DD::Floor));
}

TEST_F(DiggingTest, DiggingUpThroughATunnelWearsBothFloorsAndOpensAHole) {
    world.SetPlayersFloor(0, true);
    // Tile 3, 3 is the fixture's ready-made tunnel. The player has to stand there for the two
    // transitions at the end, which use the hole under or over his own position.
    level.PlacePlayer(3, 3);
    ASSERT_TRUE(Dig(3, 3, 60, DD::Floor));
    EXPECT_EQ(Health(0, 3, 3), 40) << "a tunnel takes single damage";
    EXPECT_EQ(Health(1, 3, 3), 40) << "the prison tile above shows the same health";
    EXPECT_EQ(Dug(), 0);

    // 40 - 60 would be -20, but the health stops at 0 on both floors. The way through is recorded
    // on both as well: an up point below and a down point above.
    ASSERT_TRUE(Dig(3, 3, 60, DD::Floor));
    EXPECT_EQ(Health(0, 3, 3), 0);
    EXPECT_EQ(Health(1, 3, 3), 0);
    EXPECT_TRUE(HasPoint(Under(), TD::Up, 3, 3));
    EXPECT_TRUE(HasPoint(Prison(), TD::Down, 3, 3));
    EXPECT_EQ(Dug(), 1);

    EXPECT_FALSE(Dig(3, 3, 60, DD::Floor)) << "a dead ceiling digs no more";
    ASSERT_TRUE(world.TransitionPlayerUp(true)) << "the hole is a way up";
    EXPECT_EQ(world.uCurrentFloorIndex, 1);
    ASSERT_TRUE(world.TransitionPlayerDown(true)) << "and back down";
    EXPECT_EQ(world.uCurrentFloorIndex, 0);
}

TEST_F(DiggingTest, ATunnelUnderAnUndiggableOrBlockedCeilingIsLeftAlone) {
    world.SetPlayersFloor(0, true);
    // Made a tunnel first, so that the refusal comes from the furniture on the floor above and not
    // from the state of the underground tile.
    PutTile(0, 7, 6, kTunnelTile);
    level.Box(7, 6, "Prison");
    EXPECT_FALSE(Dig(7, 6, 60, DD::Floor)) << "furniture above";
    // Only the ceiling over the fixture's tunnel is swapped; the tunnel below still has its full
    // health.
    PutTile(1, 3, 3, kNotDiggableTile);
    EXPECT_FALSE(world.CanDigAtPosition(P(3, 3), DD::Floor));
    EXPECT_FALSE(Dig(3, 3, 60, DD::Floor)) << "a ceiling that cannot be dug";
    EXPECT_EQ(Health(0, 3, 3), 100);
    EXPECT_EQ(Health(0, 7, 6), 100);
    EXPECT_TRUE(Under().TilesToSave.empty());
}

TEST_F(DiggingTest, DiggingDownOpensTheEarthOrAnExistingTunnel) {
    // Onto solid earth, from in front of the player (facing down from 4, 3).
    level.PlacePlayer(4, 3);
    ASSERT_TRUE(world.DigInFrontOfPlayer(20, DD::Down));
    EXPECT_EQ(Health(1, 4, 4), 80);
    EXPECT_NE(Prison().GetTile({4, 4})->GetDamagedTileObjectIfMade(), nullptr) << "the damage shows";
    EXPECT_EQ(Health(0, 4, 4), 100) << "solid earth below keeps its own health";
    // 80 damage uses up exactly what the first 20 left. The earth below opens in the same dig, and
    // its new tunnel takes over the ceiling's health, which is 0 by now.
    ASSERT_TRUE(Dig(4, 4, 80, DD::Down));
    EXPECT_EQ(Health(1, 4, 4), 0);
    EXPECT_EQ(Under().GetTile({4, 4})->m_ReplacedIndex, kTunnelTile);
    EXPECT_EQ(Health(0, 4, 4), 0) << "the tunnel's ceiling is open";
    EXPECT_TRUE(HasPoint(Under(), TD::Up, 4, 4));
    EXPECT_TRUE(HasPoint(Prison(), TD::Down, 4, 4));
    EXPECT_EQ(Dug(), 1);

    // Onto the fixture's tunnel: the health is shared until the hole opens; nothing counts.
    ASSERT_TRUE(Dig(3, 3, 40, DD::Down));
    // On solid earth the lower tile kept its 100. Over an existing tunnel the same kind of dig
    // writes 100 - 40 = 60 to both floors.
    EXPECT_EQ(Health(0, 3, 3), 60);
    ASSERT_TRUE(Dig(3, 3, 60, DD::Down));
    EXPECT_EQ(Health(0, 3, 3), 0);
    EXPECT_TRUE(HasPoint(Under(), TD::Up, 3, 3));
    EXPECT_TRUE(HasPoint(Prison(), TD::Down, 3, 3));
    EXPECT_EQ(Dug(), 1) << "an existing tunnel is not counted";

    level.Box(6, 6, "Prison");
    EXPECT_FALSE(Dig(6, 6, 80, DD::Down)) << "something stands on the tile";
    EXPECT_EQ(Health(1, 6, 6), 100);
}

TEST_F(DiggingTest, DiggingDownOntoGroundThatIsNotEarthStopsAtTheFloor) {
    // The ground below can be neither opened nor used as a tunnel, so the prison tile wears down
    // to 0 without a hole appearing.
    PutTile(0, 6, 4, kNotEarthTile);
    ASSERT_TRUE(Dig(6, 4, 100, DD::Down));
    const Pellan::Tile* tile = Prison().GetTile({6, 4});
    EXPECT_EQ(tile->TileHealth(), 0);
    // The sprite for this state is named by a property of the tile's own tileset, so the test
    // reads it from there instead of fixing a number.
    const int blocked = Pellan::MapProperties::DamagedTileBlockedID.Read(*tile->TileSet);
    EXPECT_EQ(floortest::SpriteOf(tile->GetDamagedTileObjectIfMade()), floortest::SetSprite(*tile, blocked))
        << "shows that it cannot be dug through";
    EXPECT_TRUE(Under().GetPointsToSave().ups.empty());
    EXPECT_TRUE(Prison().GetPointsToSave().downs.empty());
    EXPECT_EQ(Dug(), 0);
    EXPECT_FALSE(Dig(6, 4, 100, DD::Down)) << "nothing left to dig";
}

TEST_F(DiggingTest, TheFloorsDigStepRefusesDeadTilesAndShowsNoDamageAtFullHealth) {
    // Starts true so that the first row shows the call itself writing false into it.
    bool rock = true;
    struct Case {
        const char* name;
        int x, y;
        int value;
        AlterTileHealthEnum action;
        // What DigIntoTile returns: the tile's new health, or -1 when it refuses. A refusal leaves
        // the health alone, as the wall row shows with -1 and 100. Outside the grid GetTileHealth
        // gives -1 as well.
        int result;
        int health;
    } cases[] = {
        {"damage 0 keeps full health", 5, 5, 0, AlterTileHealthEnum::ATH_Adjust, 100, 100},
        {"negative damage goes past the maximum", 6, 5, -10, AlterTileHealthEnum::ATH_Adjust, 110, 110},
        {"set below zero stops at zero", 7, 5, -5, AlterTileHealthEnum::ATH_Set, 0, 0},
        {"an unknown action keeps the health", 8, 5, 30, static_cast<AlterTileHealthEnum>(7), 100, 100},
        {"a wall is not diggable", 5, 0, 10, AlterTileHealthEnum::ATH_Adjust, -1, 100},
        {"outside the grid", 20, 5, 10, AlterTileHealthEnum::ATH_Adjust, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Prison().DigIntoTile({c.x, c.y}, c.value, c.action, DD::Down, true, rock), c.result);
        EXPECT_FALSE(rock);
        EXPECT_EQ(Health(1, c.x, c.y), c.health);
        // At 100 or more the tile has lost nothing, so no damage object may have been made for it.
        // The -10 row gets there through 100 - (-10) = 110.
        if (c.result >= 100) {
            EXPECT_EQ(Prison().GetTile({c.x, c.y})->GetDamagedTileObjectIfMade(), nullptr)
                << "no damage shown";
        }
    }
    // Relies on the row that set 7, 5 to zero, so it has to come after the loop.
    EXPECT_EQ(Prison().DigIntoTile({7, 5}, 10, AlterTileHealthEnum::ATH_Adjust, DD::Down, false, rock), -1)
        << "a dug-out tile is not dug again";
}

TEST_F(DiggingTest, WillDestroyForecastsTheDoubledDamageOnEarth) {
    // All three tiles get 50, so the rows differ only in how damage counts. On earth 25 x 2 = 50
    // destroys and 24 x 2 = 48 does not, while the tunnel at 3, 3 and the prison tile need the
    // full 50.
    Under().GetTile({5, 5})->SetTileHealth(50);
    Under().GetTile({3, 3})->SetTileHealth(50);
    Prison().GetTile({5, 5})->SetTileHealth(50);
    struct Case {
        int floor, x, y, damage;
        DD direction;
        bool destroys;
    } cases[] = {
        {0, 5, 5, 25, DD::Floor, true}, {0, 5, 5, 24, DD::Floor, false}, {0, 3, 3, 25, DD::Floor, false},
        {0, 3, 3, 50, DD::Floor, true}, {1, 5, 5, 50, DD::Down, true},   {1, 5, 5, 49, DD::Down, false},
        {1, 5, 5, 50, DD::Up, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "floor " << c.floor << " tile " << c.x << "," << c.y << " damage " << c.damage);
        world.SetPlayersFloor(c.floor, true);
        // A forecast must not touch the tile. Rows reuse the same cells, so damage really dealt by
        // one would change the answer of the next.
        EXPECT_EQ(world.WillDestoryTile(P(c.x, c.y), c.damage, c.direction), c.destroys);
    }
}

TEST_F(DiggingTest, ChippingAndCuttingBreakATileOnlyOnce) {
    const Pellan::Tile* wall = Prison().GetTile({5, 0});
    // Both calls return true only for the blow that breaks the tile. This one leaves 100 - 40 =
    // 60, yet the tile is already listed for saving.
    EXPECT_FALSE(world.ChipWallTile(P(5, 0), 40));
    EXPECT_EQ(Health(1, 5, 0), 60);
    EXPECT_TRUE(Listed(Prison(), 5, 0));
    // Cutting works on the health that chipping left, as both wear down the same tile.
    EXPECT_TRUE(world.CutFenceTile(P(5, 0), 60)) << "damage equal to the health breaks it";
    EXPECT_EQ(Health(1, 5, 0), 0);
    EXPECT_EQ(floortest::SpriteOf(wall->TileObject.Get()),
              floortest::SetSprite(*wall, wall->GetNoHealthSprite()));
    EXPECT_FALSE(world.ChipWallTile(P(5, 0), 10)) << "a broken tile is not broken again";
    EXPECT_EQ(Health(1, 5, 0), 0);
    // A cell outside the grid gives false however large the damage is.
    EXPECT_FALSE(world.CutFenceTile(P(-3, 2), 500)) << "no tile there";
    EXPECT_FALSE(world.ChipWallTile(P(4, 40), 500));
}

TEST_F(DiggingTest, APathRunsThroughANewTunnelButNotThroughRock) {
    engine::Pathfinder& paths = *engine::Pathfinder::Get();
    paths.SetTimeBudget(0.0);
    paths.ClearGraphs();
    // The graph, its updates and the path's ends all use the depth of the underground layer.
    const float z = Under().TileLayer->GetTransform()->GetPosition().z;
    engine::GridGraph& graph = *paths.GetGridGraph(paths.AddGridGraph("Underground"));
    graph.SetWidth(12);
    graph.SetDepth(8);
    // 12 by 8 nodes around 6, -4 cover x from 0 to 12 and y from 0 to -8, the same cells as the
    // tiles. RecomputeSize comes after the width, depth and centre because it works from them.
    graph.SetCenter({6.0f, -4.0f, z});
    graph.RecomputeSize();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Only blocked tiles need an update: the test marks them unwalkable here, once. After
            // this it leaves the graph alone, so later changes must come from digging.
            if (Under().IsTileWalkable({x, y})) continue;
            paths.UpdateGraphs(engine::GraphUpdate::Walkable(Centre(x, y) + engine::Vector3{0, 0, z},
                                                             {1.0f, 1.0f, 0.0f}, false));
        }
    }
    // The tile a path from the fixture's tunnel towards (toX, 3) ends on: the end snaps to the
    // nearest walkable node, so an unreachable target gives another tile.
    std::vector<engine::Vector3> points;
    auto pathEnd = [&](int toX) {
        // Starts as an error so that a callback that never ran fails the check below. The callback
        // writes to this local by reference, so it has to run during the two frames before the
        // lambda returns.
        engine::PathError error = engine::PathError::NoGraph;
        const engine::Vector3 onGraph{0.0f, 0.0f, z};
        paths.RequestPath(Centre(3, 3) + onGraph, Centre(toX, 3) + onGraph, [&](engine::PathResult& r) {
            error = r.GetError();
            points = r.GetPoints();
        });
        level.app.Frames(2);
        EXPECT_EQ(error, engine::PathError::None);
        return points.empty() ? engine::Vector2{-1, -1} : world.WorldPointToTileIndex(points.back());
    };
    EXPECT_NE(pathEnd(5), (engine::Vector2{5, 3})) << "earth blocks the way before digging";

    world.SetPlayersFloor(0, true);
    // Tile 4 is opened before 5, working outwards from the tunnel at 3, 3. Two digs of 30 count as
    // 120 against 100, enough to open each.
    for (int x : {4, 5}) {
        ASSERT_TRUE(Dig(x, 3, 30, DD::Floor));
        ASSERT_TRUE(Dig(x, 3, 30, DD::Floor));
        ASSERT_TRUE(Under().IsTileWalkable({x, 3}));
    }
    EXPECT_EQ(pathEnd(5), (engine::Vector2{5, 3})) << "the new tunnel is open to paths";
    bool through = false;
    for (const engine::Vector3& p : points)
        through |= world.WorldPointToTileIndex(p) == engine::Vector2{4, 3};
    // Reaching the right end is not enough: some point of the path must lie in tile 4, 3, which
    // was earth before.
    EXPECT_TRUE(through) << "the path goes along the tunnel";

    // Raised only now, so that tiles 4 and 5 became tunnels and just the next one turns to rock.
    // 60 doubled is over 100, so one dig is enough.
    maps->MapsInfo[0].m_ChanceOfRocks = 1.0f;
    ASSERT_TRUE(Dig(6, 3, 60, DD::Floor));
    ASSERT_EQ(Under().GetTile({6, 3})->m_ReplacedIndex, kRockTile);
    EXPECT_FALSE(paths.GetNearest(Centre(6, 3) + engine::Vector3{0, 0, z}, false).walkable)
        << "rock is not made walkable";
    EXPECT_NE(pathEnd(6), (engine::Vector2{6, 3}));

    // A dug-out tile without a valid replacement stays as it was: blocked for paths too.
    PutTile(0, 8, 3, kNotEarthTile);
    std::shared_ptr<Pellan::Tile> plain = Under().GetTileRecord({8, 3});
    // Set to true to show that a failed replacement also clears it.
    bool rock = true;
    EXPECT_FALSE(Under().ReplaceFloorTile(plain, {8, 3}, false, rock));
    EXPECT_FALSE(rock);
    EXPECT_FALSE(paths.GetNearest(Centre(8, 3) + engine::Vector3{0, 0, z}, false).walkable);
}

}  // namespace

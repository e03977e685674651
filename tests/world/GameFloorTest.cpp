// The floor: layer names and masks, switching, arriving and hole tiles, peeking, automatic colliders,
// transition points and braces, tile replacement and the restore routines after solitary.
#include <gtest/gtest.h>

#include "FloorTestUtil.h"
#include "QuietLog.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Layers.h"
#include "engine/render/Light.h"
#include "regime/ElectricFenceManager.h"
#include "world/MapMaterials.h"

using namespace Pellan;
using floortest::SetSprite;
using floortest::SpriteOf;
using Flags = GameFloor::TransitionFlagsEnum;

namespace {

// Each test gets its own copy of the fixture map with three floors, 0 underground, 1 prison and 2
// vent, on a grid of 6 columns and 5 rows. The fake world lists them in that order, so a floor can
// find its neighbours by index.
class GameFloorTest : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    void SetUp() override {
        floortest::BuildMap(map, "floors_two.tmx", assets);
        floors = floortest::MakeFloors(map);
        // A floor count other than three ends the setup, and the test body is then skipped, so no
        // test indexes a missing floor.
        ASSERT_EQ(floors.size(), 3u);
        for (auto& f : floors) world.floors.push_back(f.get());
        world.current = 0;
    }
    void TearDown() override { engine::LayerMask::ResetNames(); }

    GameFloor& Underground() { return *floors[0]; }
    GameFloor& Prison() { return *floors[1]; }
    GameFloor& Vent() { return *floors[2]; }
    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }
    // A player standing on the floor (or on furniture).
    Character* MakePlayer(bool onSomething) {
        auto* go = engine::GameObject::Create("Player");
        auto* c = go->AddComponent<Character>();
        go->AddComponent<Player>();
        // This count decides which transition flag applies: at 0 a point needs Normal, above 0 it
        // needs OnSomething.
        c->isStandingOnSomethingCount = onSomething ? 1 : 0;
        return c;
    }

    test::TestApp app;
    floortest::FloorAssets assets;
    Map map;
    std::vector<std::unique_ptr<GameFloor>> floors;
    // Declared after floors and so destroyed before them: the world is unregistered while the
    // floors it points at still exist.
    floortest::FakeWorld world;
    engine::MemoryLogSink log;
};

TEST_F(GameFloorTest, MasksAndMembershipFollowTheFloorsName) {
    struct Case {
        int floor;
        const char* name;
    } cases[] = {{0, "Underground"}, {1, "Prison"}, {2, "Vent"}};
    for (const Case& c : cases) {
        GameFloor& f = *floors[static_cast<size_t>(c.floor)];
        const std::string n = c.name;
        EXPECT_EQ(f.GetLayerName(), n);
        // Each mask holds one bit per physics layer, and the layer names are built from the
        // floor's name: "Prison" goes with "PrisonTriggers" and "PrisonNPCWalkable".
        const uint32_t solid = 1u << Layer(c.name), triggers = 1u << Layer((n + "Triggers").c_str()),
                       walkable = 1u << Layer((n + "NPCWalkable").c_str());
        // The first argument adds the trigger layer and the second the walkable one; the solid
        // layer is in all four results.
        EXPECT_EQ(f.GetLayerMask(false, false), solid) << n;
        EXPECT_EQ(f.GetLayerMask(true, false), solid | triggers) << n;
        EXPECT_EQ(f.GetLayerMask(false, true), solid | walkable) << n;
        EXPECT_EQ(f.GetLayerMask(true, true), solid | triggers | walkable) << n;
        EXPECT_TRUE(f.IsLayerPartOfFloor(Layer((n + "Triggers").c_str()))) << n;
        EXPECT_FALSE(f.IsLayerPartOfFloor(Layer("Player"))) << n;
    }
    EXPECT_FALSE(Prison().IsLayerPartOfFloor(Layer("Vent")));

    GameFloor bare;
    EXPECT_EQ(bare.GetLayerName(), "NOLAYERNAME");
    EXPECT_EQ(bare.GetLayerMask(true, true), 0u);
    EXPECT_FALSE(bare.IsLayerPartOfFloor(0));
    // A floor whose layers the table lacks gets no solid bit (not layer 31's) and says so.
    Pellan::TileLayer unnamed;
    unnamed.Name = "Attic";
    bare.XTile = &unnamed;
    bare.TileLayerAdded();
    EXPECT_EQ(bare.GetLayerMask(true, true), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Attic\" has no physics layer"));
}

TEST_F(GameFloorTest, CollisionLayersAreFoundByTheirProperty) {
    EXPECT_EQ(Prison().GetChippableCollisionLayer()->GetName(), "PrisonWalls");
    EXPECT_EQ(Prison().GetCuttableCollisionLayer()->GetName(), "PrisonFences");
    EXPECT_EQ(Prison().ElectricFenceCollisonLayer()->GetName(), "PrisonElectric");
    EXPECT_EQ(Underground().GetChippableCollisionLayer(), nullptr);
}

TEST_F(GameFloorTest, SwitchingTurnsEveryLayerObjectOnAndOff) {
    GameFloor& p = Prison();
    std::vector<engine::GameObject*> parts = {p.TileLayer, p.ObjectsLayer, p.ShadowLayer,
                                              p.m_TriggerLayers[0]};
    for (auto& l : p.m_CollisionLayers) parts.push_back(l);
    // Switching off comes first, so the second loop shows that ActiveFloor turned the objects on
    // itself and did not find them on.
    p.DeactiveFloor();
    for (auto* go : parts) EXPECT_FALSE(go->ActiveSelf()) << go->GetName();
    p.ActiveFloor();
    for (auto* go : parts) EXPECT_TRUE(go->ActiveSelf()) << go->GetName();
}

TEST_F(GameFloorTest, ArrivingSetsTheLightSwapsInTheHoleTileAndMakesTheAutomaticColliders) {
    // The prison floor's tile at (3, 4) has a hole-down tile (13).
    std::shared_ptr<Tile> before = Prison().GetTileRecord({3, 4});
    // Kept from before the swap, to show that the copy uses the same scene object and makes none
    // of its own.
    engine::GameObject* object = before->TileObject;
    // The position is in tile units with rows counted downwards, unlike the world points used for
    // colliders. Its whole-number part picks the cell, so (3.7, 4.2) means tile (3, 4).
    Tile* arrived = Prison().ActivateFloor(engine::Vector2{3.7f, 4.2f}, TransitionDirection::Down, true);
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived, Prison().GetTile({3, 4})) << "written into the cell";
    // Index 13 within a tileset whose first GID is 1 gives GID 14.
    EXPECT_EQ(arrived->GID, 14);
    EXPECT_EQ(arrived->TileObject.Get(), object) << "the copy takes the object";
    EXPECT_EQ(SpriteOf(object), arrived->TileSprite);
    EXPECT_TRUE(Prison().TilesToSave.empty()) << "a hole tile is no changed tile";
    const engine::Color white = engine::RenderSettings::GetAmbientLight();
    EXPECT_FLOAT_EQ(white.r, 1.0f);
    EXPECT_FLOAT_EQ(white.a, 1.0f);
    // Without the check the tile stays.
    EXPECT_EQ(Prison().ActivateFloor(engine::Vector2{1, 1}, TransitionDirection::Down, false),
              Prison().GetTile({1, 1}));
    EXPECT_FALSE(Prison().bAutoCollidersGenerated) << "no layer of the prison asks for them";

    Underground().ActivateFloor(engine::Vector2{1, 1}, TransitionDirection::Up, false);
    // The map writes 0..255 per component; the scene takes 0..1.
    const engine::Color dim = engine::RenderSettings::GetAmbientLight();
    // 0.2 is 51 / 255, 0.4 is 102 / 255 and 0.6 is 153 / 255.
    EXPECT_FLOAT_EQ(dim.r, 0.2f);
    EXPECT_FLOAT_EQ(dim.g, 0.4f);
    EXPECT_FLOAT_EQ(dim.b, 0.6f);
    EXPECT_FLOAT_EQ(dim.a, 1.0f);
    EXPECT_TRUE(Underground().bAutoCollidersGenerated);
    engine::Transform* layer = Underground().m_CollisionLayers[0]->GetTransform();
    ASSERT_EQ(layer->GetChildCount(), 4);
    // Child order is the order in which they are made, and the collider test further down picks
    // them by the same numbers: 0 left, 1 right, 2 top, 3 bottom.
    const char* names[] = {"AutoCollObjectLeft", "AutoCollObjectRight", "AutoCollObjectTop",
                           "AutoCollObjectBottom"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* go = layer->GetChild(i)->GetGameObject();
        EXPECT_EQ(go->GetName(), names[i]);
        EXPECT_EQ(go->GetLayer(), Layer("Underground"));
        ASSERT_NE(go->GetComponent<engine::BoxCollider2D>(), nullptr);
        EXPECT_EQ(go->GetComponent<engine::BoxCollider2D>()->GetSize(), engine::Vector2::one());
    }
    // Made once: a later arrival adds none.
    Underground().ActivateFloor(engine::Vector2{1, 1}, TransitionDirection::Up, false);
    EXPECT_EQ(layer->GetChildCount(), 4);
}

TEST_F(GameFloorTest, HoleTilesNeedANumberInsideTheTileset) {
    // GID 5: "TransTileId_UP" "up", "TransTileId_Down" "16".
    std::shared_ptr<Tile> tile = map.Tiles.at(5)->Clone(SpriteEffects::None);
    // A refused change hands back the very record passed in, so comparing pointers is enough to
    // see that no copy was made.
    EXPECT_EQ(Prison().UpdateTransitionTile(tile, TransitionDirection::Up), tile) << "not a number";
    // The set has 16 tiles with indices 0 to 15, which makes 16 the first one outside.
    EXPECT_EQ(Prison().UpdateTransitionTile(tile, TransitionDirection::Down), tile) << "the tileset's size";
    EXPECT_EQ(Prison().UpdateTransitionTile(tile, TransitionDirection::None), tile);
    EXPECT_EQ(Prison().UpdateTransitionTile(nullptr, TransitionDirection::Up), nullptr);
    std::shared_ptr<Tile> tunnel = Underground().GetTileRecord({2, 2});
    std::shared_ptr<Tile> up = Underground().UpdateTransitionTile(tunnel, TransitionDirection::Up);
    EXPECT_EQ(up->GID, 11);
    EXPECT_EQ(Underground().GetTile({2, 2}), tunnel.get()) << "the caller writes it into the cell";
}

TEST_F(GameFloorTest, PeekingShowsTheFloorAboveAtAnOpacity) {
    EXPECT_TRUE(Prison().IsFloorAbovePeekable());
    EXPECT_FALSE(Underground().IsFloorAbovePeekable()) << "the prison floor is not peekable";
    EXPECT_FALSE(Vent().IsFloorAbovePeekable()) << "nothing above";
    EXPECT_FALSE(Underground().PeekAbove());

    // The vent floor is switched off beforehand, so that peeking has to turn it on and unpeeking
    // has to put it back.
    Vent().DeactiveFloor();
    ASSERT_TRUE(Prison().PeekAbove());
    EXPECT_TRUE(Vent().m_IsPeeking);
    // Peeking draws the floor at 0.6 and keeps its own 0.9 in fDefaultTileOpacity for the way
    // back.
    EXPECT_FLOAT_EQ(Vent().XTile->Opacity, 0.6f);
    EXPECT_FLOAT_EQ(Vent().fDefaultTileOpacity, 0.9f);
    EXPECT_TRUE(Vent().TileLayer->ActiveSelf());
    // Peeking again at another opacity keeps the opacity of before peeking.
    Vent().Peek(0.3f);
    // Had the second call stored the opacity it found, 0.6, unpeeking would bring back 0.6 and not
    // the floor's own 0.9.
    EXPECT_FLOAT_EQ(Vent().fDefaultTileOpacity, 0.9f);
    Prison().UnpeekAbove();
    EXPECT_FALSE(Vent().m_IsPeeking);
    EXPECT_FLOAT_EQ(Vent().XTile->Opacity, 0.9f);
    EXPECT_FALSE(Vent().TileLayer->ActiveSelf());
    Vent().Unpeek();  // not peeking: nothing
    EXPECT_FLOAT_EQ(Vent().XTile->Opacity, 0.9f);

    GameFloorWorld::Set(nullptr);
    EXPECT_FALSE(Prison().IsFloorAbovePeekable()) << "without a world a floor stands alone";
    GameFloorWorld::Set(&world);
}

TEST_F(GameFloorTest, AutomaticCollidersStandOnTheNeighboursThatAreNotWalkable) {
    // The arrival makes the four colliders; UpdateFloor afterwards only moves them and turns them
    // on or off.
    Underground().ActivateFloor(engine::Vector2{1, 1}, TransitionDirection::Up, false);
    engine::Transform* layer = Underground().m_CollisionLayers[0]->GetTransform();
    auto box = [&](int i) { return layer->GetChild(i)->GetGameObject(); };
    auto centre = [&](int i) {
        const engine::Vector3 p = box(i)->GetTransform()->GetPosition();
        return engine::Vector2{p.x, p.y};
    };
    // player is in tile units with y downwards, at holds world centres with y upwards. For a
    // player in tile (1, 1) the left neighbour (0, 1) gives (0.5, -1.5), and top, which is row 2,
    // gives (1.5, -2.5).
    struct Case {
        engine::Vector2 player;
        bool on[4];
        engine::Vector2 at[4];
        const char* what;
    } cases[] = {
        {{1.5f, 1.5f},
         {true, true, true, true},
         {{0.5f, -1.5f}, {2.5f, -1.5f}, {1.5f, -2.5f}, {1.5f, -0.5f}},
         "earth all around"},
        // Top is y + 1: the tunnel at (2, 2) can be walked onto.
        {{2, 1},
         {true, true, false, true},
         {{1.5f, -1.5f}, {3.5f, -1.5f}, {}, {2.5f, -0.5f}},
         "the tunnel below"},
        // The map's edge and the empty cell at (0, 0) stop the player like earth.
        {{0, 1},
         {true, true, true, true},
         {{-0.5f, -1.5f}, {1.5f, -1.5f}, {0.5f, -2.5f}, {0.5f, -0.5f}},
         "the left edge and an empty cell"},
        {{5, 4},
         {true, true, true, true},
         {{4.5f, -4.5f}, {6.5f, -4.5f}, {5.5f, -5.5f}, {5.5f, -3.5f}},
         "the bottom right corner"},
    };
    for (const Case& c : cases) {
        // The cases share the same four colliders and run in order, so the third one also shows
        // that the top collider, off in the second, comes on again.
        Underground().UpdateFloor(c.player);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(box(i)->ActiveSelf(), c.on[i]) << c.what << ": " << box(i)->GetName();
            // A collider that is off has no position worth checking; its entry in the table is
            // left empty.
            if (!c.on[i]) continue;
            EXPECT_FLOAT_EQ(centre(i).x, c.at[i].x) << c.what << ": " << box(i)->GetName();
            EXPECT_FLOAT_EQ(centre(i).y, c.at[i].y) << c.what << ": " << box(i)->GetName();
        }
    }
    // Lists of different lengths: nothing moves.
    Underground().m_XCollisionLayers.push_back(Underground().m_XCollisionLayers[0]);
    Underground().UpdateFloor(engine::Vector2{3, 3});
    // Still where the last case left it: the left neighbour of (5, 4) has its centre at x 4.5,
    // while a player at (3, 3) would have moved it to 2.5.
    EXPECT_FLOAT_EQ(centre(0).x, 4.5f);
}

TEST_F(GameFloorTest, TransitionFlagsAreOrredAndClearedAndOffIsNeitherValidNorSaved) {
    Character* player = MakePlayer(false);
    GameFloor& u = Underground();
    u.AddUpTransitionPoint({1, 1}, Flags::Normal);
    u.AddUpTransitionPoint({1, 1}, Flags::OnSomething);
    // Points are keyed by the instance ID of the tile's scene object, not by the cell. Adding
    // twice joins the bits into one entry, Normal and OnSomething making Both.
    EXPECT_EQ(*u.UpTransitionPoints.Find(u.GetTile({1, 1})->TileObject->GetInstanceID()), Flags::Both);
    EXPECT_TRUE(u.IsValidTransitionPoint({1, 1}, TransitionDirection::Up));
    // Clears only the bit named, leaving OnSomething. A player on the floor can no longer use the
    // point, while one on furniture still can.
    u.RemoveUpTransitionPoint({1, 1}, Flags::Normal);
    EXPECT_FALSE(u.IsValidTransitionPoint({1, 1}, TransitionDirection::Up)) << "standing on the floor";
    player->isStandingOnSomethingCount = 1;
    EXPECT_TRUE(u.IsValidTransitionPoint({1, 1}, TransitionDirection::Up)) << "standing on furniture";
    u.RemoveUpTransitionPoint({1, 1}, Flags::OnSomething);
    EXPECT_EQ(u.UpTransitionPoints.size(), 1u) << "the entry stays, Off";
    EXPECT_FALSE(u.IsValidTransitionPoint({1, 1}, TransitionDirection::Up));
    player->isStandingOnSomethingCount = 0;
    // Asked in both stances: the check before ran with the player on furniture, this one on the
    // floor.
    EXPECT_FALSE(u.IsValidTransitionPoint({1, 1}, TransitionDirection::Up));
    EXPECT_FALSE(u.IsValidTransitionPoint({1, 1}, TransitionDirection::Down)) << "no down point";
    EXPECT_FALSE(u.IsValidTransitionPoint({1, 1}, TransitionDirection::None));

    u.AddDownTransitionPoint({4, 3}, Flags::Normal);
    u.AddUpTransitionPoint({3, 2}, Flags::Normal);
    // -1 has every bit set, so the point counts as valid whichever way the player stands.
    u.AddUpTransitionPoint({2, 3}, static_cast<Flags>(-1));  // a save without "Flags"
    EXPECT_TRUE(u.IsValidTransitionPoint({2, 3}, TransitionDirection::Up));
    const GameFloor::SavedPoints saved = u.GetPointsToSave();
    ASSERT_EQ(saved.ups.size(), 2u) << "the Off point is not saved";
    EXPECT_EQ(saved.ups[0].x, 3);
    EXPECT_EQ(saved.ups[1].y, 3) << "in the order first added";
    ASSERT_EQ(saved.downs.size(), 1u);
    EXPECT_EQ(saved.downs[0].flags, Flags::Normal);
    EXPECT_EQ(saved.Count(), 3);

    // Points need a tile object inside the grid.
    u.AddUpTransitionPoint({0, 0}, Flags::Normal);  // the empty cell
    u.AddUpTransitionPoint({-1, 2}, Flags::Normal);
    u.AddUpTransitionPoint(engine::Vector2{6.0f, 1.0f}, Flags::Normal);
    // The three are (1, 1), which is Off, (3, 2) and (2, 3). The empty cell has no object to key
    // by, and -1 and 6 lie outside the columns 0 to 5.
    EXPECT_EQ(u.UpTransitionPoints.size(), 3u);
    EXPECT_FALSE(u.IsValidTransitionPoint(engine::Vector2{-0.5f, 1.0f}, TransitionDirection::Up));
    u.RemoveAllUpTransitionPoints();
    // An entry is spread over three containers, the flags and the x and y of the tile, which must
    // be cleared together.
    EXPECT_TRUE(u.UpTransitionPoints.empty() && u.UpTransitionPointsX.empty() &&
                u.UpTransitionPointsY.empty());
    EXPECT_EQ(u.DownTransitionPoints.size(), 1u);
}

TEST_F(GameFloorTest, BracesAndTheDiamondScan) {
    GameFloor& u = Underground();
    EXPECT_FALSE(u.IsPointBracedWithinNTiles({2, 2}, 0, true));
    u.AddBracePoint({2, 2});
    u.AddBracePoint({2, 2});
    EXPECT_EQ(u.BracePoints.size(), 1u);
    EXPECT_TRUE(u.IsPointBraced({2, 2}));
    EXPECT_FALSE(u.IsPointBraced({9, 2}));
    // N = 0 looks at t only, so without includeSelf it never finds one.
    EXPECT_TRUE(u.IsPointBracedWithinNTiles({2, 2}, 0, true));
    EXPECT_FALSE(u.IsPointBracedWithinNTiles({2, 2}, 0, false));
    EXPECT_FALSE(u.IsPointBracedWithinNTiles({2, 2}, -1, true));
    EXPECT_FALSE(u.IsPointBracedWithinNTiles({2, 2}, 3, false)) << "only itself";
    // A diamond, not a square: (3, 3) is two steps away.
    EXPECT_TRUE(u.IsPointBracedWithinNTiles({3, 2}, 1, false));
    EXPECT_FALSE(u.IsPointBracedWithinNTiles({3, 3}, 1, true));
    EXPECT_TRUE(u.IsPointBracedWithinNTiles({3, 3}, 2, true));
    // Reach is columns plus rows: from (4, 2) to the brace at (2, 2) is 2 + 0 = 2 steps, so a
    // reach of 2 just includes it.
    EXPECT_TRUE(u.IsPointBracedWithinNTiles({4, 2}, 2, false));
    // Near the map's edge the scan just finds nothing outside.
    EXPECT_FALSE(u.IsPointBracedWithinNTiles({0, 4}, 2, true));

    // A hole up is a brace; an Off one is not, unless a brace is recorded there.
    u.AddUpTransitionPoint({4, 4}, Flags::Normal);
    EXPECT_TRUE(u.IsPointBraced({4, 4}));
    u.RemoveUpTransitionPoint({4, 4}, Flags::Normal);
    EXPECT_FALSE(u.IsPointBraced({4, 4}));
    u.AddBracePoint({4, 4});
    // The brace counts by itself, although the entry for the hole is still there and Off.
    EXPECT_TRUE(u.IsPointBraced({4, 4}));
    const GameFloor::SavedPoints saved = u.GetPointsToSave();
    ASSERT_EQ(saved.braces.size(), 2u);
    EXPECT_EQ(saved.braces[1].x, 4);
    EXPECT_TRUE(saved.ups.empty());
}

TEST_F(GameFloorTest, TileQueriesAnswerOutsideTheGrid) {
    GameFloor& u = Underground();
    EXPECT_TRUE(u.IsTileEarth({1, 1}));
    EXPECT_FALSE(u.IsTileWalkable({1, 1}));
    EXPECT_TRUE(u.IsTileWalkable({2, 2}));
    EXPECT_TRUE(u.IsTileDiggable({2, 2}));
    EXPECT_EQ(u.GetTileHealth({1, 1}), 100);
    // (0, 0) is inside the grid but empty; the others lie just past its left, right and bottom
    // edges.
    for (GameFloor::TileIndex t :
         {GameFloor::TileIndex{0, 0}, GameFloor::TileIndex{-1, 0}, GameFloor::TileIndex{6, 0},
          GameFloor::TileIndex{0, 5}, GameFloor::TileIndex{-0.5f, 0.0f}}) {
        EXPECT_EQ(u.GetTile(t), nullptr) << t.x << ", " << t.y;
        EXPECT_FALSE(u.IsTileEarth(t));
        EXPECT_FALSE(u.IsTileWalkable(t));
        EXPECT_FALSE(u.IsTileDiggable(t));
        // -1 keeps a missing tile apart from a broken one, whose health is 0.
        EXPECT_EQ(u.GetTileHealth(t), -1);
    }
    // (1.9, 2.9) is cut off to (1, 2), not rounded to (2, 3).
    EXPECT_EQ(u.GetTile(engine::Vector2{1.9f, 2.9f}), u.GetTile({1, 2})) << "the whole-number part";
}

TEST_F(GameFloorTest, ReplaceTileRefusesBeforeChangingAnything) {
    GameFloor& u = Underground();
    // A shared owner, so the old record can still be looked at after the cell has let it go.
    std::shared_ptr<Tile> earth = u.GetTileRecord({3, 3});
    earth->SetTileHealth(80);
    // Damage makes the overlay object, which the replacement later has to take over.
    ASSERT_TRUE(earth->UpdateDamagedTile());
    engine::GameObject* object = earth->TileObject;
    engine::GameObject* overlay = earth->GetDamagedTileObjectIfMade();

    // Index 0 is refused although the set has a tile there, and 16 is one past the last.
    struct Case {
        int x, y, index;
        const char* what;
    } refused[] = {{3, 3, 0, "index 0"},
                   {3, 3, 16, "the tileset's size"},
                   {3, 3, -4, "negative"},
                   {6, 3, 9, "x outside the grid"},
                   {3, -1, 9, "y outside the grid"}};
    for (const Case& c : refused) {
        std::shared_ptr<Tile> held = earth;
        // held goes in by reference and is swapped for the new record on success, so a refusal
        // must leave the variable, the cell and the save list alone.
        EXPECT_FALSE(u.ReplaceTile(held, c.x, c.y, c.index)) << c.what;
        EXPECT_EQ(held, earth) << c.what;
        EXPECT_EQ(u.GetTile({3, 3}), earth.get()) << c.what;
    }
    // A tile without an object: the caller keeps its tile and the cell its own.
    std::shared_ptr<Tile> loose = earth->Clone(SpriteEffects::None);
    std::shared_ptr<Tile> held = loose;
    EXPECT_FALSE(u.ReplaceTile(held, 3, 3, 9));
    EXPECT_EQ(held, loose);
    EXPECT_EQ(u.GetTile({3, 3}), earth.get());
    EXPECT_TRUE(u.TilesToSave.empty());

    held = earth;
    ASSERT_TRUE(u.ReplaceTile(held, 3, 3, 9));
    EXPECT_NE(held, earth);
    EXPECT_EQ(u.GetTile({3, 3}), held.get());
    // Index 9 becomes GID 10, while m_ReplacedIndex keeps the 9 so that a later restore can make
    // the same tile again.
    EXPECT_EQ(held->GID, 10);
    EXPECT_EQ(held->m_ReplacedIndex, 9);
    EXPECT_EQ(held->GetTileIndex(), 10) << "its own sprite is the tunnel's";
    EXPECT_EQ(held->TileObject.Get(), object);
    EXPECT_EQ(held->GetDamagedTileObjectIfMade(), overlay);
    EXPECT_EQ(SpriteOf(object), SetSprite(*held, 9));
    EXPECT_EQ(held->TileHealth(), 100) << "fresh health";
    ASSERT_EQ(u.TilesToSave.size(), 1u);
    EXPECT_EQ(u.TilesToSave[0].Item1(), 3);
    // The old record let go of the object, so it cannot destroy the copy's overlay.
    EXPECT_EQ(earth->TileObject.Get(), nullptr);
    earth->RemoveDamagedTileObject();
    EXPECT_FALSE(overlay->IsDestroyRequested());
}

TEST_F(GameFloorTest, TheSaveListKeepsEachCellOnce) {
    Prison().AddToSaveList(2, 3);
    Prison().AddToSaveList(4, 1);
    Prison().AddToSaveList(2, 3);
    ASSERT_EQ(Prison().TilesToSave.size(), 2u);
    EXPECT_EQ(Prison().TilesToSave[1].Item1(), 4);
}

TEST_F(GameFloorTest, RestoredWallsAndFencesGetTheirColliderOnTheirOwnFloor) {
    auto* fences = engine::GameObject::Create("Fences")->AddComponent<ElectricFenceManager>();
    ASSERT_EQ(ElectricFenceManager::GetInstance(), fences);
    world.current = 0;  // the player is underground: the colliders still go to the prison floor
    GameFloor& p = Prison();
    Tile* wall = p.GetTile({1, 0});
    Tile* fence = p.GetTile({4, 1});
    // Health 0 is a broken tile; UpdateDamagedTile brings the picture in line with the health.
    for (Tile* t : {wall, fence}) {
        t->SetTileHealth(0);
        ASSERT_TRUE(t->UpdateDamagedTile());
    }
    // RestoreTiles works through the save list and empties it. The test broke the tiles directly,
    // so it has to list them itself.
    p.AddToSaveList(1, 0);
    p.AddToSaveList(4, 1);
    // A repair short of full health brings back the look but no collider.
    wall->RestoreTile(0.4f);
    EXPECT_EQ(p.GetChippableCollisionLayer()->GetTransform()->GetChildCount(), 0);
    // Broken again, so that the full restore below starts from zero health and not from the
    // partial repair.
    wall->SetTileHealth(0);

    p.RestoreTiles();
    EXPECT_TRUE(p.TilesToSave.empty());
    // Centres are world points of the cells: wall (1, 0) gives (1.5, -0.5) and fence (4, 1) gives
    // (4.5, -1.5).
    struct Case {
        Tile* tile;
        engine::GameObject* layer;
        const char* name;
        const char* tag;
        engine::Vector2 centre;
    } cases[] = {{wall, p.GetChippableCollisionLayer(), "Replaced Wall Tile", "Chippable", {1.5f, -0.5f}},
                 {fence, p.GetCuttableCollisionLayer(), "Replaced fence Tile", "Cuttable", {4.5f, -1.5f}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.tile->TileHealth(), 100);
        EXPECT_EQ(SpriteOf(c.tile->TileObject), SetSprite(*c.tile, 0));
        ASSERT_EQ(c.layer->GetTransform()->GetChildCount(), 1) << c.name;
        engine::GameObject* collider = c.layer->GetTransform()->GetChild(0)->GetGameObject();
        EXPECT_EQ(collider->GetName(), c.name);
        EXPECT_EQ(collider->GetTag(), c.tag);
        EXPECT_EQ(collider->GetLayer(), c.layer->GetLayer());
        EXPECT_FLOAT_EQ(collider->GetTransform()->GetPosition().x, c.centre.x);
        EXPECT_FLOAT_EQ(collider->GetTransform()->GetPosition().y, c.centre.y);
        ASSERT_NE(collider->GetComponent<engine::BoxCollider2D>(), nullptr);
        EXPECT_EQ(collider->GetComponent<engine::BoxCollider2D>()->GetSize(), engine::Vector2::one());
    }
    // The floor is found from the tile when the caller does not name it.
    fence->SetTileHealth(0);
    fence->RestoreTile(1.0f);
    // The collider of the first restore was never removed, so the second full restore adds one
    // beside it.
    EXPECT_EQ(p.GetCuttableCollisionLayer()->GetTransform()->GetChildCount(), 2);
}

TEST_F(GameFloorTest, ALoadedBrokenWallOpensItsColliderAgain) {
    engine::GameObject* walls = Prison().GetChippableCollisionLayer();
    auto* row = engine::GameObject::Create("WallRow", walls->GetTransform());
    row->SetTag("Chippable");
    row->SetLayer(walls->GetLayer());
    // Centred at x 3 and 6 wide, the box spans x 0 to 6, the whole top row, so the tile (2, 0)
    // broken below lies inside it.
    row->GetTransform()->SetPosition({3.0f, -0.5f, 0.0f});
    row->AddComponent<engine::BoxCollider2D>()->SetSize({6.0f, 1.0f});
    app.Frames(1);

    Tile* wall = Prison().GetTile({2, 0});
    // Only the health changes here; PostLoadContents has to derive the broken picture and the gap
    // in the collider from it.
    wall->SetTileHealth(0);
    wall->PostLoadContents();
    EXPECT_EQ(SpriteOf(wall->TileObject), SetSprite(*wall, 4)) << "the broken picture";
    // FakeWorld records the request and leaves the box whole: one gap, at the broken tile's centre
    // (2.5, -0.5).
    ASSERT_EQ(world.gaps.size(), 1u);
    EXPECT_EQ(world.gaps[0].box, row->GetComponent<engine::BoxCollider2D>());
    EXPECT_FLOAT_EQ(world.gaps[0].split.x, 2.5f);
    EXPECT_FLOAT_EQ(world.gaps[0].split.y, -0.5f);
    // An intact tile opens nothing.
    Prison().GetTile({3, 0})->PostLoadContents();
    EXPECT_EQ(world.gaps.size(), 1u);
}

TEST_F(GameFloorTest, ARestoreRoundOnADugTunnelKeepsItATunnel) {
    GameFloor& u = Underground();
    // A dug tunnel at (3, 3) whose ceiling has been dug through (a hole up), and earth worn at (4, 4).
    std::shared_ptr<Tile> tunnel = u.GetTileRecord({3, 3});
    // ReplaceTile puts (3, 3) on the save list by itself; the worn tile below has to be added by
    // hand.
    ASSERT_TRUE(u.ReplaceTile(tunnel, 3, 3, 9));
    tunnel->SetTileHealth(0);
    tunnel->UpdateDamagedTile();
    u.AddUpTransitionPoint({3, 3}, Flags::Normal);
    Tile* worn = u.GetTile({4, 4});
    worn->SetTileHealth(60);
    ASSERT_TRUE(worn->UpdateDamagedTile());
    u.AddToSaveList(4, 4);
    engine::GameObject* object = tunnel->TileObject;

    // The holes' tiles are repaired; their entries stay so the tunnel is still saved as replaced.
    u.RestoreDamagedTileAtUpTransitionPoints();
    EXPECT_EQ(u.GetTile({3, 3})->TileHealth(), 100);
    EXPECT_EQ(u.TilesToSave.size(), 2u);
    // The solitary reset closes the holes, then undoes the damage of digging upwards.
    u.RemoveAllUpTransitionPoints();
    // The three calls depend on their order: the first finds its tiles through the up points, so
    // those can be removed only after it.
    u.RestoreUngroundTilesToNoneUpDamage();

    Tile* after = u.GetTile({3, 3});
    // m_ReplacedIndex was 9, so the restore puts index 9 in once more: a new record, but the same
    // tunnel with full health and the old scene object.
    EXPECT_NE(after, tunnel.get()) << "replaced again by its own replacement";
    EXPECT_EQ(after->GID, 10);
    EXPECT_EQ(after->m_ReplacedIndex, 9);
    EXPECT_EQ(after->TileHealth(), 100);
    EXPECT_EQ(after->TileObject.Get(), object);
    EXPECT_EQ(SpriteOf(object), SetSprite(*after, 9));
    EXPECT_TRUE(MapProperties::Walkable.Read(*after)) << "still a tunnel";
    EXPECT_EQ(worn->TileHealth(), 100);
    EXPECT_EQ(worn->GetDamagedTileObjectIfMade(), nullptr);
    EXPECT_EQ(worn->GID, 1) << "never replaced, so it stays earth";
    ASSERT_EQ(u.TilesToSave.size(), 2u) << "dug tunnels stay saved";
    EXPECT_EQ(u.TilesToSave[0].Item1(), 3);
    EXPECT_FALSE(u.IsPointBraced({3, 3})) << "the hole is closed";
}

}  // namespace

// Tiles with health: defaults, capabilities, damage and destroyed pictures, posters and fake pieces, repair,
// the save fields and the record list.
#include <gtest/gtest.h>

#include "FloorTestUtil.h"
#include "QuietLog.h"
#include "WorldLabelsScene.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Layers.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "hud/ObjectHealth.h"

using namespace Pellan;
using floortest::SetSprite;
using floortest::SpriteOf;
using Kind = DynamicMapObject::DynamicMapObjectType;

namespace {

// Holds one built map of tiles with health, plus the scene that carries the health labels. Tests
// change the map's own tile records, and each test gets a fresh fixture, so damage done in one is
// not seen by another. Members are destroyed in reverse order: the map goes first, then the assets
// and labels, and the app after them.
class TileTest : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    void SetUp() override {
        labels = std::make_unique<test::WorldLabelsScene>(app, false);
        floortest::BuildMap(map, "tiles_health.tmx", assets);
    }
    // Layer names are static state that outlives the fixture, so they are reset after each test.
    void TearDown() override { engine::LayerMask::ResetNames(); }

    // The health label's text, "" without a label.
    static std::string HealthLabel(const Tile& t) {
        // Labels are looked up by the tile's own object, not by its damage overlay. A label with
        // empty text would also read as "" here.
        const ObjectHealth* label = UIItemBuilder::GetTileHealth(t.TileObject.Get());
        return label ? label->GetLabel()->GetText() : std::string();
    }

    // Row numbers grow downwards while world y grows upwards: tile (x, y) covers world y from -(y
    // + 1) to -y. The reference is to the map's record, so a change made through it is seen by
    // later calls with the same cell.
    Tile& At(int x, int y) {
        Tile* t = map.GetTileLayer("Prison")->Tiles.Get(x, y);
        EXPECT_NE(t, nullptr) << x << ", " << y;
        return *t;
    }
    // The overlay's picture, or null.
    static std::shared_ptr<engine::Sprite> OverlaySprite(const Tile& t) {
        return SpriteOf(t.GetDamagedTileObjectIfMade());
    }

    test::TestApp app;
    std::unique_ptr<test::WorldLabelsScene> labels;
    floortest::FloorAssets assets;
    Map map;
};

TEST_F(TileTest, HealthDefaultsComeFromTheTileOr100) {
    struct Case {
        int x, health, max;
        const char* what;
    } cases[] = {
        {0, 100, 100, "no health properties"},
        {1, 100, 100, "TileHealth 0 and no MaxTileHealth"},
        {2, 40, 40, "MaxTileHealth 40 and no TileHealth"},
        {6, 30, 60, "TileHealth 30 of 60"},
    };
    // A property of 0 counts as missing, so tile 1 ends at 100 like tile 0. Tile 2 has no health
    // of its own and takes its maximum, 40. Tile 6 keeps its 30, because a present value is not
    // raised to the maximum.
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.x, 0).TileHealth(), c.health) << c.what;
        EXPECT_EQ(At(c.x, 0).MaxTileHealth(), c.max) << c.what;
    }
    // Once read, the health is the tile's own and is set without a limit.
    At(2, 0).SetTileHealth(250);
    EXPECT_EQ(At(2, 0).TileHealth(), 250);
    // Damage equal to the remaining health is fatal: 100 of 100 here, then 5 of 5 below, while 4
    // of 5 is not.
    EXPECT_TRUE(At(0, 0).IsFatalDamage(100));
    At(0, 0).SetTileHealth(5);
    EXPECT_TRUE(At(0, 0).IsFatalDamage(5));
    EXPECT_FALSE(At(0, 0).IsFatalDamage(4));
}

TEST_F(TileTest, CapabilitiesFollowTheTilesetTypeInAnyCaseAndTheExceptions) {
    struct Case {
        int x, y;
        bool dig, chip, cut;
        const char* tag;
        const char* what;
    } cases[] = {
        {0, 0, true, false, false, "GroundTile", "earth"},
        {3, 0, false, false, false, "GroundTile", "NotDiggable"},
        {7, 0, true, false, false, "Untagged", "lower-case \"ground\": diggable, but untagged"},
        {0, 1, false, true, false, "WallTile", "wall"},
        {2, 1, false, false, false, "WallTile", "NotChippable"},
        {3, 1, false, false, true, "FenceTile", "fence"},
        {4, 1, false, false, false, "FenceTile", "NotCuttable"},
    };
    // The three abilities belong to one kind each: digging to ground, chipping to walls and
    // cutting to fences. An exception property takes the ability away but leaves the tag, so a tag
    // does not tell whether the tile can be worked.
    for (const Case& c : cases) {
        Tile& t = At(c.x, c.y);
        EXPECT_EQ(t.Diggable(), c.dig) << c.what;
        EXPECT_EQ(t.Chippable(), c.chip) << c.what;
        EXPECT_EQ(t.Cuttable(), c.cut) << c.what;
        EXPECT_EQ(t.TileObject->GetTag(), c.tag) << c.what;
    }
    // A lower-case ground tile digs, but draws no damage: its object is not a "GroundTile".
    Tile& dirt = At(7, 0);
    dirt.SetTileHealth(50);
    // The health is half gone, yet there is neither a picture nor a label. A wall differs: it also
    // returns false at half health but does get its label.
    EXPECT_FALSE(dirt.UpdateDamagedTile());
    EXPECT_EQ(HealthLabel(dirt), "");
}

TEST_F(TileTest, DamageSpritesFollowTheThresholds) {
    Tile& earth = At(0, 0);
    // Its own entries win over the tileset's; "damagedtileid_75_old" has three parts and is skipped.
    EXPECT_EQ(earth.SpriteList(), (std::vector<std::pair<int, int>>{{25, 7}, {50, 8}}));
    EXPECT_FALSE(earth.UpdateDamagedTile()) << "full health shows nothing";
    // This getter does not create the overlay, so it can be asked without side effects. The
    // overlay object appears with the first damage that shows.
    EXPECT_EQ(earth.GetDamagedTileObjectIfMade(), nullptr);

    // The steps run in order on the same tile, and the last one relies on the overlay left by the
    // step before it.
    struct Step {
        int damage, sprite;
        bool changed;
    } steps[] = {{10, 7, true}, {30, 8, true}, {60, 0, false}};
    for (const Step& s : steps) {
        earth.SetTileHealth(100 - s.damage);
        // The chosen entry is the lowest threshold above the damage, not the closest one. Damage
        // 10 takes 25 and so sprite 7. Damage 30 has passed 25 and takes 50, sprite 8, though 25
        // is nearer. Damage 60 has passed both and gives 0, which stands for no sprite.
        EXPECT_EQ(earth.GetNearestSpriteToHealth(), s.sprite) << "damage " << s.damage;
        EXPECT_EQ(earth.UpdateDamagedTile(), s.changed) << "damage " << s.damage;
    }
    // Damage 60 found nothing new: the overlay keeps damage 30's picture.
    EXPECT_EQ(OverlaySprite(earth), SetSprite(earth, 8));
    engine::GameObject* overlay = earth.GetDamagedTileObjectIfMade();
    ASSERT_NE(overlay, nullptr);
    // The overlay is an object of its own, named after the tile's layer and cell. It copies the
    // tile's tag and layer, and its sorting order of 1 draws it over a tile object drawn at 0.
    EXPECT_EQ(overlay->GetName(), "Prison[0, 0]Damaged");
    EXPECT_EQ(overlay->GetTag(), "GroundTile");
    EXPECT_EQ(overlay->GetLayer(), earth.TileObject->GetLayer());
    EXPECT_EQ(overlay->GetComponent<engine::SpriteRenderer>()->GetSortingOrder(), 1);
    // The label follows the health even when no new picture was found: the last step returned
    // false, but 40 of 100 is shown.
    EXPECT_EQ(HealthLabel(earth), "40%");
    EXPECT_EQ(UIItemBuilder::GetLayers()[1].m_tileHeath.count(earth.TileObject->GetInstanceID()), 1u)
        << "on the main floor's label layer";

    // A tile without entries of its own takes the tileset's (30 -> 14).
    Tile& floor = At(1, 0);
    // Health 80 of 100 is damage 20, which lies below the tileset's threshold of 30.
    floor.SetTileHealth(80);
    EXPECT_TRUE(floor.UpdateDamagedTile());
    EXPECT_EQ(OverlaySprite(floor), SetSprite(floor, 14));
    // "NoVisibleDamage": a label but no picture.
    Tile& quiet = At(5, 0);
    quiet.SetTileHealth(10);
    // True does not prove that a picture was set. A caller that needs the picture has to look at
    // the overlay.
    EXPECT_TRUE(quiet.UpdateDamagedTile());
    EXPECT_EQ(OverlaySprite(quiet), nullptr);
    EXPECT_EQ(HealthLabel(quiet), "10%");
}

TEST_F(TileTest, WallsAndFencesShowOnlyTheirDestroyedPicture) {
    // Cell (0, 1) is a wall and cell (3, 1) a fence; both go through the same steps.
    for (int x : {0, 3}) {
        Tile& t = At(x, 1);
        const auto intact = SpriteOf(t.TileObject);
        t.SetTileHealth(50);
        // False refers to the picture alone, since the label is still made and reads 50%.
        EXPECT_FALSE(t.UpdateDamagedTile());
        EXPECT_EQ(SpriteOf(t.TileObject), intact);
        EXPECT_EQ(HealthLabel(t), "50%");
        t.SetTileHealth(0);
        EXPECT_TRUE(t.UpdateDamagedTile());
        // The destroyed picture replaces the sprite of the tile's own object, unlike ground
        // damage, which is drawn on a separate overlay. The index comes from each tileset: 4 for
        // the wall and 2 for the fence.
        EXPECT_EQ(SpriteOf(t.TileObject), SetSprite(t, x == 0 ? 4 : 2)) << "ReplaceTileID of the tileset";
        EXPECT_EQ(HealthLabel(t), "") << "health 0 has no label";
        t.SetTileHealth(-1);  // a save that lacked "HP"
        // The tile already shows its destroyed picture, and updating it again still returns true.
        EXPECT_TRUE(t.UpdateDamagedTile()) << "below 0 is broken too";
    }
}

TEST_F(TileTest, AGroundTileThatCannotBeDugThroughShowsTheBlockedOverlay) {
    Tile& floor = At(1, 0);
    EXPECT_FALSE(floor.UpdateCantDigDownTile()) << "at full health";
    floor.SetTileHealth(0);
    EXPECT_TRUE(floor.UpdateCantDigDownTile());
    // The blocked picture goes onto the same overlay object that carries the damage pictures, so
    // the tile's own sprite is left alone.
    EXPECT_EQ(OverlaySprite(floor), SetSprite(floor, 12));
    EXPECT_FALSE(At(0, 1).UpdateCantDigDownTile()) << "a wall";
}

TEST_F(TileTest, SpriteIndicesOutsideTheTilesetChangeNothing) {
    Tile& earth = At(0, 0);
    const auto own = SpriteOf(earth.TileObject);
    // Index 0 is refused because it means "no sprite" here, as in GetNearestSpriteToHealth. The
    // other values lie just below and above the usable range, whose last index is 15, and far
    // outside it.
    for (int index : {0, -1, 16, 1000}) {
        EXPECT_FALSE(earth.SetSpriteFromTileIndex(index)) << index;
        EXPECT_EQ(earth.GetSpriteFromTileIndex(index), nullptr) << index;
    }
    EXPECT_EQ(SpriteOf(earth.TileObject), own);
    EXPECT_TRUE(earth.SetSpriteFromTileIndex(15));
    EXPECT_EQ(SpriteOf(earth.TileObject), SetSprite(earth, 15));
}

TEST_F(TileTest, RestoreAtAHalfKeepsTheDamageAndAtOneClearsIt) {
    Tile& earth = At(0, 0);
    // Damage 20 lies under the threshold of 25, so an overlay exists before the restore.
    earth.SetTileHealth(80);
    ASSERT_TRUE(earth.UpdateDamagedTile());
    // Changes the tile's own sprite as well, so that the restore has something to put back.
    earth.SetSpriteFromTileIndex(9);
    earth.RestoreTile(0.5f);
    // The fraction sets the health and does not add to it: 80 drops to 50, from 0.5 x 100 + 0.5 =
    // 50.5, truncated.
    EXPECT_EQ(earth.TileHealth(), 50);
    EXPECT_EQ(SpriteOf(earth.TileObject), SetSprite(earth, 0)) << "its own sprite back";
    EXPECT_NE(earth.GetDamagedTileObjectIfMade(), nullptr);
    EXPECT_FALSE(HealthLabel(earth).empty()) << "the label stays";

    // The pointer is taken before the full restore, because the tile forgets its overlay then.
    // Destruction is deferred, so the object can still be asked whether it was requested.
    engine::GameObject* overlay = earth.GetDamagedTileObjectIfMade();
    earth.RestoreTile(1.0f);
    EXPECT_EQ(earth.TileHealth(), 100);
    EXPECT_EQ(earth.GetDamagedTileObjectIfMade(), nullptr);
    EXPECT_TRUE(overlay->IsDestroyRequested());
    EXPECT_EQ(HealthLabel(earth), "");

    // Health = fraction x maximum + 0.5, truncated; outside 0..1 restores fully.
    Tile& weak = At(2, 0);
    struct Case {
        float fraction;
        int health;
    } cases[] = {{0.3f, 12}, {0.25f, 10}, {0.0f, 0}, {-1.0f, 40}, {2.0f, 40}};
    // With a maximum of 40, 0.3 gives 12.5 and so 12, 0.25 gives 10.5 and so 10, and 0 gives 0.5
    // and so 0. Both -1 and 2 give the full 40. The order does not matter, since each call sets
    // the health anew.
    for (const Case& c : cases) {
        weak.RestoreTile(c.fraction);
        EXPECT_EQ(weak.TileHealth(), c.health) << c.fraction;
    }
}

TEST_F(TileTest, PostersAndFakePiecesNeedTheirTileKind) {
    struct Case {
        int x, y;
        Kind kind;
        bool valid;
        int sprite;  // -1: none
    } cases[] = {
        {0, 1, Kind::FakeWallBlock, true, 3},    // the walls' FakeH
        {0, 1, Kind::FakeFence, false, -1},      // a wall is no fence
        {3, 1, Kind::FakeFence, true, 3},        // the fences' FakeV
        {3, 1, Kind::Poster, false, -1},         // posters go on walls
        {2, 1, Kind::Poster, false, -1},         // not chippable
        {1, 1, Kind::Poster, true, 7},           // the top poster wins
        {0, 0, Kind::FakeWallBlock, false, -1},  // ground
    };
    for (const Case& c : cases) {
        Tile& t = At(c.x, c.y);
        EXPECT_EQ(t.HasValidProperties(c.kind), c.valid) << c.x << ", " << c.y << " kind " << int(c.kind);
        // Rows marked -1 are refused kinds, for which no picture is asked.
        if (c.sprite > 0) {
            EXPECT_EQ(t.GetReplacementSprite(c.kind), SetSprite(t, c.sprite)) << c.x << ", " << c.y;
        }
    }
}

TEST_F(TileTest, ASidePosterFacesTheInsideOfTheWall) {
    using L = LocationTypeEnum;
    auto* playerObject = engine::GameObject::Create("Player");
    auto* character = playerObject->AddComponent<Character>();
    playerObject->AddComponent<Player>();
    // Answers the wall's questions about its surroundings. The current floor is 1, and that is the
    // floor the wall has to ask about.
    floortest::FakeWorld world;
    world.current = 1;
    Tile& wall = At(0, 1);  // centre (0.5, -1.5)
    // The left poster is the tileset's "PosterRight" (6), the right poster its "PosterLeft" (5).
    struct Case {
        L left, right;
        Character::eDirection facing;
        int sprite;
        const char* what;
    } cases[] = {
        {L::Outdoors, L::Indoors, Character::eDirection::Down, 6, "outdoors left of indoors: left poster"},
        {L::Indoors, L::Outdoors, Character::eDirection::Left, 5, "mirrored: right poster"},
        {L::Indoors, L::Indoors, Character::eDirection::Left, 6, "same kind, facing left: left poster"},
        {L::Indoors, L::Indoors, Character::eDirection::Right, 5, "same kind, not facing left: right poster"},
        {L::Outdoors, L::Roof, Character::eDirection::Down, 6, "two other known kinds: left poster"},
        {L::UNKNOWN, L::Indoors, Character::eDirection::Left, 5, "an unknown place: right poster"},
    };
    for (const Case& c : cases) {
        // No query for floor 1 yields -2, so the check after the call also proves that the
        // location was asked at all.
        int floorAsked = -2;
        // The answer captures this round's locals by reference, so it has to be set anew in each
        // round before the wall is asked. Points left of the wall's centre at x 0.5 get the left
        // kind, others the right kind.
        world.location = [&](engine::Vector2 p, int floor) {
            floorAsked = floor;
            EXPECT_FLOAT_EQ(p.y, -1.5f);
            return p.x < 0.5f ? c.left : c.right;
        };
        character->facingDirection = c.facing;
        EXPECT_EQ(wall.GetReplacementSprite(Kind::Poster), SetSprite(wall, c.sprite)) << c.what;
        EXPECT_EQ(floorAsked, 1) << "asked on the player's floor";
    }
}

TEST_F(TileTest, TheCellOfAMirroredTileIsWhereTheMapPutsIt) {
    Tile& mirrored = At(7, 1);
    ASSERT_EQ(mirrored.SpriteEffects, SpriteEffects::FlipHorizontally);
    // The object is shifted to draw the mirrored picture inside its cell; the cell is not.
    EXPECT_NE(mirrored.TileObject->GetTransform()->GetPosition().x, 7.0f);
    // The cell position is the bottom-left corner: column 7, and row 1 ends at y -(1 + 1) = -2.
    const engine::Vector3 cell = mirrored.GetCellPosition();
    EXPECT_FLOAT_EQ(cell.x, 7.0f);
    EXPECT_FLOAT_EQ(cell.y, -2.0f);
}

TEST_F(TileTest, SaveFieldsRoundTripInBothFormats) {
    Tile& earth = At(0, 0);
    earth.SetTileHealth(37);
    engine::XmlWriter w;
    w.WriteStartElement("Tiles");
    // Leaves the element open so that SaveContents can add HP as one more attribute. The end call
    // must come after it, or the health would have no element to go into.
    Tile::WriteTileElement(3, 4, earth.GetTileIndex(), 9, w);
    earth.SaveContents(w);
    Tile::WriteTileEndElement(w);
    w.WriteEndElement();
    std::string xml;
    ASSERT_TRUE(w.ToString(xml)) << w.GetError();
    EXPECT_NE(xml.find(R"(<Tile X="3" Y="4" spriteIndex="1" replacedIndex="9" HP="37" />)"),
              std::string::npos)
        << xml;

    engine::XmlReader r;
    ASSERT_TRUE(r.OpenString(xml + "", "tiles.xml"));
    // Steps onto the parent "Tiles" element; ReadTileElement then searches inside it for the next
    // "Tile".
    ASSERT_TRUE(r.Read());
    int x = 0, y = 0, sprite = 0, replaced = 0;
    Tile::ReadTileElement(x, y, sprite, replaced, r);
    EXPECT_EQ((std::vector<int>{x, y, sprite, replaced}), (std::vector<int>{3, 4, 1, 9}));
    Tile& other = At(1, 0);
    // Reads HP from the element the reader is standing on, so it has to follow ReadTileElement
    // before the reader moves on.
    other.LoadContents(r);
    EXPECT_EQ(other.TileHealth(), 37);
    // No further "Tile" inside the parent: the outs say so.
    Tile::ReadTileElement(x, y, sprite, replaced, r);
    EXPECT_EQ((std::vector<int>{x, y, sprite, replaced}), (std::vector<int>{-1, -1, -1, 0}));

    // Missing or broken numbers read as 0; a saved health above the maximum is cut to it.
    engine::XmlReader broken;
    ASSERT_TRUE(
        broken.OpenString(R"(<Tiles><Tile X="a" Y="2"/><Tile X="1" Y="1" s="2" r="0" HP="500"/></Tiles>)"));
    ASSERT_TRUE(broken.Read());
    Tile::ReadTileElement(x, y, sprite, replaced, broken);
    // X="a" does not parse and gives 0, Y stays 2, and the two absent indices give 0. A found tile
    // with bad numbers thus differs from no tile at all, which gives -1.
    EXPECT_EQ((std::vector<int>{x, y, sprite, replaced}), (std::vector<int>{0, 2, 0, 0}));
    Tile::ReadTileElement(x, y, sprite, replaced, broken);
    other.LoadContents(broken);
    // Loading limits the health, 500 to 100 here, whereas SetTileHealth takes values above the
    // maximum as they are.
    EXPECT_EQ(other.TileHealth(), other.MaxTileHealth());

    BasicJSon node("Tile");
    Tile::WriteTileElement_BasicJSon(5, 6, earth.GetTileIndex(), 0, node);
    earth.SaveContents_BasicJSon(node);
    Tile::ReadTileElement_BasicJSon(x, y, sprite, replaced, node);
    EXPECT_EQ((std::vector<int>{x, y, sprite, replaced}), (std::vector<int>{5, 6, 1, 0}));
    other.LoadContents_BasicJSon(node);
    EXPECT_EQ(other.TileHealth(), 37);
    BasicJSon empty("Tile");
    Tile::ReadTileElement_BasicJSon(x, y, sprite, replaced, empty);
    EXPECT_EQ((std::vector<int>{x, y, sprite, replaced}), (std::vector<int>{-1, -1, -1, 0}));
    other.LoadContents_BasicJSon(empty);
    // Loading does not fall back to the default of 100: without a saved health the tile comes back
    // broken.
    EXPECT_EQ(other.TileHealth(), 0) << "a missing health is no health";
}

TEST_F(TileTest, EveryRecordIsListedUntilDestroyAllTiles) {
    // The map's own records are already listed, so the counts are compared with this starting
    // value.
    const size_t before = Tile::ALL_SPRITES.size();
    {
        // The list holds plain pointers and does not keep the clone alive. When the block ends the
        // clone is destroyed and takes itself off the list.
        std::shared_ptr<Tile> clone = At(0, 0).Clone(SpriteEffects::None);
        EXPECT_EQ(Tile::ALL_SPRITES.size(), before + 1);
        EXPECT_EQ(Tile::ALL_SPRITES.back(), clone.get());
        EXPECT_EQ(clone->GID, 1);
        EXPECT_EQ(clone->TileSprite, At(0, 0).TileSprite) << "the sprite is shared";
        // A clone starts without a scene object; sharing one would tie two cells to the same
        // object.
        EXPECT_EQ(clone->TileObject.Get(), nullptr);
    }
    EXPECT_EQ(Tile::ALL_SPRITES.size(), before);
    // Taken first, so that the object's destruction can be checked after the records have been
    // emptied.
    engine::GameObject* object = At(0, 0).TileObject;
    Tile::DestroyAllTiles();
    EXPECT_TRUE(Tile::ALL_SPRITES.empty());
    EXPECT_TRUE(object->IsDestroyRequested());
    // The map still owns the record, so it can be read; it has been emptied, not deleted.
    EXPECT_EQ(At(0, 0).TileSprite, nullptr);
    // Records made afterwards are listed again; the emptied ones stay out when they go.
    auto fresh = std::make_shared<Tile>();
    EXPECT_EQ(Tile::ALL_SPRITES.size(), 1u);
}

}  // namespace

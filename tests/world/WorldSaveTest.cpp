// The world's save record: round trips in both formats through the save registry (tunnel, hole, brace,
// broken wall), the written form, damaged and short records, the player's floor, and placing braces.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "WorldTestUtil.h"
#include "engine/core/Find.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "regime/TunnelBraceObject.h"
#include "world/MapsConfiguration.h"

using Flags = GameFloor::TransitionFlagsEnum;
using DD = DigDirection;
using worldtest::Centre;

namespace {

// A record saved after the world's ("GameWorldManager" < "Zebra"): it must still be read.
class ZebraRecord : public engine::Component, public Saveable {
public:
    // Starts at 0, which differs from the fallback of -1 and from the 7, 8 and 12 that the tests
    // save, so the value tells whether the record was read.
    int stripes = 0;
    std::string GetSID() override { return "Zebra"; }
    // One description serves writing and reading in both formats, so the test record needs no code
    // of its own for either.
    void DescribeRecord(SaveArchive& a) override {
        a.Value("Stripes", stripes, {.fallback = -1, .xmlAt = 0});
    }
};

// The save format under test. SavedLevel::Write and Read turn it into the matching SaveGame calls,
// so a test body can stay the same for both.
enum class Format { Xml, TypedText };
// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages, so it must stay in the same namespace as Format.
void PrintTo(Format f, std::ostream* os) {
    *os << (f == Format::Xml ? "XML" : "typed text");
}

// One started level with the save registry, the world and the zebra registered.
struct SavedLevel {
    // The level member is built before this body runs, so level.world can be registered here. The
    // world and the zebra must both be registered before a test calls Write or Read, since
    // SaveGame reaches their records through the registry.
    SavedLevel() {
        engine::GameObject* config = engine::GameObject::Create("LevelSelectConfig");
        auto* maps = config->AddComponent<MapsConfiguration>();
        maps->MapsInfo.resize(1);
        maps->MapsInfo[0].m_ChanceOfRocks = 0.0f;
        save = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
        level.world->Register();
        zebra = engine::GameObject::Create("Zebra")->AddComponent<ZebraRecord>();
        zebra->Register();
        // A wall strip along the top row over tiles 3 .. 7.
        engine::GameObject* wall = engine::GameObject::Create("WallStrip");
        wall->SetTag("Chippable");
        wall->SetLayer(engine::LayerMask::NameToLayer("Prison"));
        // The box is 5 wide about x = 5.5, so it spans 3.0 to 8.0, the five tiles 3 to 7; 1 high
        // about y = -0.5, it spans -1.0 to 0.0, which is row 0.
        wall->GetTransform()->SetPosition({5.5f, -0.5f, 0.0f});
        wall->AddComponent<engine::BoxCollider2D>()->SetSize({5.0f, 1.0f});
    }
    // Saves everything registered as text. The check is an EXPECT because GoogleTest's ASSERT
    // macros cannot be used in a function that returns a value; after a failure the test goes on
    // with whatever text was produced.
    std::string Write(Format f) {
        std::string out, error;
        const bool ok = save->WriteSaveText(
            f == Format::Xml ? SaveGame::SaveType::Original : SaveGame::SaveType::BasicJSon, out, error);
        EXPECT_TRUE(ok) << error;
        return out;
    }
    // Loads text in the given format into this level. The tests also call it twice on one level,
    // so a load has to replace the earlier state, not add to it.
    void Read(Format f, const std::string& text) {
        std::string error;
        const bool ok = f == Format::Xml ? save->LoadXmlText(text, "world.xml", error)
                                         : save->LoadBasicJSonText(text, error);
        EXPECT_TRUE(ok) << error;
    }
    GameFloor& Floor(int i) { return level.Floor(i); }
    GameWorldManager& World() { return *level.world; }

    // Declared first so that it is constructed before the constructor's body uses it. The two
    // pointers below refer to components on game objects and are not deleted here.
    worldtest::WorldLevel level;
    SaveGame* save = nullptr;
    ZebraRecord* zebra = nullptr;
};

// What a floor would save, for comparing two levels.
using TileState = std::tuple<int, int, int, int, int>;  // x, y, tile index, replaced, health
// The defaulted comparison goes through the vectors element by element, so two floors are equal
// when their entries match in order as well as in content.
struct FloorState {
    std::vector<TileState> tiles;
    std::vector<std::tuple<int, int>> braces;
    std::vector<std::tuple<int, int, int>> ups, downs;
    bool operator==(const FloorState&) const = default;
};

// Takes the coordinates from the floor's save list but the sprite index, replaced index and health
// from the live tiles, so a comparison shows what a load did to the map itself. Each listed
// coordinate must have a tile, as the pointer is used directly.
FloorState StateOf(const GameFloor& floor) {
    FloorState s;
    for (const auto& t : floor.TilesToSave) {
        const Pellan::Tile* tile = floor.GetTile({t.Item1(), t.Item2()});
        s.tiles.emplace_back(t.Item1(), t.Item2(), tile->GetTileIndex(), tile->m_ReplacedIndex,
                             tile->TileHealth());
    }
    // The points come through the same filter a save uses, so a point cleared to Off does not
    // appear here. Flags become plain ints so that tests can write the expected tuples as numbers.
    const GameFloor::SavedPoints points = floor.GetPointsToSave();
    for (const auto& p : points.braces) s.braces.emplace_back(p.x, p.y);
    for (const auto& p : points.ups) s.ups.emplace_back(p.x, p.y, static_cast<int>(p.flags));
    for (const auto& p : points.downs) s.downs.emplace_back(p.x, p.y, static_cast<int>(p.flags));
    return s;
}

// Tiles are printed in full but braces and points as counts, so two states that differ just in
// where a point lies print alike.
void PrintTo(const FloorState& s, std::ostream* os) {
    *os << s.tiles.size() << " tiles:";
    for (const auto& [x, y, index, replaced, hp] : s.tiles)
        *os << " (" << x << "," << y << " #" << index << " r" << replaced << " hp" << hp << ")";
    *os << "; " << s.braces.size() << " braces, " << s.ups.size() << " ups, " << s.downs.size() << " downs";
}

class WorldSaveTest : public ::testing::TestWithParam<Format> {
protected:
    // The changes of a played level: a hole dug down at 4,4 (tunnel below), earth worn at 6,5, a
    // tunnel dug at 5,3 with a brace, a wall tile chipped through at 5,0, a point cleared to Off, the player
    // underground.
    static void Play(SavedLevel& s) {
        GameWorldManager& world = s.World();
        // DigAtPosition takes no floor, so it works on the player's current one; this dig must
        // come before the switch to floor 0. World y runs downwards: (4.5, -4.5) is the centre of
        // tile 4, 4.
        ASSERT_TRUE(world.DigAtPosition({4.5f, -4.5f}, 100, DD::Down));
        world.SetPlayersFloor(0, true);
        // A strength of 10 wears the earth without digging it through, while the 100 on the next
        // line opens a tunnel. The saved health is thus neither full nor gone.
        ASSERT_TRUE(world.DigAtPosition({6.5f, -5.5f}, 10, DD::Floor));
        ASSERT_TRUE(world.DigAtPosition({5.5f, -3.5f}, 100, DD::Floor));
        s.Floor(0).AddBracePoint(engine::Vector2{5, 3});
        world.SetPlayersFloor(1, true);
        ASSERT_TRUE(world.ChipWallTile({5.5f, -0.5f}, 500));
        // Adding and removing the same flags leaves the point with none, which tests that a save
        // passes over such a point.
        s.Floor(1).AddUpTransitionPoint(engine::Vector2{7, 7}, Flags::Normal);
        s.Floor(1).RemoveUpTransitionPoint(engine::Vector2{7, 7}, Flags::Normal);
        // Ends on floor 0 because a fresh level starts on floor 1: a load that restores the floor
        // can then be told from one that leaves it alone.
        world.SetPlayersFloor(0, true);
        s.zebra->stripes = 12;
    }
};

TEST_P(WorldSaveTest, APlayedWorldComesBackOnAFreshMap) {
    std::string text;
    std::vector<FloorState> before;
    {
        // The block ends the first level before the second is built, so just the text and the
        // plain values in before carry over.
        SavedLevel a;
        Play(a);
        for (int i = 0; i < 4; ++i) before.push_back(StateOf(a.Floor(i)));
        text = a.Write(GetParam());
    }
    // The three are 4,4 under the hole, the worn 6,5 and the tunnel at 5,3. Checking the counts
    // first keeps the later comparison from passing on two empty states.
    ASSERT_EQ(before[0].tiles.size(), 3u) << "the tunnels and the worn earth";
    ASSERT_EQ(before[0].braces.size(), 1u);

    SavedLevel b;
    b.Read(GetParam(), text);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(StateOf(b.Floor(i)), before[i]) << "floor " << i;
    EXPECT_EQ(b.zebra->stripes, 12) << "the record after the world's is read";
    EXPECT_EQ(b.World().uCurrentFloorIndex, GetParam() == Format::TypedText ? 0 : 1)
        << "only typed text keeps the player's floor";

    // The tunnel is a tunnel again, the worn earth shows its damage.
    EXPECT_TRUE(b.Floor(0).IsTileWalkable({4, 4}));
    EXPECT_NE(b.Floor(0).GetTile({6, 5})->GetDamagedTileObjectIfMade(), nullptr);
    // The wall's collider has its gap again and the wall tile looks broken.
    b.World().SetPlayersFloor(1, true);
    EXPECT_EQ(b.World().GetCollidersOnTile(Centre(5, 0), b.Floor(1).GetLayerMask(false, false)), 0);
    // The neighbouring tile must still be blocked: the gap is one tile wide and the strip around
    // it remains.
    EXPECT_GT(b.World().GetCollidersOnTile(Centre(4, 0), b.Floor(1).GetLayerMask(false, false)), 0);
    const Pellan::Tile* wall = b.Floor(1).GetTile({5, 0});
    EXPECT_EQ(floortest::SpriteOf(wall->TileObject.Get()),
              floortest::SetSprite(*wall, wall->GetNoHealthSprite()));
    // The brace stands on its tile.
    const auto braces = engine::FindObjectsOfType<TunnelBraceObject>();
    // An ASSERT, since the lines below index the first element. The expected position is the
    // centre of tile 5, 3, that is 5 + 0.5 and -(3 + 0.5).
    ASSERT_EQ(braces.size(), 1u);
    const engine::Vector3 at = braces[0]->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(at.x, 5.5f);
    EXPECT_FLOAT_EQ(at.y, -3.5f);
    EXPECT_EQ(braces[0]->m_PlacedFloorIndex, 0);
    EXPECT_TRUE(b.Floor(0).IsPointBraced({5, 3}));
    // The hole is a way down and back up.
    b.level.PlacePlayer(4, 4);
    // Starts from floor 1, set above, with the player on the hole's tile. Going down uses the
    // point restored on floor 1 and coming back uses its partner on floor 0, so both halves of the
    // link are tested.
    ASSERT_TRUE(b.World().TransitionPlayerDown(true));
    EXPECT_EQ(b.World().uCurrentFloorIndex, 0);
    ASSERT_TRUE(b.World().TransitionPlayerUp(true));

    // Loading again leaves one brace object.
    b.Read(GetParam(), text);
    // The second load has to replace the brace object made by the first; the count is taken after
    // a frame has run.
    b.level.app.Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<TunnelBraceObject>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Formats, WorldSaveTest, testing::Values(Format::Xml, Format::TypedText),
                         [](const testing::TestParamInfo<Format>& i) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so the "typed text" of PrintTo, with its space, cannot be
                             // used here.
                             return i.param == Format::Xml ? std::string("Xml") : std::string("TypedText");
                         });

class WorldRecordTest : public ::testing::Test {
protected:
    // The world record of an XML save made of the given floor elements, and the zebra after it.
    static std::string XmlSave(const std::string& floors) {
        // The floors are pasted in as they stand, so a test can pass damaged elements. The zebra
        // follows the world's record: if the world's reader stops in the wrong place, Stripes does
        // not come back as 7.
        return "<?xml version=\"1.0\"?><Save><GameWorldManager>" + floors +
               "</GameWorldManager><Zebra Stripes=\"7\"/></Save>";
    }
    SavedLevel s;
};

TEST_F(WorldRecordTest, TheXmlRecordKeepsItsOrderCountsAndOmitsOffPoints) {
    // One dig down changes two floors: floor 0 gets a tunnel tile and an Up point, floor 1 a hole
    // tile and a Down point, all at 4, 4. The strings below expect both pairs.
    ASSERT_TRUE(s.World().DigAtPosition({4.5f, -4.5f}, 100, DD::Down));
    s.Floor(1).AddUpTransitionPoint(engine::Vector2{7, 7}, Flags::Both);
    s.Floor(1).RemoveUpTransitionPoint(engine::Vector2{7, 7}, Flags::Both);
    const std::string xml = s.Write(Format::Xml);
    // The tunnel's sprite index is read from the live tile, so the expected text follows whichever
    // index the dig chose.
    const int tunnel = s.Floor(0).GetTile({4, 4})->GetTileIndex();
    for (const std::string& expected : {
             std::string("<TileLayer_Underground>"),
             R"(<Tile X="4" Y="4" spriteIndex=")" + std::to_string(tunnel) +
                 R"(" replacedIndex="9" HP="0" />)",
             std::string(R"(<Points Num_PointsKeys="1">)"),
             std::string(R"(<Up X="4" Y="4" Flags="1" />)"),
             std::string(R"(<Tile X="4" Y="4" spriteIndex="7" replacedIndex="0" HP="0" />)"),
             std::string(R"(<Down X="4" Y="4" Flags="1" />)"),
             // The vents changed nothing.
             std::string(R"(<TileLayer_Vent>)"),
         }) {
        EXPECT_NE(xml.find(expected), std::string::npos) << expected << "\nin\n" << xml;
    }
    const size_t vent = xml.find("<TileLayer_Vent>");
    ASSERT_NE(vent, std::string::npos);
    // Both searches start at the vent element, so equal positions mean that the first Tiles
    // element after it is the empty one. The next line does the same for Points.
    EXPECT_EQ(xml.find(R"(<Tiles Num_Tiles="0" />)", vent), xml.find("<Tiles", vent));
    EXPECT_EQ(xml.find(R"(<Points Num_PointsKeys="0" />)", vent), xml.find("<Points", vent));
    EXPECT_EQ(xml.find("<Up X=\"7\""), std::string::npos) << "an Off point is not written";
    // Floors in floor order.
    EXPECT_LT(xml.find("TileLayer_Underground"), xml.find("TileLayer_Prison"));
    EXPECT_LT(xml.find("TileLayer_Prison"), xml.find("TileLayer_Vent"));
    EXPECT_LT(xml.find("TileLayer_Vent"), xml.find("TileLayer_Roof"));

    // Typed text: the same floors by index, empty arrays for the vents, the current floor.
    s.World().SetPlayersFloor(0, true);
    // This half calls the world directly instead of going through the registry, so the tree holds
    // the world's record alone and can be looked up by path.
    BasicJSon root("SaveGame");
    s.World().Save_BasicJSon(root);
    const BasicJSon* vents = root.GetObject("GameWorldManager.Floors");
    ASSERT_NE(vents, nullptr);
    // The fallback of -1 keeps a missing value from passing as floor 0.
    EXPECT_EQ(root.GetInt("GameWorldManager.CurrentFloor", -1), 0);
    BasicJSon* vent2 = root.GetObject("GameWorldManager")->GetObjectInArray("Floors", 2);
    ASSERT_NE(vent2, nullptr);
    EXPECT_EQ(vent2->GetName(), "Floor_2");
    for (const char* array : {"Tiles", "Braces", "Ups", "Downs"}) {
        const BasicJSon::ObjectList* list = vent2->GetArrayElements(std::string("TileLayer_Vent.") + array);
        // The array must exist and be empty: a floor without changes still writes its four arrays.
        ASSERT_NE(list, nullptr) << array;
        EXPECT_TRUE(list->empty()) << array;
    }
}

TEST_F(WorldRecordTest, DamagedXmlCountsAndValuesAreReadSafely) {
    // Gives the floor a saved tile and a point at 1, 1 that the record below does not name, so the
    // checks can show that loading replaces the old lists.
    s.Floor(0).AddToSaveList(1, 1);
    s.Floor(0).AddUpTransitionPoint(engine::Vector2{1, 1}, Flags::Normal);
    const std::string underground =
        // A huge count with one tile, then the points: they are still read.
        R"(<TileLayer_Underground><Tiles Num_Tiles="2000000000">)"
        R"(<Tile X="2" Y="2" spriteIndex="1" replacedIndex="0" HP="500"/>)"
        R"(<Tile X="40" Y="2" spriteIndex="1" replacedIndex="0" HP="10"/></Tiles>)"
        // Two counted (other elements do not count): the last Up is passed over.
        R"(<Points Num_PointsKeys="2"><Other/><Up X="3" Y="3" Flags="2"/><Down X="3" Y="3" Flags="-1"/>)"
        R"(<Up X="5" Y="5" Flags="1"/></Points></TileLayer_Underground>)";
    const std::string prison =
        // A count smaller than the tiles: the rest are passed over.
        R"(<TileLayer_Prison><Tiles Num_Tiles="1"><Tile X="6" Y="6" spriteIndex="7" replacedIndex="0" HP="30"/>)"
        R"(<Tile X="7" Y="6" spriteIndex="7" replacedIndex="0" HP="30"/></Tiles>)"
        R"(<Points Num_PointsKeys="x"><Down X="6" Y="6" Flags="1"/></Points></TileLayer_Prison>)";
    // The vents' entry names an empty cell.
    const std::string vent =
        R"(<TileLayer_Vent><Tiles Num_Tiles="1"><Tile X="0" Y="0" spriteIndex="7" replacedIndex="0" HP="3"/>)"
        R"(</Tiles><Points Num_PointsKeys="0"/></TileLayer_Vent>)";
    // The three floor elements are damaged in different ways but sit in one record, so reading one
    // badly would also upset the floors after it or the zebra.
    s.Read(Format::Xml, XmlSave(underground + prison + vent));

    EXPECT_EQ(s.zebra->stripes, 7);
    const FloorState under = StateOf(s.Floor(0));
    ASSERT_EQ(under.tiles.size(), 1u) << "the list is replaced; outside the grid is skipped";
    // Element 4 of the tuple is the health: the record's 500 comes back as 100. The tile at 40, 2
    // lies off the 12 x 8 map, which leaves one entry.
    EXPECT_EQ(std::get<4>(under.tiles[0]), 100) << "a health above the maximum is cut to it";
    EXPECT_EQ(under.ups, (std::vector<std::tuple<int, int, int>>{{3, 3, 2}})) << "the old point is forgotten";
    EXPECT_TRUE(under.downs.empty()) << "flags outside 1..3 are dropped";
    const FloorState prisonState = StateOf(s.Floor(1));
    ASSERT_EQ(prisonState.tiles.size(), 1u);
    EXPECT_EQ(std::get<0>(prisonState.tiles[0]), 6);
    // Tile 7, 6 came second in a list that declares one, so its saved health of 30 is not applied.
    EXPECT_EQ(s.Floor(1).GetTileHealth({7, 6}), 100);
    EXPECT_TRUE(prisonState.downs.empty()) << "an unreadable count reads nothing";
    EXPECT_TRUE(s.Floor(2).TilesToSave.empty());
    EXPECT_EQ(s.World().uCurrentFloorIndex, 1);

    // An empty record, or floor elements under other names, change nothing; the zebra still reads.
    s.zebra->stripes = 0;
    // Saves 8 here and 7 in the next read, so the zebra's value changes with each load and a
    // skipped record would show.
    s.Read(Format::Xml, "<Save><GameWorldManager/><Zebra Stripes=\"8\"/></Save>");
    EXPECT_EQ(s.zebra->stripes, 8);
    EXPECT_EQ(StateOf(s.Floor(0)), under);
    s.Read(Format::Xml, XmlSave(R"(<TileLayer_Elsewhere><Tiles Num_Tiles="0"/></TileLayer_Elsewhere>)"));
    EXPECT_EQ(s.zebra->stripes, 7);
    EXPECT_EQ(StateOf(s.Floor(0)), under);
}

TEST_F(WorldRecordTest, ShortTypedTextKeepsWhatItDoesNotName) {
    s.Floor(1).AddToSaveList(6, 6);
    s.Floor(1).GetTile({6, 6})->SetTileHealth(55);
    // Moves off the start floor so that the load below, which names no current floor, has
    // something to reset.
    s.World().SetPlayersFloor(0, true);

    BasicJSon root("SaveGame");
    BasicJSon* record = root.CreateNode("GameWorldManager");
    BasicJSon* floors = record->CreateArray(BasicJSon::JSon_Node, "Floors");
    // The array holds floor 0 alone; floor 1, given a saved tile with health 55 above, has no
    // entry and must keep it.
    BasicJSon* floor0 = floors->AddObjectOfType("Floor_0", BasicJSon::JSon_Node);
    BasicJSon* layer = floor0->CreateNode("TileLayer_Underground");
    BasicJSon* tile =
        layer->CreateArray(BasicJSon::JSon_Node, "Tiles")->AddObjectOfType("Tile", BasicJSon::JSon_Node);
    tile->SetInt(2, "X");
    tile->SetInt(2, "Y");
    tile->SetInt(1, "spriteIndex");
    // The tile also lacks replacedIndex, which is expected to read as -1, where a 0 would be an
    // index of its own.
    tile->SetInt(-40, "HP");
    BasicJSon* ups = layer->CreateArray(BasicJSon::JSon_Node, "Ups");
    // Two Up entries that differ in having Flags: the first must be dropped without stopping the
    // reader from taking the second.
    BasicJSon* noFlags = ups->AddObjectOfType("Up", BasicJSon::JSon_Node);
    noFlags->SetInt(3, "X");
    noFlags->SetInt(3, "Y");
    BasicJSon* normal = ups->AddObjectOfType("Up", BasicJSon::JSon_Node);
    normal->SetInt(5, "X");
    normal->SetInt(5, "Y");
    normal->SetInt(1, "Flags");
    s.World().Load_BasicJSon(root);

    EXPECT_EQ(s.Floor(0).GetTileHealth({2, 2}), 0) << "a negative health is cut to 0";
    EXPECT_EQ(s.Floor(0).GetTile({2, 2})->m_ReplacedIndex, -1) << "no replacement saved";
    const FloorState under = StateOf(s.Floor(0));
    EXPECT_EQ(under.ups, (std::vector<std::tuple<int, int, int>>{{5, 5, 1}})) << "missing flags are no flags";
    EXPECT_FALSE(s.Floor(0).IsValidTransitionPoint({3, 3}, TransitionDirection::Up));
    EXPECT_EQ(s.Floor(1).GetTileHealth({6, 6}), 55) << "a floor without an element keeps its state";
    EXPECT_EQ(s.Floor(1).TilesToSave.size(), 1u);
    EXPECT_EQ(s.World().uCurrentFloorIndex, 1) << "no current floor: the start floor";

    // No record at all: nothing changes.
    BasicJSon other("SaveGame");
    // A record without a current floor sends the player to floor 1, but a missing record must
    // leave the floor alone. Starting from 0 tells the two apart.
    s.World().SetPlayersFloor(0, true);
    s.World().Load_BasicJSon(other);
    EXPECT_EQ(s.World().uCurrentFloorIndex, 0);
    EXPECT_EQ(StateOf(s.Floor(0)), under);
}

TEST_F(WorldRecordTest, ABraceGoesOnlyOnAnUnbracedWalkableTunnelTile) {
    // A hole down at 4, 4 (braced by the hole's frame), then a tunnel dug on to 5, 4.
    ASSERT_TRUE(s.World().DigAtPosition({4.5f, -4.5f}, 100, DD::Down));
    // The next dig has to happen underground, and it opens 5, 4 without adding a brace there. That
    // gives one braced and one unbraced tunnel tile side by side.
    s.World().SetPlayersFloor(0, true);
    ASSERT_TRUE(s.World().DigAtPosition({5.5f, -4.5f}, 100, DD::Floor));
    engine::GameObject* go = engine::GameObject::Create("Brace");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    auto* brace = go->AddComponent<TunnelBraceObject>();
    // Set to a place and depth that no placement would give, so the checks can tell an untouched
    // object from a moved one.
    go->GetTransform()->SetPosition({0.0f, 0.0f, 3.0f});

    EXPECT_FALSE(brace->IsValidPositionToUse(Centre(5, 4), 0)) << "no placed picture";
    brace->m_PlacedSprite = "Atlases/MapObjects/TimberBracePlaced";
    // The accepted case. The refusals around it each change one thing: the picture, the tile or
    // the floor.
    EXPECT_TRUE(brace->IsValidPositionToUse(Centre(5, 4), 0));
    EXPECT_FALSE(brace->IsValidPositionToUse(Centre(4, 4), 0)) << "the hole is braced already";
    EXPECT_FALSE(brace->IsValidPositionToUse(Centre(5, 4), 1)) << "only underground";
    EXPECT_FALSE(brace->IsValidPositionToUse(Centre(6, 6), 0)) << "solid earth is not walkable";
    EXPECT_FALSE(brace->PlaceBrace({-4.0f, 2.0f, 0.0f}, 0, false)) << "off the map";
    // With the last argument true the call answers whether the brace would fit but leaves the
    // object, its floor index and its position as they were.
    EXPECT_TRUE(brace->PlaceBrace(Centre(5, 4), 0, true));
    EXPECT_EQ(brace->m_PlacedFloorIndex, -1) << "a test places nothing";
    EXPECT_EQ(go->GetTransform()->GetPosition(), (engine::Vector3{0.0f, 0.0f, 3.0f}));

    // The drop point is off centre: x 5.9 lies in column 5 and y -4.1 in row 4, so the brace moves
    // to 5.5, -4.5. Its depth goes from 3 to 0.
    ASSERT_TRUE(brace->PutDownItemAsMapObject({5.9f, -4.1f, 0.0f}, nullptr, false));
    EXPECT_EQ(go->GetTransform()->GetPosition(), (engine::Vector3{5.5f, -4.5f, 0.0f})) << "the tile's centre";
    EXPECT_EQ(go->GetLayer(), engine::LayerMask::NameToLayer("Underground"));
    EXPECT_EQ(renderer->GetSortingOrder(), TunnelBraceObject::kPlacedSortingOrder);
    EXPECT_NE(renderer->GetSprite(), nullptr);
    EXPECT_TRUE(renderer->IsEnabled());
    // Placing the brace turns its own collider off while its picture stays on.
    EXPECT_FALSE(box->IsEnabled());
    EXPECT_TRUE(s.Floor(0).IsPointBraced({5, 4}));
    // The same call succeeded before the placement, so the refusal comes from the brace point that
    // placing added to the floor.
    EXPECT_FALSE(brace->IsValidPositionToUse(Centre(5, 4), 0)) << "already braced";
}

}  // namespace

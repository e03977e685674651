// The map reader on fixtures in the editor's own layout: encodings, flips, tilesets, layers,
// objects, properties, coordinates and the errors of broken files.
#include <gtest/gtest.h>

#include <cmath>

#include "MapTestUtil.h"
#include "QuietLog.h"
#include "engine/core/Log.h"
#include "world/Pellan/MapParser.h"
#include "world/Pellan/TileDataDecoder.h"

using namespace Pellan;
using maptest::FixtureAssets;
using maptest::FixtureText;
using maptest::MapText;
using maptest::ReadOnly;

namespace {

// Property getters take the hash of a name instead of the name, so lookups here go through this
// short form. The hash depends on case, so the spelling has to match the map file.
int32_t H(const char* name) {
    return PropertyCollection::Hash(name);
}

// Parses maps without building scene objects, so these tests look at the data alone. Read is for
// input that must load and ReadBroken for input that must fail. Both record a test failure when
// the outcome is the other one.
class TmxReader : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;

    // Reads a fixture (or text) without building objects; the read must succeed.
    std::unique_ptr<Map> Read(const std::string& fixture, const std::string& text = {}) {
        auto map = std::make_unique<Map>();
        // With text given, the fixture name is not opened and merely serves as the source name in
        // errors. Empty text means "use the fixture", so an empty map text cannot be passed this
        // way.
        const bool ok = map->Load(text.empty() ? FixtureText(fixture) : text, ReadOnly(assets, fixture));
        EXPECT_TRUE(ok) << (map->HasFailed() ? map->GetError().ToString() : "");
        EXPECT_TRUE(map->FinishedLoading());
        return map;
    }
    // Reads text that must fail and returns the error.
    engine::SourceError ReadBroken(const std::string& fixture, const std::string& text = {}) {
        Map map;
        EXPECT_FALSE(map.Load(text.empty() ? FixtureText(fixture) : text, ReadOnly(assets, fixture)));
        EXPECT_FALSE(map.FinishedLoading());
        // The error is returned by value because the map is gone when this function ends. A load
        // that did not fail gives an empty error, and the caller's message check then fails too.
        return map.HasFailed() ? map.GetError() : engine::SourceError{};
    }

    FixtureAssets assets;
    engine::MemoryLogSink log;
};

// Every GID of a tile layer as the grid resolved it: the record's GID and the cell's flips.
std::vector<std::pair<int, int>> Cells(const TileLayer& layer) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < layer.Height; ++y) {
        for (int x = 0; x < layer.Width; ++x) {
            // An empty cell becomes {0, -1}, so two layers compare equal only if the same cells
            // are empty. Cells are listed row by row from the top.
            const Tile* t = layer.Tiles.Get(x, y);
            out.emplace_back(t ? t->GID : 0, t ? static_cast<int>(t->SpriteEffects) : -1);
        }
    }
    return out;
}

TEST_F(TmxReader, TheFourEncodingsGiveIdenticalLayers) {
    // The CSV version is the reference to which the three base64 versions are compared.
    auto csv = Read("encoding_csv.tmx");
    for (const char* other : {"encoding_base64.tmx", "encoding_zlib.tmx", "encoding_gzip.tmx"}) {
        SCOPED_TRACE(other);
        auto map = Read(other);
        ASSERT_EQ(map->Layers.size(), csv->Layers.size());
        for (size_t i = 0; i < csv->Layers.size(); ++i) {
            EXPECT_EQ(map->Layers[i]->Name, csv->Layers[i]->Name);
            EXPECT_EQ(map->Layers[i]->Kind(), csv->Layers[i]->Kind());
            // Layers of other kinds have no cell data, so their name and kind are all that is
            // compared.
            if (csv->Layers[i]->Kind() != LayerKind::Tile) continue;
            const auto& a = static_cast<const TileLayer&>(*csv->Layers[i]);
            const auto& b = static_cast<const TileLayer&>(*map->Layers[i]);
            // Data holds the decoded numbers, and Cells what the grid made of them. Comparing both
            // tells a decoding error from an error in resolving the records.
            EXPECT_EQ(b.Data, a.Data);
            EXPECT_EQ(Cells(b), Cells(a));
        }
    }
    const TileLayer* ground = csv->GetTileLayer("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->Data.size(), 24u);
    EXPECT_EQ(ground->Tiles.Get(2, 2)->GID, 5);
    EXPECT_EQ(ground->Tiles.Get(5, 3)->GID, 8);
}

// The flips are carried in the GID's bits. They have to be taken off before the record is looked
// up, as otherwise a flipped cell would match no tile.
TEST_F(TmxReader, FlipBitsAreTheCellsAndTheRecordIsFoundWithoutThem) {
    auto map = Read("encoding_csv.tmx");
    const TileLayer& walls = *map->GetTileLayer("Walls");
    struct Case {
        int x, y, gid;
        SpriteEffects fx;
    };
    const Case cases[] = {
        {0, 0, 9, SpriteEffects::None},
        {5, 0, 9, SpriteEffects::FlipHorizontally},
        {0, 1, 11, SpriteEffects::FlipDiagonally},
        {5, 1, 11, SpriteEffects::FlipDiagonally | SpriteEffects::FlipHorizontally},
        {0, 2, 11, SpriteEffects::FlipVertically},
        {1, 3, 10, SpriteEffects::FlipVertically},
        {5, 3, 12,
         SpriteEffects::FlipHorizontally | SpriteEffects::FlipVertically | SpriteEffects::FlipDiagonally},
    };
    for (const Case& c : cases) {
        const Tile* t = walls.Tiles.Get(c.x, c.y);
        ASSERT_NE(t, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(t->GID, c.gid) << c.x << "," << c.y;
        EXPECT_EQ(t->SpriteEffects, c.fx) << c.x << "," << c.y;
    }
    EXPECT_EQ(walls.Tiles.Get(1, 1), nullptr) << "GID 0 is an empty cell";
    // Unflipped cells share the record; flipped ones hold a clone with the same properties.
    EXPECT_EQ(walls.Tiles.At(0, 0), map->Tiles.at(9));
    EXPECT_NE(walls.Tiles.At(5, 0), map->Tiles.at(9));
    // This compares the pointers, not the contents. Clone and original use one property
    // collection, so a change to it would show in both.
    EXPECT_EQ(walls.Tiles.Get(5, 0)->Properties, map->Tiles.at(9)->Properties);
    // A tile object's GID carries flips too.
    const MapObject& desk = *map->GetObjectLayer("Doors")->Objects[2];
    EXPECT_EQ(desk.MapObjectType, MapObjectType::Tile);
    EXPECT_EQ(desk.GID, 5);
    EXPECT_EQ(desk.Flips, SpriteEffects::FlipHorizontally);
}

TEST_F(TmxReader, MakeUniqueGivesEveryCellItsOwnRecord) {
    Map map;
    auto settings = ReadOnly(assets, "encoding_csv.tmx");
    // Makes a record for each cell even without a flip. That is needed when cells carry state of
    // their own, such as health, which a shared record would spread to all cells with that GID.
    settings.makeUnique = true;
    ASSERT_TRUE(map.Load(FixtureText("encoding_csv.tmx"), settings));
    const TileLayer& ground = *map.GetTileLayer("Ground");
    EXPECT_NE(ground.Tiles.At(0, 0), ground.Tiles.At(0, 1));
    // The cell's record also differs from the map's own entry, so changing a cell leaves the entry
    // for GID 1 as it was.
    EXPECT_NE(ground.Tiles.At(0, 0), map.Tiles.at(1));
    EXPECT_EQ(ground.Tiles.Get(0, 0)->GID, 1);
    EXPECT_EQ(ground.Tiles.Get(2, 2)->GetPropertyAsInt(H("TileHealth")), 40) << "tile id 4 is GID 5";
}

TEST_F(TmxReader, TilesetsInlineExternalAndImageCollection) {
    auto map = Read("encoding_csv.tmx");
    ASSERT_EQ(map->TileSets.size(), 2u);
    const TileSet& floor = *map->TileSets[0];
    EXPECT_EQ(floor.Name, "floor");
    // An empty source marks a tileset written inside the map file itself; an external one keeps
    // its file name.
    EXPECT_EQ(floor.Source, "");
    EXPECT_EQ(floor.FirstGID, 1);
    EXPECT_EQ(floor.TileRecords.size(), 8u);
    EXPECT_EQ(floor.GetPropertyAsString(H("Type")), "Ground");
    // The sheet is four tiles wide, so tile 5 is 5 - 4 = column 1 in row 1. With tiles of 16
    // pixels its rectangle starts at (16, 16).
    EXPECT_EQ(floor.TileRecords[5]->Source, (engine::Rect{16, 16, 16, 16})) << "tile 5 is column 1 of row 1";
    const TileSet& walls = *map->TileSets[1];
    EXPECT_EQ(walls.Source, "walls.tsx");
    // The first tileset has 8 tiles and uses GIDs 1 to 8, so the second starts at 9. Its four
    // tiles bring the map to 12.
    EXPECT_EQ(walls.FirstGID, 9);
    EXPECT_EQ(walls.GetImageName(), "walls");
    EXPECT_EQ(map->Tiles.size(), 12u);
    // Each record points back to its tileset. GID 12 is local tile 12 - 9 = 3 of the walls.
    EXPECT_EQ(map->Tiles.at(12)->TileSet, &walls);
    EXPECT_TRUE(map->Tiles.at(12)->GetPropertyAsBoolean(H("NotChippable")));
    // A tile without properties has an empty collection, not a null one. Layers and objects
    // differ: theirs is null when the file gives none.
    EXPECT_EQ(map->Tiles.at(11)->Properties->Count(), 0u);

    auto shapes = Read("shapes.tmx");
    const TileSet& props = *shapes->TileSets[0];
    EXPECT_TRUE(props.IsImageCollection());
    ASSERT_EQ(props.TileRecords.size(), 2u);
    EXPECT_EQ(props.TileRecords[0]->GID, 1);
    // The second record has GID 4 although it sits at index 1. In an image collection a record
    // therefore cannot be found by subtracting the first GID.
    EXPECT_EQ(props.TileRecords[1]->GID, 4) << "ids of an image collection may have gaps";
    EXPECT_EQ(props.TileImageSources[1], "../art/bed.png");
    EXPECT_EQ(shapes->Tiles.at(4)->GetPropertyAsString(H("Type")), "Furniture");
}

TEST_F(TmxReader, LayerDepthsDuplicateNamesGroupsAndVisibility) {
    auto map = Read("shapes.tmx");
    ASSERT_EQ(map->Layers.size(), 5u);
    const char* names[] = {"Prison", "Prison2", "Prison3", "Edges", "Backdrop"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(map->Layers[i]->Name, names[i]);
        // Depth starts at 1 and falls by one per layer: 1, 0, -1, -2, -3. Layers inside a group
        // count like the others.
        EXPECT_EQ(map->Layers[i]->LayerDepth, 1 - i) << names[i];
        // A repeated name gets a number, so "Prison" becomes "Prison2" and "Prison3". Each lookup
        // then finds exactly one layer.
        EXPECT_EQ(map->GetLayer(names[i]), map->Layers[i].get());
    }
    EXPECT_EQ(map->GetLayer("prison"), nullptr) << "names are exact";
    // The typed getters return null for a layer of another kind as well as for a missing one.
    EXPECT_EQ(map->GetTileLayer("Edges"), nullptr);
    EXPECT_NE(map->GetObjectLayer("Edges"), nullptr);
    EXPECT_EQ(map->GetObjectLayer("Prison"), nullptr);
    // The group's layers take its opacity and hiding; the group's properties stay its own.
    EXPECT_FLOAT_EQ(map->Layers[0]->Opacity, 0.5f);
    EXPECT_TRUE(map->Layers[0]->Visible);
    EXPECT_FALSE(map->Layers[1]->Visible);
    // Null shows that the group's properties were not handed down. Getters still work on such a
    // layer and return defaults.
    EXPECT_EQ(map->Layers[0]->Properties, nullptr);
    EXPECT_FLOAT_EQ(map->Layers[2]->Opacity, 0.75f);
    // Sorting and physics layer names: the properties, else the layer's name and "Default".
    EXPECT_EQ(map->Layers[0]->SortingLayerName, "Prison");
    EXPECT_EQ(map->Layers[1]->SortingLayerName, "Prison") << "taken from the name as written";
    EXPECT_EQ(map->Layers[0]->PhysicsLayerName, "Default");
    EXPECT_EQ(map->Layers[2]->SortingLayerName, "Floor");
    EXPECT_EQ(map->Layers[2]->PhysicsLayerName, "Water");

    // Visibility is compared with "1" and nothing else: 0, 2 and even "true" hide the layer. The
    // second group, with "1", shows that the attribute itself is read.
    for (const char* visible : {"0", "2", "true"}) {
        auto m =
            Read("vis.tmx", MapText(std::string(" <objectgroup id=\"1\" name=\"A\" visible=\"") + visible +
                                    "\"/>\n <objectgroup id=\"2\" name=\"B\" visible=\"1\"/>\n"));
        EXPECT_FALSE(m->Layers[0]->Visible) << visible;
        EXPECT_TRUE(m->Layers[1]->Visible);
    }
}

TEST_F(TmxReader, ObjectShapesNamesAndTheJumpableHeight) {
    auto map = Read("shapes.tmx");
    const MapObjectLayer& edges = *map->GetObjectLayer("Edges");
    EXPECT_EQ(edges.Color, (engine::Color{1, 0, 0, 1}));
    // The loop below uses a fixed count of eight, so a different number of objects has to end the
    // test here.
    ASSERT_EQ(edges.Objects.size(), 8u);
    struct Case {
        const char* name;
        MapObjectType type;
        engine::Rect bounds;
    };
    // Bounds are in tiles, with y pointing down as in the file; they are not turned into world
    // coordinates. Shapes defined by points, and the point itself, have a place but no size.
    const Case cases[] = {
        {"Edges_21", MapObjectType::Box, {0, 1, 2, 0.5f}},
        {"Edges_Pond2", MapObjectType::Ellipse, {1, 1, 1, 1}},
        {"Edges_Yard3", MapObjectType::Polygon, {0.5f, 0.5f, 0, 0}},
        {"Edges_Path4", MapObjectType::Polyline, {0, 0, 0, 0}},
        {"Edges_Spawn5", MapObjectType::Point, {1.5f, 2.5f, 0, 0}},
        {"Edges_Bed6", MapObjectType::Tile, {2, 3, 1, 2}},
        {"Edges_Sign7", MapObjectType::Box, {0, 0, 4, 1}},
        {"Edges_Hidden8", MapObjectType::Box, {0, 0, 1, 1}},
    };
    for (size_t i = 0; i < 8; ++i) {
        const MapObject& o = *edges.Objects[i];
        // A name is the layer, an underscore, the name in the file and the id. The first object is
        // called "2" and has id 1, which makes "Edges_21", not object 21.
        EXPECT_EQ(o.Name, cases[i].name);
        EXPECT_EQ(o.MapObjectType, cases[i].type) << cases[i].name;
        EXPECT_EQ(o.Bounds, cases[i].bounds) << cases[i].name;
        EXPECT_EQ(o.Id, static_cast<int>(i) + 1);
    }
    // Every object of a jumpable layer carries its name in the file as "Height".
    EXPECT_EQ(edges.Objects[0]->GetPropertyAsString(H("Height")), "2");
    EXPECT_EQ(edges.Objects[0]->GetPropertyAsInt(H("Height")), 2);
    // The name is copied even when it is not a number, so "Height" has to be read as a string to
    // see it here.
    EXPECT_EQ(edges.Objects[1]->GetPropertyAsString(H("Height")), "Pond");
    EXPECT_EQ(edges.Objects[5]->GetPropertyAsFloat(H("RotZ")), 90.0f);
    const auto& yard = edges.Objects[2]->Points;
    ASSERT_EQ(yard.size(), 4u);
    EXPECT_EQ(yard[2], (engine::Vector2{1, 1}));
    EXPECT_EQ(edges.Objects[3]->Points.back(), (engine::Vector2{3, 1.5f}));
    // The rotation can be read in two ways, as this field and as the "RotZ" property checked
    // above.
    EXPECT_EQ(edges.Objects[5]->Rotation, 90.0f);
    EXPECT_FALSE(edges.Objects[7]->Visible);
    EXPECT_TRUE(edges.Objects[6]->Visible);
    EXPECT_EQ(map->ObjectCount(), 8u);

    const ImageLayer& backdrop = static_cast<const ImageLayer&>(*map->GetLayer("Backdrop"));
    EXPECT_EQ(backdrop.ImageSource, "backdrop.png");
    // The offset keeps the file's direction, y down. It is negated later, when the layer's scene
    // object is placed.
    EXPECT_EQ(backdrop.Offset, (engine::Vector2{0.5f, 1.0f}));

    auto doors = Read("encoding_csv.tmx");
    const MapObjectLayer& d = *doors->GetObjectLayer("Doors");
    EXPECT_EQ(d.Objects[0]->Name, "Doors_Cell1");
    // The id keeps the names apart: the first two doors differ in nothing but the number at the
    // end.
    EXPECT_EQ(d.Objects[1]->Name, "Doors_Cell2");
    EXPECT_EQ(d.Objects[2]->Name, "Doors_Desk3");
    EXPECT_EQ(d.Objects[0]->Type, "Door");
    EXPECT_EQ(d.Objects[0]->Properties, nullptr);
    EXPECT_EQ(d.Objects[1]->GetPropertyAsInt(H("Owner")), 7);
}

TEST_F(TmxReader, PropertiesOfEveryTypeAndExactLookups) {
    auto map = Read("shapes.tmx");
    const PropertyCollection& p = *map->Properties;
    EXPECT_EQ(p.Count(), 8u);
    struct Case {
        const char* name;
        const char* type;
        const char* raw;
    };
    // Raw values stay exactly as written, including the line break in "Note" and the capital in
    // "False". Conversion happens when a typed getter is called. The class property has no raw
    // text of its own.
    const Case cases[] = {
        {"Colour", "color", "#ff336699"}, {"Door", "object", "2"},
        {"Intro", "file", "intro.txt"},   {"Note", "string", "first line\nsecond line"},
        {"Rock", "float", "0.25"},        {"Settings", "class", ""},
        {"TotalFloors", "int", "3"},      {"Windy", "bool", "False"},
    };
    for (const Case& c : cases) {
        const Property* prop = p.Find(c.name);
        ASSERT_NE(prop, nullptr) << c.name;
        EXPECT_EQ(prop->Type, c.type) << c.name;
        EXPECT_EQ(prop->RawValue, c.raw) << c.name;
        EXPECT_EQ(prop->NameHashCode, PropertyCollection::Hash(c.name));
    }
    // The same collection is read through the map's typed getters, which take a hash and turn the
    // raw text into the wanted type.
    EXPECT_EQ(map->GetPropertyAsInt(H("TotalFloors")), 3);
    EXPECT_FLOAT_EQ(map->GetPropertyAsFloat(H("Rock")), 0.25f);
    EXPECT_FALSE(map->GetPropertyAsBoolean(H("Windy")));
    EXPECT_EQ(map->GetPropertyAsInt(H("Note")), 0) << "a value that does not parse reads as the default";
    // Exact and case-sensitive; the case-blind lookup lower-cases both names.
    EXPECT_EQ(map->GetPropertyAsInt(H("totalfloors")), 0);
    EXPECT_EQ(p.Find("totalfloors"), nullptr);
    ASSERT_NE(p.FindIgnoringCase("totalfloors"), nullptr);
    EXPECT_EQ(p.FindIgnoringCase("TOTALFLOORS")->RawValue, "3");
    // The case-blind lookup still compares whole names, so the tail of "TotalFloors" does not
    // match.
    EXPECT_EQ(p.FindIgnoringCase("Floors"), nullptr);
    // Missing collections read as defaults.
    EXPECT_EQ(map->Layers[0]->GetPropertyAsString(H("FloorID")), "");
    EXPECT_FALSE(map->Layers[0]->GetPropertyAsBoolean(H("FloorID")));
    // The record has neither a tileset nor properties, the barest state in which a getter can be
    // called.
    const Pellan::Tile bare;
    EXPECT_EQ(bare.GetPropertyAsInt(H("TileHealth")), 0) << "a record made without a tileset";

    bool b = true;
    // Spaces around the word and its case are ignored.
    EXPECT_TRUE(PropertyCollection::ParseBoolean(" TRUE ", b));
    EXPECT_TRUE(b);
    // This is stricter than the layers' "visible" attribute, where "1" is the value that means
    // yes.
    EXPECT_FALSE(PropertyCollection::ParseBoolean("1", b)) << "only true and false are booleans";
    int i = 5;
    // A fraction is refused, not cut to 2, and the output keeps the 5 it had. A caller can
    // therefore put its default there before the call.
    EXPECT_FALSE(PropertyCollection::ParseInt("2.5", i));
    EXPECT_EQ(i, 5);
    // The two hashes have to agree, or a name hashed by one could not be found under the other.
    EXPECT_EQ(PropertyCollection::HashAscii("TotalFloors"), PropertyCollection::Hash("TotalFloors"));
}

TEST_F(TmxReader, RepeatedPropertyWithTheSameValueIsIgnored) {
    PropertyCollection c;
    std::string error;
    EXPECT_TRUE(c.Add({"FloorID", H("FloorID"), "1"}, error));
    // The same name and value again succeeds without adding an entry, so the count below stays at
    // 1.
    EXPECT_TRUE(c.Add({"FloorID", H("FloorID"), "1"}, error));
    EXPECT_EQ(c.Count(), 1u);
    EXPECT_FALSE(c.Add({"FloorID", H("FloorID"), "2"}, error));
    // The value already stored comes first in the message, the refused one second. The first value
    // is the one that stays.
    EXPECT_EQ(error, "Multiple properties of name FloorID exist with different values: 1 and 2");
}

TEST_F(TmxReader, CoordinatesByOrientation) {
    auto ortho = Read("encoding_csv.tmx");
    // The result is not limited to the map: this one is 6 by 4, yet the point gives column 12 and
    // row 40. Callers have to check the range before using it as a cell.
    EXPECT_EQ(ortho->WorldPointToTileIndex(12.5f, -40.2f), (engine::Vector2Int{12, 40}));
    EXPECT_EQ(ortho->WorldPointToTileIndex(engine::Vector2(0.0f, 0.0f)), (engine::Vector2Int{0, 0}));
    // World y points up and rows count down, so y -0.001 already lies in row 0.
    EXPECT_EQ(ortho->WorldPointToTileIndex(engine::Vector3(0.5f, -0.001f, 3.0f)), (engine::Vector2Int{0, 0}));
    // Coordinates are rounded down, not towards zero. x -0.5 gives -1, and y 0.5 is half a row
    // above the map and gives -1 too. Cutting off the fraction would give (0, 0) and make a point
    // outside the map look like its first cell.
    EXPECT_EQ(ortho->WorldPointToTileIndex(engine::Vector2(-0.5f, 0.5f)), (engine::Vector2Int{-1, -1}));
    // Three places of the same cell (3, 2): the top-left corner at (3, -2), the centre at (3.5,
    // -2.5), and the bottom-left corner at (3, -3), from which the tile is drawn.
    EXPECT_EQ(ortho->TiledPositionToWorldPoint(3, 2), (engine::Vector2{3, -2}));
    EXPECT_EQ(ortho->TiledPositionToWorldCenterPosition(3, 2), (engine::Vector2{3.5f, -2.5f}));
    EXPECT_EQ(ortho->TileDrawOrigin(3, 2), (engine::Vector2{3, -3}));
    EXPECT_EQ(ortho->ToString(), "Map size: 6x4\nTile size: 16x16\nOrientation: Orthogonal\nVersion: 1.10\n");

    auto iso = Read("isometric.tmx");
    EXPECT_EQ(iso->Orientation, Orientation::Isometric);
    for (int y = 0; y < iso->Height; ++y) {
        for (int x = 0; x < iso->Width; ++x) {
            // The two conversions have to undo each other for every cell. Centres are used because
            // a corner belongs to several cells at once.
            EXPECT_EQ(iso->WorldPointToTileIndex(iso->TiledPositionToWorldCenterPosition(x, y)),
                      (engine::Vector2Int{x, y}));
        }
    }
    EXPECT_EQ(iso->TiledPositionToWorldPoint(0, 0), (engine::Vector2{1, 0})) << "the top corner of tile 0, 0";
    // Isometric objects are placed in tile-height units on both axes.
    EXPECT_EQ(iso->GetObjectLayer("Marks")->Objects[0]->Bounds, (engine::Rect{1, 2, 0, 0}));

    auto staggered = Read("staggered.tmx");
    EXPECT_EQ(staggered->Orientation, Orientation::Staggered);
    // Odd and even rows are placed differently, so the round trip has to cover whole rows of both
    // kinds.
    for (int y = 0; y < staggered->Height; ++y) {
        for (int x = 0; x < staggered->Width; ++x) {
            EXPECT_EQ(staggered->WorldPointToTileIndex(staggered->TiledPositionToWorldCenterPosition(x, y)),
                      (engine::Vector2Int{x, y}))
                << x << "," << y;
        }
    }
    // Row 1 is shifted right by half a tile and lies just half a tile lower, since staggered rows
    // overlap.
    EXPECT_EQ(staggered->TiledPositionToWorldPoint(0, 1), (engine::Vector2{0.5f, -0.5f})) << "odd rows shift";
}

// One broken fixture with the error it has to give: the element being read, the line in the file,
// and a part of the message. The name becomes the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BrokenCase {
    const char* name;
    const char* fixture;
    const char* element;
    int line;
    const char* message;
};
// GoogleTest finds this function through the argument's namespace and uses it to print a case.
// Without it the parameter would be shown as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the reader fixture with the parameter, so the test body can use both ReadBroken and
// GetParam.
class BrokenMap : public TmxReader, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenMap, GivesTheFileTheElementAndTheLine) {
    const BrokenCase& c = GetParam();
    engine::SourceError e = ReadBroken(c.fixture);
    EXPECT_EQ(e.File, c.fixture);
    EXPECT_EQ(e.Element, c.element);
    EXPECT_EQ(e.Line, c.line);
    // The message is searched for a part, while file, element and line must match exactly.
    EXPECT_NE(e.Message.find(c.message), std::string::npos) << e.Message;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << "the failure is logged";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenMap,
    ::testing::Values(BrokenCase{"UnknownElement", "broken_unknown_element.tmx", "terrain", 9,
                                 "Unknown layer name: terrain"},
                      BrokenCase{"Truncated", "broken_truncated.tmx", "data", 6, "malformed XML"},
                      BrokenCase{"Infinite", "broken_infinite.tmx", "map", 2,
                                 "infinite maps are not supported"},
                      BrokenCase{"MissingTileset", "broken_missing_tileset.tmx", "tileset", 3,
                                 "cannot read the tileset \"../tilesets/nowhere.tsx\""},
                      BrokenCase{"DuplicateProperty", "broken_duplicate_property.tmx", "properties", 5,
                                 "Multiple properties of name FloorID exist with different values: 1 and 2"},
                      BrokenCase{"CellCount", "broken_cell_count.tmx", "data", 5,
                                 "CSV tile data holds 2 cells, the layer has 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TmxReader, RefusedTextAndValues) {
    // A valid tileset goes before the layers, so that the cell data is the one thing wrong in
    // those cases.
    const std::string tileset = " <tileset firstgid=\"1\" source=\"walls.tsx\"/>\n";
    // The layer is 2 by 1, so its data has to hold two cells, which is 8 bytes in binary form.
    // Data of 4 bytes is therefore refused as too short.
    auto layer = [](const std::string& data) {
        return " <layer id=\"1\" name=\"G\" width=\"2\" height=\"1\">\n  " + data + "\n </layer>\n";
    };
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Several values sit just past a limit or look valid at first. 4294967296 is one more than 32
    // bits can hold. 1e38 still fits a float, so it parses and is refused for its distance. The
    // object called "O_1" has no name in the file, which leaves the layer's name and the id.
    const Case cases[] = {
        {"root", "<?xml version=\"1.0\"?>\n<tileset name=\"x\"/>", "not a map"},
        {"hexagonal", MapText("", 2, 1, "orientation=\"hexagonal\""),
         "orientation \"hexagonal\" is not supported"},
        {"width", MapText("", 0, 1), "attribute \"width\" is 0"},
        {"huge", MapText("", 4096, 4096), "larger than"},
        {"zstd", MapText(tileset + layer("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>")),
         "zstd"},
        {"corrupt zlib",
         MapText(tileset + layer("<data encoding=\"base64\" compression=\"zlib\">eJxjZGBg</data>")),
         "zlib tile data"},
        {"short base64", MapText(tileset + layer("<data encoding=\"base64\">AQAAAA==</data>")),
         "holds 4 bytes"},
        {"bad base64", MapText(tileset + layer("<data encoding=\"base64\">AQ*AAA==</data>")),
         "unexpected character"},
        {"csv junk", MapText(tileset + layer("<data encoding=\"csv\">1,x</data>")), "expected a number"},
        {"csv overflow", MapText(tileset + layer("<data encoding=\"csv\">1,4294967296</data>")),
         "above 4294967295"},
        {"bad int", MapText(" <tileset firstgid=\"one\" source=\"walls.tsx\"/>\n"),
         "\"firstgid\" is no whole number"},
        {"chunk", MapText(tileset + layer("<data encoding=\"csv\"><chunk x=\"0\" y=\"0\"/></data>")),
         "chunked"},
        {"polygon",
         MapText(" <objectgroup id=\"1\" name=\"O\">\n  <object id=\"1\" x=\"0\" y=\"0\">\n"
                 "   <polygon points=\"0,0 a,1\"/>\n  </object>\n </objectgroup>\n"),
         "bad point"},
        {"absolute tileset", MapText(" <tileset firstgid=\"1\" source=\"/\"/>\n"), "tileset \"/\" refused"},
        {"far object",
         MapText(" <objectgroup id=\"1\" name=\"O\">\n  <object id=\"1\" x=\"1e38\" y=\"0\"/>\n"
                 " </objectgroup>\n"),
         "object 1 (\"O_1\") lies far outside the map"},
        {"far size",
         MapText(" <objectgroup id=\"1\" name=\"O\">\n  <object id=\"1\" x=\"0\" y=\"0\" "
                 "width=\"5000\" height=\"1\"/>\n </objectgroup>\n"),
         "lies far outside"},
        {"far point",
         MapText(" <objectgroup id=\"1\" name=\"O\">\n  <object id=\"1\" x=\"0\" y=\"0\">\n"
                 "   <polyline points=\"0,0 0,-1e30\"/>\n  </object>\n </objectgroup>\n"),
         "lies far outside"},
    };
    for (const Case& c : cases) {
        // There is no fixture called "bad.tmx"; the name is there to be found again as the file of
        // the error.
        engine::SourceError e = ReadBroken("bad.tmx", c.text);
        EXPECT_NE(e.Message.find(c.message), std::string::npos) << c.name << ": " << e.ToString();
        EXPECT_EQ(e.File, "bad.tmx") << c.name;
    }
}

TEST_F(TmxReader, SideFilePathsStayInTheMapsFolder) {
    std::string error;
    // Leading "../" and the folder after it are dropped, so a path written for the editor's
    // folders leads to a file beside the map. A path that starts with a plain folder, such as
    // "props/desk.png", keeps it.
    EXPECT_EQ(MapParser::TileSetPath("../tilesets/walls.tsx", error), "walls.tsx");
    EXPECT_EQ(MapParser::PicturePath("../art/bed.png", error), "bed.png");
    EXPECT_EQ(MapParser::PicturePath("props/desk.png", error), "props/desk.png");
    // The refused forms are an absolute path, a step up in the middle, a backslash, an empty path
    // and an empty folder name.
    for (const char* bad : {"/etc/passwd.png", "props/../../x.png", "a\\b.png", "", "props//x.png"}) {
        // Cleared in each round, since text left from the previous path would satisfy the check
        // below.
        error.clear();
        EXPECT_EQ(MapParser::PicturePath(bad, error), "") << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// Calls the decoder directly, without a map. The number of cells is an argument and has to be met
// exactly: more data is refused as well as less.
TEST(TileDataDecoder, StreamsThatEndEarlyOrRunOnAreRefused) {
    std::vector<uint32_t> out;
    std::string error;
    // zlib of the bytes 01 00 00 00 02 00 00 00 (two cells).
    const char* two = "eJxjZGBgYAJiAAAYAAQ=";
    EXPECT_TRUE(TileDataDecoder::DecodeBase64(two, "zlib", 2, out, error)) << error;
    // Four bytes make one cell, lowest byte first, so 01 00 00 00 is 1 and 02 00 00 00 is 2.
    EXPECT_EQ(out, (std::vector<uint32_t>{1, 2}));
    // The same stream with other counts: for one cell it holds too much, and for three it ends
    // early.
    EXPECT_FALSE(TileDataDecoder::DecodeBase64(two, "zlib", 1, out, error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
    EXPECT_FALSE(TileDataDecoder::DecodeBase64(two, "zlib", 3, out, error));
    EXPECT_FALSE(TileDataDecoder::DecodeBase64(two, "gzip", 2, out, error))
        << "a zlib stream is no gzip stream";
    // Spaces and line breaks around the numbers are skipped, and the comma after the last number
    // does not count as a third cell.
    EXPECT_TRUE(TileDataDecoder::DecodeCsv(" 1 ,\n2,\n", 2, out, error)) << "a trailing comma is allowed";
    // A gap between two commas is an error and is not read as GID 0, which would quietly turn a
    // typing mistake into an empty cell.
    EXPECT_FALSE(TileDataDecoder::DecodeCsv("1,,2", 2, out, error));
}

}  // namespace

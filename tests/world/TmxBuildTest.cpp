// Building a map's scene objects: the root, layer objects, tile objects, their names, places and flips,
// and the parse as a routine that hands back to the frame.
#include <gtest/gtest.h>

#include "MapTestUtil.h"
#include "QuietLog.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

using namespace Pellan;
using maptest::FixtureAssets;
using maptest::FixtureText;

namespace {

// An empty component whose one use is to own a coroutine, since routines are started on a
// component.
class Host : public engine::Component {};

// Builds maps with their scene objects, for checks on the object tree and on world bounds. The
// settings point to the fixture's assets, which therefore have to outlive each load.
class TmxBuild : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;

    MapLoadSettings Settings(const std::string& fixture) {
        MapLoadSettings s;
        // The map is named after the file without its extension, so "encoding_csv.tmx" gives a
        // root object called "encoding_csv". The full file name is kept as the source name and
        // appears in errors.
        s.mapName = TileSet::FileStem(fixture);
        s.sourceName = fixture;
        s.assets = &assets;
        // Each call makes a new parent object, so two loads do not share one.
        s.parent = engine::GameObject::Create("Loader");
        return s;
    }

    test::TestApp app;
    FixtureAssets assets;
    engine::MemoryLogSink log;
};

// Measures where the picture really lands in the world, which takes in position, pivot, rotation
// and flips together. Checking the transform alone would miss a flipped tile drawn outside its
// cell.
engine::Rect Bounds(engine::GameObject* go) {
    engine::Rect r;
    EXPECT_TRUE(go->GetComponent<engine::SpriteRenderer>()->GetWorldBounds(r)) << go->GetName();
    return r;
}

TEST_F(TmxBuild, RootLayerAndTileObjects) {
    Map map;
    MapLoadSettings s = Settings("encoding_csv.tmx");
    ASSERT_TRUE(map.Load(FixtureText("encoding_csv.tmx"), s));
    engine::GameObject* root = map.MapObject.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "encoding_csv");
    EXPECT_FALSE(root->ActiveSelf()) << "the loader activates the world later";
    EXPECT_EQ(root->GetTransform()->GetParent(), s.parent->GetTransform());
    EXPECT_EQ(map._mapPath, "/");

    const TileLayer& ground = *map.GetTileLayer("Ground");
    engine::GameObject* layer = ground.LayerGameObject.Get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), "Ground");
    // The layer's depth becomes its z and falls by one per layer: Ground 1, Walls 0, Doors -1.
    EXPECT_EQ(layer->GetTransform()->GetLocalPosition(), (engine::Vector3{0, 0, 1}));
    EXPECT_EQ(map.GetTileLayer("Walls")->LayerGameObject->GetTransform()->GetLocalPosition().z, 0.0f);
    // The layer is 6 by 4 with no empty cell, hence 24 children.
    EXPECT_EQ(layer->GetTransform()->GetChildCount(), 24);

    engine::Transform* cell = layer->GetTransform()->Find("Ground[4, 2]");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetLocalPosition(), (engine::Vector3{4, -3, 0})) << "tile (4, 2) covers y -3..-2";
    EXPECT_EQ(cell->GetGameObject()->GetTag(), "GroundTile");
    auto* renderer = cell->GetGameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->GetSprite()->GetName(), "4");
    EXPECT_EQ(renderer->GetSortingLayerName(), "Ground");
    EXPECT_EQ(renderer->GetSortingOrder(), 0);
    EXPECT_EQ(map.GetTileLayer("Walls")
                  ->LayerGameObject->GetTransform()
                  ->Find("Walls[0, 0]")
                  ->GetGameObject()
                  ->GetTag(),
              "WallTile");
    EXPECT_EQ(map.GetTileLayer("Walls")->LayerGameObject->GetTransform()->GetChildCount(), 16)
        << "empty cells make none";

    // The object layer's object, and a tile object of its own for the tile map object.
    const MapObjectLayer& doors = *map.GetObjectLayer("Doors");
    ASSERT_NE(doors.LayerGameObject.Get(), nullptr);
    EXPECT_EQ(doors.LayerGameObject->GetTransform()->GetLocalPosition(), (engine::Vector3{0, 0, -1}));
    engine::GameObject* desk = doors.Objects[2]->TileObject.Get();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->GetName(), "Doors_Desk3");
    // A tile object hangs directly under the map's root, not under its layer's object, but it
    // still draws in the layer's sorting layer.
    EXPECT_EQ(desk->GetTransform()->GetParent(), root->GetTransform());
    EXPECT_EQ(desk->GetComponent<engine::SpriteRenderer>()->GetSortingLayerName(), "Doors");
    EXPECT_EQ(Bounds(desk), (engine::Rect{1, -3, 1, 1})) << "flipped in its own cell, bottom edge at y = -3";
}

TEST_F(TmxBuild, FlippedTilesStayInTheirCell) {
    Map map;
    ASSERT_TRUE(map.Load(FixtureText("encoding_csv.tmx"), Settings("encoding_csv.tmx")));
    engine::Transform* walls = map.GetTileLayer("Walls")->LayerGameObject->GetTransform();
    for (const char* name : {"Walls[0, 0]", "Walls[5, 0]", "Walls[0, 1]", "Walls[5, 1]", "Walls[0, 2]",
                             "Walls[5, 2]", "Walls[1, 3]", "Walls[5, 3]"}) {
        engine::Transform* t = walls->Find(name);
        ASSERT_NE(t, nullptr) << name;
        const engine::Vector3 p = t->GetLocalPosition();
        engine::Rect r = Bounds(t->GetGameObject());
        // The layer object sits at z 0 and x, y 0, so world bounds are layer bounds.
        int x = 0, y = 0;
        // The expected cell is read back from the object's name. "Walls[5, 3]" gives x 5 and y 3,
        // so the picture must cover x 5 to 6 and y -4 to -3.
        std::sscanf(name, "Walls[%d, %d]", &x, &y);
        EXPECT_NEAR(r.x, x, 1e-5f) << name << " at " << p;
        EXPECT_NEAR(r.y, -(y + 1), 1e-5f) << name << " at " << p;
        EXPECT_NEAR(r.width, 1, 1e-5f) << name;
        EXPECT_NEAR(r.height, 1, 1e-5f) << name;
    }
    auto* h = walls->Find("Walls[5, 0]")->GetGameObject()->GetComponent<engine::SpriteRenderer>();
    // A horizontal flip is done by the renderer alone and needs no rotation.
    EXPECT_TRUE(h->GetFlipX());
    EXPECT_EQ(h->GetTransform()->GetLocalRotation(), 0.0f);
    auto* d = walls->Find("Walls[0, 1]")->GetTransform();
    EXPECT_NE(d->GetLocalRotation(), 0.0f) << "a diagonal flip turns the picture";
}

TEST_F(TmxBuild, ParsingAsARoutineHandsBackEveryHundredPasses) {
    // One tileset, one layer of 250 rows: 252 passes before the end of the file.
    std::string rows;
    // Each row ends in a comma except the last, which gives 500 numbers for 2 by 250 cells.
    for (int y = 0; y < 250; ++y) rows += y + 1 < 250 ? "1,2,\n" : "1,2\n";
    const std::string text = maptest::MapText(
        " <tileset firstgid=\"1\" source=\"walls.tsx\"/>\n"
        " <layer id=\"1\" name=\"Tall\" width=\"2\" height=\"250\">\n"
        "  <data encoding=\"csv\">\n" +
            rows + "</data>\n </layer>\n",
        2, 250);
    Map map;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    MapLoadSettings s = Settings("tall.tmx");
    // The first slice of the parse runs inside this call, so the layer can already be looked up
    // below without a frame having passed.
    host->StartCoroutine(map.LoadAsync(text, s));
    EXPECT_FALSE(map.FinishedLoading());
    const engine::Transform* layer = map.GetTileLayer("Tall")->LayerGameObject->GetTransform();
    // Two of the first 100 passes go to the tileset and the layer itself, leaving 98 rows of two
    // tiles, 196 objects.
    EXPECT_EQ(layer->GetChildCount(), 98 * 2) << "the first 100 passes run when the routine starts";
    app.Frames(1);
    EXPECT_FALSE(map.FinishedLoading());
    // The next 100 passes are all rows, which makes 198. The remaining 52 rows and the end of the
    // file fit into the frame after that.
    EXPECT_EQ(layer->GetChildCount(), 198 * 2);
    app.Frames(1);
    EXPECT_TRUE(map.FinishedLoading());
    EXPECT_FALSE(map.HasFailed());
    EXPECT_EQ(layer->GetChildCount(), 500);
}

TEST_F(TmxBuild, AFailedParseReportsAndLeavesNoHalfBuiltWorld) {
    std::string text = FixtureText("encoding_csv.tmx");
    // Replacing zero characters inserts the text. It lands before the first object group, after
    // the tile layers, so objects have already been built when the parse fails.
    text.replace(text.find(" <objectgroup"), 0, " <wangsets/>\n");
    Map map;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    engine::RoutineHandle h = host->StartCoroutine(map.LoadAsync(text, Settings("encoding_csv.tmx")));
    app.Frames(2);
    EXPECT_FALSE(h.IsRunning()) << "the routine ends instead of waiting forever";
    // A failed load does not count as finished, so code that waits for the end has to ask
    // HasFailed as well.
    EXPECT_FALSE(map.FinishedLoading());
    ASSERT_TRUE(map.HasFailed());
    // The text is put together as file, line, element and message.
    EXPECT_EQ(map.GetError().ToString(), "encoding_csv.tmx:40: <wangsets>: Unknown layer name: wangsets");
    EXPECT_EQ(map.MapObject.Get(), nullptr) << "the objects built so far are destroyed";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unknown layer name: wangsets"));
}

TEST_F(TmxBuild, PicturesOfCollectionsAndImageLayers) {
    Map map;
    ASSERT_TRUE(map.Load(FixtureText("shapes.tmx"), Settings("shapes.tmx")));
    const TileSet& props = *map.TileSets[0];
    ASSERT_NE(props.TileRecords[1]->TileSprite, nullptr) << "\"../art/bed.png\" is read as bed.png";
    // Size in world units is pixels divided by the tileset's tile width. A picture half that width
    // across and a full width high gives 0.5 by 1.
    EXPECT_EQ(props.TileRecords[1]->TileSprite->GetSize(), (engine::Vector2{0.5f, 1.0f}))
        << "the tileset's tile width is the sprite's pixels per unit";
    EXPECT_EQ(props.TileRecords[0]->Source, (engine::Rect{0, 0, 32, 16}));
    const auto& backdrop = static_cast<const ImageLayer&>(*map.GetLayer("Backdrop"));
    ASSERT_NE(backdrop.Image, nullptr);
    // The offset in the file is (0.5, 1) with y pointing down, so y becomes -1 in the scene. The z
    // of -3 is the depth of the fifth layer, 1 - 4.
    EXPECT_EQ(backdrop.LayerGameObject->GetTransform()->GetLocalPosition(), (engine::Vector3{0.5f, -1, -3}));
    EXPECT_FALSE(map.GetObjectLayer("Edges")->Objects[7]->TileObject) << "only tile objects get one";
    engine::GameObject* bed = map.GetObjectLayer("Edges")->Objects[5]->TileObject.Get();
    ASSERT_NE(bed, nullptr);
    // The object's "RotZ" property of 90 arrives as the rotation of its transform.
    EXPECT_EQ(bed->GetTransform()->GetLocalRotation(), 90.0f) << "RotZ";
    // A picture that is missing is logged; its tiles simply have no sprite.
    EXPECT_EQ(assets.loads, 3);
}

}  // namespace

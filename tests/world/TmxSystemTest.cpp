// What the game adds to the map reading: scrambled map text, the material set-up of the map's
// sorting layers, the object-layer material gate, the level's parse through the map list, and the
// property vocabulary with its exact lookups.
#include <gtest/gtest.h>

#include <map>

#include "MapTestUtil.h"
#include "QuietLog.h"
#include "ScratchFolder.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Encryption.h"
#include "world/MapMaterials.h"
#include "world/MapMaterialsFile.h"
#include "world/MapsConfiguration.h"
#include "world/Pellan/MapProperties.h"

using namespace Pellan;
using maptest::FixtureAssets;
using maptest::FixtureText;
using MT = MapMaterials::MaterialType;

namespace {

// An empty component whose one use is to give the level-parse test something on a game object that
// can run a coroutine.
class Host : public engine::Component {};

// Builds one sorting-layer entry whose material names are keys of the fixture's material table, so
// Settings can resolve them. With the default empty flood name a layer gets tileset copies only;
// passing "Water" adds one more material at the end of its set.
SortingLayerInfo Entry(const char* layer, const char* flood = "") {
    SortingLayerInfo i;
    i.SortingLayerName = layer;
    i.DefaultMaterial = "Tiles";
    i.DefaultMaterialTileShader = "Sprite Lit";
    i.ShadowsMaterial = "Shadows";
    i.LightsMaterial = "Lights";
    i.FloodMaterial = flood;
    return i;
}

// Each test gets a new fixture object, but the material sets live in static MapMaterials state
// that outlasts it. That is why the sets are cleared on both sides of a test.
class TmxSystem : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    void SetUp() override {
        // Tests index m_LayerMaterials from 0 and check the total, so sets left by an earlier test
        // would shift every index.
        MapMaterials::ClearMaterials();
        // The members are constructed before SetUp runs, so the test app already exists when the
        // shaders are looked up.
        materials["Tiles"] = engine::Material::Create(engine::Shader::Find("Sprite"), "Tiles");
        materials["Shadows"] = engine::Material::Create(engine::Shader::Find("Multiply"), "Shadows");
        materials["Lights"] = engine::Material::Create(engine::Shader::Find("Tint Additive"), "Lights");
        materials["Water"] = engine::Material::Create(engine::Shader::Find("Sprite"), "Water");
    }
    void TearDown() override { MapMaterials::ClearMaterials(); }
    // The returned settings point at the fixture's assets and capture the fixture itself in
    // loadMaterial, so they must not be used after the test ends.
    MapLoadSettings Settings(std::vector<SortingLayerInfo> layers) {
        MapLoadSettings s;
        s.mapName = "Prison";
        s.sourceName = "prison.tmx";
        s.assets = &assets;
        s.sortingLayers = std::move(layers);
        // An unknown name gives null instead of a failure here, which lets a test use a name such
        // as "Missing" to reach the loader's own error handling.
        s.loadMaterial = [this](const std::string& name) {
            auto it = materials.find(name);
            return it == materials.end() ? nullptr : it->second;
        };
        return s;
    }

    // Members are destroyed in reverse order of declaration, so the materials and assets below go
    // before the app does.
    test::TestApp app;
    FixtureAssets assets;
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
    engine::MemoryLogSink log;
};

// Adds two tilesets whose "Type" property marks them as shadow and light. Their ids run 20 to 23
// and 30 to 33, so the two ranges don't overlap. The text is taken by value and the caller's
// fixture stays unchanged.
std::string WithShadowAndLightTilesets(std::string text) {
    const std::string sets =
        " <tileset firstgid=\"20\" name=\"shade\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" "
        "columns=\"4\">\n"
        "  <properties>\n   <property name=\"Type\" value=\"Shadow\"/>\n  </properties>\n"
        "  <image source=\"shade.png\" width=\"64\" height=\"16\"/>\n </tileset>\n"
        " <tileset firstgid=\"30\" name=\"glow\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" "
        "columns=\"4\">\n"
        "  <properties>\n   <property name=\"Type\" value=\"Lights\"/>\n  </properties>\n"
        "  <image source=\"glow.png\" width=\"64\" height=\"16\"/>\n </tileset>\n";
    // The sets go in ahead of the first layer because only tilesets read before it get material
    // copies. The text must contain a layer: otherwise find returns npos and insert throws.
    text.insert(text.find(" <layer"), sets);
    return text;
}

TEST_F(TmxSystem, AScrambledMapReadsLikeThePlainOne) {
    const std::string plain = FixtureText("encoding_csv.tmx");
    const std::string scrambled = Encryption::XOR(plain);
    // Checks the premise first: both texts go through the same Load call, so equal maps would
    // prove little if the second text were not recognised as scrambled.
    ASSERT_TRUE(Encryption::IsDataEncrypted(scrambled));
    Map a, b;
    ASSERT_TRUE(a.Load(plain, maptest::ReadOnly(assets, "encoding_csv.tmx")));
    ASSERT_TRUE(b.Load(scrambled, maptest::ReadOnly(assets, "encoding_csv.tmx")))
        << (b.HasFailed() ? b.GetError().ToString() : "");
    ASSERT_EQ(b.Layers.size(), a.Layers.size());
    EXPECT_EQ(b.GetTileLayer("Walls")->Data, a.GetTileLayer("Walls")->Data);
    EXPECT_EQ(b.GetObjectLayer("Doors")->Objects[1]->Name, "Doors_Cell2");
    EXPECT_EQ(MapProperties::TotalFloors.Read(b), 2);
    // A broken scrambled map is reported where its unscrambled text breaks.
    Map broken;
    EXPECT_FALSE(broken.Load(Encryption::XOR(FixtureText("broken_truncated.tmx")),
                             maptest::ReadOnly(assets, "x.tmx")));
    // The line number counts lines of the plain text, so it can be compared directly with the
    // fixture file.
    EXPECT_EQ(broken.GetError().Line, 6);
    EXPECT_EQ(broken.GetError().Element, "data");
}

TEST_F(TmxSystem, MaterialsAreSetUpPerSortingLayerAndTileset) {
    Map map;
    // The order of the entries fixes the indexes used below: "Walls" is set 0 and "Ground", the
    // one with water, is set 1.
    ASSERT_TRUE(map.Load(WithShadowAndLightTilesets(FixtureText("encoding_csv.tmx")),
                         Settings({Entry("Walls"), Entry("Ground", "Water")})));
    ASSERT_EQ(MapMaterials::GetTotalLayers(), 2);
    // Per entry, in order, one copy per tileset read before the first layer, then the water.
    const auto& walls = MapMaterials::m_LayerMaterials[0];
    EXPECT_EQ(walls.LayerName, "Walls");
    // Four copies follow the tileset order: floor, walls, shade, glow. The types below line up
    // with them index by index.
    ASSERT_EQ(walls.Materials.size(), 4u);
    EXPECT_EQ(walls.Types, (std::vector<MT>{MT::MT_TileOrGameObject, MT::MT_TileOrGameObject, MT::MT_Shadow,
                                            MT::MT_Light}));
    // The named "Tiles" material was made with "Sprite", so finding "Sprite Lit" here shows that
    // the entry's tile shader replaced it on the copy. The shadow copy keeps its own "Multiply".
    EXPECT_EQ(walls.Materials[0]->GetShader(), engine::Shader::Find("Sprite Lit")) << "the tile shader";
    EXPECT_EQ(walls.Materials[0]->GetMainTexture()->GetName(), "floor");
    EXPECT_EQ(walls.Materials[1]->GetMainTexture()->GetName(), "walls");
    EXPECT_EQ(walls.Materials[2]->GetShader(), engine::Shader::Find("Multiply"));
    // Each copy carries its own tileset's picture, which a single shared material could not do.
    EXPECT_NE(walls.Materials[0], materials["Tiles"]) << "copies, not the named material";
    const auto& ground = MapMaterials::m_LayerMaterials[1];
    // The same four tileset copies plus the water material make five, with water last so that the
    // tileset indexes don't move.
    ASSERT_EQ(ground.Materials.size(), 5u);
    EXPECT_EQ(ground.Types.back(), MT::MT_Water);
    // Water is not copied, so a change made through this set also changes the material that was
    // loaded by name.
    EXPECT_EQ(ground.Materials.back(), materials["Water"]) << "the water material itself";
    EXPECT_EQ(map.PixelToUnits, 16);

    // Tile objects draw with their layer's copy made for their tileset's picture.
    auto* cell = map.GetTileLayer("Walls")->LayerGameObject->GetTransform()->Find("Walls[0, 0]");
    EXPECT_EQ(cell->GetGameObject()->GetComponent<engine::SpriteRenderer>()->GetSharedMaterial(),
              walls.Materials[1]);
    auto* floorCell = map.GetTileLayer("Ground")->LayerGameObject->GetTransform()->Find("Ground[0, 0]");
    EXPECT_EQ(floorCell->GetGameObject()->GetComponent<engine::SpriteRenderer>()->GetSharedMaterial(),
              ground.Materials[0]);
}

TEST_F(TmxSystem, AShadowTilesetWithoutAShadowMaterialGetsATileMaterial) {
    SortingLayerInfo plain = Entry("Walls");
    // Two ways of having no special material: an empty name here, and on the next line a name that
    // loadMaterial answers with null. Both fall back to the tile material, and the map still
    // loads.
    plain.ShadowsMaterial = "";
    plain.LightsMaterial = "Missing";
    Map map;
    ASSERT_TRUE(map.Load(WithShadowAndLightTilesets(FixtureText("encoding_csv.tmx")), Settings({plain})));
    const auto& types = MapMaterials::m_LayerMaterials[0].Types;
    // The parentheses choose the count constructor, giving four equal entries: even the shade and
    // glow tilesets count as tiles.
    EXPECT_EQ(types, (std::vector<MT>(4, MT::MT_TileOrGameObject)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Missing\" cannot be loaded"));
}

TEST_F(TmxSystem, ObjectLayersWithoutAMaterialSetLoseTheirObjects) {
    {
        Map map;
        ASSERT_TRUE(map.Load(FixtureText("encoding_csv.tmx"), Settings({Entry("Walls"), Entry("Ground")})));
        // A missing material set is not a load failure: Load returns true, the layer itself stays,
        // and its objects are dropped with a warning.
        EXPECT_TRUE(map.GetObjectLayer("Doors")->Objects.empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "object layer \"Doors\" has no material set"));
    }
    Map map;
    // The third entry is the only difference from the load above. "Default" has index 2 here only
    // if the two sets of the first load are gone by then.
    ASSERT_TRUE(map.Load(FixtureText("encoding_csv.tmx"),
                         Settings({Entry("Walls"), Entry("Ground"), Entry("Default")})));
    const MapObjectLayer& doors = *map.GetObjectLayer("Doors");
    ASSERT_EQ(doors.Objects.size(), 3u) << "the \"Default\" set stands in";
    engine::GameObject* desk = doors.Objects[2]->TileObject.Get();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->GetComponent<engine::SpriteRenderer>()->GetSharedMaterial(),
              MapMaterials::m_LayerMaterials[2].Materials[0]);
}

// The level's path: a scrambled map text asset of the game's resources, its side file and pictures
// through the map list, materials from material files.
TEST_F(TmxSystem, TheLevelParseReadsEverythingThroughTheMapList) {
    test::ScratchFolder root;
    const std::string res = root / "Resources";
    ASSERT_TRUE(engine::Files::CreateFolders(res + "/GameMapResources") &&
                engine::Files::CreateFolders(res + "/Materials"));
    // The map text is stored scrambled while walls.tsx stays plain, so one load covers both kinds
    // of text.
    ASSERT_TRUE(engine::Files::WriteText(res + "/GameMapResources/Vulmo.tmx",
                                         Encryption::XOR(FixtureText("encoding_zlib.tmx"))));
    ASSERT_TRUE(engine::Files::WriteText(res + "/GameMapResources/walls.tsx", FixtureText("walls.tsx")));
    ASSERT_TRUE(engine::Image(64, 32, {200, 200, 200, 255}).SavePNG(res + "/GameMapResources/floor.png"));
    ASSERT_TRUE(engine::Image(64, 16, {90, 90, 90, 255}).SavePNG(res + "/GameMapResources/walls.png"));
    ASSERT_TRUE(engine::Files::WriteText(res + "/Materials/Tiles.mat", "<Material shader=\"Sprite\"/>"));
    ASSERT_TRUE(engine::Files::WriteText(res + "/Materials/Shadows.mat",
                                         "<Material shader=\"Multiply\" color=\"0 0 0 0.5\"/>"));
    ASSERT_TRUE(
        engine::Files::WriteText(res + "/Materials/Lights.mat", "<Material shader=\"Tint Additive\"/>"));
    // Lookups now start in the scratch folder. The names used below are relative to its Resources
    // folder and have no extension: "GameMapResources/Vulmo" is Vulmo.tmx and "Materials/Tiles" is
    // Tiles.mat.
    engine::DataRoots::SetSourceRoot(root.Path());

    SortingLayerInfo entry;
    entry.SortingLayerName = "Default";
    entry.DefaultMaterial = "Materials/Tiles";
    entry.DefaultMaterialTileShader = "Sprite Lit";
    entry.ShadowsMaterial = "Materials/Shadows";
    entry.LightsMaterial = "Materials/Lights";
    const engine::TextAsset* text = MapsConfiguration::Load("GameMapResources/Vulmo");
    ASSERT_NE(text, nullptr);
    auto* loader = engine::GameObject::Create("MapLoader");
    auto* host = loader->AddComponent<Host>();
    Map map;
    host->StartCoroutine(map.InitializeAsync(text, false, "GameMapResources", loader, 5, {entry}));
    // The parse runs as a coroutine and moves on only as frames are run. The loop stops on success
    // or failure, and the limit of ten frames turns a stalled parse into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 10 && !map.FinishedLoading() && !map.HasFailed(); ++i) app.Frames(1);
    ASSERT_TRUE(map.FinishedLoading()) << (map.HasFailed() ? map.GetError().ToString() : "");
    EXPECT_EQ(map._mapName, "Vulmo");
    // The folder was passed without a closing slash, and the map adds one.
    EXPECT_EQ(map._mapPath, "GameMapResources/");
    EXPECT_EQ(map.DefaultSortingOrder, 5);
    EXPECT_EQ(map.MapObject->GetName(), "Vulmo");
    EXPECT_EQ(map.MapObject->GetTransform()->GetParent(), loader->GetTransform());
    EXPECT_EQ(map.TileSets[1]->TileRecords.size(), 4u) << "walls.tsx through the map list";
    ASSERT_NE(map.TileSets[1]->Image, nullptr);
    // Tile 9 belongs to the second tileset, so its sprite must share that tileset's texture.
    EXPECT_EQ(map.Tiles.at(9)->TileSprite->GetTexture(), map.TileSets[1]->Image);
    ASSERT_EQ(MapMaterials::GetTotalLayers(), 1);
    // No entry is named "Walls". The size is 2 because the map has two tilesets and the entry
    // names no flood material.
    EXPECT_EQ(MapMaterials::GetMaterialSetForLayer("Walls")->size(), 2u) << "the \"Default\" set answers";
    EXPECT_EQ(map.GetObjectLayer("Doors")->Objects.size(), 3u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // The source root and the art cache outlive the fixture, so both are reset to keep the scratch
    // folder's files out of later tests.
    engine::DataRoots::SetSourceRoot("");
    engine::ArtLibrary::ClearCache();
}

TEST_F(TmxSystem, MaterialFilesAreCheckedLineByLine) {
    std::string error;
    auto m =
        MapMaterialsFile::Parse("<Material shader=\"Tint Alpha\" tintColor=\"1 0 0 0.5\"/>", "a.mat", error);
    ASSERT_NE(m, nullptr) << error;
    EXPECT_EQ(m->GetColor("_TintColor"), (engine::Color{1, 0, 0, 0.5f}));
    // One fault per text: an unknown shader, an unknown attribute, a wrong element, a colour that
    // is not numbers, an unaccepted version and an unclosed tag.
    for (const char* bad : {"<Material shader=\"Nope\"/>", "<Material colour=\"1 1 1\"/>", "<Mat/>",
                            "<Material color=\"red\"/>", "<Material version=\"2\"/>", "<Material"}) {
        // Without this, the message from the previous case could satisfy the check for the file
        // name.
        error.clear();
        EXPECT_EQ(MapMaterialsFile::Parse(bad, "a.mat", error), nullptr) << bad;
        EXPECT_NE(error.find("a.mat"), std::string::npos) << bad << ": " << error;
    }
}

TEST_F(TmxSystem, VocabularyLookupsAreExactAndTheMapListsAreCaseBlindOnBothSides) {
    // Lookups go by the stored hash, so it must stay equal to the hash of the name beside it;
    // changing only one would make the property unfindable.
    for (const auto* p : {&MapProperties::FloorType, &MapProperties::PhysicsLayer, &MapProperties::Type}) {
        EXPECT_EQ(p->Hash, PropertyCollection::Hash(p->Name)) << p->Name;
    }
    EXPECT_EQ(MapProperties::DetachPrefab.Hash, PropertyCollection::Hash("detach prefab"));
    EXPECT_EQ(MapProperties::TotalFloors.Hash, PropertyCollection::Hash("TotalFloors"));
    // The entry number is put in front of the suffix, and the space at the end belongs to the
    // name. Trimming it would change the hash.
    EXPECT_EQ(MapProperties::SpawnEntryName(2, MapProperties::kSpawnSuffixes[7]), "2-prefab sendmessage ");

    Map map;
    ASSERT_TRUE(map.Load(FixtureText("encoding_csv.tmx"), maptest::ReadOnly(assets)));
    const Layer& ground = *map.GetLayer("Ground");
    EXPECT_EQ(MapProperties::FloorID.Read(ground), 1);
    EXPECT_EQ(MapProperties::FloorType.Read(ground), "tile");
    EXPECT_FALSE(MapProperties::Peekable.Read(ground));
    EXPECT_EQ(MapProperties::Type.Read(*map.TileSets[1]), "Wall");
    EXPECT_TRUE(MapProperties::Walkable.Read(*map.Tiles.at(5)));
    EXPECT_EQ(MapProperties::TileHealth.Read(*map.Tiles.at(5)), 40);
    EXPECT_EQ(MapProperties::Owner.Read(*map.GetObjectLayer("Doors")->Objects[1]), "7");

    // The map's readers are exact: "blockcustomisation" is written in lower case in the file.
    EXPECT_EQ(map.GetPropertyAsString(PropertyCollection::Hash("BlockCustomisation")), "");
    EXPECT_EQ(map.GetPropertyAsString(PropertyCollection::Hash("blockcustomisation")), "true");
    // The map list's lookup lower-cases both names, through the same collection.
    auto* maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
    engine::TextAsset text(FixtureText("encoding_csv.tmx"));
    MapData data;
    data.MapName = "Fixture";
    data.IsUnlocked = true;
    // The entry keeps only a pointer, so the text asset must outlive the lookups made through the
    // map list.
    data.MapTMXFile = &text;
    maps->MapsInfo = {data};
    // Selects the entry by its index in MapsInfo; the lookups below are answered from that entry's
    // map text.
    ASSERT_TRUE(maps->SetLevelToLoad(0));
    Property p;
    ASSERT_TRUE(maps->TryGetProperty("BlockCustomisation", p));
    EXPECT_EQ(p.RawValue, "true");
    ASSERT_TRUE(maps->TryGetProperty("totalfloors", p));
    EXPECT_EQ(p.RawValue, "2");
    EXPECT_EQ(map.Properties->FindIgnoringCase("TOTALFLOORS")->RawValue, p.RawValue);
}

}  // namespace

// The collider routine on fixture maps: frame slices, sorting and physics layer fallbacks, tags, jump
// edges, parenting, hand-over of colliders to spawned objects, and the collider of every shape.
#include <gtest/gtest.h>

#include <cmath>

#include "SpawnTestUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "regime/RoofToFloorTraversal.h"
#include "world/MapMaterials.h"

using spawntest::LoaderFixture;

namespace {

// Runs the collider routine on fixture maps through the shared loader fixture and checks the game
// objects it leaves behind. The slice tests count the children of the layer objects after the
// start and after each frame, so they see how the work is split over time. The rule tests run one
// map with twelve layer entries to its end in SetUp and then inspect the result. They find
// colliders by layer name, underscore, object name and number, as in "Walls_Wall1", under the
// layer object or under the map root. Material registrations are static state, so they are cleared
// after each rule test.
struct SliceCase {
    const char* name;
    std::vector<const char*> layers;
    // Objects processed in all after each frame, the first being the one that starts the routine.
    std::vector<int> totals;
};

// GoogleTest finds this by argument lookup and prints the case name in failures; without it the
// struct would be shown as raw bytes.
void PrintTo(const SliceCase& c, std::ostream* os) {
    *os << c.name;
}

class ColliderSlices : public LoaderFixture, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(ColliderSlices, BreakAfterMoreThan200CountsOneMoreAfterEachLayer) {
    const SliceCase& c = GetParam();
    Load("colliders_slices.tmx");
    std::vector<MapData::ColliderLayersInfo> entries;
    for (const char* l : c.layers) entries.push_back(Entry(l));
    // Counts what is in the scene rather than a counter in the loader. This works because the
    // objects of these layers end up as children of their layer object.
    auto processed = [&] {
        int n = 0;
        for (const char* l : c.layers) n += LayerObject(l)->GetTransform()->GetChildCount();
        return n;
    };
    // The first slice runs inside Start, so the first total is taken before a frame has passed.
    Start(entries);
    std::vector<int> totals{processed()};
    // The limit of 10 frames turns a routine that never ends into a failed check below instead of
    // a hang.
    for (int i = 0; i < 10 && !loader->m_bGenerateCollidersCoroutineFinished; ++i) {
        app.Frames(1);
        totals.push_back(processed());
    }
    EXPECT_TRUE(loader->m_bGenerateCollidersCoroutineFinished);
    // Comparing the whole list checks the number of frames as well as the totals. In
    // "CountCarriesOver" the slices add 5 + 195, then 201, then the last 54 of the 450 walls,
    // which gives 200, 401 and 455.
    EXPECT_EQ(totals, c.totals);
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, ColliderSlices,
    ::testing::Values(
        // 450 objects: slices of 201, 201 and 48.
        SliceCase{.name = "Layer450", .layers = {"Walls"}, .totals = {201, 402, 450}},
        // The 200th object leaves the count at 200; the count after the layer makes it 201.
        SliceCase{.name = "LayerOf200BreaksAfterIt", .layers = {"Fence", "Rest"}, .totals = {200, 205}},
        // The count runs on across layers: 5 objects and the layer's count leave 195 for the next.
        SliceCase{.name = "CountCarriesOver", .layers = {"Rest", "Walls"}, .totals = {200, 401, 455}}),
    [](const auto& info) { return std::string(info.param.name); });

class ColliderRules : public LoaderFixture {
protected:
    // The base SetUp comes first because Load and Start work on what it prepares. The routine has
    // finished before a test body begins, so the tests can look at the end state in whatever order
    // they like.
    void SetUp() override {
        LoaderFixture::SetUp();
        Load("colliders_rules.tmx");
        tiles = engine::Material::Create(nullptr, "PrisonTiles");
        // Must be registered under "Prison" before Start: the spawned objects are expected to
        // carry this very material.
        MapMaterials::AddMaterial(tiles, "Prison", MaterialType::MT_TileOrGameObject);
        // "Zones" is the one entry marked as a trigger layer. "Nowhere" stands before "Moves" and
        // "Shapes" on purpose: their colliders show that a layer missing from the map does not end
        // the routine.
        Start({Entry("Plain"), Entry("SortOnly"), Entry("PhysOnly"), Entry("Walls"), Entry("Fences"),
               Entry("Both"), Entry("Edges"), Entry("RoofCollisionLayer"), Entry("Zones", true),
               Entry("Nowhere"), Entry("Moves"), Entry("Shapes")});
        Finish();
    }
    // MapMaterials keeps its entries in static storage, so without the clearing the material would
    // still be registered in the next test.
    void TearDown() override {
        MapMaterials::ClearMaterials();
        LoaderFixture::TearDown();
    }
    engine::GameObject* Collider(const char* layer, const char* name) {
        return Child(LayerObject(layer), name);
    }

    // Kept by the fixture so that a test can compare a renderer's shared material with it by
    // identity.
    std::shared_ptr<engine::Material> tiles;
};

// "SortOnly" is the case where the two answers differ: the collider stays on "Default" while the
// spawned object moves to "Vent". In the other two cases both get the same layer.
TEST_F(ColliderRules, SortingAndPhysicsLayerFallBackToPrison) {
    struct Case {
        const char* layer;
        const char* collider;  // physics layer of the collider
        const char* spawned;   // physics layer the spawned "Default" object moves to
    } cases[] = {
        {"Plain", "Prison", "Prison"}, {"SortOnly", "Default", "Vent"}, {"PhysOnly", "Roof", "Roof"}};
    for (const Case& c : cases) {
        engine::GameObject* collider = Collider(c.layer, (std::string(c.layer) + "_Box1").c_str());
        ASSERT_NE(collider, nullptr) << c.layer;
        EXPECT_EQ(collider->GetLayer(), Layer(c.collider)) << c.layer;
        // The spawned object is called "Plain" under each of these layers, whatever the layer's
        // own name is.
        engine::GameObject* spawned = Child(LayerObject(c.layer), "Plain");
        ASSERT_NE(spawned, nullptr) << c.layer;
        EXPECT_EQ(spawned->GetLayer(), Layer(c.spawned)) << c.layer;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "collider layer \"Nowhere\""));
}

TEST_F(ColliderRules, LayersTagTheirColliders) {
    EXPECT_EQ(Collider("Walls", "Walls_Wall1")->GetTag(), "Chippable");
    EXPECT_EQ(Collider("Fences", "Fences_Fence1")->GetTag(), "Cuttable");
    EXPECT_EQ(Collider("Both", "Both_Wall1")->GetTag(), "Chippable") << "chippable wins over cuttable";
    EXPECT_EQ(Collider("RoofCollisionLayer", "RoofCollisionLayer_Rim1")->GetTag(), "RoofCollision");
    EXPECT_EQ(Collider("Plain", "Plain_Box1")->GetTag(), "Untagged");
}

TEST_F(ColliderRules, JumpEdgesAreNamedByHeightAndHeightZeroOrNoNumberIsARoofEdge) {
    struct Case {
        const char* name;
        bool roofEdge;
    } cases[] = {{"0", true}, {"2", false}, {"ledge", true}};
    for (const Case& c : cases) {
        // Jump edges carry the bare height as their name, without the layer prefix that other
        // colliders have.
        engine::GameObject* edge = Collider("Edges", c.name);
        ASSERT_NE(edge, nullptr) << c.name;
        EXPECT_EQ(edge->GetTag(), "JumpLevels") << c.name << ": replaces the layer's chippable tag";
        // Comparing presence with the flag also fails when an edge of height 2 wrongly gets the
        // component.
        EXPECT_EQ(edge->GetComponent<RoofToFloorTraversal>() != nullptr, c.roofEdge) << c.name;
    }
}

// "Zones_Area1" is a trigger through its layer entry, "Plain_Zone2" through its own type.
// "Plain_Box1" shares the layer with the latter and shows that the type affects just that one
// object.
TEST_F(ColliderRules, TriggersComeFromTheEntryOrTheObjectType) {
    EXPECT_TRUE(Collider("Zones", "Zones_Area1")->GetComponent<engine::Collider2D>()->IsTrigger());
    EXPECT_TRUE(Collider("Plain", "Plain_Zone2")->GetComponent<engine::Collider2D>()->IsTrigger());
    EXPECT_FALSE(Collider("Plain", "Plain_Box1")->GetComponent<engine::Collider2D>()->IsTrigger());
}

TEST_F(ColliderRules, DetachParentKeepsTheColliderUnderTheMapRoot) {
    EXPECT_NE(Child(Root(), "Moves_Loose1"), nullptr);
    // Both lookups are needed: the collider has to be under the root and must not be under its
    // layer as well.
    EXPECT_EQ(Collider("Moves", "Moves_Loose1"), nullptr);
    // Others end under their layer object, where they were made (world position kept).
    engine::GameObject* copy = Collider("Moves", "Moves_Copy3");
    ASSERT_NE(copy, nullptr);
    // The object lies 4 tiles right and 1 tile down in the map. Map y grows downwards and world y
    // upwards, so 1 becomes -1.
    const engine::Vector3 p = copy->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.y, -1.0f);
}

TEST_F(ColliderRules, TransferAndAddColliderLeaveTheColliderOnTheSpawnedObjectOnly) {
    engine::GameObject* spawned = nullptr;
    // Several objects under "Moves" are called "Plain", so the right one is picked by position. An
    // area of 2 x 1 tiles with its top left corner at (2, -1) has its centre at (3, -1.5), and
    // these values compare exactly as floats.
    for (engine::GameObject* go : Children(LayerObject("Moves"), "Plain")) {
        const engine::Vector3 p = go->GetTransform()->GetLocalPosition();
        if (p.x == 3.0f && p.y == -1.5f) spawned = go;
    }
    ASSERT_NE(spawned, nullptr) << "the object's copy sits at its centre";
    auto* box = spawned->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSize(), (engine::Vector2{2.0f, 1.0f}));
    EXPECT_EQ(box->GetOffset(), (engine::Vector2{0.0f, 0.0f})) << "over the map object's area";
    EXPECT_EQ(Collider("Moves", "Moves_Handover2"), nullptr) << "the collider itself is destroyed";
    // The layer's material and sorting layer reach the spawned objects.
    auto* renderer = spawned->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer->GetSharedMaterial(), tiles);
    EXPECT_EQ(renderer->GetSortingLayerName(), "Prison");
}

TEST_F(ColliderRules, ACopiedColliderCoversTheSameAreaOnATurnedObject) {
    // "Copy" (1 x 2 tiles at 4, 1) spawns an object turned left; its copy of the collider is
    // the same area in the turned object's axes, and the map object keeps its own collider.
    engine::GameObject* turned = nullptr;
    for (engine::GameObject* go : Children(LayerObject("Moves"), "Plain")) {
        // Among the spawned objects the quarter turn to the left is what identifies the copy.
        if (go->GetTransform()->GetLocalRotation() == 90.0f) turned = go;
    }
    ASSERT_NE(turned, nullptr);
    auto* box = turned->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // Width and height swap, 1 x 2 becoming 2 x 1, because the turned object's x axis runs along
    // the map's vertical. The tolerance allows for rounding in the rotation.
    EXPECT_NEAR(box->GetSize().x, 2.0f, 1e-4f);
    EXPECT_NEAR(box->GetSize().y, 1.0f, 1e-4f);
    EXPECT_NEAR(box->GetOffset().x, 0.0f, 1e-4f);
    EXPECT_NEAR(box->GetOffset().y, 0.0f, 1e-4f);
    EXPECT_NE(Collider("Moves", "Moves_Copy3")->GetComponent<engine::BoxCollider2D>(), nullptr);
}

TEST_F(ColliderRules, DetachPrefabKeepsTheColliderOffTheSpawnedObjectAndUntouched) {
    engine::GameObject* collider = Child(Root(), "Moves_Apart4");
    ASSERT_NE(collider, nullptr) << "left under the root, not destroyed by \"transfer collider\"";
    EXPECT_NE(collider->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"detach prefab\""));
    // No-collider and tile objects are still spawned, with no collider to copy.
    int withoutCollider = 0;
    // Asking for the base class catches a collider of whatever shape. The handed-over and the
    // copied object have one and are not counted.
    for (engine::GameObject* go : Children(LayerObject("Moves"), "Plain")) {
        if (!go->GetComponent<engine::Collider2D>()) ++withoutCollider;
    }
    EXPECT_EQ(withoutCollider, 3) << "Apart, Ghost and Stamp";
    EXPECT_EQ(Collider("Moves", "Moves_Ghost5"), nullptr);
    EXPECT_EQ(Child(Root(), "Moves_Ghost5"), nullptr);
}

TEST_F(ColliderRules, EveryShapeGetsItsCollider) {
    auto* pond = Collider("Shapes", "Shapes_Pond1")->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(pond, nullptr);
    EXPECT_FLOAT_EQ(pond->GetRadius(), 0.5f);
    // The collider's object sits at the top left corner of a one-tile shape, so the centre is half
    // a tile right and half a tile down.
    EXPECT_EQ(pond->GetOffset(), (engine::Vector2{0.5f, -0.5f}));
    auto* oval = Collider("Shapes", "Shapes_Oval2")->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(oval, nullptr);
    // An ellipse with unequal axes cannot be a circle collider, so it is approximated by a polygon
    // of 16 points.
    EXPECT_EQ(oval->GetPoints().size(), 16u);
    auto* yard = Collider("Shapes", "Shapes_Yard3")->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(yard->GetPoints(),
              (std::vector<engine::Vector2>{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, -1.0f}, {0.0f, -1.0f}}));
    auto* path = Collider("Shapes", "Shapes_Path4")->GetComponent<engine::EdgeCollider2D>();
    ASSERT_NE(path, nullptr);
    // An open line keeps its 3 points; no closing point is added.
    EXPECT_EQ(path->GetPoints().size(), 3u);
    engine::GameObject* turned = Collider("Shapes", "Shapes_Turned5");
    EXPECT_FLOAT_EQ(turned->GetTransform()->GetLocalRotation(), -90.0f) << "the editor turns clockwise";
    // A hidden object still gets its collider, but on an inactive game object.
    EXPECT_FALSE(Collider("Shapes", "Shapes_Hidden6")->ActiveSelf());
    EXPECT_EQ(Collider("Shapes", "Shapes_Spot7"), nullptr) << "points get no collider";
    EXPECT_EQ(Collider("Shapes", "Shapes_Marked8")->GetLayer(), Layer("Vent")) << "the object's own layer";
    EXPECT_EQ(Collider("Shapes", "Shapes_Pond1")->GetLayer(), Layer("Prison"));
}

}  // namespace

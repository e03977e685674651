// The map material registry: prefix lookups and the "Default" fallback, stored colours apart from the
// darken and hide flags, and the write that happens once and only after a change.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "world/MapMaterials.h"

using engine::Color;
using MT = MapMaterials::MaterialType;

namespace {

// Builds a material whose shader colour properties are set to the given colour. The property names
// come from the shader, so one helper serves shaders with _Color, with _TintColor or with neither;
// for the last kind the colour is simply not used.
std::shared_ptr<engine::Material> Make(const char* shader, Color c = Color::white()) {
    auto m = engine::Material::Create(engine::Shader::Find(shader), shader);
    for (const std::string& p : m->GetShader()->GetColorProperties()) m->SetColor(p, c);
    return m;
}

// The registry is static state that outlives a test, so it is emptied on both sides of each one.
class MapMaterialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MapMaterials::ClearMaterials();
        // Clearing the layers need not clear the pending-change flag, which is static too; this
        // call uses it up before the test body starts.
        MapMaterials::UpdateMaterials();  // nothing is pending
    }
    // Runs before the fixture's members are destroyed, so the registry lets go of its materials
    // while the app still exists.
    void TearDown() override { MapMaterials::ClearMaterials(); }
    test::TestApp app;
    engine::MemoryLogSink log;
};

// A layer answers for a name when its own name is the beginning of that name, and the first such
// layer in registration order wins. Both orders of the same two names are tried, because the order
// decides how many records there are.
TEST_F(MapMaterialsTest, PrefixLookupAndTheShadowingItCauses) {
    // Registered longer name first: each layer keeps its own record.
    MapMaterials::AddMaterial(Make("Multiply"), "PrisonShadows", MT::MT_Shadow);
    MapMaterials::AddMaterial(Make("Sprite"), "Prison", MT::MT_TileOrGameObject);
    EXPECT_EQ(MapMaterials::GetTotalLayers(), 2);
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex("PrisonShadows"), 0);
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex("Prison"), 1);
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex("PrisonLights"), 1) << "any name that \"Prison\" begins";
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex("Prisons2"), 1);
    // The second argument turns off the fallback to "Default", so -1 here speaks for the name
    // comparison alone.
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex("prison", false), -1) << "case counts";
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex(""), -1);

    // The other order: "Prison" answers for "PrisonShadows", whose materials join it.
    MapMaterials::ClearMaterials();
    MapMaterials::AddMaterial(Make("Sprite"), "Prison", MT::MT_TileOrGameObject);
    // Registration finds its record by the same prefix walk: "PrisonShadows" meets "Prison" at
    // index 0, so no second record is made and the shadow becomes material 1 of the first.
    MapMaterials::AddMaterial(Make("Multiply"), "PrisonShadows", MT::MT_Shadow);
    EXPECT_EQ(MapMaterials::GetTotalLayers(), 1);
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex("PrisonShadows"), 0);
    EXPECT_EQ(MapMaterials::m_LayerMaterials[0].Materials.size(), 2u);
    EXPECT_EQ(MapMaterials::GetMaterialIndexFromLayer("PrisonShadows", MT::MT_Shadow), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "list longer names first"));
}

// s_defaultLayer is filled in as a side effect of a lookup, not by registration. These checks
// depend on their order: each lookup changes what the next one finds.
TEST_F(MapMaterialsTest, TheDefaultLayerIsKnownOnlyOnceAWalkHasPassedIt) {
    MapMaterials::AddMaterial(Make("Sprite"), "Prison", MT::MT_TileOrGameObject);
    MapMaterials::AddMaterial(Make("Sprite"), "Default", MT::MT_TileOrGameObject);
    EXPECT_EQ(MapMaterials::s_defaultLayer, -1) << "no walk has reached \"Default\" yet";
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex("Prison"), 0);
    EXPECT_EQ(MapMaterials::s_defaultLayer, -1) << "that walk stopped at \"Prison\"";
    // No registered name begins "Roof", so the walk runs past index 1 and notes "Default" there,
    // although the call itself still answers -1.
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex("Roof", false), -1);
    EXPECT_EQ(MapMaterials::s_defaultLayer, 1) << "the missed walk passed it";
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex("Roof"), 1);
    // Comparing addresses shows that callers get the registry's own set and not a copy of it.
    EXPECT_EQ(MapMaterials::GetMaterialSetForLayer("Roof"), &MapMaterials::m_LayerMaterials[1].Materials);

    MapMaterials::ClearMaterials();
    // The remembered index must go with the layers; a leftover 1 would point past the single layer
    // registered next.
    EXPECT_EQ(MapMaterials::s_defaultLayer, -1);
    MapMaterials::AddMaterial(Make("Sprite"), "Prison", MT::MT_TileOrGameObject);
    EXPECT_EQ(MapMaterials::GetLayerMaterialIndex("Roof"), -1) << "without a \"Default\" layer a miss is -1";
    EXPECT_EQ(MapMaterials::GetMaterialSetForLayer("Roof"), nullptr);
    EXPECT_EQ(MapMaterials::GetMaterialFromLayer("Roof", MT::MT_TileOrGameObject), nullptr);
    // The overload taking an index has no fallback: 7 is outside the one-layer list and gives -1.
    EXPECT_EQ(MapMaterials::GetMaterialIndexFromLayer(7, MT::MT_TileOrGameObject), -1);
}

TEST_F(MapMaterialsTest, RegistrationRefusalsAndStoredColours) {
    MapMaterials::AddMaterial(Make("Sprite"), "", MT::MT_TileOrGameObject);
    MapMaterials::AddMaterial(nullptr, "Prison", MT::MT_TileOrGameObject);
    MapMaterials::AddMaterial(Make("Sprite"), "Prison", MT::MT_Total);
    MapMaterials::AddMaterial(Make("Sprite"), "Prison", static_cast<MT>(-1));
    // A refused registration must not leave an empty layer record behind, whichever argument was
    // at fault.
    EXPECT_EQ(MapMaterials::GetTotalLayers(), 0);

    // The stored colour is read from the material at registration: _Color if the shader has it,
    // otherwise _TintColor, otherwise white. The three shaders take one branch each.
    MapMaterials::AddMaterial(Make("Sprite", {1, 0, 0, 0.5f}), "Prison", MT::MT_TileOrGameObject);
    MapMaterials::AddMaterial(Make("Tint Additive", {0, 1, 0, 1}), "Prison", MT::MT_Light);
    MapMaterials::AddMaterial(Make("Unlit Texture"), "Prison", MT::MT_Water);
    const auto& layer = MapMaterials::m_LayerMaterials[0];
    EXPECT_EQ(layer.Colors[0], (Color{1, 0, 0, 0.5f})) << "its _Color";
    EXPECT_EQ(layer.Colors[1], (Color{0, 1, 0, 1})) << "its _TintColor";
    EXPECT_EQ(layer.Colors[2], Color::white()) << "neither";
    EXPECT_EQ(layer.Types[1], MT::MT_Light);
}

// The material's colour is worked out anew from the stored colour and the two flags on each write.
// Nothing is worked back from the material, which is why the last comparisons can be exact.
TEST_F(MapMaterialsTest, DarkenAndHideAreAppliedOnWriteAndUndoneExactly) {
    auto tile = Make("Sprite", {1, 0.5f, 0.25f, 1});
    auto light = Make("Tint Additive", {1, 0.5f, 0.25f, 1});
    MapMaterials::AddMaterial(tile, "Prison", MT::MT_TileOrGameObject);
    MapMaterials::AddMaterial(light, "Prison", MT::MT_Light);
    MapMaterials::UpdateMaterials();

    // The setter marks a change; the material itself is repainted by UpdateMaterials.
    MapMaterials::SetLayerToDarken("Prison", true);
    MapMaterials::UpdateMaterials();
    const Color dark = tile->GetColor("_Color");
    // Darkening multiplies red, green and blue by 0.6 and leaves alpha: 1, 0.5, 0.25 become 0.6,
    // 0.3, 0.15.
    EXPECT_FLOAT_EQ(dark.r, 0.6f);
    EXPECT_FLOAT_EQ(dark.g, 0.3f);
    EXPECT_FLOAT_EQ(dark.b, 0.15f);
    EXPECT_FLOAT_EQ(dark.a, 1.0f);
    EXPECT_FLOAT_EQ(light->GetColor("_TintColor").r, 0.6f)
        << "written into _TintColor when there is no _Color";
    EXPECT_EQ(MapMaterials::m_LayerMaterials[0].Colors[0], (Color{1, 0.5f, 0.25f, 1}))
        << "the stored colour stays";

    // Darken is still on here, so this also settles which flag wins when both are set.
    MapMaterials::SetLayerToHidden("Prison", true);
    MapMaterials::UpdateMaterials();
    EXPECT_EQ(tile->GetColor("_Color"), (Color{1, 0.5f, 0.25f, 0}))
        << "hidden: alpha 0, darkening not applied";

    MapMaterials::SetLayerToHidden("Prison", false);
    MapMaterials::SetLayerToDarken("Prison", false);
    MapMaterials::UpdateMaterials();
    EXPECT_EQ(tile->GetColor("_Color"), (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(light->GetColor("_TintColor"), (Color{1, 0.5f, 0.25f, 1}));
}

TEST_F(MapMaterialsTest, NoChangeMeansNoWrite) {
    auto tile = Make("Sprite", {0.5f, 0.5f, 0.5f, 1});
    MapMaterials::AddMaterial(tile, "Prison", MT::MT_TileOrGameObject);
    MapMaterials::UpdateMaterials();
    EXPECT_FALSE(MapMaterials::s_ColoursChanged);
    // Someone else paints the material; setters that change nothing must not make a write undo it.
    tile->SetColor("_Color", Color::red());
    // Red, green and blue equal the stored ones. The differing alpha of 0.1 is ignored, so this
    // must not count as a change.
    MapMaterials::SetLayerColour("Prison", {0.5f, 0.5f, 0.5f, 0.1f});
    MapMaterials::SetLayerAlpha("Prison", 1.0f);
    MapMaterials::SetLayerToDarken("Prison", false);
    MapMaterials::SetLayerToHidden("Prison", false);
    EXPECT_FALSE(MapMaterials::s_ColoursChanged);
    MapMaterials::UpdateMaterials();
    // Red survives because UpdateMaterials leaves materials alone while the flag is down; an
    // unconditional write would bring back the grey.
    EXPECT_EQ(tile->GetColor("_Color"), Color::red());

    MapMaterials::SetLayerColour("Prison", {0.2f, 0.5f, 0.5f, 0.1f});
    EXPECT_TRUE(MapMaterials::s_ColoursChanged);
    MapMaterials::UpdateMaterials();
    EXPECT_EQ(tile->GetColor("_Color"), (Color{0.2f, 0.5f, 0.5f, 1})) << "the colour's alpha is not used";
}

TEST_F(MapMaterialsTest, TintAndAlphaReachOnlyTheirKindsAndLayers) {
    for (const char* layer : {"Underground", "Prison", "Vent"}) {
        MapMaterials::AddMaterial(Make("Sprite"), layer, MT::MT_TileOrGameObject);
        MapMaterials::AddMaterial(Make("Multiply"), layer, MT::MT_Shadow);
        MapMaterials::AddMaterial(Make("Tint Additive"), layer, MT::MT_Light);
        MapMaterials::AddMaterial(Make("Sprite"), layer, MT::MT_Water);
    }
    // A colour for the layers reaches tiles and water, materials 0 and 3, and passes over shadows
    // and lights.
    MapMaterials::SetAllLayersColour({0.25f, 0.25f, 0.5f, 1});
    for (const auto& layer : MapMaterials::m_LayerMaterials) {
        EXPECT_EQ(layer.Colors[0], (Color{0.25f, 0.25f, 0.5f, 1}));
        EXPECT_EQ(layer.Colors[1], Color::white()) << "shadows keep theirs";
        EXPECT_EQ(layer.Colors[2], Color::white()) << "lights keep theirs";
        EXPECT_EQ(layer.Colors[3], (Color{0.25f, 0.25f, 0.5f, 1}));
    }
    MapMaterials::SetAllLayersMaterialsAlpha(MT::MT_Shadow, 0.5f);
    MapMaterials::SetRangeLayersMaterialsAlpha(-3, 100, MT::MT_Light, 0.25f);
    // Both ends of the range are included, so 1 to 1 means "Prison" alone.
    MapMaterials::SetRangeLayersMaterialsAlpha(1, 1, MT::MT_Water, 0.75f);
    MapMaterials::SetLayerMaterialAlpha(0, 9, 0.1f);
    MapMaterials::SetLayerMaterialAlpha(9, 0, 0.1f);
    // Reaches the four kinds of "Vent" and comes last, so 0.9 replaces what the calls above gave
    // that layer.
    MapMaterials::SetLayerAlpha("Vent", 0.9f);
    for (int i = 0; i < 3; ++i) {
        const auto& c = MapMaterials::m_LayerMaterials[static_cast<size_t>(i)].Colors;
        EXPECT_FLOAT_EQ(c[1].a, i == 2 ? 0.9f : 0.5f) << i;
        EXPECT_FLOAT_EQ(c[2].a, i == 2 ? 0.9f : 0.25f) << "start -3, end 100 covers every layer; " << i;
        // Water over the three layers: 1.0 untouched, 0.75 from the range 1 to 1, then 0.9 from
        // the layer's own alpha.
        EXPECT_FLOAT_EQ(c[3].a, i == 2 ? 0.9f : i == 1 ? 0.75f : 1.0f) << i;
        EXPECT_FLOAT_EQ(c[0].a, i == 2 ? 0.9f : 1.0f) << "bad indices change nothing; " << i;
    }
}

TEST_F(MapMaterialsTest, ObjectsTakeTheirLayersMaterial) {
    auto tile = Make("Sprite");
    auto shadow = Make("Multiply");
    MapMaterials::AddMaterial(tile, "Prison", MT::MT_TileOrGameObject);
    MapMaterials::AddMaterial(shadow, "Prison", MT::MT_Shadow);
    auto* brace = engine::GameObject::Create("Brace");
    auto* renderer = brace->AddComponent<engine::SpriteRenderer>();
    auto* child = engine::GameObject::Create("Top", brace->GetTransform());
    auto* childRenderer = child->AddComponent<engine::SpriteRenderer>();
    // This child has no renderer; the recursive calls below have to step over it.
    engine::GameObject::Create("Plain", brace->GetTransform());

    MapMaterials::SetObjectsMaterial(brace, "Prison", MT::MT_Shadow, false);
    EXPECT_EQ(renderer->GetSharedMaterial(), shadow);
    EXPECT_EQ(renderer->GetSortingLayerName(), "Prison");
    EXPECT_NE(childRenderer->GetSharedMaterial(), shadow);
    // "PrisonItems" is found through the prefix "Prison". The last argument, true, carries the
    // change on to the children.
    MapMaterials::SetObjectsMaterial(brace, "PrisonItems", MT::MT_TileOrGameObject, true);
    EXPECT_EQ(renderer->GetSharedMaterial(), tile);
    EXPECT_EQ(childRenderer->GetSharedMaterial(), tile);
    EXPECT_EQ(childRenderer->GetSortingLayerName(), "Prison") << "the registered layer's own name";

    // Four ways to miss: a kind the layer lacks, a layer not registered with no "Default" to stand
    // in, a null object, and material index 5 of 2.
    MapMaterials::SetObjectsMaterial(brace, "Prison", MT::MT_Light, true);
    MapMaterials::SetObjectsMaterial(brace, "Roof", MT::MT_Shadow, true);
    MapMaterials::SetObjectsMaterial(nullptr, "Prison", MT::MT_Shadow, true);
    MapMaterials::SetObjectsMaterial(brace, 0, 5, true);
    EXPECT_EQ(renderer->GetSharedMaterial(), tile) << "unknown layers, kinds and indices change nothing";
}

}  // namespace

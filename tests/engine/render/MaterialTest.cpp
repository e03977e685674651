// Materials: shared and per-renderer colours, shaders and properties, lights.
#include "RenderFixture.h"
#include "engine/render/Material.h"

namespace rendertest {
namespace {
using engine::Color;
using engine::Color32;
using engine::Material;
using engine::Shader;

TEST(Shader, PropertiesByShader) {
    // Whether a shader offers the plain colour property, the tint property or neither; no shader
    // in the table has both.
    struct Row {
        const char* shader;
        bool color, tint;
    };
    for (Row r :
         {Row{"Sprite", true, false}, Row{"Sprite Lit", true, false}, Row{"Tint Additive", false, true},
          Row{"Tint Alpha", false, true}, Row{"Multiply", true, false}, Row{"Unlit Texture", false, false}}) {
        auto m = Material::Create(Shader::Find(r.shader));
        EXPECT_EQ(m->HasProperty("_Color"), r.color) << r.shader;
        EXPECT_EQ(m->HasProperty("_TintColor"), r.tint) << r.shader;
    }
    EXPECT_EQ(Shader::Find("No Such Shader"), nullptr);
    auto m = Material::Create(Shader::Find("Unlit Texture"));
    // The call is quietly ignored, so the read below gets the white default and not red.
    m->SetColor("_Color", Color::red());
    EXPECT_EQ(m->GetColor("_Color"), Color::white()) << "a property the shader lacks is not stored";
}

TEST(Shader, SwitchingShadersKeepsSharedProperties) {
    auto m = Material::Create(Shader::Find("Sprite"));
    m->SetColor("_Color", {0.5f, 0.25f, 1, 1});
    // The shader switches are made on a copy, so the last check can show that the two share no
    // property values.
    auto copy = m->Clone();
    // Both sprite shaders have _Color, so its value is carried over.
    copy->SetShader(Shader::Find("Sprite Lit"));
    EXPECT_EQ(copy->GetColor("_Color"), (Color{0.5f, 0.25f, 1, 1}));
    // The tint shader has a property of another name; it starts at white and does not take over
    // the old colour.
    copy->SetShader(Shader::Find("Tint Alpha"));
    EXPECT_FALSE(copy->HasProperty("_Color"));
    EXPECT_EQ(copy->GetColor("_TintColor"), Color::white());
    EXPECT_EQ(m->GetColor("_Color"), (Color{0.5f, 0.25f, 1, 1})) << "the original is untouched";
}

TEST_F(RenderTest, ChangingASharedMaterialChangesEveryRendererUsingIt) {
    MakeCamera();
    // No shader is named, yet the material must end up with one that has _Color, or the colours
    // set below would be dropped.
    auto shared = Material::Create(nullptr, "Floor");
    // White texels leave the material's colour unchanged when multiplied, so the pixels show that
    // colour exactly.
    auto white = Solid({255, 255, 255, 255});
    auto* a = Put(white, {-1, 0, 0});
    auto* b = Put(white, {1, 0, 0});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    engine::Image img = Shot();
    EXPECT_EQ(img.GetPixel(16, 32), (Color32{255, 255, 255, 255}));

    // Neither renderer is touched. Pixel 16 is world x = -1 and pixel 48 is x = 1, so both sprites
    // are checked.
    shared->SetColor("_Color", Color::red());
    img = Shot();
    EXPECT_EQ(img.GetPixel(16, 32), kRed);
    EXPECT_EQ(img.GetPixel(48, 32), kRed);

    // A per-renderer instance starts as a copy and then goes its own way.
    engine::Material* own = b->GetMaterial();
    EXPECT_EQ(own->GetName(), "Floor (Instance)");
    EXPECT_EQ(b->GetMaterial(), own) << "made once";
    own->SetColor("_Color", Color::blue());
    shared->SetColor("_Color", Color::green());
    img = Shot();
    EXPECT_EQ(img.GetPixel(16, 32), kGreen);
    EXPECT_EQ(img.GetPixel(48, 32), kBlue);
}

TEST_F(RenderTest, RendererColourMultipliesTheMaterialAndTintColourWorks) {
    MakeCamera();
    auto* r = Put(Solid({255, 255, 255, 255}));
    auto m = Material::Create(Shader::Find("Tint Alpha"));
    m->SetColor("_TintColor", {1, 0.5f, 1, 1});
    r->SetSharedMaterial(m);
    r->SetColor({1, 1, 0, 1});
    // White texels times renderer colour (1, 1, 0) times tint (1, 0.5, 1) give (1, 0.5, 0), and
    // half of 255 rounds up to 128.
    EXPECT_EQ(Shot().GetPixel(32, 32), (Color32{255, 128, 0, 255}));
    m->SetColor("_TintColor", {1, 1, 1, 0});
    EXPECT_EQ(Shot().GetPixel(32, 32), kBlack) << "alpha 0 draws nothing";
}

TEST_F(RenderTest, AmbientAndLightsTintLitMaterialsOnly) {
    MakeCamera();
    auto lit = Material::Create(Shader::Find("Sprite Lit"));
    auto* a = Put(Solid({255, 255, 255, 255}), {-1, 0, 0});
    a->SetSharedMaterial(lit);
    Put(Solid({255, 255, 255, 255}), {1, 0, 0});  // unlit default material
    // Half of white is 128 on the lit sprite; the unlit one beside it must stay at 255.
    engine::RenderSettings::SetAmbientLight({0.5f, 0.5f, 0.5f, 1});
    engine::Image img = Shot();
    EXPECT_EQ(img.GetPixel(16, 32), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(img.GetPixel(48, 32), (Color32{255, 255, 255, 255}));

    auto* sun = engine::GameObject::Create("Directional Light")->AddComponent<engine::Light>();
    sun->SetColor({0.5f, 0.0f, 0.5f, 1});
    // Light is added to the ambient before it multiplies the texels: red and blue get 0.5 + 0.5 =
    // 1, green 0.5 + 0 and so stays at 128.
    EXPECT_EQ(Shot().GetPixel(16, 32), (Color32{255, 128, 255, 255}));
    sun->GetGameObject()->SetActive(false);
    EXPECT_EQ(Shot().GetPixel(16, 32), (Color32{128, 128, 128, 255})) << "a light switched off adds nothing";

    auto* spotGo = engine::GameObject::Create("Spot Light");
    spotGo->GetTransform()->SetPosition({-1, 0, 0});
    auto* spot = spotGo->AddComponent<engine::Light>();
    spot->SetType(engine::Light::Type::Spot);
    spot->SetRange(2.0f);
    // The sun is off, so the ambient half plus the spot has to reach full white; the sum is capped
    // at 255.
    EXPECT_EQ(Shot().GetPixel(16, 32), (Color32{255, 255, 255, 255})) << "the spot is right on it";
    // Six units from the sprite at -1, three times the range, which leaves only the ambient light.
    spotGo->GetTransform()->SetPosition({5, 0, 0});
    EXPECT_EQ(Shot().GetPixel(16, 32), (Color32{128, 128, 128, 255})) << "out of the spot's range";
}

}  // namespace
}  // namespace rendertest

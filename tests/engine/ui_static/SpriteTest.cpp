// Atlas sprites: sliced geometry, minimum sizes, pixel-perfect sizes, the generated UI atlas.
#include "UiFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/ui/UITexture.h"

namespace uitest {
namespace {
using namespace engine;

// Checks how atlas sprites and texture widgets turn their settings into quads, sizes and screen
// pixels. Apart from the atlas test, each test builds a panel and one widget through the fixture,
// changes its settings and reads the result back from the widget; the texture test also renders
// the screen and samples it. The atlas test loads the default atlas instead, so it needs that
// asset on disk. QuadRect holds the expected corners of one quad, measured from the widget's
// centre with y upwards.
struct QuadRect {
    float x0, y0, x1, y1;
};

TEST_F(UiTest, SlicedSpriteKeepsItsCornersAndStretchesTheMiddle) {
    UIPanel* p = Panel(0);
    auto* s = Widget<UISprite>(p->GetTransform(), 100, 40);
    s->SetAtlas(TestAtlas());
    s->SetSpriteName("Sliced");
    s->SetType(UISprite::Type::Sliced);
    const auto& quads = s->GetGeometry().Quads();
    // The loop below indexes nine quads, so a wrong count has to end the test here. The widget
    // spans -50..50 by -20..20, and borders of 4 put the inner cuts at x = -46 and 46, y = -16 and
    // 16.
    ASSERT_EQ(quads.size(), 9u);
    // Rows from the top: corners 4 x 4, edges stretched, the centre 92 x 32.
    const QuadRect want[9] = {
        {-50, 16, -46, 20},   {-46, 16, 46, 20},   {46, 16, 50, 20},   // top
        {-50, -16, -46, 16},  {-46, -16, 46, 16},  {46, -16, 50, 16},  // middle
        {-50, -20, -46, -16}, {-46, -20, 46, -16}, {46, -20, 50, -16},
    };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads[i].x0, want[i].x0);
        EXPECT_EQ(quads[i].y0, want[i].y0);
        EXPECT_EQ(quads[i].x1, want[i].x1);
        EXPECT_EQ(quads[i].y1, want[i].y1);
    }
    EXPECT_EQ(quads[0].u0, 0.0f) << "the top-left corner shows the top-left texels";
    EXPECT_EQ(quads[0].v1, 4.0f);
    // Texture coordinates are compared in texels, not 0..1: the centre runs from 4 to 16 - 4 = 12.
    EXPECT_EQ(quads[4].u0, 4.0f);
    EXPECT_EQ(quads[4].u1, 12.0f) << "the centre shows the middle texels";

    s->SetFillCenter(false);
    EXPECT_EQ(s->GetGeometry().Quads().size(), 8u);
}

TEST_F(UiTest, SlicedSpriteIsNeverSmallerThanItsBorders) {
    UIPanel* p = Panel(0);
    for (float pixelSize : {1.0f, 2.0f}) {
        SCOPED_TRACE(pixelSize);
        auto* s = Widget<UISprite>(p->GetTransform(), 100, 40);
        s->SetAtlas(TestAtlas({255, 255, 255, 255}, pixelSize));
        s->SetSpriteName("Sliced");
        s->SetType(UISprite::Type::Sliced);
        // Two opposite borders of 4 texels make 8, scaled by the pixel size: 8 units at 1, 16 at
        // 2.
        int min = static_cast<int>(8 * pixelSize);
        EXPECT_EQ(s->GetMinWidth(), min);
        s->SetDimensions(3, 3);
        EXPECT_EQ(s->GetWidth(), min);
        EXPECT_EQ(s->GetHeight(), min);
        s->SetType(UISprite::Type::Simple);
        s->MakePixelPerfect();
        EXPECT_EQ(s->GetWidth(), static_cast<int>(16 * pixelSize)) << "pixel perfect: texels x pixel size";
    }
}

TEST_F(UiTest, TheGeneratedAtlasCarriesButtonBorders) {
    auto atlas = UIAtlas::Get(UIAtlas::GetDefaultPath());
    ASSERT_NE(atlas, nullptr) << "tools/artgen draws Atlases/UiAtlas at build time";
    for (const char* name : {"UI_Button", "UI_Button_Hover", "UI_Button_Pressed", "UI_Button_Disabled",
                             "PanelBackground", "SliderBackground"}) {
        SCOPED_TRACE(name);
        const UIAtlas::SpriteData* d = atlas->GetSprite(name);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->HasBorder()) << "sliced sprites need borders";
    }
    ASSERT_NE(atlas->GetSprite("Checkbox"), nullptr);
    EXPECT_FALSE(atlas->GetSprite("Checkbox")->HasBorder());
}

TEST_F(UiTest, AnUnknownSpriteDrawsNothing) {
    UIPanel* p = Panel(0);
    auto* s = Widget<UISprite>(p->GetTransform(), 10, 10);
    s->SetSpriteName("NoSuchSprite");
    EXPECT_TRUE(s->GetGeometry().Empty());
}

TEST_F(UiTest, TextureWidgetShowsARenderTexture) {
    auto rt = RenderTexture::Create(8, 8, 0, "view");
    {
        Image fill(8, 8, {0, 200, 0, 255});
        rt->SetPixels(fill);
    }
    UIPanel* p = Panel(0);
    auto* t = Widget<UITexture>(p->GetTransform(), 20, 20);
    t->SetMainTexture(rt);
    Image img = Shot();
    // With the 200 x 100 screen this samples image pixel (100, 49), well inside the 20 x 20
    // widget.
    EXPECT_EQ(PixelAt(img, 0, 0), (Color32{0, 200, 0, 255}));
    t->SetUVRect({0.0f, 0.0f, 0.5f, 0.5f});
    t->MakePixelPerfect();
    // Half of the 8-texel width is shown, hence 4.
    EXPECT_EQ(t->GetWidth(), 4);
}

}  // namespace
}  // namespace uitest

// The widget test screen builds and draws headless.
#include "UiFixture.h"

#include "engine/ui/UIShowcase.h"

namespace uitest {
namespace {
using namespace engine;

TEST(UiShowcase, DrawsEveryWindowOffScreen) {
    test::TestApp app;
    RenderModule::Get()->SetScreenSize(1280, 720);
    UIRoot* root = UIShowcase::Build();
    app.Frames(2);
    auto* cam = root->GetGameObject()->GetComponentInChildren<UICamera>();
    ASSERT_NE(cam, nullptr);
    size_t drawn = UIModule::Get()->GetDrawOrder(*cam).size();
    EXPECT_GT(drawn, 60u);
    Image img = RenderModule::Get()->RenderScreenToImage();
    ASSERT_EQ(img.Width(), 1280);
    EXPECT_EQ(img.GetPixel(2, 700), (Color32{0x18, 0x1A, 0x21, 255})) << "the backdrop fills the screen";
    EXPECT_NE(img.GetPixel(220, 160), img.GetPixel(2, 700)) << "the buttons window is drawn";
}

}  // namespace
}  // namespace uitest

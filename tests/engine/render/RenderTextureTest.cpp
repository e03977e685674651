// Render textures, read-back, PNG and screenshots.
#include <SDL_image.h>

#include <filesystem>

#include "RenderFixture.h"
#include "ScratchFolder.h"
#include "engine/core/Log.h"

namespace rendertest {
namespace {
using engine::Color32;

TEST_F(RenderTest, CameraDrawsIntoARenderTextureThatReadsBack) {
    auto rt = engine::RenderTexture::Create(32, 16, 24, "Preview");
    EXPECT_EQ(rt->GetDepthBits(), 24);
    auto* cam = MakeCamera({0, 0, -10}, 0.5f, "PiPCamera");  // 1 x 1 units of height, 2 wide
    // MakeCamera tags every camera as the main one; this one gives the tag up, leaving it to the
    // screen camera made further down.
    cam->GetGameObject()->SetTag("Untagged");
    cam->SetTargetTexture(rt);
    cam->SetBackgroundColor(engine::Color::blue());
    // One unit is 16 pixels here too, and the sprite spans x from 0 to 1, so it fills pixels 16 to
    // 31 of the texture.
    Put(Solid(kRed), {0.5f, 0, 0});
    app.Frames(1);
    engine::Image img = rt->ReadPixels();
    // Size mismatches end the test here, before pixels outside a smaller picture are read.
    ASSERT_EQ(img.Width(), 32);
    ASSERT_EQ(img.Height(), 16);
    EXPECT_EQ(img.GetPixel(24, 8), kRed) << "right half: the sprite";
    EXPECT_EQ(img.GetPixel(4, 8), kBlue) << "left half: background";
    EXPECT_EQ(cam->GetAspect(), 2.0f) << "the aspect follows the texture";

    // PNG bytes decode to the same picture.
    std::vector<uint8_t> png = img.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    engine::Image back = engine::Image::DecodePNG(png);
    // PNG is lossless, so the bytes have to match exactly, alpha included.
    EXPECT_EQ(back.Bytes(), img.Bytes());

    // A render texture drawn by a screen camera shows this frame's picture.
    MakeCamera();
    // At 16 texels a unit the picture is 2 x 1 units and covers screen columns 16 to 47. Screen
    // pixel 40 is thus texture column 24, red, and pixel 20 is column 4, blue.
    auto shown = engine::Sprite::Create(rt, {0, 0, 32, 16}, {0.5f, 0.5f}, 16.0f);
    auto* screenSprite = Put(shown, {0, 0, 0});
    screenSprite->GetGameObject()->SetLayer(5);
    // The sprite showing the texture also stands in this camera's view, so its layer is masked out
    // to keep the texture from being drawn into itself.
    cam->SetCullingMask(~(1u << 5));
    app.Frames(1);
    engine::Image screen = Shot();
    EXPECT_EQ(screen.GetPixel(40, 32), kRed);
    EXPECT_EQ(screen.GetPixel(20, 32), kBlue);
}

TEST_F(RenderTest, ReleasedRenderTextureIsMadeAgainOnUse) {
    auto rt = engine::RenderTexture::Create(8, 8);
    auto* cam = MakeCamera();
    cam->SetTargetTexture(rt);
    cam->SetBackgroundColor(engine::Color::green());
    app.Frames(1);
    EXPECT_EQ(rt->ReadPixels().GetPixel(4, 4), kGreen);
    rt->Release();
    EXPECT_FALSE(rt->IsCreated());
    // After a release there is nothing to read until a camera draws into the texture again, so the
    // caller gets an empty image.
    EXPECT_TRUE(rt->ReadPixels().Empty());
    // The camera still has the texture as its target, so the next frame makes it again without any
    // call from the test.
    app.Frames(1);
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_EQ(rt->ReadPixels().GetPixel(4, 4), kGreen);
}

TEST_F(RenderTest, ScreenshotWritesThePngOfTheScreen) {
    MakeCamera()->SetBackgroundColor(engine::Color::blue());
    Put(Solid(kRed));
    test::ScratchFolder scratch;
    std::string path = scratch / "shot.png";
    ASSERT_TRUE(render->SaveScreenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    // The image is read after the surface is freed, so it needs its own copy of the pixels.
    engine::Image img = engine::Image::FromSurface(s);
    SDL_FreeSurface(s);
    EXPECT_EQ(img.Width(), 64);
    EXPECT_EQ(img.Height(), 64);
    EXPECT_EQ(img.GetPixel(32, 32), kRed);
    // The sprite covers pixels 24 to 39 only, so the corner shows the background.
    EXPECT_EQ(img.GetPixel(2, 2), kBlue);
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    engine::MemoryLogSink log;
    // The folder does not exist, so the save has to report false and log the reason.
    EXPECT_FALSE(render->SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot write"));
}

TEST(Image, BadBytesGiveAnEmptyPictureAndAnError) {
    engine::MemoryLogSink log;
    EXPECT_TRUE(engine::Image::DecodePNG({1, 2, 3, 4}).Empty());
    EXPECT_TRUE(engine::Image::LoadFile("/nonexistent.png").Empty());
    EXPECT_EQ(engine::Texture::LoadFromFile("/nonexistent.png"), nullptr);
    // Three calls fail above, and each is expected to log at least one error. Images report
    // failure by being empty, textures by a null pointer.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 3);
}

}  // namespace
}  // namespace rendertest

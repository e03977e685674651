// A window without a hardware renderer (SDL's dummy video driver has none) draws into the software
// target and shows it: what the window shows is what a screenshot of the same frame shows, also
// after the window changes size.
#include <SDL.h>

#include "RenderFixture.h"
#include "engine/render/SoftwareWindowDevice.h"
#include "engine/render/Window.h"

namespace {

using namespace rendertest;

TEST_F(RenderTest, ASoftwareWindowShowsTheSoftwareTargetsPicture) {
    auto* window = app.App().AddModule<engine::WindowModule>();
    if (!window->Open("test", 64, 48)) GTEST_SKIP() << "no window can be opened here";
    MakeCamera();
    Put(Solid(kRed), {-0.5f, 0.0f, 0.0f});
    Put(Solid(kBlue), {0.5f, 0.5f, 0.0f});
    app.Frames(1);
    engine::RenderDevice& screen = render->GetScreenDevice();
    ASSERT_NE(dynamic_cast<engine::SoftwareWindowDevice*>(&screen), nullptr);
    for (int size : {0, 1}) {
        if (size == 1) {
            SDL_SetWindowSize(window->GetWindow(), 80, 40);
            app.Frames(1);
        }
        const engine::Image shown = screen.ReadPixels();
        const engine::Image shot = Shot();
        ASSERT_EQ(shown.Width(), size ? 80 : 64);
        ASSERT_EQ(shown.Height(), size ? 40 : 48);
        EXPECT_EQ(shown.Bytes(), shot.Bytes()) << "window size " << shown.Width() << "x" << shown.Height();
        EXPECT_EQ(shown.GetPixel(shown.Width() / 2 - 8, shown.Height() / 2), kRed);
    }
}

}  // namespace

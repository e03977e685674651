// The loggers test scene through the runner: both windows drawn over the scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/render/Image.h"
#include "frontend/GameRunner.h"

namespace {

// Pixels of the rectangle in the colour (text of one level).
int Count(const engine::Image& image, int x0, int y0, int x1, int y1, engine::Color32 colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += image.GetPixel(x, y) == colour;
    return n;
}

TEST(LoggersTestScene, BothLogsShowOverTheScene) {
    auto path =
        std::filesystem::temp_directory_path() / ("cellbreak-loggers-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--frames", "10", "--test-scene", "loggers", "--screenshot",
                       path.string()}),
              0);
    const engine::Image image = engine::Image::LoadFile(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(image.Width(), 1280);
    const engine::Color32 green{0, 255, 0, 255}, cyan{0, 255, 255, 255};
    // The step log at the left edge, the tracked log at the right, both from the top.
    EXPECT_GT(Count(image, 0, 0, 320, 480, green), 20);
    EXPECT_GT(Count(image, 0, 0, 640, 480, cyan), 20) << "the step log's footer";
    EXPECT_GT(Count(image, 960, 0, 1280, 200, green), 20);
    EXPECT_GT(Count(image, 640, 0, 1280, 200, cyan), 20) << "the tracked log's header and footer";
    EXPECT_EQ(Count(image, 0, 500, 1280, 720, green), 0) << "nothing below the windows";
}

}  // namespace

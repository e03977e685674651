// The runner's --screenshot option writes the last headless frame as a PNG.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Image.h"
#include "frontend/GameRunner.h"

namespace {

// Runs the game in-process without a window and checks its exit codes: 0 with a 1280x720 picture
// left on disk, 1 for a path in a missing folder, 2 when the option has no value.
TEST(GameRunner, HeadlessScreenshotWritesThePicture) {
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    auto path =
        std::filesystem::temp_directory_path() / ("cellbreak-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--frames", "3", "--screenshot", path.string()}), 0);
    engine::Image img = engine::Image::LoadFile(path.string());
    EXPECT_EQ(img.Width(), 1280);
    EXPECT_EQ(img.Height(), 720);
    std::filesystem::remove(path);
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--frames", "1", "--screenshot", "/nonexistent-dir/x.png"}),
              1);
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--screenshot"}), 2) << "the option needs a file";
}

}  // namespace

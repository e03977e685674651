// The runner's "sounds" test scene plays the generated sounds from scripted key presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "frontend/GameRunner.h"

namespace {

TEST(GameRunner, SoundTestScenePlaysSoundsFromKeys) {
    auto script =
        std::filesystem::temp_directory_path() / ("cellbreak-sounds-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "at 2 press 1\nat 3 release 1\nat 3 press 5\nat 4 press m\nat 6 press p\n";
    engine::MemoryLogSink log;
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--frames", "8", "--test-scene", "sounds", "--input",
                       script.string()}),
              0);
    EXPECT_TRUE(log.Contains("played Sounds/Bell"));
    EXPECT_TRUE(log.Contains("played Sounds/Door"));
    EXPECT_TRUE(log.Contains("music Music/TestLoopA"));
    EXPECT_TRUE(log.Contains("effects paused"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    std::filesystem::remove(script);
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--frames", "1", "--test-scene", "nothing"}), 2);
}

}  // namespace

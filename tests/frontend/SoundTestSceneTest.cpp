// The runner's "sounds" test scene plays the generated sounds from scripted key presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UILabel.h"
#include "frontend/GameRunner.h"
#include "frontend/SoundTestScene.h"

namespace {

// The run gets 8 frames because the script's last key goes down at frame 6, so each key is handled
// before the runner stops by itself and returns 0. Keys 1 and 5 give the bell and the door, m the
// music and p the pause.
TEST(GameRunner, SoundTestScenePlaysSoundsFromKeys) {
    // The process id in the name keeps test processes that run side by side from writing over each
    // other's script.
    auto script =
        std::filesystem::temp_directory_path() / ("cellbreak-sounds-" + std::to_string(::getpid()) + ".txt");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // RunGame opens the file.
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

// In a window the keys are on screen, and so is what the last one did.
TEST(SoundTestScene, ShowsItsKeysAndTheLastActionOnScreen) {
    test::TestApp app;
    engine::MemoryLogSink log;
    engine::GameObject::Create("SoundTest")->AddComponent<SoundTestScene>();
    app.Frames(1);
    engine::GameObject* help = engine::GameObject::Find("Help");
    ASSERT_NE(help, nullptr);
    const engine::UILabel* label = help->GetComponent<engine::UILabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->GetText().find("1 bell   2 click"), std::string::npos) << label->GetText();
    EXPECT_NE(label->GetText().find("last: -"), std::string::npos);
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::KeyDown;
    e.code = '1';
    // Queue only stores the event. The scene reacts in the next frame, so the label must be read
    // after Frames(1).
    engine::InputModule::Get()->Queue(e);
    app.Frames(1);
    EXPECT_NE(label->GetText().find("last: played Sounds/Bell"), std::string::npos) << label->GetText();
}

}  // namespace

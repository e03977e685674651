// A new game on the first prison, headless, for tests that play the real level.
#pragma once

#include <string>

#include "ScratchFolder.h"
#include "TestApp.h"

namespace test {

// Quiet log, the layer tables and a data folder of its own (or the one given) for its lifetime.
class FirstPrisonLevel {
public:
    explicit FirstPrisonLevel(double frameTime, const std::string& dataFolder = {});
    ~FirstPrisonLevel();
    FirstPrisonLevel(const FirstPrisonLevel&) = delete;
    FirstPrisonLevel& operator=(const FirstPrisonLevel&) = delete;

    // Starts the new game (with the situational hints when asked) and runs frames until loading
    // finishes; false when it has not after maxFrames.
    bool Start(int maxFrames, bool hints = false);
    // Starts the tutorial prison as the first prison's lesson, the way the runner's `--map
    // Tutorial` does, and runs frames until loading finishes; false when the map list has no
    // tutorial prison or loading has not finished after maxFrames.
    bool StartTutorial(int maxFrames);
    // Continues the first prison's saved game from the data folder, the way the front end's
    // Continue does, and runs frames until loading finishes; false when it has not after maxFrames.
    bool Continue(int maxFrames);
    void Frames(int n) { m_App.Frames(n); }
    engine::Application& App() { return m_App.App(); }

private:
    bool RunUntilLoaded(int maxFrames);

    ScratchFolder m_Folder;
    TestApp m_App;
};

}  // namespace test

// The "loggers" developer scene: both on-screen logs filled and shown over a plain scene.
#pragma once

// The step log gets 45 messages of every level (some repeated, one in a colour of its own), the
// tracked log a line per level and a frame counter it updates every frame.
class LoggersTestScene {
public:
    static constexpr int kStepMessages = 45;

    static void Build();
};

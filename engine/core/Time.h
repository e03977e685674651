// Frame and game time of the running application.
#pragma once

namespace engine {

struct TimeState {
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double levelLoadTime = 0.0;  // scaledTime when the level was last loaded
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

// Static access to the current application's time, like the game code expects.
class Time {
public:
    // Scaled seconds of this frame (0 at time scale 0); the fixed step inside FixedUpdate.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float SmoothDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Scaled seconds since start-up (the fixed-step time inside FixedUpdate).
    static float ScaledTime();
    static float UnscaledTime();
    // Wall seconds since start-up; frame-time based when the run uses a fixed frame time.
    static float RealtimeSinceStartup();
    static float TimeSinceLevelLoad();
    static float FixedTime();
    static int FrameCount();
    static float TimeScale();
    // Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime();
    static bool InFixedTimeStep();
};

}  // namespace engine

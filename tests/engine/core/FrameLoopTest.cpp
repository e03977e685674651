// Time and fixed steps of the frame loop, and the module slot order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using engine::Time;

namespace {

// Drives the frame loop with a fixed frame time and checks how many fixed steps it runs, what the
// clock reports and in which order the slots of a frame are called. The step counts come from a
// table of frame times and time scales. The slot order is recorded by a module and a component
// that write into one shared list, and the last test covers how a run ends.
struct FixedCase {
    const char* name;
    double dt;
    float timeScale;
    int frames;
    // Scaled time divided by the 0.02 s step, rounded down: 60 frames of 1/60 s make 1 s, so 50
    // steps.
    uint64_t expectedSteps;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.name;
}

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, FromTheAccumulator) {
    const FixedCase& c = GetParam();
    // The application gets its frame time here, so the count does not depend on how fast the
    // machine runs.
    test::TestApp t(c.dt);
    Time::SetTimeScale(c.timeScale);
    t.Frames(c.frames);
    EXPECT_EQ(t.App().GetFixedStepCount(), c.expectedSteps) << "fixed steps after " << c.frames << " frames";
}

// What is left in the accumulator carries over: three frames at 1/60 s make 0.05 s, which is two
// steps with 0.01 s kept. Scale 0.5 turns 1 s into 0.5 s, hence 25 steps.
INSTANTIATE_TEST_SUITE_P(
    Engine, FixedSteps,
    ::testing::Values(
        FixedCase{.name = "dt60", .dt = 1.0 / 60.0, .timeScale = 1, .frames = 60, .expectedSteps = 50},
        FixedCase{.name = "dt60_three", .dt = 1.0 / 60.0, .timeScale = 1, .frames = 3, .expectedSteps = 2},
        FixedCase{.name = "dt30", .dt = 1.0 / 30.0, .timeScale = 1, .frames = 30, .expectedSteps = 50},
        FixedCase{.name = "dt30_one", .dt = 1.0 / 30.0, .timeScale = 1, .frames = 1, .expectedSteps = 1},
        FixedCase{.name = "scale0", .dt = 1.0 / 60.0, .timeScale = 0, .frames = 120, .expectedSteps = 0},
        FixedCase{.name = "half", .dt = 1.0 / 60.0, .timeScale = 0.5f, .frames = 60, .expectedSteps = 25},
        // A long frame is capped at the maximum delta time (1/3 s): 16 steps, not 50.
        FixedCase{.name = "long_frame", .dt = 1.0, .timeScale = 1, .frames = 1, .expectedSteps = 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameLoop, TimeValuesPerFrame) {
    test::TestApp t(0.1);
    Time::SetTimeScale(0.5f);
    t.Frames(3);
    EXPECT_EQ(Time::FrameCount(), 3);
    // The scale applies to the scaled delta only: 0.1 s times 0.5 is 0.05 s, while the unscaled
    // value stays 0.1 s.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::ScaledTime(), 0.15f, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.3f, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.3f, 1e-6)
        << "fixed frame time drives real time in repeatable runs";
    // Restarts only the time since level load: the two frames that follow add 0.05 s each, giving
    // 0.1 s, although five frames have run by then.
    t.App().ResetLevelTime();
    t.Frames(2);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.1f, 1e-6);
    Time::SetTimeScale(0.0f);
    t.Frames(1);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    // A negative scale is clamped to 0, so time cannot run backwards.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST(FrameLoop, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    struct Probe : engine::Component {
        std::vector<float> fixedDts;
        // Starts as true so that the final check also fails if Update never ran.
        bool inFixedDuringUpdate = true;
        void FixedUpdate() override { fixedDts.push_back(Time::DeltaTime()); }
        void Update() override { inFixedDuringUpdate = Time::InFixedTimeStep(); }
    };
    // A frame of 1/30 s differs from the 0.02 s step, so a frame delta leaking into FixedUpdate
    // would show.
    test::TestApp t(1.0 / 30.0);
    auto* p = engine::GameObject::Create("p")->AddComponent<Probe>();
    t.Frames(3);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(p->fixedDts.empty());
    for (float d : p->fixedDts) EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_FALSE(p->inFixedDuringUpdate);
}

// Points at the vector of the running test and owns nothing. The hooks below use it unchecked, so
// it must be set before the first frame and stay set until the application is gone.
std::vector<std::string>* g_Order = nullptr;

struct OrderModule : engine::Module {
    void PollInput() override { g_Order->push_back("PollInput"); }
    void PhysicsStep(float) override { g_Order->push_back("PhysicsStep"); }
    void FixedRoutines() override { g_Order->push_back("FixedRoutines"); }
    void UIStep() override { g_Order->push_back("UIStep"); }
    void PathCallbacks() override { g_Order->push_back("PathCallbacks"); }
    void Routines() override { g_Order->push_back("Routines"); }
    void Render() override { g_Order->push_back("Render"); }
    void EndOfFrame() override { g_Order->push_back("EndOfFrame"); }
    void AfterFrame() override { g_Order->push_back("AfterFrame"); }
};

struct OrderComponent : engine::Component {
    void FixedUpdate() override { g_Order->push_back("FixedUpdate"); }
    void Update() override { g_Order->push_back("Update"); }
    void LateUpdate() override { g_Order->push_back("LateUpdate"); }
    void OnDestroy() override { g_Order->push_back("OnDestroy"); }
};

TEST(FrameLoop, SlotOrder) {
    std::vector<std::string> order;
    g_Order = &order;
    {
        // The frame time equals one fixed step, so each fixed slot shows up exactly once in the
        // recorded frame.
        test::TestApp t(0.02);
        t.App().AddModule<OrderModule>();
        auto* go = engine::GameObject::Create("o");
        go->AddComponent<OrderComponent>();
        t.Frames(1);
        // Drops the first frame, so the list holds only the one in which the object is destroyed.
        order.clear();
        // Destruction is deferred: the object still gets FixedUpdate, Update and LateUpdate in the
        // next frame, and OnDestroy comes between EndOfFrame and AfterFrame.
        engine::Destroy(go);
        t.Frames(1);
    }
    // Cleared only after the block has destroyed the application, so a hook run during its
    // shutdown still finds the list.
    g_Order = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"PollInput", "FixedUpdate", "PhysicsStep", "FixedRoutines",
                                               "UIStep", "PathCallbacks", "Update", "Routines", "LateUpdate",
                                               "Render", "EndOfFrame", "OnDestroy", "AfterFrame"}));
}

TEST(FrameLoop, RunStopsOnQuitOrFrameCount) {
    test::TestApp t;
    // Run returns the number of frames it ran in this call, not the total since the start.
    EXPECT_EQ(t.App().Run(7), 7);
    struct Quitter : engine::Component {
        void Update() override {
            // The frame count goes on from the first run: 7 frames are done, so quitting in frame
            // 12 makes the second run 5 frames long.
            if (engine::Time::FrameCount() == 12) engine::Application::Current().Quit();
        }
    };
    engine::GameObject::Create("q")->AddComponent<Quitter>();
    // With -1 no frame limit ends the run; the component's Quit does.
    EXPECT_EQ(t.App().Run(-1), 5);
}

}  // namespace

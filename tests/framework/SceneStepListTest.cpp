// Step lists authored in scene data: steps found by object path when they first run, arguments by
// path, and the errors of a step whose target or argument is missing.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/SequentialDelegates.h"

namespace {

using Step = SequentialDelegates::Step;

// Builds a runner object from a list of steps, each naming an object path, a component, a method
// and an argument, then advances the app frame by frame and looks at what the steps did.
// MakeRunner sets the list up in one batch; nothing runs until a test calls Frames. Progress shows
// in the switched-on objects, the log and m_Run, which turns false at the end of the list.
class SceneStepList : public ::testing::Test {
protected:
    SequentialDelegates* MakeRunner(std::vector<Step> steps) {
        auto& app = m_App.App();
        // The component is added before its steps are set, so the batch spans both. Once it ends,
        // Delegates already holds an entry for each step, as the first test checks.
        app.BeginBatch();
        auto* runner = engine::GameObject::Create("Runner")->AddComponent<SequentialDelegates>();
        runner->Steps = std::move(steps);
        runner->m_Run = true;
        app.EndBatch();
        return runner;
    }
    test::TestApp m_App;
};

TEST_F(SceneStepList, StepsFindObjectsMadeAfterTheRunnerAndInactiveOnes) {
    SequentialDelegates* runner = MakeRunner({
        {"Runner", "SequentialDelegates", "WaitAFrame", ""},
        {"Runner", "SequentialDelegates", "ActivateObject", "Later/Child"},
    });
    // Both entries exist although nothing is at Later/Child yet, so building the list does not
    // need the objects.
    ASSERT_EQ(runner->Delegates.size(), 2u);
    // Made after the runner, switched off: found by path all the same.
    engine::GameObject* later = engine::GameObject::Create("Later");
    engine::GameObject* child = engine::GameObject::Create("Child", later->GetTransform());
    child->SetActive(false);
    m_App.Frames(1);
    EXPECT_FALSE(child->ActiveSelf()) << "the first step waits a frame";
    m_App.Frames(1);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(runner->m_Run) << "the list ran to its end";
}

TEST_F(SceneStepList, AMissingTargetOrArgumentFailsThatStepOnly) {
    engine::MemoryLogSink log;
    engine::GameObject* target = engine::GameObject::Create("Target");
    // Switched off first, so that finding it on proves the fourth step ran.
    target->SetActive(false);
    SequentialDelegates* runner = MakeRunner({
        {"Nobody", "SequentialDelegates", "WaitAFrame", ""},
        {"Runner", "NoSuchComponent", "WaitAFrame", ""},
        {"Runner", "SequentialDelegates", "ActivateObject", "Nothing/Here"},
        {"Runner", "SequentialDelegates", "ActivateObject", "Target"},
    });
    // One frame is enough for all four steps: the failed ones do not use up a frame, not even
    // those that name WaitAFrame.
    m_App.Frames(1);
    // A missing object or component is logged as object:component/method; a missing argument is
    // logged with its path in quotes.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nobody:SequentialDelegates/WaitAFrame"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Runner:NoSuchComponent/WaitAFrame"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Nothing/Here\""));
    EXPECT_TRUE(target->ActiveSelf()) << "failed steps do not stop the list";
    EXPECT_FALSE(runner->m_Run);
}

}  // namespace

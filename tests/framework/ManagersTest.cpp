// Manager bases and the level-load barrier: queueing, start order, the gate, and Persist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/BaseManager.h"
#include "framework/BaseManagerBothUpdates.h"
#include "framework/BaseManagerFixedUpdate.h"
#include "framework/BaseManagerNoUpdate.h"
#include "framework/LoadingManager.h"
#include "framework/Persist.h"
#include "framework/Saveable.h"

using engine::GameObject;

namespace managers_test {

// Runs managers and saveables through a small app's frame loop and checks which hooks the loading
// barrier lets through, and when. The test classes' overrides call Note, which appends
// "object:hook" to the vector behind g_Calls; the fixture owns that vector and Take hands it out
// and empties it. LoadingManager keeps its state and queues class-wide, so SetUp has to reset them
// between tests. The usual order is barrier, managers, a frame in which the managers queue
// themselves, StartManagers, then SetLoadingFinished. g_Calls is null between tests, and Note then
// drops the call.
std::vector<std::string>* g_Calls = nullptr;

void Note(const engine::Component* c, const char* what) {
    if (g_Calls) g_Calls->push_back(c->GetName() + ":" + what);
}

class FrameManager : public BaseManager {
public:
    void StartManager() override { Note(this, "Start"); }
    void UpdateManager() override { Note(this, "Update"); }
};

class StepManager : public BaseManagerFixedUpdate {
public:
    void StartManager() override { Note(this, "Start"); }
    void FixedUpdateManager() override { Note(this, "Fixed"); }
};

// Has no per-frame hook to override, so after its "Start" entry it must not show up in the log
// again.
class StartOnlyManager : public BaseManagerNoUpdate {
public:
    void StartManager() override { Note(this, "Start"); }
};

class BothManager : public BaseManagerBothUpdates {
public:
    void StartManager() override { Note(this, "Start"); }
    void FixedUpdateManager() override { Note(this, "Fixed"); }
    void UpdateManager() override { Note(this, "Update"); }
};

class MapSaveable : public engine::Component, public Saveable {
public:
    // The queue's error message names a waiting saveable by this id, so object "a" is reported as
    // 'SID_a'.
    std::string GetSID() override { return "SID_" + GetName(); }
    void Register() override { Note(this, "Register"); }
    void DescribeRecord(SaveArchive&) override {}
};

// One fixed step per frame (frame time = fixed step), calls recorded as "object:hook".
class ManagerBasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Calls = &calls;
        // Creating and destroying a barrier leaves the class-wide state Invalid and empty.
        GameObject* reset = GameObject::Create("reset");
        // The barrier's state is static and would otherwise carry over from the test before.
        // DestroyImmediate takes effect at once, so no frame has to run for the reset.
        reset->AddComponent<LoadingManager>();
        engine::DestroyImmediate(reset);
    }
    void TearDown() override { g_Calls = nullptr; }

    // Returns a copy and empties the log, so each check sees just the calls made since the
    // previous Take.
    std::vector<std::string> Take() {
        auto c = calls;
        calls.clear();
        return c;
    }
    // Gives each component an object of its own, so the name before the colon tells which one made
    // the call.
    template <class T>
    T* Make(const char* name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    LoadingManager* MakeBarrier() { return Make<LoadingManager>("Loader"); }

    // Declared before the app, so it is destroyed after it and outlives the objects whose hooks
    // write to it.
    std::vector<std::string> calls;
    test::TestApp t{0.02};
    engine::MemoryLogSink log;
};

using V = std::vector<std::string>;

TEST_F(ManagerBasesTest, QueuedManagersStartOnceInOrderAndRunOnlyAfterLoadingFinished) {
    MakeBarrier();
    EXPECT_EQ(LoadingManager::GetLoadingState(), LoadingManager::LoadingState::Started);
    Make<FrameManager>("frame");
    Make<StepManager>("step");
    Make<StartOnlyManager>("only");
    Make<BothManager>("both");
    t.Frames(2);
    EXPECT_EQ(Take(), V{}) << "nothing runs while the level loads";
    // The test never calls AddManager here; the four managers put themselves in the queue during
    // the two frames.
    EXPECT_EQ(LoadingManager::ManagersWaiting(), 4u);

    LoadingManager::StartManagers();
    EXPECT_EQ(Take(), (V{"frame:Start", "step:Start", "only:Start", "both:Start"}));
    LoadingManager::StartManagers();
    EXPECT_EQ(Take(), V{}) << "a started manager is not started again";
    t.Frames(2);
    EXPECT_EQ(Take(), V{}) << "hooks wait for SetLoadingFinished";

    LoadingManager::SetLoadingFinished();
    EXPECT_TRUE(LoadingManager::IsLoadingFinished());
    t.Frames(1);
    // The fixed step comes before the frame update for the whole scene, so both:Fixed precedes
    // frame:Update. The start-only manager adds nothing.
    EXPECT_EQ(Take(), (V{"step:Fixed", "both:Fixed", "frame:Update", "both:Update"}));
    LoadingManager::StartManagers();
    EXPECT_EQ(Take(), V{}) << "StartManagers does nothing once finished";
}

TEST_F(ManagerBasesTest, ManagerQueuedAfterStartManagersHoldsTheGateAndIsNamed) {
    MakeBarrier();
    Make<FrameManager>("early");
    t.Frames(1);
    LoadingManager::StartManagers();
    Make<FrameManager>("Late");
    // "Late" queues itself in this frame, after StartManagers has already emptied the queue of
    // "early".
    t.Frames(1);
    // Drops early:Start, so the next check can expect an empty log.
    Take();
    // With "Late" still queued the call is refused: the state stays Started and an error names the
    // class and the object.
    LoadingManager::SetLoadingFinished();
    EXPECT_EQ(LoadingManager::GetLoadingState(), LoadingManager::LoadingState::Started);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FrameManager on 'Late' is still waiting to start"));
    t.Frames(2);
    EXPECT_EQ(Take(), V{}) << "no UpdateManager while the gate is closed";

    LoadingManager::StartManagers();
    LoadingManager::SetLoadingFinished();
    EXPECT_TRUE(LoadingManager::IsLoadingFinished());
}

TEST_F(ManagerBasesTest, ManagerStartingAfterFinishIsNotQueuedButRunsFromItsFirstFrame) {
    MakeBarrier();
    // With nothing queued the gate opens at once.
    LoadingManager::SetLoadingFinished();
    Make<FrameManager>("late");
    t.Frames(1);
    // There is no late:Start: a manager that arrives after the finish gets its update hook, but
    // StartManager is not called for it.
    EXPECT_EQ(Take(), V{"late:Update"});
    EXPECT_EQ(LoadingManager::ManagersWaiting(), 0u);
    LoadingManager::AddManager(nullptr);
    EXPECT_EQ(LoadingManager::ManagersWaiting(), 0u);
}

TEST_F(ManagerBasesTest, ManagerQueuedTwiceIsStartedTwice) {
    MakeBarrier();
    auto* m = Make<StartOnlyManager>("twice");
    t.Frames(1);
    // The manager already queued itself during the frame. The queue does not filter duplicates, so
    // this second entry gives a second Start.
    LoadingManager::AddManager(m);
    LoadingManager::StartManagers();
    EXPECT_EQ(Take(), (V{"twice:Start", "twice:Start"}));
}

TEST_F(ManagerBasesTest, DestroyedQueuedEntriesAreSkippedAndDoNotHoldTheGate) {
    MakeBarrier();
    Make<StartOnlyManager>("kept");
    auto* gone = Make<StartOnlyManager>("gone");
    auto* save = Make<MapSaveable>("crate");
    t.Frames(1);
    LoadingManager::AddSaveRegister(save);
    // Both objects die while their entries are still queued, so the two start calls below must
    // step over dead entries.
    engine::DestroyImmediate(gone->GetGameObject());
    engine::DestroyImmediate(save->GetGameObject());
    LoadingManager::StartManagers();
    LoadingManager::StartRegisterSaveables();
    EXPECT_EQ(Take(), V{"kept:Start"});

    // Queued after StartManagers, this manager would hold the gate as "Late" does above;
    // destroying it must release the gate.
    Make<StartOnlyManager>("late");
    t.Frames(1);
    engine::DestroyImmediate(GameObject::Find("late"));
    LoadingManager::SetLoadingFinished();
    EXPECT_TRUE(LoadingManager::IsLoadingFinished()) << "a destroyed late manager can never start";
}

TEST_F(ManagerBasesTest, EntriesQueuedBeforeTheLevelAreDroppedWhenItStarts) {
    Make<StartOnlyManager>("stale");
    auto* save = Make<MapSaveable>("stale save");
    t.Frames(1);
    LoadingManager::AddSaveRegister(save);
    EXPECT_EQ(LoadingManager::ManagersWaiting(), 1u) << "queueing works while the gate is Invalid";
    EXPECT_EQ(LoadingManager::SaveablesWaiting(), 1u);

    // Creating the barrier empties both queues, so the counts fall from 1 to 0 though both objects
    // are still alive.
    MakeBarrier();
    EXPECT_EQ(LoadingManager::ManagersWaiting(), 0u);
    EXPECT_EQ(LoadingManager::SaveablesWaiting(), 0u);
    LoadingManager::StartManagers();
    EXPECT_EQ(Take(), V{});
}

TEST_F(ManagerBasesTest, SaveablesRegisterInQueueOrderAndAWaitingOneHoldsTheGate) {
    MakeBarrier();
    auto* a = Make<MapSaveable>("a");
    auto* b = Make<MapSaveable>("b");
    LoadingManager::AddSaveRegister(a);
    // A null between two real entries must neither register nor stop "b" from being reached.
    LoadingManager::AddSaveRegister(nullptr);
    LoadingManager::AddSaveRegister(b);
    LoadingManager::SetLoadingFinished();
    EXPECT_FALSE(LoadingManager::IsLoadingFinished());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'SID_a' is still waiting to register"));

    LoadingManager::StartRegisterSaveables();
    EXPECT_EQ(Take(), (V{"a:Register", "b:Register"}));
    LoadingManager::SetLoadingFinished();
    EXPECT_TRUE(LoadingManager::IsLoadingFinished());
    LoadingManager::AddSaveRegister(a);
    EXPECT_EQ(LoadingManager::SaveablesWaiting(), 0u) << "ignored once finished";
}

TEST_F(ManagerBasesTest, UnloadingTheLevelClosesTheGateUntilTheNextLevelFinishes) {
    LoadingManager* loader = MakeBarrier();
    Make<FrameManager>("m");
    t.Frames(1);
    LoadingManager::StartManagers();
    LoadingManager::SetLoadingFinished();
    t.Frames(1);
    EXPECT_EQ(Take(), (V{"m:Start", "m:Update"}));

    // Unlike DestroyImmediate, Destroy waits for the end of the frame, so "m" may still get an
    // update in the next one.
    engine::Destroy(loader->GetGameObject());
    t.Frames(1);  // still open during this frame; the barrier goes at its end
    Take();
    EXPECT_EQ(LoadingManager::GetLoadingState(), LoadingManager::LoadingState::Invalid);
    // "m" is alive and started, but with the state Invalid its update hook must stay silent.
    t.Frames(2);
    EXPECT_EQ(Take(), V{});

    MakeBarrier();
    t.Frames(1);
    EXPECT_EQ(Take(), V{}) << "the next level's gate starts closed";
}

TEST_F(ManagerBasesTest, FirstPersistSurvivesSceneLoadsAndADuplicateRemovesItself) {
    auto& app = t.App();
    engine::Scene* level = app.GetActiveScene();
    auto* first = Make<Persist>("Persist");
    // Held through a Ref because the object is destroyed within the next frame; the Ref then tests
    // false, where a raw pointer would dangle.
    engine::Ref<GameObject> second(Make<Persist>("Persist copy")->GetGameObject());
    EXPECT_EQ(Persist::m_theInstance.Get(), first);
    EXPECT_TRUE(log.Contains("Removing duplicate Persist object"));
    t.Frames(1);
    EXPECT_FALSE(second) << "the duplicate's whole object is destroyed";

    // The new scene becomes active before the old one is unloaded. The first Persist was created
    // in the old scene and survives because it was moved to "DontDestroyOnLoad".
    app.SetActiveScene(app.CreateScene("Next"));
    app.UnloadScene(level);
    ASSERT_TRUE(Persist::m_theInstance);
    EXPECT_EQ(first->GetGameObject()->GetScene()->GetName(), "DontDestroyOnLoad");
}

}  // namespace managers_test

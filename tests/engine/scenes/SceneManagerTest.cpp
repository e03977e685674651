// Scene loading: end-of-frame timing, coalescing, single and additive, async, failures.
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include "FixtureRoots.h"
#include "SampleComponents.h"
#include "engine/core/Time.h"

namespace {
using engine::GameObject;
using engine::LoadSceneMode;
using engine::SceneManager;

// Drives scene loads through a test application and checks what changes at which frame end. Each
// test asks SceneManager for scenes, steps the application with App().Frames, then looks at the
// active scene, the scene list and the lines that Probe components wrote to their shared log.
// Loads are applied only when a frame ends, so a check on their outcome has to follow a Frames
// call. The log is static and outlives a test, so set-up empties it; otherwise lines of an earlier
// test could satisfy a later one.
class SceneManagerTest : public FixtureRoots {
protected:
    void SetUp() override {
        FixtureRoots::SetUp();
        Probe::s_Log.clear();
    }
    bool Logged(const std::string& line) const {
        return std::find(Probe::s_Log.begin(), Probe::s_Log.end(), line) != Probe::s_Log.end();
    }
    // Keeps the order in which the application holds its scenes, so comparing with a whole vector
    // checks the order and also that no replaced scene is left.
    std::vector<std::string> SceneNames() {
        std::vector<std::string> out;
        for (const auto& s : m_App.App().GetScenes()) out.push_back(s->GetName());
        return out;
    }
    test::TestApp& App() { return m_App; }
};

// Asks for a scene from Update and notes what LateUpdate still sees.
struct Requester : engine::Component {
    // Empty means no request. Update clears it after asking, so one assignment by a test gives one
    // load, however many frames the object lives on.
    std::string scene;
    std::string activeAtLateUpdate;
    void Update() override {
        if (!scene.empty()) SceneManager::LoadScene(scene);
        scene.clear();
    }
    void LateUpdate() override { activeAtLateUpdate = SceneManager::GetActiveSceneName(); }
};

TEST_F(SceneManagerTest, SingleLoadIsAppliedAtTheEndOfTheFrame) {
    auto* requester = GameObject::Create("Requester")->AddComponent<Requester>();
    // The requester has to outlive the single load it asks for, because the test reads
    // activeAtLateUpdate from it afterwards.
    engine::Application::Current().DontDestroyOnLoad(requester->GetGameObject());
    // Lets level time grow first, so that the zero expected after the load shows a restart and not
    // a clock that never moved.
    App().Frames(30);
    EXPECT_GT(engine::Time::TimeSinceLevelLoad(), 0.4f);
    requester->scene = "Yard";
    App().Frames(1);
    EXPECT_EQ(requester->activeAtLateUpdate, "Untitled") << "nothing changes before the frame ends";
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Yard");
    EXPECT_EQ(engine::Time::TimeSinceLevelLoad(), 0.0f) << "a single load restarts level time";
    // After the loading frame only Awake and OnEnable have run. The parent finishes both before
    // its child begins.
    EXPECT_EQ(Probe::s_Log,
              (std::vector<std::string>{"Awake Yard", "OnEnable Yard", "Awake Gate", "OnEnable Gate"}));
    GameObject* gate = GameObject::Find("Yard/Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetTransform()->GetPosition(), engine::Vector3(3, 0, 0));
    EXPECT_EQ(gate->GetName(), "Gate") << "scene objects keep their names";
    App().Frames(1);
    // Four lines from the load, plus one Start and one first Update for each of the two objects,
    // make eight. Yard starts at index 4 and updates at index 6, which leaves index 5 for the
    // Start of Gate.
    EXPECT_EQ(Probe::s_Log.size(), 8u);
    EXPECT_EQ(Probe::s_Log[4], "Start Yard");
    EXPECT_EQ(Probe::s_Log[6], "Update Yard");
}

TEST_F(SceneManagerTest, RequestsInOneFrameAreCoalescedLastWins) {
    SceneManager::LoadScene("Yard");
    SceneManager::LoadScene("Office");
    {
        engine::MemoryLogSink log;
        SceneManager::LoadScene("Nowhere");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no scene \"Nowhere\""));
        // The scene Yard exists, but a name that climbs out through ".." is refused and not
        // resolved to it.
        SceneManager::LoadScene("../Scenes/Yard");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
    }
    App().Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Office") << "a failed request does not replace a good one";
    EXPECT_FALSE(Logged("Awake Yard")) << "the earlier request is never applied";
    EXPECT_TRUE(Logged("Awake Desk"));
    // The starting scene "Untitled" is gone too, since a single load replaces it.
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Office", "DontDestroyOnLoad"}));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadSurvivesASingleLoad) {
    SceneManager::LoadScene("Yard");
    App().Frames(1);
    GameObject* keeper = GameObject::Create("Keeper");
    auto* probe = keeper->AddComponent<Probe>();
    probe->m_Id = "Keeper";
    GameObject* child = GameObject::Create("KeeperChild", keeper->GetTransform());
    // Passes the child on purpose: the checks below expect its root, Keeper, to move to the
    // surviving scene along with it.
    engine::Application::Current().DontDestroyOnLoad(child);
    // A Ref turns empty once its object is destroyed, so it can still be asked after the load,
    // where a raw pointer would dangle.
    engine::Ref<GameObject> yard = GameObject::Find("Yard");
    ASSERT_TRUE(yard);

    std::vector<std::string> loaded;
    // The listener holds references to locals of this test, so it is removed by its id before they
    // go out of scope.
    int id = SceneManager::AddSceneLoadedListener([&](engine::Scene* s, LoadSceneMode mode) {
        loaded.push_back(s->GetName() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        EXPECT_TRUE(Logged("Awake Desk")) << "listeners run after the scene's Awake";
    });
    SceneManager::LoadScene("Office");
    App().Frames(1);
    SceneManager::RemoveSceneLoadedListener(id);

    EXPECT_FALSE(yard) << "the old scene's objects are destroyed";
    EXPECT_TRUE(Logged("OnDestroy Yard"));
    EXPECT_TRUE(keeper->IsAlive()) << "the root of a DontDestroyOnLoad object survives";
    EXPECT_TRUE(child->IsAlive());
    EXPECT_FALSE(Logged("OnDestroy Keeper"));
    EXPECT_EQ(keeper->GetScene(), engine::Application::Current().GetDontDestroyOnLoadScene());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Office single"}));
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("Yard");
    App().Frames(10);
    // Read after ten frames in Yard, so a restart of level time by the additive load would give a
    // smaller value than this one.
    float levelTime = engine::Time::TimeSinceLevelLoad();
    SceneManager::LoadScene("Office", LoadSceneMode::Additive);
    App().Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Yard");
    EXPECT_GT(engine::Time::TimeSinceLevelLoad(), levelTime) << "an additive load keeps level time";
    ASSERT_NE(engine::Application::Current().FindScene("Office"), nullptr);
    GameObject* desk = GameObject::Find("Desk");
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->GetScene()->GetName(), "Office");
    EXPECT_NE(GameObject::Find("Yard"), nullptr);
}

TEST_F(SceneManagerTest, FailedLoadChangesNothing) {
    SceneManager::LoadScene("Yard");
    App().Frames(1);
    // Counted once Yard is fully loaded, as the baseline that three failed loads must leave
    // untouched.
    size_t objects = engine::Application::Current().GetObjectCount();
    Probe::s_Log.clear();
    engine::MemoryLogSink log;
    // Each bad request gets a frame of its own, since requests made in one frame are coalesced and
    // only the last would be tried. NotAScene is asked for in both modes, because a failed single
    // load must not unload Yard either.
    SceneManager::LoadScene("Broken");
    App().Frames(1);
    SceneManager::LoadScene("NotAScene", LoadSceneMode::Additive);
    App().Frames(1);
    SceneManager::LoadScene("NotAScene");
    App().Frames(1);
    EXPECT_TRUE(log.Contains("Broken.xml:7: unknown component class <NoSuchComponent>"));
    EXPECT_TRUE(log.Contains("is a <Template>, not a <Scene>"));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Yard");
    EXPECT_EQ(engine::Application::Current().GetObjectCount(), objects);
    EXPECT_FALSE(Logged("Awake Fine")) << "not even the valid part of the file is created";
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Yard", "DontDestroyOnLoad"}));
}

TEST_F(SceneManagerTest, AsyncLoadWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("Office");
    // Activation is held back before the first frame, so the operation can load but not finish.
    op->SetAllowSceneActivation(false);
    EXPECT_EQ(op->GetProgress(), 0.0f);
    App().Frames(1);
    // Progress stops at 0.9 when the scene is loaded but waits for activation; 1.0 is reached only
    // together with IsDone.
    EXPECT_FLOAT_EQ(op->GetProgress(), 0.9f);
    App().Frames(5);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(Logged("Awake Desk"));
    EXPECT_FLOAT_EQ(op->GetProgress(), 0.9f);
    op->SetAllowSceneActivation(true);
    // One frame is enough here, because the loading was done earlier and only the activation is
    // left.
    App().Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->GetProgress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Office");
    EXPECT_TRUE(Logged("Awake Desk"));

    // Without holding activation, the first frame end still leaves the operation open and the
    // second completes it.
    auto direct = SceneManager::LoadSceneAsync("Yard", LoadSceneMode::Additive);
    App().Frames(1);
    EXPECT_FALSE(direct->IsDone()) << "an async load takes at least two frame ends";
    App().Frames(1);
    EXPECT_TRUE(direct->IsDone());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Office");
    EXPECT_NE(GameObject::Find("Yard"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadOfUnknownSceneCompletesWithoutChange) {
    engine::MemoryLogSink log;
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // The error is logged inside the call, while the operation completes one frame later, so code
    // waiting on it is released even though nothing was loaded.
    EXPECT_TRUE(log.Contains("no scene \"Nowhere\""));
    EXPECT_FALSE(op->IsDone()) << "answers come in a later frame, never inside the call";
    App().Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Untitled");
    EXPECT_TRUE(SceneManager::SceneExists("Yard"));
    EXPECT_FALSE(SceneManager::SceneExists("Nowhere"));
}

}  // namespace

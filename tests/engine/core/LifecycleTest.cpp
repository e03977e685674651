// Component lifecycle: hook order, Start timing, destroy timing and weak handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::Component;
using engine::GameObject;

namespace {

// Records the hooks that components receive and compares the lists with the expected order. A
// recording component writes through this shared pointer into the fixture's list, and each test
// takes the list away between steps, so every check sees only the calls since the last one.
// Covered are waking, starting, the per-frame passes, deactivation and destruction, along with
// registration by name and hooks that throw.
std::vector<std::string>* g_Calls = nullptr;

// Records every hook as "name:Hook".
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Each entry carries the object's name, so one list can show the order across objects. The
    // null check matters at the end of a test: the fixture clears the pointer before its
    // application is destroyed, and hooks run after that must not write.
    void Note(const char* hook) {
        if (g_Calls) g_Calls->push_back(GetName() + ":" + hook);
    }
};

class NoHooks : public Component {};

// The application lives as long as the fixture, while the recording pointer is set only between
// SetUp and TearDown.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_Calls = &calls; }
    void TearDown() override { g_Calls = nullptr; }

    // Returns the calls so far and empties the list, so the next check starts from nothing.
    std::vector<std::string> Take() {
        auto c = calls;
        calls.clear();
        return c;
    }

    // Declared before the application, so it is destroyed after it.
    std::vector<std::string> calls;
    test::TestApp t;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, BatchAwakesEveryComponentBeforeAnyStart) {
    auto& app = t.App();
    app.BeginBatch();
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("b", a->GetTransform());
    b->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty()) << "nothing may run while the batch is open";
    app.EndBatch();
    // Closing the batch wakes and enables one component completely before the next, with the
    // parent ahead of its child.
    EXPECT_EQ(Take(), (V{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    t.Frames(1);
    V frame = Take();
    // Guards the two iterators below; the calls after the Starts depend on the passes of the frame
    // and are not compared.
    ASSERT_GE(frame.size(), 4u);
    EXPECT_EQ(V(frame.begin(), frame.begin() + 2), (V{"a:Start", "b:Start"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateAlsoForLateComponents) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    t.Frames(2);
    auto calls1 = Take();
    EXPECT_EQ(std::count(calls1.begin(), calls1.end(), "a:Start"), 1);
    auto firstStart = std::find(calls1.begin(), calls1.end(), "a:Start");
    auto firstUpdate = std::find(calls1.begin(), calls1.end(), "a:Update");
    EXPECT_LT(firstStart, firstUpdate);

    // Added later, on an inactive object: nothing until activation, then Start before Update.
    GameObject* b = GameObject::Create("b");
    b->SetActive(false);
    auto* rb = b->AddComponent<Recorder>();
    t.Frames(1);
    // rfind with position 0 matches only at the beginning, so this tests for the prefix "b:".
    for (auto& c : Take()) EXPECT_EQ(c.rfind("b:", 0), std::string::npos) << c;
    b->SetActive(true);
    // Both hooks run inside SetActive itself, before any frame; only Start waits for the next one.
    EXPECT_EQ(Take(), (V{"b:Awake", "b:OnEnable"}));
    t.Frames(1);
    auto calls2 = Take();
    EXPECT_LT(std::find(calls2.begin(), calls2.end(), "b:Start"),
              std::find(calls2.begin(), calls2.end(), "b:Update"));

    // Disabled before its first frame: Start waits for the enable and still runs once.
    GameObject* c = GameObject::Create("c");
    auto* rc = c->AddComponent<Recorder>();
    // The component woke when it was added to an active object, so disabling it here holds back
    // only Start and the passes.
    rc->SetEnabled(false);
    t.Frames(1);
    for (auto& s : Take()) EXPECT_EQ(s.find("c:Start"), std::string::npos);
    rc->SetEnabled(true);
    t.Frames(3);
    auto calls3 = Take();
    EXPECT_EQ(std::count(calls3.begin(), calls3.end(), "c:Start"), 1);
    // Switching off and on again gives a new enable, but must not queue a second Start.
    rb->SetEnabled(false);
    rb->SetEnabled(true);
    t.Frames(1);
    auto calls4 = Take();
    EXPECT_EQ(std::count(calls4.begin(), calls4.end(), "b:Start"), 0) << "Start never runs twice";
}

TEST_F(LifecycleTest, DisableComesBeforeDestroyAndRefReadsNullAfterFrame) {
    GameObject* a = GameObject::Create("a");
    auto* rec = a->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("child", a->GetTransform());
    child->AddComponent<Recorder>();
    t.Frames(1);
    // Throws away the calls of the setup and the first frame, so only the destroying frame is
    // examined.
    Take();

    engine::Ref<GameObject> ra(a);
    engine::Ref<Recorder> rr(rec);
    engine::Ref<GameObject> rchild(child);
    // Only marks the object: the handles stay valid and no hook runs until the next frame ends.
    engine::Destroy(a);
    // Still usable in the frame that destroyed it.
    ASSERT_TRUE(ra);
    EXPECT_EQ(ra->GetName(), "a");
    EXPECT_TRUE(rr);
    EXPECT_TRUE(Take().empty());

    t.Frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(rchild) << "children go with their parent";
    auto calls = Take();
    auto pos = [&](const char* s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
    EXPECT_LT(pos("a:OnDisable"), pos("a:OnDestroy"));
    EXPECT_LT(pos("child:OnDisable"), pos("child:OnDestroy"));
    EXPECT_LT(pos("a:Update"), pos("a:OnDisable")) << "the frame that destroys still runs the object";
    // The child and its component must be gone as well, not only the object passed to Destroy.
    EXPECT_EQ(t.App().GetObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateAndDelayedDestroy) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    engine::Ref<GameObject> ra(a);
    // Everything happens within the call: disable, destroy and release, without a frame in
    // between.
    engine::DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_EQ(Take(), (V{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));

    GameObject* b = GameObject::Create("b");
    engine::Ref<GameObject> rb(b);
    // The delay runs on frame time: 20 frames of 1/60 s fall short of 0.5 s, and 32 frames pass
    // it.
    engine::Destroy(b, 0.5f);
    t.Frames(20);  // 0.33 s
    EXPECT_TRUE(rb);
    t.Frames(12);  // 0.53 s
    EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, OnDestroyOnlyForAwokenComponents) {
    GameObject* a = GameObject::Create("a");
    // Switched off before the component is added, so Awake never runs and OnDestroy has nothing to
    // pair with.
    a->SetActive(false);
    a->AddComponent<Recorder>();
    engine::Destroy(a);
    t.Frames(1);
    EXPECT_TRUE(Take().empty()) << "a component that never woke gets no hooks";
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    engine::Ref<Recorder> ref(r);
    t.Frames(1);
    // Takes the component only; its object stays alive and simply no longer finds it.
    engine::Destroy(r);
    t.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(a->IsAlive());
}

TEST_F(LifecycleTest, PhasesRunInCreationOrderAndFixedBeforeUpdate) {
    std::vector<GameObject*> objs;
    for (int i = 0; i < 5; ++i) {
        objs.push_back(GameObject::Create("o" + std::to_string(i)));
        objs.back()->AddComponent<Recorder>();
    }
    // Lets every object start first, so the recorded frame contains just the regular passes.
    t.Frames(2);
    // Toggling reorders nothing: o2 comes back into its creation slot.
    objs[2]->SetActive(false);
    // Switching off and on takes the component out of the passes and back in; it must return to
    // its old place, not to the end.
    objs[2]->SetActive(true);
    objs[0]->SetActive(false);
    objs[0]->SetActive(true);
    Take();
    t.Frames(1);
    V updates, fixed;
    bool sawUpdate = false, fixedAfterUpdate = false;
    for (auto& c : Take()) {
        if (c.ends_with(":Update")) {
            updates.push_back(c);
            sawUpdate = true;
        }
        if (c.ends_with(":FixedUpdate")) {
            fixed.push_back(c);
            // Becomes true, and stays so, once a FixedUpdate appears after any Update in the
            // frame.
            fixedAfterUpdate |= sawUpdate;
        }
    }
    EXPECT_EQ(updates, (V{"o0:Update", "o1:Update", "o2:Update", "o3:Update", "o4:Update"}));
    EXPECT_FALSE(fixedAfterUpdate);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateRunsFromNextPass) {
    struct Spawner : Component {
        // Limits the spawning to one object, so the counts below can be exact.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            // Created in the middle of the Update pass, the new component must not join that pass.
            // It gets Start before LateUpdate begins and so takes part in LateUpdate of the same
            // frame.
            GameObject::Create("late")->AddComponent<Recorder>();
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    t.Frames(1);
    auto c = Take();
    EXPECT_EQ(std::count(c.begin(), c.end(), "late:Update"), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), "late:Start"), 1) << "Start before the LateUpdate pass";
    EXPECT_EQ(std::count(c.begin(), c.end(), "late:LateUpdate"), 1);
}

TEST_F(LifecycleTest, HooklessComponentsStayOutOfThePhases) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<NoHooks>();
    EXPECT_EQ(engine::HookMaskOf<NoHooks>(), 0);
    // The mask has bits for the three per-frame passes only; the other hooks Recorder overrides
    // add none.
    EXPECT_EQ(engine::HookMaskOf<Recorder>(),
              engine::kHookFixedUpdate | engine::kHookUpdate | engine::kHookLateUpdate);
}

class RegisteredThing : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};
// Makes the class known under its name, which the string form of AddComponent below looks up.
ENGINE_REGISTER_COMPONENT(RegisteredThing)

TEST_F(LifecycleTest, ComponentsByRegisteredName) {
    GameObject* a = GameObject::Create("a");
    Component* c = a->AddComponent("RegisteredThing");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetClassName(), "RegisteredThing");
    t.Frames(2);
    // The static cast relies on the class name checked above. Two frames must give two updates,
    // just as for a component added by type.
    EXPECT_EQ(static_cast<RegisteredThing*>(c)->updates, 2) << "hooks found through the registry too";
    // An unknown name gives null, so callers have to check the result.
    EXPECT_EQ(a->AddComponent("NoSuchThing"), nullptr);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndFrameContinues) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Must exist before the frame runs, in order to receive the message logged for the exception.
    engine::MemoryLogSink log;
    GameObject::Create("t")->AddComponent<Thrower>();
    // Created after the throwing one, so its Update comes later in the same pass; one call proves
    // that the pass went on.
    GameObject::Create("r")->AddComponent<Recorder>();
    t.Frames(1);
    EXPECT_TRUE(log.Contains("Update threw: boom"));
    auto c = Take();
    EXPECT_EQ(std::count(c.begin(), c.end(), "r:Update"), 1);
}

}  // namespace

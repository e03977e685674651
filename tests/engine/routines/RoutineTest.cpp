// Routines: wait timing, slot order inside a frame, nesting, stopping with the object, faults.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "TestApp.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineModule.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;
// Points at the running fixture's lines and is null in between. Tests that do not use RoutineTest
// leave it null, so Note drops their text.
Lines* g_Lines = nullptr;

void Note(const std::string& s) {
    if (g_Lines) g_Lines->push_back(s);
}

// An empty component whose one job is to own the routines a test starts.
class Host : public Component {};

// Logs the frame hooks, for ordering against routines.
class HookLogger : public Component {
public:
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

// Counts its own destruction, to show a stopped routine's frame (and its locals) is freed.
struct Guard {
    // Borrowed counter, which must outlive the routine. The destructor runs whether the routine
    // finishes or is stopped, so the count tells how many frames were freed.
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// Parameters are taken by value because the coroutine frame keeps its own copies. A reference to a
// caller's temporary would dangle once the routine has suspended and the caller has moved on.
template <class W>
Routine WaitThenNote(W wait, std::string label) {
    co_await std::move(wait);
    Note(label);
}

template <class W>
Routine Every(W wait, std::string label) {
    for (;;) {
        // Each pass awaits a fresh copy, so moving from it leaves the original wait intact for the
        // next pass.
        W copy = wait;
        co_await std::move(copy);
        Note(label);
    }
}

// Counts finished frame waits, not starts: the counter goes up after each resume, so it is still 0
// when StartCoroutine returns. It never ends by itself.
Routine CountFrames(int* ticks) {
    for (;;) {
        co_await NextFrame{};
        ++*ticks;
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { g_Lines = &lines; }
    void TearDown() override { g_Lines = nullptr; }
    // Hands over the lines noted so far and leaves the list empty, so each check sees just what
    // happened since the previous Take.
    Lines Take() { return std::exchange(lines, {}); }

    Lines lines;
};

// ---------------------------------------------------------------- timing

struct TimingCase {
    const char* name;
    float timeScale;
    bool realtime;
    float seconds;
    // For scaled waits this is seconds / (0.125 * timeScale), and for realtime waits seconds /
    // 0.125. A wait of zero seconds still ends in frame 1.
    int expectedFrame;  // frame the wait ends in; -1: still waiting after 40 frames
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineTiming : public ::testing::TestWithParam<TimingCase> {};

// Writes the frame number when the wait ends. If it never ends, the caller's initial value stays.
Routine RecordFrameAfter(bool realtime, float seconds, int* frame) {
    if (realtime) {
        co_await WaitForSecondsRealtime{seconds};
    } else {
        co_await WaitForSeconds{seconds};
    }
    *frame = Time::FrameCount();
}

TEST_P(RoutineTiming, WaitEndsInExpectedFrame) {
    const TimingCase& c = GetParam();
    // A step of 0.125 is exact in binary, so eight steps add up to exactly 1.0 and no rounding can
    // push the end of a wait into a neighbouring frame.
    test::TestApp t(0.125);
    Time::SetTimeScale(c.timeScale);
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    // The same -1 that the table uses for a wait that never ends, so one comparison covers both
    // outcomes.
    int frame = -1;
    RoutineHandle h = host->StartCoroutine(RecordFrameAfter(c.realtime, c.seconds, &frame));
    EXPECT_TRUE(h.IsRunning());
    // Forty frames leave ample room after the longest finite case, which ends in frame 16.
    t.Frames(40);
    EXPECT_EQ(frame, c.expectedFrame) << "frame in which the wait ended (dt 0.125 s)";
    EXPECT_EQ(h.IsRunning(), c.expectedFrame < 0);
}

// With 1 second to wait, scale 1 adds 0.125 a frame and ends in frame 8, scale 2 adds 0.25 and
// ends in frame 4, and scale 0.5 adds 0.0625 and ends in frame 16. At scale 0 nothing is added, so
// the scaled wait stalls. The realtime cases end in frame 8 whatever the scale.
INSTANTIATE_TEST_SUITE_P(Routines, RoutineTiming,
                         ::testing::Values(TimingCase{.name = "ScaledAtScale1",
                                                      .timeScale = 1.0f,
                                                      .realtime = false,
                                                      .seconds = 1.0f,
                                                      .expectedFrame = 8},
                                           TimingCase{.name = "ScaledAtScale2",
                                                      .timeScale = 2.0f,
                                                      .realtime = false,
                                                      .seconds = 1.0f,
                                                      .expectedFrame = 4},
                                           TimingCase{.name = "ScaledAtHalfScale",
                                                      .timeScale = 0.5f,
                                                      .realtime = false,
                                                      .seconds = 1.0f,
                                                      .expectedFrame = 16},
                                           TimingCase{.name = "ScaledStallsAtScale0",
                                                      .timeScale = 0.0f,
                                                      .realtime = false,
                                                      .seconds = 1.0f,
                                                      .expectedFrame = -1},
                                           TimingCase{.name = "ZeroScaledSecondsLastOneFrameAtScale0",
                                                      .timeScale = 0.0f,
                                                      .realtime = false,
                                                      .seconds = 0.0f,
                                                      .expectedFrame = 1},
                                           TimingCase{.name = "RealRunsAtScale0",
                                                      .timeScale = 0.0f,
                                                      .realtime = true,
                                                      .seconds = 1.0f,
                                                      .expectedFrame = 8},
                                           TimingCase{.name = "RealIgnoresScale2",
                                                      .timeScale = 2.0f,
                                                      .realtime = true,
                                                      .seconds = 1.0f,
                                                      .expectedFrame = 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, FixedStepWaitsStallAtScale0ButFrameWaitsRun) {
    test::TestApp t(0.02);
    Time::SetTimeScale(0.0f);
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int fixed = 0, frames = 0;
    // The counter is passed as a parameter instead of captured. Captures live in the lambda
    // object, a temporary that is gone after this statement, while parameters are copied into the
    // coroutine frame.
    host->StartCoroutine([](int* n) -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate{};
            ++*n;
        }
    }(&fixed));
    host->StartCoroutine(CountFrames(&frames));
    t.Frames(5);
    EXPECT_EQ(fixed, 0) << "no fixed step runs at time scale 0";
    EXPECT_EQ(frames, 5);
    // With the scale back at 1, five frames of 0.02 s give five fixed steps. The routine started
    // at scale 0 is still waiting and picks up the first of them.
    Time::SetTimeScale(1.0f);
    t.Frames(5);
    EXPECT_EQ(fixed, 5) << "one fixed step a frame at dt = fixedDeltaTime";
}

// ---------------------------------------------------------------- order

TEST_F(RoutineTest, SlotsOfAFrameInOrderAndRoutinesInStartOrder) {
    test::TestApp t(0.02);  // one fixed step a frame
    GameObject* go = GameObject::Create("host");
    go->AddComponent<HookLogger>();
    auto* host = go->AddComponent<Host>();
    // Started before the others but expected last, because the slot of the wait decides before the
    // start order does.
    host->StartCoroutine(Every(WaitForEndOfFrame{}, "end"));
    RoutineHandle first = host->StartCoroutine(Every(NextFrame{}, "first"));
    host->StartCoroutine(Every(NextFrame{}, "second"));
    host->StartCoroutine(Every(WaitForFixedUpdate{}, "fixed"));
    // A wait of zero seconds shares the slot after Update with the NextFrame waits, so start order
    // places it behind "second".
    host->StartCoroutine(Every(WaitForSeconds{0.0f}, "seconds"));
    t.Frames(1);
    // Throws away the first frame's lines, so that the check covers one complete later frame.
    Take();
    t.Frames(1);
    EXPECT_EQ(Take(),
              (Lines{"FixedUpdate", "fixed", "Update", "first", "second", "seconds", "LateUpdate", "end"}));

    host->StopCoroutine(first);
    EXPECT_FALSE(first.IsRunning());
    // This is a new routine and does not take the old one's place: it joins the end of its slot,
    // behind "seconds".
    host->StartCoroutine(Every(NextFrame{}, "first again"));
    t.Frames(1);
    EXPECT_EQ(Take(), (Lines{"FixedUpdate", "fixed", "Update", "second", "seconds", "first again",
                             "LateUpdate", "end"}))
        << "a restarted routine resumes after those started before it";
}

// Starts routines from its hooks.
class StartsInHooks : public Component {
public:
    void FixedUpdate() override {
        // Limits the start to the first frame. Without the check, each fixed step would start one
        // more routine.
        if (Time::FrameCount() == 1)
            StartCoroutine(WaitThenNote(WaitForFixedUpdate{}, "fixed wait from FixedUpdate"));
    }
    void Update() override {
        if (Time::FrameCount() != 1) return;
        // Update runs before the end-of-frame slot, so this wait can still end in the current
        // frame.
        StartCoroutine(WaitThenNote(WaitForEndOfFrame{}, "end of frame from Update"));
        // Started during Update, so the slot that follows in the same frame must not resume it;
        // its line belongs to frame 2.
        StartCoroutine(WaitThenNote(NextFrame{}, "next frame from Update"));
    }
};

TEST_F(RoutineTest, WaitsStartedInHooksEndInTheRightFrame) {
    test::TestApp t(0.02);
    GameObject::Create("host")->AddComponent<StartsInHooks>();
    t.Frames(1);
    EXPECT_EQ(Take(), (Lines{"fixed wait from FixedUpdate", "end of frame from Update"}))
        << "fixed and end-of-frame waits end in the same step and frame; a frame wait does not";
    // Both hooks ignore frame 2, so the single line left over comes from the NextFrame wait
    // started in frame 1.
    t.Frames(1);
    EXPECT_EQ(Take(), (Lines{"next frame from Update"}));
}

TEST_F(RoutineTest, StartRunsSynchronouslyUpToTheFirstWait) {
    test::TestApp t;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    RoutineHandle h = host->StartCoroutine([]() -> Routine {
        Note("before");
        co_await NextFrame{};
        Note("after");
    }());
    // Read before any frame has run, so "before" can only have come from inside StartCoroutine.
    EXPECT_EQ(Take(), (Lines{"before"}));
    RoutineHandle done = host->StartCoroutine([]() -> Routine {
        Note("no wait");
        // This keyword is what makes the lambda a coroutine, since its body has no co_await.
        co_return;
    }());
    EXPECT_EQ(Take(), (Lines{"no wait"}));
    EXPECT_FALSE(done.IsRunning()) << "a routine that never waits has ended when StartCoroutine returns";
    t.Frames(1);
    EXPECT_EQ(Take(), (Lines{"after"}));
    EXPECT_FALSE(h.IsRunning());
}

// ---------------------------------------------------------------- conditions and operations

TEST_F(RoutineTest, ConditionsAreCheckedAfterUpdateAndMetOnesDoNotWait) {
    test::TestApp t;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    bool open = false;
    // The flag is captured by reference, so setting it between frames is seen at the next check.
    // This wait and the next test the same flag from opposite sides and must end together.
    host->StartCoroutine(WaitThenNote(WaitUntil{[&] { return open; }}, "until"));
    host->StartCoroutine(WaitThenNote(WaitWhile{[&] { return !open; }}, "while"));
    // The condition holds at the first check, so the label is noted inside StartCoroutine, before
    // any frame runs.
    host->StartCoroutine(WaitThenNote(WaitUntil{[] { return true; }}, "already met"));
    EXPECT_EQ(Take(), (Lines{"already met"}));
    t.Frames(3);
    EXPECT_TRUE(Take().empty());
    open = true;
    t.Frames(1);
    EXPECT_EQ(Take(), (Lines{"until", "while"}));
}

TEST_F(RoutineTest, AsyncOperationResumesOnceDone) {
    test::TestApp t;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    auto op = std::make_shared<AsyncOperation>();
    int completed = 0;
    // Adds 1 only if the operation already reports done inside the callback. A total of 1
    // therefore proves both that the event came once and that the done state was set before it.
    op->Completed().Add([&](AsyncOperation* o) { completed += o->IsDone(); });
    // The shared pointer is copied into the coroutine frame, so the operation stays alive for as
    // long as the routine waits on it.
    host->StartCoroutine([](std::shared_ptr<AsyncOperation> o) -> Routine {
        co_await o;
        Note("loaded " + std::to_string(o->GetProgress()));
    }(op));
    op->SetProgress(0.5f);
    op->SetProgress(0.25f);
    EXPECT_FLOAT_EQ(op->GetProgress(), 0.5f) << "progress never moves backwards";
    t.Frames(2);
    // Progress alone does not end the wait; two frames pass at 0.5 without a resume.
    EXPECT_TRUE(Take().empty());
    op->Complete();
    // The second call must not raise the event again.
    op->Complete();
    EXPECT_EQ(completed, 1) << "Completed is raised once";
    t.Frames(1);
    // Completing sets the progress to 1, although the last accepted value was 0.5. The six
    // decimals come from std::to_string.
    EXPECT_EQ(Take(), (Lines{"loaded 1.000000"}));

    // Awaiting an operation that is already done does not suspend, so the label is there without a
    // frame.
    host->StartCoroutine(WaitThenNote(op, "already done"));
    EXPECT_EQ(Take(), (Lines{"already done"}));
}

// ---------------------------------------------------------------- nesting

Routine Child(std::string name, int frames, int* destroyed) {
    Guard g{destroyed};
    Note(name + " start");
    // With frames at 0 the loop body never runs, and the child ends without suspending.
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Note(name + " end");
}

// Awaits one child that needs two frames and one that needs none, then waits a frame itself. It
// shares the destroyed counter with both children, so a full run adds 3.
Routine Parent(int* destroyed) {
    Guard g{destroyed};
    Note("parent start");
    co_await Child("slow", 2, destroyed);
    Note("parent after slow");
    co_await Child("instant", 0, destroyed);
    Note("parent after instant");
    co_await NextFrame{};
    Note("parent end");
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    test::TestApp t;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int destroyed = 0;
    RoutineHandle h = host->StartCoroutine(Parent(&destroyed));
    // Awaiting the child starts it at once, so its first line is there before any frame has run.
    EXPECT_EQ(Take(), (Lines{"parent start", "slow start"}));
    t.Frames(1);
    EXPECT_TRUE(Take().empty());
    t.Frames(1);
    EXPECT_EQ(Take(), (Lines{"slow end", "parent after slow", "instant start", "instant end",
                             "parent after instant"}))
        << "the parent goes on in the frame its child ends; a child that never waits does not delay it";
    // Both children are finished here while the parent is still in its last wait, so its own guard
    // is not counted yet.
    EXPECT_EQ(destroyed, 2) << "each finished child frame is freed";
    t.Frames(1);
    EXPECT_EQ(Take(), (Lines{"parent end"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(destroyed, 3);
}

TEST_F(RoutineTest, StoppingTheParentStopsTheChild) {
    test::TestApp t;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int destroyed = 0;
    RoutineHandle h = host->StartCoroutine(Parent(&destroyed));
    // One frame leaves the slow child in the middle of its two waits, with the parent suspended on
    // it.
    t.Frames(1);
    host->StopCoroutine(h);
    EXPECT_EQ(destroyed, 2) << "parent and child frames are both freed at once";
    // Runs well past the point where the child would have ended, to show that neither routine is
    // resumed.
    t.Frames(5);
    EXPECT_EQ(Take(), (Lines{"parent start", "slow start"}));
}

// ---------------------------------------------------------------- stopping with the object

enum class Action {
    Deactivate,
    DeactivateParent,
    // Both switches happen between two frames, so a check of the active state made once a frame
    // would miss them. The routine has to stop at the moment of deactivation.
    DeactivateAndReactivate,
    Destroy,
    DestroyImmediate,
    // The one action that routines survive: they follow the active state of the object, not the
    // enabled state of the component.
    DisableComponent,
    // Shows that a component that is already disabled still loses its routines when its object
    // goes inactive.
    DisableThenDeactivate,
    DisableDeactivateReactivate
};

struct StopCase {
    const char* name;
    Action action;
    // Covers the routine and the pending Invoke alike, as both are expected to share one fate.
    bool survives;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

// Counts the calls that Invoke makes by name; each case sets it back to 0.
int g_Pings = 0;

class Pinger : public Component {
public:
    void Ping() { ++g_Pings; }
};
ENGINE_REGISTER_MESSAGE(Pinger, "Ping", &Pinger::Ping)

class RoutineStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoutineStops, WithTheObjectButNotWithTheComponent) {
    const StopCase& c = GetParam();
    test::TestApp t(0.02);
    g_Pings = 0;
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("host", parent->GetTransform());
    auto* pinger = go->AddComponent<Pinger>();
    int ticks = 0;
    RoutineHandle h = pinger->StartCoroutine(CountFrames(&ticks));
    // At 0.02 s a frame, 0.5 s takes about 25 frames. The call is thus still pending when the
    // action comes after frame 2, and the 41 frames that follow are enough to fire it if it
    // survives.
    pinger->Invoke("Ping", 0.5f);
    t.Frames(2);
    // Confirms that the routine was really running, or the later comparisons would prove nothing
    // about stopping it.
    ASSERT_EQ(ticks, 2);
    switch (c.action) {
        case Action::Deactivate:
            go->SetActive(false);
            break;
        case Action::DeactivateParent:
            parent->SetActive(false);
            break;
        case Action::DeactivateAndReactivate:
            go->SetActive(false);
            go->SetActive(true);
            break;
        case Action::Destroy:
            Destroy(go);
            break;
        case Action::DestroyImmediate:
            DestroyImmediate(go);
            break;
        case Action::DisableComponent:
            pinger->SetEnabled(false);
            break;
        case Action::DisableThenDeactivate:
            pinger->SetEnabled(false);
            go->SetActive(false);
            break;
        case Action::DisableDeactivateReactivate:
            pinger->SetEnabled(false);
            go->SetActive(false);
            go->SetActive(true);
            break;
    }
    t.Frames(1);  // a deferred destroy lets the routine run once more in its last frame
    // Taken after the extra frame, so the last resume allowed by a deferred destroy does not count
    // as survival.
    const int before = ticks;
    t.Frames(40);
    EXPECT_EQ(h.IsRunning(), c.survives);
    EXPECT_EQ(ticks > before, c.survives) << "routine resumed after the action";
    EXPECT_EQ(g_Pings, c.survives ? 1 : 0) << "pending Invoke after the action";
    // Limited to the two cases that leave an inactive object that still exists. Both objects are
    // switched on, which covers whichever of them was off.
    if (c.action == Action::Deactivate || c.action == Action::DeactivateParent) {
        parent->SetActive(true);
        go->SetActive(true);
        t.Frames(2);
        EXPECT_EQ(ticks, before) << "reactivating does not bring a stopped routine back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineStops,
    ::testing::Values(
        StopCase{.name = "Deactivate", .action = Action::Deactivate, .survives = false},
        StopCase{.name = "DeactivateParent", .action = Action::DeactivateParent, .survives = false},
        StopCase{
            .name = "DeactivateAndReactivate", .action = Action::DeactivateAndReactivate, .survives = false},
        StopCase{.name = "Destroy", .action = Action::Destroy, .survives = false},
        StopCase{.name = "DestroyImmediate", .action = Action::DestroyImmediate, .survives = false},
        StopCase{.name = "DisableComponent", .action = Action::DisableComponent, .survives = true},
        StopCase{.name = "DisableThenDeactivate", .action = Action::DisableThenDeactivate, .survives = false},
        StopCase{.name = "DisableDeactivateReactivate",
                 .action = Action::DisableDeactivateReactivate,
                 .survives = false}),
    [](const auto& info) { return std::string(info.param.name); });

// Tries to start a routine while it is being destroyed.
class StartsInOnDestroy : public Component {
public:
    // Hands the handle out through m_Out, since the component itself will be gone when the test
    // looks at it. The pointer must be set before the object is destroyed.
    void OnDestroy() override { *m_Out = StartCoroutine(WaitThenNote(NextFrame{}, "after destroy")); }
    RoutineHandle* m_Out = nullptr;
};

TEST_F(RoutineTest, InactiveOrDyingOwnerRefusesAndSelfStopEndsAtTheNextWait) {
    test::TestApp t;
    MemoryLogSink log;
    GameObject* go = GameObject::Create("host");
    auto* host = go->AddComponent<Host>();
    // A start on an inactive object gives back a handle that is not running and logs an error.
    go->SetActive(false);
    RoutineHandle refused = host->StartCoroutine(WaitThenNote(NextFrame{}, "never"));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "object is inactive"));
    // The self-stopping routine further down uses the same host, which would refuse it while
    // inactive.
    go->SetActive(true);

    RoutineHandle dying;
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<StartsInOnDestroy>()->m_Out = &dying;
    Destroy(doomed);
    // The first frame carries out the destroy and so runs OnDestroy; the second would resume the
    // routine if it had been accepted.
    t.Frames(2);
    EXPECT_FALSE(dying.IsRunning());
    EXPECT_TRUE(Take().empty()) << "no routine outlives its owner";

    int destroyed = 0;
    // The owner and counter are parameters because this lambda object is a temporary and does not
    // outlive the statement.
    RoutineHandle self = host->StartCoroutine([](Host* owner, int* d) -> Routine {
        Guard g{d};
        co_await NextFrame{};
        // The routine stops itself while its own frame is executing, so that frame cannot be freed
        // yet. It runs on to its next co_await and is dropped there.
        owner->StopAllCoroutines();
        Note("runs on to its next wait");
        co_await NextFrame{};
        Note("never reached");
    }(host, &destroyed));
    t.Frames(3);
    EXPECT_EQ(Take(), (Lines{"runs on to its next wait"}));
    EXPECT_FALSE(self.IsRunning());
    // The guard has been destroyed although the body never reached its end, so the frame was freed
    // at that wait.
    EXPECT_EQ(destroyed, 1);
}

// ---------------------------------------------------------------- faults

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEndedWithItsParent) {
    test::TestApp t;
    MemoryLogSink log;
    const test::QuietLog quiet;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int ticks = 0;
    // A bystander started before the failing routines, to show that their exceptions do not
    // disturb it.
    host->StartCoroutine(CountFrames(&ticks));
    RoutineHandle bad = host->StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }());
    RoutineHandle parent = host->StartCoroutine([]() -> Routine {
        // The exception does not surface at this co_await: the parent is ended without being
        // resumed, so the note after it never appears.
        co_await []() -> Routine {
            co_await NextFrame{};
            throw std::runtime_error("nested boom");
        }();
        Note("parent went on");
    }());
    // Both exceptions come in the first frame. The remaining two show that the counting routine
    // still gets its turn afterwards.
    t.Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine threw: boom"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine threw: nested boom"));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_FALSE(parent.IsRunning());
    EXPECT_TRUE(Take().empty()) << "a routine awaiting a failed one ends with it";
    EXPECT_EQ(ticks, 3) << "other routines and the frame go on";
}

// ---------------------------------------------------------------- Invoke

class Caller : public Component {
public:
    // With m_Again set, each call queues the next with no delay, which tests whether a firing pass
    // picks up calls made during itself.
    void Tick() {
        Note("Tick");
        if (m_Again) Invoke("Tick", 0.0f);
    }
    // Invoke carries no argument, so text arrives empty and the line reads "Say ''".
    void Say(const std::string& text) { Note("Say '" + text + "'"); }
    bool m_Again = false;
};
ENGINE_REGISTER_MESSAGE(Caller, "Tick", &Caller::Tick)
ENGINE_REGISTER_MESSAGE(Caller, "Say", &Caller::Say)

TEST_F(RoutineTest, InvokeKeepsSeveralPendingCallsInDueOrder) {
    test::TestApp t(0.125);
    auto* c = GameObject::Create("caller")->AddComponent<Caller>();
    // Made first but due last: 0.5 s is four frames of 0.125 s, while the two calls below are due
    // after two. Due time ranks before the order of the calls.
    c->Invoke("Tick", 0.5f);
    c->Invoke("Say", 0.25f);
    c->Invoke("Tick", 0.25f);
    EXPECT_TRUE(c->IsInvoking("Tick"));
    EXPECT_TRUE(c->IsInvoking());
    t.Frames(2);
    EXPECT_EQ(Take(), (Lines{"Say ''", "Tick"})) << "same due time: the order they were made";
    // One of the two Tick calls has fired and the later one is still pending, so the name still
    // counts as invoking.
    EXPECT_TRUE(c->IsInvoking("Tick"));
    EXPECT_FALSE(c->IsInvoking("Say"));
    t.Frames(2);
    EXPECT_EQ(Take(), (Lines{"Tick"}));
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(RoutineTest, CancelInvokeAndTimeScale0) {
    test::TestApp t(0.125);
    MemoryLogSink log;
    auto* c = GameObject::Create("caller")->AddComponent<Caller>();
    c->Invoke("Tick", 0.25f);
    c->Invoke("Tick", 0.5f);
    c->Invoke("Say", 0.25f);
    // Removes both pending Tick calls, whatever their due times, and leaves Say alone.
    c->CancelInvoke("Tick");
    EXPECT_FALSE(c->IsInvoking("Tick")) << "CancelInvoke(name) cancels every pending call of the name";
    EXPECT_TRUE(c->IsInvoking("Say"));
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    // Eight frames make one second, well past the longest cancelled delay of 0.5 s.
    t.Frames(8);
    EXPECT_TRUE(Take().empty());

    // Unlike SendMessage, which ignores an unknown name, Invoke logs an error for it at once and
    // queues nothing, even before a frame runs.
    c->Invoke("NotRegistered", 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NotRegistered"));
    EXPECT_FALSE(c->IsInvoking());

    Time::SetTimeScale(0.0f);
    c->Invoke("Tick", 0.125f);
    // The eight frames add nothing to scaled time, so the whole delay of 0.125 s is still ahead.
    t.Frames(8);
    EXPECT_TRUE(Take().empty()) << "scaled delay at time scale 0";
    Time::SetTimeScale(1.0f);
    // One frame at scale 1 adds exactly the 0.125 s that was missing.
    t.Frames(1);
    EXPECT_EQ(Take(), (Lines{"Tick"}));

    c->m_Again = true;
    c->Invoke("Tick", 0.0f);
    // Each frame fires one Tick, which queues the next, so three frames give three lines. If a
    // pass also took calls made during it, the zero delay would keep it going without end.
    t.Frames(3);
    EXPECT_EQ(Take(), (Lines{"Tick", "Tick", "Tick"}))
        << "a call made by a firing call waits for the next pass";
}

}  // namespace

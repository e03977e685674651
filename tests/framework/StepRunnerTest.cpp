// The step runner: per-frame timing of step results, resolution through the step registry,
// argument sources and their errors, the general scene steps and the step list utilities.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/EventDelegateSequenced.h"
#include "framework/SequentialDelegates.h"
#include "framework/StepMethodRegistry.h"

using engine::GameObject;
using R = EventDelegateSequenced::EventDelegateReturn;
using Step = EventDelegateSequenced;

namespace step_runner_test {

// Runs lists of steps on real frames and checks when each step is called, how its method is found
// by name and how its arguments are supplied. The usual target is a probe whose Run appends
// "frame:name" to the vector behind g_Calls and returns the next result of its script, so a test
// can compare one list of strings with the expected order. The fixtures point g_Calls at their own
// vector in SetUp and set it to null in TearDown; while it is null, nothing is recorded. Steps are
// also executed directly, without a runner or a frame.
std::vector<std::string>* g_Calls = nullptr;

// A step target: Run returns its script one entry per call (Finished once it runs out).
class Probe : public engine::Component {
public:
    std::vector<R> script;
    // Index of the next script entry. It stops at the script's size, so calls beyond the script
    // show up in g_Calls but not here.
    size_t calls = 0;
    GameObject* m_Target = nullptr;
    int pokes = 0;
    std::vector<GameObject*> taken;

    R Run() {
        if (g_Calls) g_Calls->push_back(std::to_string(engine::Time::FrameCount()) + ":" + GetName());
        return calls < script.size() ? script[calls++] : Step::Finished;
    }
    // Returns nothing on purpose for the tests: it can be found by name but has no step result,
    // which a step must refuse.
    void Poke() { ++pokes; }
    R Take(GameObject* go) {
        taken.push_back(go);
        return Step::Finished;
    }
    // Not a step but a source for an argument: a step parameter can name this getter just as it
    // names the m_Target field.
    int Count() const { return 7; }
    // Adds its argument to pokes, so the total shows which value reached the call.
    R Add(int n) {
        pokes += n;
        return Step::Finished;
    }
};

// Steps find methods by their name as text, so each one used below must be registered. The METHOD
// entries can be run as steps; the VALUE entries can be read as argument sources, whether field or
// getter.
REGISTER_STEP_METHOD(Probe, Run)
REGISTER_STEP_METHOD(Probe, Poke)
REGISTER_STEP_METHOD(Probe, Take)
REGISTER_STEP_METHOD(Probe, Add)
REGISTER_STEP_VALUE(Probe, m_Target)
REGISTER_STEP_VALUE(Probe, Count)

class StepRunnerBase {
protected:
    // Gives each probe an object of its own, since the object's name is what Run records and what
    // the log reports as context. An empty script makes every call return Finished.
    Probe* MakeProbe(const std::string& name, std::vector<R> script = {}) {
        auto* p = GameObject::Create(name)->AddComponent<Probe>();
        p->script = std::move(script);
        return p;
    }
    static std::shared_ptr<Step> Named(engine::Component* target, const char* method) {
        return std::make_shared<Step>(target, method);
    }
    // Only sets the runner up; its steps begin with the next frame. Tests whose steps refer to the
    // runner itself pass an empty list and fill in Delegates afterwards, before that frame.
    SequentialDelegates* MakeRunner(Step::List steps) {
        auto* r = GameObject::Create("Runner")->AddComponent<SequentialDelegates>();
        r->Delegates = std::move(steps);
        r->m_Run = true;
        return r;
    }

    // Declared before the app and so destroyed after it, which keeps the vector alive for as long
    // as any probe exists.
    std::vector<std::string> calls;
    test::TestApp t;
    engine::MemoryLogSink log;
};

// ---------------------------------------------------------------- timing table

struct TimingCase {
    const char* name;
    std::vector<std::vector<R>> scripts;  // one probe step each, named s0, s1, ...
    std::vector<std::string> expected;    // "frame:step" in call order
    int finishedInFrame;                  // the frame in which the runner stops
};

// GoogleTest finds this through the argument's namespace and uses it to print the parameter.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

// The helpers sit in a base that is no GoogleTest fixture, so this parameterised fixture and the
// plain one further down can share them.
class StepTiming : public ::testing::TestWithParam<TimingCase>, protected StepRunnerBase {
protected:
    void SetUp() override { g_Calls = &calls; }
    void TearDown() override { g_Calls = nullptr; }
};

TEST_P(StepTiming, RunsInTheExpectedFrames) {
    const TimingCase& c = GetParam();
    Step::List steps;
    for (size_t i = 0; i < c.scripts.size(); ++i)
        steps.push_back(Named(MakeProbe("s" + std::to_string(i), c.scripts[i]), "Run"));
    SequentialDelegates* runner = MakeRunner(std::move(steps));
    int finished = 0;
    // Stops at the first frame after which m_Run is false, so finished holds that frame's number,
    // or 0 if the runner is still busy after eight. The longest case in the table needs four.
    for (int frame = 1; frame <= 8 && !finished; ++frame) {
        t.Frames(1);
        if (!runner->m_Run) finished = frame;
    }
    // For scripts {Continue, WaitAFrame} and {Finished}, s0 runs in frame 1 and is kept, runs
    // again in frame 2 and is left behind, and s1 runs in frame 3, where the list ends. That gives
    // 1:s0, 2:s0, 3:s1.
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(finished, c.finishedInFrame) << "frame in which the list finished";
    EXPECT_FALSE(runner->IsEnabled()) << "switched off on completion";
}

// Continue and WaitAFrame both end the frame; the first keeps the current step and the second
// moves past it. A list ending in WaitAFrame therefore needs one more frame, with no call in it,
// to find that nothing is left. The last argument turns each case's name into the test's name, so
// names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepTiming,
    ::testing::Values(
        TimingCase{.name = "FailedAndFinishedContinueInTheSameFrame",
                   .scripts = {{Step::Finished}, {Step::FAILED}, {Step::Finished}},
                   .expected = {"1:s0", "1:s1", "1:s2"},
                   .finishedInFrame = 1},
        TimingCase{.name = "WaitAFrameMovesOnAndTheNextStepRunsNextFrame",
                   .scripts = {{Step::WaitAFrame}, {Step::Finished}},
                   .expected = {"1:s0", "2:s1"},
                   .finishedInFrame = 2},
        TimingCase{
            .name = "ContinueRepeatsTheStepNextFrame",
            .scripts = {{Step::Continue, Step::Continue, Step::Continue, Step::Finished}, {Step::Finished}},
            .expected = {"1:s0", "2:s0", "3:s0", "4:s0", "4:s1"},
            .finishedInFrame = 4},
        TimingCase{.name = "ContinueThenWaitAFrame",
                   .scripts = {{Step::Continue, Step::WaitAFrame}, {Step::Finished}},
                   .expected = {"1:s0", "2:s0", "3:s1"},
                   .finishedInFrame = 3},
        TimingCase{.name = "FailedDoesNotStopTheList",
                   .scripts = {{Step::FAILED}, {Step::WaitAFrame}, {Step::FAILED}, {Step::Finished}},
                   .expected = {"1:s0", "1:s1", "2:s2", "2:s3"},
                   .finishedInFrame = 2},
        TimingCase{.name = "WaitAFrameAsTheLastStepFinishesNextFrame",
                   .scripts = {{Step::WaitAFrame}},
                   .expected = {"1:s0"},
                   .finishedInFrame = 2},
        TimingCase{.name = "EmptyListFinishesAtOnce", .scripts = {}, .expected = {}, .finishedInFrame = 1}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- resolution and arguments

class StepRunnerTest : public ::testing::Test, protected StepRunnerBase {
protected:
    void SetUp() override { g_Calls = &calls; }
    void TearDown() override { g_Calls = nullptr; }
};

TEST_F(StepRunnerTest, UnknownMethodFailsWithItsMessageOnceAndTheListGoesOn) {
    Probe* p = MakeProbe("p");
    auto unknown = Named(p, "NoSuchStep");
    // An unresolvable step, an empty entry and a good step in one list: neither of the first two
    // may cost a frame or stop the third.
    SequentialDelegates* runner = MakeRunner({unknown, nullptr, Named(MakeProbe("after"), "Run")});
    t.Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"1:after"}) << "the null entry is skipped, the list goes on";
    EXPECT_FALSE(runner->m_Run);
    // An ASSERT, because the lines below read the last entry, which needs a log that isn't empty.
    // The count of 1 also shows that the null entry is skipped without a message.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().back().message, "Could not find method 'NoSuchStep' on step_runner_test::Probe");
    EXPECT_EQ(log.Entries().back().context, "p") << "the error names the target";
    EXPECT_EQ(unknown->Execute(), Step::FAILED);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "resolution is not retried";
}

TEST_F(StepRunnerTest, MethodWithoutAStepResultIsReportedAndFails) {
    Probe* p = MakeProbe("p");
    // The name lookup succeeds here, unlike with an unknown method; it is the return type that
    // makes the step fail, and the message says so.
    Step step(p, "Poke");
    EXPECT_EQ(step.Execute(), Step::FAILED);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "step_runner_test::Probe.Poke must have a 'EventDelegateReturn' return type."));
}

TEST_F(StepRunnerTest, StepWithoutTargetOrNameFails) {
    Step empty;
    EXPECT_EQ(empty.Execute(), Step::FAILED);
    EXPECT_FALSE(empty.isValid());
    Step noName(MakeProbe("p"), "");
    EXPECT_EQ(noName.Execute(), Step::FAILED);
    // A step with nothing to look up fails quietly, in contrast to one whose name can't be found.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StepRunnerTest, ArgumentsComeFromTheSourceObjectOrItsNamedValue) {
    Probe* p = MakeProbe("p");
    GameObject* door = GameObject::Create("door");
    p->m_Target = GameObject::Create("named");

    Step direct(p, "Take");
    // The step has not been executed yet, so asking for its parameters is enough to resolve the
    // method. The ASSERT guards the index 0 used below.
    ASSERT_EQ(direct.parameters().size(), 1u) << "one source per argument after resolution";
    EXPECT_EQ(direct.parameters()[0].expectedType.name, "engine::GameObject");
    // A source with an object alone passes that object. With a name as second argument, as in the
    // next two cases, the named field or getter of the object is read and its result passed.
    direct.parameters()[0] = Step::Parameter(door);
    EXPECT_EQ(direct.Execute(), Step::Finished);

    Step viaField(p, "Take");
    viaField.parameters()[0] = Step::Parameter(p, "m_Target");
    EXPECT_EQ(viaField.Execute(), Step::Finished);

    // The source made by the resolution is left untouched, so it holds no object.
    Step missing(p, "Take");
    EXPECT_EQ(missing.Execute(), Step::Finished) << "a missing object is passed as null";

    Step viaGetter(p, "Add");
    viaGetter.parameters()[0] = Step::Parameter(p, "Count");
    EXPECT_EQ(viaGetter.Execute(), Step::Finished);

    EXPECT_EQ(p->taken, (std::vector<GameObject*>{door, p->m_Target, nullptr}));
    // Count returned 7 and Add added it to a total of 0.
    EXPECT_EQ(p->pokes, 7);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StepRunnerTest, MismatchedArgumentsAreLoggedAndReportedAsFailed) {
    Probe* p = MakeProbe("p");
    auto bad = Named(p, "Take");
    bad->parameters()[0] = Step::Parameter(p);  // a component where an object is expected
    SequentialDelegates* runner = MakeRunner({bad, Named(MakeProbe("after"), "Run")});
    t.Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"1:after"}) << "the list goes on in the same frame";
    EXPECT_FALSE(runner->m_Run);
    // The type is checked before the call, so Take is never entered with a wrong object.
    EXPECT_TRUE(p->taken.empty());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Error calling step_runner_test::Probe.Take: Object of type 'step_runner_test::Probe' "
                     "cannot be converted to type 'engine::GameObject'.\n"
                     "  Expected: engine::GameObject\n"
                     "  Received: step_runner_test::Probe\n"));
    EXPECT_EQ(bad->Execute(), Step::FAILED) << "a step that could not run is not Finished";

    Step counted(p, "Add");
    // Removes the one source the resolution created. The list isn't filled again before the call,
    // so zero sources meet one expected int and the count check stops the step.
    counted.parameters().clear();
    EXPECT_EQ(counted.Execute(), Step::FAILED);
    EXPECT_TRUE(log.Contains("Parameter count mismatch.\n  Expected: int\n  Received: no arguments\n"));
}

TEST_F(StepRunnerTest, SceneStepsSwitchComponentsAndObjects) {
    GameObject* world = GameObject::Create("world");
    Probe* a = world->AddComponent<Probe>();
    Probe* b = world->AddComponent<Probe>();
    Probe* lone = MakeProbe("lone");
    SequentialDelegates* runner = MakeRunner({});
    // Builds a step on one of the runner's own scene methods with a single object as its argument.
    // The runner must exist first, which is why its list is assigned only afterwards.
    auto with = [&](const char* method, engine::Object* arg) {
        auto s = Named(runner, method);
        s->parameters()[0] = Step::Parameter(arg);
        return s;
    };
    // The first five entries run in frame 1, up to and including WaitAFrame; the last two run in
    // frame 2. Disabling a null script counts as an ordinary step and logs no error.
    runner->Delegates = {with("DisableAllScripts", world), with("DisableScript", lone),
                         with("DisableScript", nullptr),   with("DeactivateObject", world),
                         Named(runner, "WaitAFrame"),      with("ActivateObject", world),
                         with("EnableScript", a)};
    t.Frames(1);
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_FALSE(lone->IsEnabled());
    EXPECT_FALSE(world->ActiveSelf());
    EXPECT_TRUE(runner->m_Run) << "waiting a frame";
    t.Frames(1);
    EXPECT_TRUE(world->ActiveSelf());
    EXPECT_TRUE(a->IsEnabled());
    // DisableAllScripts switched off both probes and EnableScript named only a. Activating the
    // object again doesn't enable its components.
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_FALSE(runner->m_Run);

    auto enableAll = with("EnableAllScripts", world);
    // Executed by hand: the runner has finished by now, but its scene methods can still be called
    // as steps.
    EXPECT_EQ(enableAll->Execute(), Step::Finished);
    EXPECT_TRUE(b->IsEnabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StepRunnerTest, FinishedRunnerOnlyReportsFinishedAgain) {
    Probe* p = MakeProbe("p");
    SequentialDelegates* runner = MakeRunner({Named(p, "Run")});
    runner->m_DisableOnCompletion = false;
    t.Frames(1);
    // With m_DisableOnCompletion off the runner stays enabled and gets another frame. Setting
    // m_Run again doesn't rewind the list, so it finds itself past the end, drops m_Run and calls
    // nothing.
    runner->m_Run = true;
    t.Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"1:p"});
    EXPECT_FALSE(runner->m_Run);
    EXPECT_TRUE(runner->IsEnabled());
}

TEST_F(StepRunnerTest, RunnerDestroyedByItsOwnStepStops) {
    SequentialDelegates* runner = MakeRunner({});
    // The raw pointer is of no use once the step has run, so the check goes through this
    // reference, which turns false when its object is destroyed.
    engine::Ref<SequentialDelegates> ref(runner);
    runner->Delegates = {std::make_shared<Step>(Step::Callback([runner] {
                             // Destroys the runner while it is executing this very step, so the
                             // runner must not go on to the next entry after the callback returns.
                             engine::DestroyImmediate(runner->GetGameObject());
                             return Step::Finished;
                         })),
                         Named(MakeProbe("never"), "Run")};
    t.Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(calls.empty());
}

// A level that cannot start stops its runner from inside a step: what follows never runs, not
// even in that frame (it would mark the level loaded).
TEST_F(StepRunnerTest, RunnerStoppedByItsOwnStepRunsNothingAfterIt) {
    g_Calls = &calls;
    SequentialDelegates* runner = MakeRunner({});
    runner->Delegates = {std::make_shared<Step>(Step::Callback([runner] {
                             // Clearing m_Run is what stops the list. The FAILED result alone
                             // would let the next step run in the same frame, as the timing table
                             // shows.
                             runner->m_Run = false;
                             return Step::FAILED;
                         })),
                         Named(MakeProbe("never"), "Run")};
    t.Frames(3);
    g_Calls = nullptr;
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(runner->m_Run);
}

// ---------------------------------------------------------------- step identity and list utilities

TEST_F(StepRunnerTest, EqualityTextAndValidity) {
    Probe* p = MakeProbe("p");
    Probe* q = MakeProbe("q");
    Step a(p, "Run");
    Step same(p, "Run");
    Step other(q, "Run");
    // Two separate step objects are equal when target and method name agree; the same name on
    // another probe is not enough.
    EXPECT_TRUE(a.Equals(&same));
    EXPECT_FALSE(a.Equals(&other));
    EXPECT_TRUE(a.Equals(Step::Callback(p, "Run")));
    EXPECT_FALSE(a.Equals(nullptr)) << "a valid step is not equal to nothing";
    Step empty;
    // A step without a callback counts as equal to no step at all.
    EXPECT_TRUE(empty.Equals(nullptr));

    // The text is made from the component's type without its namespace and the method name; the
    // object's name "p" plays no part.
    EXPECT_EQ(a.ToString(), "Probe/Run");
    EXPECT_EQ(Step(p, "").ToString(), "Probe/[delegate]");
    Step raw(Step::Callback([] { return Step::Finished; }));
    EXPECT_EQ(raw.ToString(), "[delegate]");
    EXPECT_EQ(empty.ToString(), "");
    EXPECT_TRUE(raw.isValid());
    // A bare callback has no component that could be disabled, so it counts as enabled. A named
    // step follows the enabled state of its target.
    EXPECT_TRUE(raw.isEnabled());
    EXPECT_EQ(raw.Execute(), Step::Finished);

    p->SetEnabled(false);
    EXPECT_FALSE(a.isEnabled());
    EXPECT_FALSE(empty.isEnabled());
    // The function is static, so every step has the same hash and only Equals can tell steps
    // apart.
    EXPECT_EQ(Step::GetHashCode(), Step().GetHashCode());

    a.SetMethodName("Take");
    // Run takes no argument and Take takes one, so the new count shows that the sources were
    // rebuilt for the new name.
    EXPECT_EQ(a.parameters().size(), 1u) << "renaming re-resolves";
    a.SetTarget(q);
    EXPECT_EQ(a.ToString(), "Probe/Take");
    engine::DestroyImmediate(q->GetGameObject());
    EXPECT_FALSE(a.isValid()) << "a destroyed target makes the step invalid";
    EXPECT_EQ(a.Execute(), Step::FAILED);
}

TEST_F(StepRunnerTest, ListUtilities) {
    Probe* p = MakeProbe("p");
    Step::List list;
    int rawCalls = 0;
    // Lambdas can't be compared with each other, so the tests of equality and removal below reuse
    // this one callback object.
    Step::Callback raw([&rawCalls] {
        ++rawCalls;
        return Step::Finished;
    });
    auto first = Step::Add(&list, raw);
    EXPECT_EQ(Step::Add(&list, raw), first) << "an equal callback gives the existing step";
    // The last argument marks the step as one-shot: it is taken off the list once it has run.
    Step::Add(&list, Step::Callback(p, "Run"), true);
    Step::Add(&list, Step(p, "Run"));
    EXPECT_EQ(list.size(), 2u) << "an equal named step is not added twice";
    list.push_back(nullptr);
    EXPECT_TRUE(Step::IsValid(&list));

    Step::Execute(&list);
    EXPECT_EQ(rawCalls, 1);
    EXPECT_EQ(calls.size(), 1u);
    // The list held raw, the one-shot step and the null entry. Only the one-shot step goes, so 3
    // becomes 2 and the null entry stays.
    EXPECT_EQ(list.size(), 2u) << "the one-shot step is removed after running";

    EXPECT_TRUE(Step::Remove(&list, raw));
    EXPECT_FALSE(Step::Remove(&list, raw));
    // Only the null entry is left, and a list without a single valid step is not valid.
    EXPECT_FALSE(Step::IsValid(&list));
    // Set replaces the whole content, the leftover null entry included.
    auto only = Step::Set(&list, Step::Callback(p, "Run"));
    EXPECT_EQ(list, Step::List{only});
    // Removal goes by equality: a freshly built step with the same target and name takes out the
    // stored one.
    EXPECT_TRUE(Step::Remove(&list, Step(p, "Run")));

    EXPECT_EQ(Step::Add(nullptr, raw), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Attempting to add a callback to a list that's null"));
    Step::Execute(nullptr);
    // IsValid takes a list or a callback, and the cast makes the null pointer choose the list.
    EXPECT_FALSE(Step::IsValid(static_cast<Step::List*>(nullptr)));
    EXPECT_TRUE(Step::IsValid(raw));
    EXPECT_FALSE(Step::IsValid(Step::Callback()));
    EXPECT_EQ(Step::GetMethodName(Step::Callback(p, "Run")), "Run");
}

TEST_F(StepRunnerTest, StepThatRemovesItselfWhileTheListRunsDoesNotSkipTheNext) {
    Step::List list;
    std::vector<int> order;
    // Declared before it is assigned, so that the lambda can capture it by reference and hand it
    // to Remove when it runs.
    Step::Callback self;
    self = Step::Callback([&] {
        order.push_back(1);
        // Takes out entry 0 while it is running, which moves the second step from index 1 to index
        // 0. A loop that simply went on to index 1 would miss it.
        Step::Remove(&list, self);
        return Step::Finished;
    });
    Step::Add(&list, self);
    Step::Add(&list, Step::Callback([&] {
        order.push_back(2);
        return Step::Finished;
    }));
    Step::Execute(&list);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace step_runner_test

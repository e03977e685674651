// The world-event bus: every event in order with its raise operation, snapshot raises,
// destroyed subscribers, and the clearing of the lists by each new level's bus.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"

using engine::GameObject;
using Bus = AIWorldEventMan;

namespace world_event_bus_test {

// Checks who is called when a world event is raised, in what order and with which arguments.
// Listener handlers append their object's name and arguments, as in "a(x,y)", to the vector behind
// g_Calls; Take hands back its contents and empties it, so each comparison covers only the raises
// since the last one. A table gives every event its subscribe, unsubscribe and raise functions,
// and one parameterised test runs over all rows. The event lists are static and outlive a test's
// app, so every test starts by making a new bus, which clears them.
std::vector<std::string>* g_Calls = nullptr;

std::string NameOf(const GameObject* go) {
    return go ? go->GetName() : "null";
}

class Listener : public engine::Component {
public:
    // Runs inside the handler, after the call has been recorded, so a test can change
    // subscriptions or destroy objects in the middle of a raise.
    std::function<void()> whenCalled;

    void OnWorld() { Note(""); }
    void OnFight(GameObject* hitter, GameObject* receiver) { Note(NameOf(hitter) + "," + NameOf(receiver)); }
    void OnNaughty(GameObject* thief) { Note(NameOf(thief)); }
    void OnVisit(int32_t chair) { Note(std::to_string(chair)); }

    // Unsubscribes itself from RoutineEnded on its first call.
    void OnRoutineEndedOnce() {
        // The fixed argument sets this handler apart from OnWorld in the results: on an object
        // named "once" it records "once(once)".
        Note("once");
        // Changes the list while the raise that made this call is still going on. The entry is
        // found by object and method together.
        Bus::RoutineEnded.Unsubscribe(this, &Listener::OnRoutineEndedOnce);
    }

private:
    // An empty argument text leaves out the brackets, so events without arguments record the bare
    // name.
    void Note(const std::string& args) {
        if (g_Calls) g_Calls->push_back(GetName() + (args.empty() ? "" : "(" + args + ")"));
        if (whenCalled) whenCalled();
    }
};

struct EventCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table can't capture anything; the listener
    // and the objects are handed in on each call.
    void (*subscribe)(Listener*);
    void (*unsubscribe)(Listener*);
    void (*raise)(GameObject* x, GameObject* y);
    const char* args;  // what a raise with objects "x" and "y" (and chair 7) hands over
};

// Keeps GoogleTest from printing a failing row as the raw bytes of its pointers.
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

// The event's name serves both as text and as the member of the bus: MealTime gives the test name
// "MealTime", subscribes to Bus::MealTime and raises with Bus::TriggerMealTime(). The raise is a
// separate argument because the names don't always match, as with VisitEnd and TriggerVisitLeave.
#define WORLD_CASE(Event, Raise)                                              \
    EventCase {                                                               \
#Event, [](Listener* l) { Bus::Event.Subscribe(l, &Listener::OnWorld); },   \
            [](Listener* l) { Bus::Event.Unsubscribe(l, &Listener::OnWorld); },     \
            [](GameObject*, GameObject*) { Bus::Raise(); }, "" \
    }
// For events that carry one object. The raise passes x and ignores y, so "(x)" is expected.
#define NAUGHTY_CASE(Event, Raise)                                            \
    EventCase {                                                               \
#Event, [](Listener* l) { Bus::Event.Subscribe(l, &Listener::OnNaughty); }, \
            [](Listener* l) { Bus::Event.Unsubscribe(l, &Listener::OnNaughty); },   \
            [](GameObject* x, GameObject*) { Bus::Raise(x); }, "(x)" \
    }

// Every event of the bus in its declared order, with the operation that raises it.
const EventCase kEvents[] = {
    WORLD_CASE(MealTime, TriggerMealTime),
    WORLD_CASE(JobTime, TriggerJobTime),
    WORLD_CASE(FreeTime, TriggerFreeTime),
    WORLD_CASE(Excercise, TriggerExcercise),
    WORLD_CASE(ShowerTime, TriggerShowerTime),
    WORLD_CASE(LightsOut, TriggerLightsOut),
    WORLD_CASE(RoutineEnded, TriggerRoutineEnded),
    WORLD_CASE(RecalcPath, TriggerRecalcPaths),
    WORLD_CASE(Lockdown, TriggerLockdown),
    WORLD_CASE(VisitEnded, TriggerVisitEnded),
    WORLD_CASE(VisitEnd, TriggerVisitLeave),
    WORLD_CASE(WorldReset, TriggerWorldReset),
    WORLD_CASE(GeneratorOn, TriggerGeneratorOn),
    WORLD_CASE(GeneratorOff, TriggerGeneratorOff),
    WORLD_CASE(PlayerKnockedOut, TriggerPlayerKnockedOut),
    WORLD_CASE(PreLoad, TriggerPreLoad),
    WORLD_CASE(PostLoad, TriggerPostLoad),
    WORLD_CASE(RollCall, TriggerRollCall),
    EventCase{"FightHappening", [](Listener* l) { Bus::FightHappening.Subscribe(l, &Listener::OnFight); },
              [](Listener* l) { Bus::FightHappening.Unsubscribe(l, &Listener::OnFight); },
              [](GameObject* x, GameObject* y) { Bus::TriggerFightHappening(x, y); }, "(x,y)"},
    NAUGHTY_CASE(EscapeAttempt, TriggerEscapeAttempt),
    NAUGHTY_CASE(CallAGuard, TriggerCallAGuard),
    NAUGHTY_CASE(PickedUpObj, TriggerPickUpObject),
    NAUGHTY_CASE(DroppedIllegalItem, TriggerDroppedIllegalItem),
    NAUGHTY_CASE(Thieving, TriggerThieving),
    EventCase{"Visitation", [](Listener* l) { Bus::Visitation.Subscribe(l, &Listener::OnVisit); },
              [](Listener* l) { Bus::Visitation.Unsubscribe(l, &Listener::OnVisit); },
              [](GameObject*, GameObject*) { Bus::TriggerVisitation(7); }, "(7)"},
};

class BusFixture {
protected:
    Listener* MakeListener(const char* name) { return GameObject::Create(name)->AddComponent<Listener>(); }
    AIWorldEventMan* MakeBus() { return GameObject::Create("Managers")->AddComponent<AIWorldEventMan>(); }
    // Copies before clearing, so that a second call without a raise in between returns an empty
    // list.
    std::vector<std::string> Take() {
        auto c = calls;
        calls.clear();
        return c;
    }

    std::vector<std::string> calls;
    test::TestApp t;
};

using V = std::vector<std::string>;

class EachWorldEvent : public ::testing::TestWithParam<EventCase>, protected BusFixture {
protected:
    void SetUp() override { g_Calls = &calls; }
    void TearDown() override { g_Calls = nullptr; }
};

TEST_P(EachWorldEvent, ReachesItsSubscribersInOrder) {
    const EventCase& c = GetParam();
    MakeBus();
    GameObject* x = GameObject::Create("x");
    GameObject* y = GameObject::Create("y");
    c.raise(x, y);  // nobody listens yet: silent
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Listener* never = MakeListener("never");
    c.subscribe(a);
    c.subscribe(b);
    // Subscribing twice makes two entries, so the list is now a, b, a.
    c.subscribe(a);
    const std::string args = c.args;
    c.raise(x, y);
    EXPECT_EQ(Take(), (V{"a" + args, "b" + args, "a" + args})) << "a duplicate is called twice";

    // Takes out the last a and leaves a, b; removing the first would have given b, a. The listener
    // that never subscribed is ignored.
    c.unsubscribe(a);
    c.unsubscribe(never);
    c.raise(x, y);
    EXPECT_EQ(Take(), (V{"a" + args, "b" + args})) << "one unsubscribe removes the latest entry only";

    // Destroyed without unsubscribing, so its entry is still in the list when the next raise
    // begins.
    engine::DestroyImmediate(b->GetGameObject());
    c.raise(x, y);
    EXPECT_EQ(Take(), (V{"a" + args})) << "a destroyed subscriber is dropped";
}

INSTANTIATE_TEST_SUITE_P(Bus, EachWorldEvent, ::testing::ValuesIn(kEvents),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                             // These names become part of the test names, so each event may have
                             // only one row.
                             return std::string(info.param.name);
                         });

class WorldEventBusTest : public ::testing::Test, protected BusFixture {
protected:
    void SetUp() override {
        g_Calls = &calls;
        MakeBus();
    }
    void TearDown() override { g_Calls = nullptr; }
};

TEST_F(WorldEventBusTest, RaiseWorksOnTheListAsItWasWhenItBegan) {
    Listener* once = MakeListener("once");
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Listener* late = MakeListener("late");
    Bus::RoutineEnded.Subscribe(once, &Listener::OnRoutineEndedOnce);
    Bus::RoutineEnded.Subscribe(a, &Listener::OnWorld);
    Bus::RoutineEnded.Subscribe(b, &Listener::OnWorld);
    // Runs during a's turn, between once and b. By then once has removed itself, so the list goes
    // from a, b to a, late, while the raise in progress keeps to once, a, b. The handler then
    // clears itself, so the second raise doesn't subscribe late again.
    a->whenCalled = [&] {
        Bus::RoutineEnded.Unsubscribe(b, &Listener::OnWorld);
        Bus::RoutineEnded.Subscribe(late, &Listener::OnWorld);
        a->whenCalled = nullptr;
    };
    Bus::TriggerRoutineEnded();
    EXPECT_EQ(Take(), (V{"once(once)", "a", "b"})) << "b was unsubscribed during the raise: still called";
    Bus::TriggerRoutineEnded();
    EXPECT_EQ(Take(), (V{"a", "late"})) << "changes made during a raise count from the next one";
}

TEST_F(WorldEventBusTest, SubscriberDestroyedEarlierInTheSameRaiseIsNotCalled) {
    Listener* killer = MakeListener("killer");
    Listener* victim = MakeListener("victim");
    Listener* after = MakeListener("after");
    Bus::WorldReset.Subscribe(killer, &Listener::OnWorld);
    Bus::WorldReset.Subscribe(victim, &Listener::OnWorld);
    Bus::WorldReset.Subscribe(after, &Listener::OnWorld);
    // The victim's turn comes next in the raise under way. An unsubscribed listener would still be
    // called at this point, but a destroyed one must not be, so each entry has to be checked right
    // before its call.
    killer->whenCalled = [victim] { engine::DestroyImmediate(victim->GetGameObject()); };
    Bus::TriggerWorldReset();
    EXPECT_EQ(Take(), (V{"killer", "after"}));
}

TEST_F(WorldEventBusTest, NullObjectsArePassedOnUnchanged) {
    Listener* cam = MakeListener("cam");
    Bus::FightHappening.Subscribe(cam, &Listener::OnFight);
    Bus::Thieving.Subscribe(cam, &Listener::OnNaughty);
    Bus::TriggerFightHappening(nullptr, nullptr);
    Bus::TriggerThieving(nullptr);
    // A raise doesn't filter out missing objects, so handlers must be ready for null arguments.
    EXPECT_EQ(Take(), (V{"cam(null,null)", "cam(null)"}));
}

TEST_F(WorldEventBusTest, NextLevelsBusDropsEveryHandlerOfTheLast) {
    EXPECT_TRUE(Bus::m_Exists);
    Listener* kept = MakeListener("kept");
    // Marks the listener as one that outlives a level. No level is loaded here; the change is
    // played out by destroying one bus and making the next.
    t.App().DontDestroyOnLoad(kept->GetGameObject());
    Bus::RollCall.Subscribe(kept, &Listener::OnWorld);
    Bus::Visitation.Subscribe(kept, &Listener::OnVisit);

    // The flag m_Exists follows the bus object, but raising is static and goes on working without
    // one.
    engine::DestroyImmediate(GameObject::Find("Managers"));
    EXPECT_FALSE(Bus::m_Exists);
    Bus::TriggerRollCall();
    EXPECT_EQ(Take(), V{"kept"}) << "destroying the bus leaves the lists as they are";

    // The lists are cleared as soon as the component is added, since no frame runs before the
    // checks. Two events with different handler signatures stand in for the rest.
    MakeBus();
    EXPECT_TRUE(Bus::m_Exists);
    Bus::TriggerRollCall();
    Bus::TriggerVisitation(2);
    EXPECT_EQ(Take(), V{}) << "a surviving object must subscribe again in the new level";
    Bus::RollCall.Subscribe(kept, &Listener::OnWorld);
    Bus::TriggerRollCall();
    EXPECT_EQ(Take(), V{"kept"});
}

TEST_F(WorldEventBusTest, BusIsAStartOnlyManager) {
    GameObject::Create("Loader")->AddComponent<LoadingManager>();
    // The second bus of this test, as SetUp has already made one. Neither joins the loading
    // manager's queue before the frame below, which is why two are waiting after it.
    MakeBus();
    t.Frames(1);
    EXPECT_EQ(LoadingManager::ManagersWaiting(), 2u) << "both buses queued when they started";
    // Starting the managers comes before the report that loading has finished. The buses ask for
    // no further frames in between.
    LoadingManager::StartManagers();
    LoadingManager::SetLoadingFinished();
    EXPECT_TRUE(LoadingManager::IsLoadingFinished());
}

}  // namespace world_event_bus_test

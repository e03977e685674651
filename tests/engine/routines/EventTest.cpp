// engine::Event: order, duplicates, removal, snapshot raises and destroyed owners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// A handler object that is an engine component, so its liveness counts.
class Listener : public Component {
public:
    void OnHit(int n) { m_Log->push_back(GetName() + " " + std::to_string(n)); }
    void OnHitConst(int n) const { m_Log->push_back(GetName() + " const " + std::to_string(n)); }
    // Stays null until MakeListener sets it, and both handlers dereference it unchecked, so a
    // Listener made any other way must be given a log before an event calls it.
    Lines* m_Log = nullptr;
};

// A plain handler class, not an engine object.
struct Plain {
    void OnHit(int n) { log->push_back("plain " + std::to_string(n)); }
    Lines* log;
};

// Pairs with Derived to test virtual dispatch: a pointer to the virtual Base::OnHit, called on a
// Derived object, runs the override.
struct Base {
    virtual ~Base() = default;
    virtual void OnHit(int n) { log->push_back("base " + std::to_string(n)); }
    Lines* log = nullptr;
};
struct Derived : Base {
    void OnHit(int n) override { log->push_back("derived " + std::to_string(n)); }
};

// Gives each listener its own GameObject, so a test can destroy one without touching the others.
// The log is borrowed and has to outlive any raise that reaches the listener.
Listener* MakeListener(const char* name, Lines* log) {
    auto* l = GameObject::Create(name)->AddComponent<Listener>();
    l->m_Log = log;
    return l;
}

TEST(Event, OrderDuplicatesAndRemovalOfOneEntry) {
    test::TestApp t;
    Lines log;
    Listener* a = MakeListener("a", &log);
    Listener* b = MakeListener("b", &log);
    Plain p{&log};
    Derived d;
    d.log = &log;
    Event<int> e;
    e.Add(a, &Listener::OnHit);
    e.Add(b, &Listener::OnHit);
    e.Add(a, &Listener::OnHit);
    e.Add(&p, &Plain::OnHit);
    e.Add(a, &Listener::OnHitConst);
    e.Add(&d, &Base::OnHit);
    // A lambda has no object and method pair to match on, so the returned key is what removes it
    // later.
    EventKey key = e.Add([&](int n) { log.push_back("lambda " + std::to_string(n)); });
    EXPECT_EQ(e.Count(), 7u);
    e.Raise(1);
    EXPECT_EQ(log, (Lines{"a 1", "b 1", "a 1", "plain 1", "a const 1", "derived 1", "lambda 1"}))
        << "handlers run in the order added, duplicates included, member calls are virtual";

    log.clear();
    // Object a is registered for OnHit twice, first and third. The later entry goes, which is why
    // "a 2" still comes before "b 2" in the second raise.
    EXPECT_TRUE(e.Remove(a, &Listener::OnHit));
    EXPECT_TRUE(e.Remove(static_cast<Base*>(&d), &Base::OnHit)) << "matched by object and method";
    EXPECT_FALSE(e.Remove(b, &Listener::OnHitConst)) << "same object, other method: no match";
    EXPECT_TRUE(e.Remove(key));
    EXPECT_FALSE(e.Remove(key));
    e.Raise(2);
    EXPECT_EQ(log, (Lines{"a 2", "b 2", "plain 2", "a const 2"})) << "one entry removed, the latest one";

    e.Clear();
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, RaiseWorksOnASnapshot) {
    test::TestApp t;
    Lines log;
    Listener* a = MakeListener("a", &log);
    Listener* b = MakeListener("b", &log);
    Event<int> e;
    // This handler edits the event while it is being raised: it removes an entry that has yet to
    // run and adds a new one.
    e.Add([&](int n) {
        log.push_back("remover " + std::to_string(n));
        e.Remove(b, &Listener::OnHit);
        e.Add(a, &Listener::OnHit);
    });
    e.Add(b, &Listener::OnHit);
    e.Raise(1);
    EXPECT_EQ(log, (Lines{"remover 1", "b 1"})) << "removed during the raise: still called; added: not yet";
    log.clear();
    // Here b is already gone and the a added by the first raise is in the list. The remover adds a
    // second a during this raise, but that one is not in the snapshot, so "a 2" appears once.
    e.Raise(2);
    EXPECT_EQ(log, (Lines{"remover 2", "a 2"}));
}

TEST(Event, NestedRaiseSeesChangesMadeBeforeIt) {
    test::TestApp t;
    Lines log;
    Event<int> e;
    // Captured by reference because the key exists only after the first handler has been added. It
    // must be assigned before Raise(1), or the handler would remove key 0.
    EventKey second = 0;
    e.Add([&](int n) {
        log.push_back("first " + std::to_string(n));
        if (n == 1) {
            e.Remove(second);
            e.Raise(2);
        }
    });
    second = e.Add([&](int n) { log.push_back("second " + std::to_string(n)); });
    // The outer raise holds first and second. The first handler removes second and raises 2, whose
    // own snapshot holds just first; then the outer raise goes on to "second 1".
    e.Raise(1);
    EXPECT_EQ(log, (Lines{"first 1", "first 2", "second 1"}));
}

TEST(Event, HandlersOfDestroyedOwnersAreDropped) {
    test::TestApp t;
    Lines log;
    Listener* killer = MakeListener("killer", &log);
    Listener* victim = MakeListener("victim", &log);
    Listener* owner = MakeListener("owner", &log);
    Event<int> e;
    // The reference tests false once the victim is destroyed, so the handler does nothing in
    // raises 2 and 3.
    Ref<Listener> target = victim;
    e.Add(
        [&](int) {
            if (target) DestroyImmediate(target->GetGameObject());
        },
        killer);
    // Added after the killer's lambda, so the victim is already destroyed when its turn comes.
    e.Add(victim, &Listener::OnHit);
    e.Add([&](int n) { log.push_back("owned lambda " + std::to_string(n)); }, owner);
    e.Raise(1);
    EXPECT_EQ(log, (Lines{"owned lambda 1"})) << "an owner destroyed earlier in the same raise is skipped";
    // The victim's entry is gone; those owned by killer and owner remain.
    EXPECT_EQ(e.Count(), 2u);

    log.clear();
    Destroy(owner->GetGameObject());
    e.Raise(2);
    EXPECT_EQ(log, (Lines{"owned lambda 2"}))
        << "Destroy is deferred: the owner is alive until the frame ends";
    // Finishing a frame carries out the deferred destroy, so raise 3 drops the owner's entry and
    // leaves the killer's.
    t.Frames(1);
    log.clear();
    e.Raise(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, StaleEntryOfADestroyedObjectIsNotRemovedInsteadOfALiveOne) {
    test::TestApp t;
    Lines log;
    Listener* gone = MakeListener("gone", &log);
    Listener* live = MakeListener("live", &log);
    Event<int> e;
    e.Add(live, &Listener::OnHit);
    // Added last, so a removal that takes the latest match would meet this entry first if it did
    // not compare the objects.
    e.Add(gone, &Listener::OnHit);
    DestroyImmediate(gone->GetGameObject());
    EXPECT_TRUE(e.Remove(live, &Listener::OnHit));
    // Zero shows both that the live entry was removed and that the destroyed object's entry is not
    // counted.
    EXPECT_EQ(e.Count(), 0u);
}

struct Holder {
    Event<> event;
};

TEST(Event, AHandlerMayDestroyTheEvent) {
    Lines log;
    auto holder = std::make_unique<Holder>();
    // The holder is captured by reference, so the reset destroys the event while its own Raise is
    // still running. Raise must then stop without touching the event or calling the second
    // handler.
    holder->event.Add([&] {
        log.push_back("first");
        holder.reset();
    });
    holder->event.Add([&] { log.push_back("second"); });
    holder->event.Raise();
    EXPECT_EQ(log, (Lines{"first"}));
}

}  // namespace

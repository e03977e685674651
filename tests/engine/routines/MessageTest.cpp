// Named messages: only registered handlers are reached, with inheritance and hierarchy rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;
// Shared by all handlers in this file, since a handler reached by name gets no pointer to a test's
// own log. The fixture empties it before each test.
Lines g_Lines;

class Door : public Component {
public:
    void SetState(const std::string& text) { g_Lines.push_back(GetName() + " Door.SetState " + text); }
    void Open() { g_Lines.push_back(GetName() + " Door.Open"); }
    // Public but not registered: data can never reach it.
    void Explode() { g_Lines.push_back(GetName() + " exploded"); }
    virtual void Lock() { g_Lines.push_back(GetName() + " Door.Lock"); }
};
// Registration ties a text name to a method of a class. Explode is left out on purpose, so sending
// that name has no effect.
ENGINE_REGISTER_MESSAGE(Door, "SetState", &Door::SetState)
ENGINE_REGISTER_MESSAGE(Door, "Open", &Door::Open)
ENGINE_REGISTER_MESSAGE(Door, "Lock", &Door::Lock)

class CellDoor : public Door {
public:
    // Registered below under the name "Open", which shows that the registered text counts and not
    // the name of the method.
    void Open2() { g_Lines.push_back(GetName() + " CellDoor.Open"); }
    void Lock() override { g_Lines.push_back(GetName() + " CellDoor.Lock"); }
};
ENGINE_REGISTER_MESSAGE(CellDoor, "Open", &CellDoor::Open2)

class VentDoor : public CellDoor {};

// Has an Open method but no registration, so a message named "Open" must pass it by even when it
// sits beside a Door.
class Bystander : public Component {
public:
    void Open() { g_Lines.push_back(GetName() + " Bystander.Open"); }
};

// Each test gets a fresh TestApp, constructed before SetUp runs.
struct Fixture : ::testing::Test {
    void SetUp() override { g_Lines.clear(); }
    test::TestApp t;
};
using MessageTest = Fixture;

TEST_F(MessageTest, OnlyRegisteredNamesAreCalled) {
    MemoryLogSink log;
    GameObject* go = GameObject::Create("door");
    go->AddComponent<Door>();
    go->AddComponent<Bystander>();
    // Here "Open" is the argument handed to SetState, not a second message name.
    SendMessage(go, "SetState", "Open");
    SendMessage(go, "Open");
    SendMessage(go, "Explode");
    SendMessage(go, "NoSuchMessage", "x");
    EXPECT_EQ(g_Lines, (Lines{"door Door.SetState Open", "door Door.Open"}))
        << "an unregistered method or class is never called by name";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "an unknown name is not an error";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(MessageTest, BaseRegistrationsReachDerivedClassesAndTheClosestWins) {
    GameObject* go = GameObject::Create("cell");
    auto* door = go->AddComponent<CellDoor>();
    GameObject::Create("vent")->AddComponent<VentDoor>();
    // CellDoor registers just "Open", so SetState comes from Door. Lock is also registered on Door
    // alone, yet the call is virtual and lands in CellDoor::Lock.
    door->SendMessage("SetState", "Closed");
    door->SendMessage("Open");
    door->SendMessage("Lock");
    // VentDoor registers nothing itself, so the closest registration is CellDoor's and not Door's.
    GameObject::Find("vent")->GetComponent<VentDoor>()->SendMessage("Open");
    EXPECT_EQ(g_Lines, (Lines{"cell Door.SetState Closed", "cell CellDoor.Open", "cell CellDoor.Lock",
                              "vent CellDoor.Open"}));
}

TEST_F(MessageTest, BroadcastReachesDescendantsAndSkipsInactiveUnlessAsked) {
    // The tree is root with children a, b and off; a1 sits below a, and under sits below off. Each
    // object carries one Door, so the lines show which objects were visited and in what order.
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Door>();
    GameObject* a = GameObject::Create("a", root->GetTransform());
    a->AddComponent<Door>();
    GameObject* a1 = GameObject::Create("a1", a->GetTransform());
    a1->AddComponent<Door>();
    GameObject* b = GameObject::Create("b", root->GetTransform());
    b->AddComponent<Door>()->SetEnabled(false);
    GameObject* off = GameObject::Create("off", root->GetTransform());
    off->AddComponent<Door>();
    GameObject* under = GameObject::Create("under", off->GetTransform());
    under->AddComponent<Door>();
    // Switching off this one object also hides its child from the broadcast, though nothing
    // deactivates the child directly.
    off->SetActive(false);

    BroadcastMessage(root, "Open");
    EXPECT_EQ(g_Lines, (Lines{"root Door.Open", "a Door.Open", "a1 Door.Open", "b Door.Open"}))
        << "depth first in child order; disabled components receive, inactive objects do not";
    g_Lines.clear();
    // The empty braces stand for the message argument and true includes inactive objects: root, a,
    // a1, b, off and under make six.
    BroadcastMessage(root, "Open", {}, true);
    EXPECT_EQ(g_Lines.size(), 6u);
    g_Lines.clear();
    SendMessage(off, "Open");
    EXPECT_TRUE(g_Lines.empty()) << "SendMessage does not reach an inactive object";
}

// Destroys the next object's door while the broadcast runs.
class Saboteur : public Component {
public:
    void Open() {
        g_Lines.push_back("saboteur");
        // The victim has to be set before the broadcast. It is destroyed on the spot, after the
        // broadcast has begun but before its turn.
        DestroyImmediate(m_Victim);
    }
    GameObject* m_Victim = nullptr;
};
ENGINE_REGISTER_MESSAGE(Saboteur, "Open", &Saboteur::Open)

TEST_F(MessageTest, ReceiverDestroyedDuringABroadcastIsSkipped) {
    GameObject* root = GameObject::Create("root");
    // Created before second, so it comes first in child order and its handler runs while second is
    // still waiting to be reached.
    GameObject* first = GameObject::Create("first", root->GetTransform());
    GameObject* second = GameObject::Create("second", root->GetTransform());
    first->AddComponent<Saboteur>()->m_Victim = second;
    second->AddComponent<Door>();
    BroadcastMessage(root, "Open");
    EXPECT_EQ(g_Lines, (Lines{"saboteur"}));
}

}  // namespace

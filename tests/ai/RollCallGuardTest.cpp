// The guards at roll call: posts, the leader's lines, the shakedown announcement and names, the
// desk searches after the period and the "Shakedown" record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "ai/AIChat.h"
#include "ai/AIRollCall_Guard.h"
#include "ai/RoutineWaypoints.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "framework/BasicJSon.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "regime/RollCallManager.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/WorldTime.h"

namespace {

using R = RoutineManager::Routines;
using A = RoutineManager::AgentTypes;
using engine::Vector2;
using Cause = SolitaryManager::SolitaryCause;

// Plays whole roll calls with guards, desks and a player, moving the clock by hand and raising the
// events that the game would raise. Guards walk to posts, one becomes leader and speaks, and after
// minute 40 he announces a shakedown and names its targets; when the period ends, the others
// search the queued desks. The leader and the desk queue are static and shared between the guards,
// so both ends of a test reset them. The order is guards and desks first, then Begin, ArriveAll, a
// frame to choose the leader, and only then a later minute.
class RollCallGuard : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        AIRollCall_Guard::ResetStatics();
        engine::Random::InitState(3);
        engine::GameObject* managers = engine::GameObject::Create("AIManagers");
        managers->AddComponent<RoutineWaypoints>()->StartManager();
        desks = managers->AddComponent<GenericItemContainerManager>();
        desks->iMaxNumberOfOwnedItems = 4;
        rollCall = managers->AddComponent<RollCallManager>();
        rollCall->StartManager();
        solitary = managers->AddComponent<SolitaryManager>();
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        // Has to stay ahead of MakeGuards: a later test needs his end-of-period handler to run
        // before those of the guards.
        player = MakePlayer({50, 50});
        player->characterID = "Player01";
        solitary->StartManager();
        for (float x : {2.0f, 6.0f, 10.0f, 14.0f})
            RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Inmate, {x, 2}, false);
        // The clock is static, so its value is kept here and put back in TearDown; tests set it
        // freely in between.
        m_Minutes = WorldTime::minutes;
    }
    void TearDown() override {
        WorldTime::minutes = m_Minutes;
        RoutineManager::c_ActiveRoutine.reset();
        RoutineManager::m_bNeedToLockDown = false;
        AIRollCall_Guard::ResetStatics();
        AILevel::TearDown();
    }
    // Guards with posts at y 5 (one post each unless told otherwise), started.
    void MakeGuards(int count, int posts = -1) {
        // Without a second argument there are as many posts as guards; MakeGuards(3, 2) leaves the
        // third guard without one. Posts lie at x 2, 6, 10 and so on, straight above the inmates'
        // places at y 2.
        for (int i = 0; i < (posts < 0 ? count : posts); ++i)
            RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Guard,
                                                 {2.0f + 4.0f * static_cast<float>(i), 5}, false);
        for (int i = 0; i < count; ++i) {
            Character* c = MakeAI("Guard" + std::to_string(i), {static_cast<float>(i), 10});
            c->GetGameObject()->SetTag("Guard");
            c->characterID = "Guard" + std::to_string(i);
            c->GetComponent<AIMovement>()->SetPathService(&paths);
            c->GetGameObject()->AddComponent<AIChat>();
            guards.push_back(c->GetGameObject()->AddComponent<AIRollCall_Guard>());
        }
        // The first frame starts the new components before a test raises any event.
        Frames(1);
        desks->Sort();
    }
    // A desk of the owner's at `at`, holding contraband when asked, registered as the map loader does.
    ItemContainer* Desk(const std::string& owner, Vector2 at, bool contraband) {
        engine::GameObject* go = engine::GameObject::Create(owner + "Desk");
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* box = go->AddComponent<ItemContainer>();
        box->iMaxNumItems = 6;
        // The owner's ID is what links a desk to the names in the shakedown list, so it is set
        // before the desk is registered and sorted.
        box->SetOwnerID(owner);
        if (contraband) {
            engine::GameObject* item = engine::GameObject::Create("File");
            item->SetTag("GameItem");
            item->AddComponent<ItemObject>()->bContraband = true;
            box->AddItem(item, true, false, true);
        }
        desks->AddGameObjectToContainer(go);
        desks->Sort();
        return box;
    }
    static void Begin() {
        // The type is set before the event, so handlers that ask for a place in the active period
        // already find the roll call.
        RoutineManager::SetActiveRoutineType(R::RollCall);
        AIWorldEventMan::TriggerRollCall();
    }
    void ArriveAll() {
        // Answers every open request first. Requests raised later, during the walking below, are
        // not answered here and remain open for the test to see.
        while (paths.AnswerStraight()) {
        }
        auto walking = [this] {
            for (const AIRollCall_Guard* g : guards)
                if (g->GetComponent<AIMovement>()->IsWalkingAPath()) return true;
            return false;
        };
        // Stops after 3000 frames, which is 60 s, so a walk that never ends fails the test and
        // does not hang it. The ASSERT leaves only this helper; the calling test goes on.
        for (int i = 0; i < 3000 && walking(); ++i) Frames(1);
        ASSERT_FALSE(walking()) << "the walks never ended";
    }
    AIRollCall_Guard* Leader() const {
        // Compares objects because the static reference holds the guard's game object and not the
        // component. Gives null while nobody leads.
        for (AIRollCall_Guard* g : guards)
            if (AIRollCall_Guard::leader.Get() == g->GetGameObject()) return g;
        return nullptr;
    }
    static int Said(const AIRollCall_Guard* g, const std::string& key) {
        int n = 0;
        // Counts over all lines kept so far, so a test that runs several roll calls has to clear
        // saidLines in between.
        for (const auto& line : g->GetComponent<AIChat>()->saidLines) n += line.key == key;
        return n;
    }
    static bool InSlot(const AIRollCall_Guard* g) {
        return AIBehaviourController::IsSet(g->GetComponent<AIBehaviourController>()->DoBehaviour);
    }
    // Posts taken, the leader chosen, the clock at `minute`; the shakedown named at minute 41.
    void RollCallUntilNamed() {
        // Set back to 10 on each call, since an earlier roll call leaves the clock at 41 and the
        // shakedown would then come too soon.
        WorldTime::minutes = 10;
        Begin();
        Frames(1);
        ArriveAll();
        Frames(1);
        WorldTime::minutes = 41;
        // 260 frames are 5.2 s: the announcement comes in the first frame and the names 5 s after
        // it.
        Frames(260);
    }

    GenericItemContainerManager* desks = nullptr;
    RollCallManager* rollCall = nullptr;
    SolitaryManager* solitary = nullptr;
    Character* player = nullptr;
    std::vector<AIRollCall_Guard*> guards;
    int m_Minutes = 0;
};

TEST_F(RollCallGuard, TheLeaderCallsTheRollAndAnnouncesTheShakedownAfterMinuteForty) {
    MakeGuards(2);
    WorldTime::minutes = 10;
    Begin();
    Frames(1);
    EXPECT_EQ(paths.Open(), 2u) << "each guard walks to a post";
    ArriveAll();
    Frames(1);
    AIRollCall_Guard* lead = Leader();
    ASSERT_NE(lead, nullptr) << "the first at his post with nobody leading leads";
    AIRollCall_Guard* other = guards[0] == lead ? guards[1] : guards[0];
    EXPECT_EQ(lead->GetComponent<Character>()->facingDirection, Character::eDirection::Down)
        << "facing the inmates' row below";

    // 50 frames are one second, so this is 7 s of roll call, long enough for a start line to be
    // spoken.
    Frames(50 * 7);
    EXPECT_GE(Said(lead, lead->textKeyRollCallStart), 1) << "start lines at minute 10";
    EXPECT_EQ(Said(lead, lead->textKeyRollCallMain), 0);
    WorldTime::minutes = 25;
    Frames(50 * 12);
    EXPECT_GE(Said(lead, lead->textKeyRollCallMain), 1) << "main lines at minute 25";

    // The boundary itself: minute 40 still counts as before the shakedown, and 41 is the first
    // minute after it.
    WorldTime::minutes = 40;
    Frames(50 * 2);
    EXPECT_EQ(Said(lead, "Text.Guards.Shakedown"), 0) << "not at minute 40";
    // Filled in only now, just before the announcement. The entries are character IDs, which are
    // matched with the characters and desks made below.
    rollCall->m_ShakedownTargetsArray->at(0) = {"InmateA", "InmateB"};
    Character* a = MakeAI("InmateA", {30, 30});
    a->characterID = "InmateA";
    Character* b = MakeAI("InmateB", {34, 30});
    b->characterID = "InmateB";
    Desk("InmateA", {20, 20}, false);
    Desk("InmateB", {24, 20}, false);
    WorldTime::minutes = 41;
    Frames(1);
    EXPECT_EQ(Said(lead, "Text.Guards.Shakedown"), 1) << "announced at minute 41";
    // 1 + 240 frames are 4.82 s since minute 41, just short of the 5 s wait; the next 20 bring it
    // to 5.22 s.
    Frames(240);
    EXPECT_EQ(Said(lead, "Text.Guards.ShakedownNames"), 0) << "the names wait 5 s";
    Frames(20);
    ASSERT_EQ(Said(lead, "Text.Guards.ShakedownNames"), 1);
    const auto& named = lead->GetComponent<AIChat>()->saidLines.back();
    EXPECT_EQ(named.target.Get(), a) << "the primary target is the line's target";
    EXPECT_EQ(AIRollCall_Guard::ShakedownTargets->size(), 2u);
    EXPECT_EQ(Said(other, lead->textKeyRollCallStart) + Said(other, "Text.Guards.Shakedown"), 0)
        << "only the leader speaks";

    // The period ends with the player absent: the leader scolds him and stops.
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(Said(lead, "Text.Guards.Lockdown"), 1);
    EXPECT_FALSE(InSlot(lead));
    EXPECT_EQ(AIRollCall_Guard::leader.Get(), nullptr);
}

// The names line: both targets with the two-name line, the one there is with the one-desk line,
// nobody without a target. Each case is one roll call of the same guards.
TEST_F(RollCallGuard, TheNamesLineNamesBothTargetsOrTheOneThereIs) {
    MakeGuards(2);
    Character* a = MakeAI("InmateA", {30, 30});
    a->characterID = "InmateA";
    Character* b = MakeAI("InmateB", {34, 30});
    b->characterID = "InmateB";
    // No desks: nobody walks off to search, so each roll call starts as the first.
    struct Case {
        // The IDs put into the shakedown list. "Gone" belongs to no character, so it stands for a
        // target who cannot be found and must be left out of the line.
        std::vector<std::string> targets;
        const char* key;
        Character* named;
    } cases[] = {
        {{"InmateA", "InmateB"}, "Text.Guards.ShakedownNames", a},
        {{"InmateA"}, "Text.Guards.ShakedownName", a},
        {{"InmateA", "Gone"}, "Text.Guards.ShakedownName", a},
        {{"Gone", "InmateB"}, "Text.Guards.ShakedownName", b},
        {{}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Written to the current index rather than to 0, because several roll calls run in one
        // test and the manager may have moved on to another entry.
        rollCall->m_ShakedownTargetsArray->at(static_cast<size_t>(rollCall->m_CurrentArrayIndex)) = c.targets;
        RollCallUntilNamed();
        AIRollCall_Guard* lead = Leader();
        ASSERT_NE(lead, nullptr);
        const auto& lines = lead->GetComponent<AIChat>()->saidLines;
        const std::string label = c.targets.empty() ? "no targets" : c.targets.front();
        if (!c.key) {
            // The announcement may still be made without a target, but no line with names may
            // follow it.
            EXPECT_TRUE(lines.empty() || lines.back().key == "Text.Guards.Shakedown") << label;
        } else {
            ASSERT_FALSE(lines.empty()) << label;
            EXPECT_EQ(lines.back().key, c.key) << label;
            EXPECT_EQ(lines.back().target.Get(), c.named) << label;
        }
        // Ends the period and gives the guards 3 s to finish. The lines are then cleared, so that
        // the next case's last line is really its own.
        AIWorldEventMan::TriggerRoutineEnded();
        RoutineManager::SetActiveRoutineType(R::MealTime);
        Frames(50 * 3);
        for (AIRollCall_Guard* g : guards) g->GetComponent<AIChat>()->saidLines.clear();
    }
}

// Two desks and three searchers (the fourth guard leads): each desk is searched once and its
// contraband destroyed; the third searcher is done at once.
void SearchTwoDesks(RollCallGuard& t, const std::string& first, Cause expected) {
    // The helper is a plain function so that two tests can share it with different owners; it can
    // drive the fixture because the members it uses are public.
    t.MakeGuards(4);
    Character* a = t.MakeAI("InmateA", {30, 30});
    a->characterID = "InmateA";
    Character* b = t.MakeAI("InmateB", {34, 30});
    b->characterID = "InmateB";
    ItemContainer* firstDesk = t.Desk(first, {20, 20}, true);
    ItemContainer* second = t.Desk("InmateB", {24, 20}, true);
    // With "Player01" the first desk is the player's and InmateA is only a bystander; with
    // "InmateA" the player has no desk in the search.
    t.rollCall->m_ShakedownTargetsArray->at(0) = {first, "InmateB"};
    t.RollCallUntilNamed();
    ASSERT_EQ(AIRollCall_Guard::ShakedownTargets->size(), 2u);
    // Gives the player's desk only while it is queued for a search, so the inmate case must answer
    // null although two desks are waiting.
    EXPECT_EQ(AIRollCall_Guard::GetPlayersDeskContentsIfGoingToBeSearched(),
              first == "Player01" ? firstDesk : nullptr);

    // The end is raised while the roll call is still the active type, and only then does the meal
    // begin; handlers that look at the active period must see the one that is ending.
    AIWorldEventMan::TriggerRoutineEnded();
    RoutineManager::SetActiveRoutineType(R::MealTime);
    t.Frames(1);
    int searching = 0;
    for (const AIRollCall_Guard* g : t.guards) searching += static_cast<bool>(g->shakedownDesk);
    // Four guards less the leader leave three searchers for two desks, so one of them finds the
    // queue empty.
    EXPECT_EQ(searching, 2) << "one searcher a desk";
    for (const AIRollCall_Guard* g : t.guards)
        if (!g->shakedownDesk) EXPECT_FALSE(RollCallGuard::InSlot(g)) << "the others are done at once";
    t.ArriveAll();
    // Each desk held exactly one item, the contraband, so a count of 0 means it was destroyed.
    EXPECT_EQ(firstDesk->Count(), 0) << "contraband destroyed";
    EXPECT_EQ(second->Count(), 0);
    // The player misses the roll call in both cases. That INVALID is expected for the inmate's
    // desk shows that neither his absence nor somebody else's contraband sets a cause here.
    EXPECT_EQ(t.solitary->cause, expected);
    EXPECT_EQ(AIRollCall_Guard::GetPlayersDeskContentsIfGoingToBeSearched(), nullptr);
    // Three seconds cover the pause after a desk, when a searcher still holds his slot before
    // looking for another one.
    t.Frames(50 * 3);
    for (const AIRollCall_Guard* g : t.guards)
        EXPECT_FALSE(RollCallGuard::InSlot(g)) << "after the pause the queue is empty";
}

TEST_F(RollCallGuard, ContrabandInThePlayersDeskMeansSolitary) {
    SearchTwoDesks(*this, "Player01", Cause::ContrabandInCell);
}

TEST_F(RollCallGuard, ContrabandInAnInmatesDeskIsOnlyDestroyed) {
    SearchTwoDesks(*this, "InmateA", Cause::INVALID);
}

TEST_F(RollCallGuard, ARollCallEndingBeforeTheShakedownSearchesNothing) {
    MakeGuards(3, 2);
    EXPECT_FALSE(InSlot(guards[2])) << "no post left: out at once";
    Desk("InmateA", {20, 20}, true);
    rollCall->m_ShakedownTargetsArray->at(0) = {"InmateA", ""};
    // The clock stays at 10 for the whole period, so the shakedown is never announced and the desk
    // with contraband must be left alone.
    WorldTime::minutes = 10;
    Begin();
    Frames(1);
    ArriveAll();
    Frames(1);
    AIRollCall_Guard* lead = Leader();
    ASSERT_NE(lead, nullptr);
    // The player came; his own end-of-roll-call handler runs before the guards' (he subscribed first).
    Player* controller = player->GetComponent<Player>();
    controller->location = Player::eLocation::Rollcall;
    // Brings the controller's record into line with the new location before the period ends;
    // otherwise the leader would still take him for absent.
    controller->UpdateInAppropriateRoutineLocation();
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(Said(lead, "Text.Guards.Lockdown"), 0) << "nobody is scolded for coming";
    Frames(2);
    for (const AIRollCall_Guard* g : guards) {
        EXPECT_FALSE(InSlot(g));
        EXPECT_FALSE(g->shakedownDesk);
    }
    // No open request means that no guard has even set out for a desk.
    EXPECT_EQ(paths.Open(), 0u);
}

TEST_F(RollCallGuard, ASaveDuringTheWalkToADeskResumesItOneDuringThePauseDoesNot) {
    // One guard leads, so there is a single searcher: he takes InmateA's desk and InmateB's stays
    // in the queue.
    MakeGuards(2);
    Character* a = MakeAI("InmateA", {30, 30});
    a->characterID = "InmateA";
    ItemContainer* deskA = Desk("InmateA", {20, 20}, true);
    Desk("InmateB", {24, 20}, true);
    rollCall->m_ShakedownTargetsArray->at(0) = {"InmateA", "InmateB"};
    RollCallUntilNamed();
    AIRollCall_Guard* lead = Leader();
    ASSERT_NE(lead, nullptr);
    AIRollCall_Guard* searcher = guards[0] == lead ? guards[1] : guards[0];
    AIWorldEventMan::TriggerRoutineEnded();
    RoutineManager::SetActiveRoutineType(R::MealTime);
    Frames(1);
    ASSERT_EQ(searcher->shakedownDesk.Get(), deskA->GetGameObject());

    BasicJSon walking("Guard");
    searcher->Save_BasicJSon(walking);
    BasicJSon leading("Guard");
    lead->Save_BasicJSon(leading);
    // The desk is saved by its owner's ID, since an object reference would mean nothing in a
    // loaded game. The empty default differs from "NULL", so a missing entry would show.
    EXPECT_EQ(walking.GetString("Shakedown.Desk", ""), "InmateA");
    EXPECT_EQ(walking.GetString("Shakedown.Leader", ""), "NULL") << "the leader is done";

    // The loaded game: nobody searches yet.
    for (AIRollCall_Guard* g : guards) {
        // Slot, desk and path are all cleared, and the shared queue after them, so whatever is
        // found later must have come from the saved data.
        g->GetComponent<AIBehaviourController>()->DoBehaviour.Clear();
        g->shakedownDesk = nullptr;
        g->GetComponent<AIMovement>()->CancelCurrentPath();
    }
    AIRollCall_Guard::ShakedownTargets->clear();
    // Loaded first and alone, which shows that the queue comes back even from a guard who has no
    // desk himself.
    lead->Load_BasicJSon(leading);
    EXPECT_FALSE(InSlot(lead)) << "no desk saved, no search";
    EXPECT_EQ(AIRollCall_Guard::ShakedownTargets->size(), 1u) << "InmateB's desk is still queued";
    searcher->Load_BasicJSon(walking);
    EXPECT_TRUE(InSlot(searcher));
    EXPECT_EQ(searcher->shakedownDesk.Get(), deskA->GetGameObject());
    // Loading only asks for a path again; this answers it and lets him walk the rest of the way.
    ArriveAll();
    EXPECT_EQ(deskA->Count(), 0) << "the walk was resumed and the desk searched";

    // Saved in the pause after a desk: "Desk" is "NULL", so loading leaves the guard idle.
    BasicJSon pausing("Guard");
    // Taken straight after the arrival, without another frame, so he is still in the pause that
    // follows a search.
    searcher->Save_BasicJSon(pausing);
    // The default "none" tells an entry written as "NULL" from one that was not written at all.
    EXPECT_EQ(pausing.GetString("Shakedown.Desk", "none"), "NULL");
    searcher->GetComponent<AIBehaviourController>()->DoBehaviour.Clear();
    searcher->Load_BasicJSon(pausing);
    EXPECT_FALSE(InSlot(searcher));
}

}  // namespace

// Inmates at roll call, in the showers and in a lockdown: who gets which place, facing the guards,
// the slot a lockdown takes, the own bed, and walking back after a fight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "ai/AIChat.h"
#include "ai/AILockdown_Inmates.h"
#include "ai/AIRollCall_Inmates.h"
#include "ai/AIShower_Inmate.h"
#include "ai/RoutineWaypoints.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "regime/RoutineManager.h"

namespace {

using R = RoutineManager::Routines;
using A = RoutineManager::AgentTypes;
using engine::Vector2;

// Stands in for another behaviour in a slot.
class OtherBehaviour : public engine::Component {
public:
    // Counts calls so a test can tell whether the slot still runs this behaviour: one frame with
    // the slot held adds one.
    int runs = 0;
    void Run() { ++runs; }
};

// Level with place and item managers but no map: a test registers places and owned objects itself,
// raises a period with Begin, runs a frame so the inmates plan, and then answers their walks
// through ArriveAll. Planning and walking are apart, so paths.Open() can be checked in between.
class InmateRoutine : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        // A fixed seed makes the random choices the same on every run.
        engine::Random::InitState(5);
        engine::GameObject* managers = engine::GameObject::Create("AIManagers");
        managers->AddComponent<RoutineWaypoints>()->StartManager();
        cells = managers->AddComponent<GenericItemContainerManager>();
        cells->iMaxNumberOfOwnedItems = 4;
        // The active period is static state, so each test gets a fresh one here and TearDown drops
        // it again.
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        MakePlayer({50, 50});
    }
    void TearDown() override {
        RoutineManager::c_ActiveRoutine.reset();
        AILevel::TearDown();
    }
    // An inmate with the three routine behaviours, its walks answered by the test.
    Character* MakeInmate(const std::string& id, Vector2 at) {
        // The id serves as characterID too, and that is the string Own passes as the owner; the
        // two must match for an inmate to find its bed. With paths as the path service a walk
        // stays open until the test answers it.
        Character* c = MakeAI(id, at);
        c->characterID = id;
        c->GetComponent<AIMovement>()->SetPathService(&paths);
        c->GetGameObject()->AddComponent<AIChat>();
        c->GetGameObject()->AddComponent<AIRollCall_Inmates>();
        c->GetGameObject()->AddComponent<AIShower_Inmate>();
        c->GetGameObject()->AddComponent<AILockdown_Inmates>();
        return c;
    }
    // An object of the owner's, registered as the map loader does.
    void Own(const std::string& owner, const std::string& name, Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<ItemContainer>()->SetOwnerID(owner);
        cells->AddGameObjectToContainer(go);
    }
    static void Begin(R period) {
        // The period type is set before the event is raised, so a handler that looks at the active
        // period already finds the new one. Any period other than roll call and showers ends in
        // the lockdown event.
        RoutineManager::SetActiveRoutineType(period);
        switch (period) {
            case R::RollCall:
                AIWorldEventMan::TriggerRollCall();
                break;
            case R::ShowerTime:
                AIWorldEventMan::TriggerShowerTime();
                break;
            default:
                AIWorldEventMan::TriggerLockdown();
                break;
        }
    }
    // Answers every open walk with a straight path and lets the walkers arrive.
    void ArriveAll() {
        // AnswerStraight handles one request per call and returns false once none is left.
        // Requests made during the frames below are not answered here, so a second walk needs
        // another call.
        while (paths.AnswerStraight()) {
        }
        auto walking = [] {
            for (const Character* c : Character::allCharacters)
                if (const auto* m = c->GetComponent<AIMovement>(); m && m->IsWalkingAPath()) return true;
            return false;
        };
        // The cap of 3000 frames turns a walker that never arrives into a failure instead of an
        // endless loop. The assertion leaves only this helper; the calling test goes on.
        for (int i = 0; i < 3000 && walking(); ++i) Frames(1);
        ASSERT_FALSE(walking()) << "the walks never ended";
    }
    static AIBehaviourController* Slots(Character* c) { return c->GetComponent<AIBehaviourController>(); }
    static engine::Vector2 At(const Character* c) {
        const engine::Vector3 p = c->GetTransform()->GetPosition();
        return {p.x, p.y};
    }

    GenericItemContainerManager* cells = nullptr;
};

TEST_F(InmateRoutine, ThreePlacesGoToTheFirstThreeInmatesTheFourthSitsTheRollCallOut) {
    // Three places for four inmates, registered from left to right, so the inmate with index i is
    // expected at x = 2 + 2i, for example 6 for index 2.
    for (float x : {2.0f, 4.0f, 6.0f})
        RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Inmate, {x, 5}, false);
    std::vector<Character*> inmates;
    for (int i = 0; i < 4; ++i) inmates.push_back(MakeInmate("Inmate" + std::to_string(i), {i * 1.0f, 0}));
    auto* lower = inmates[3]->GetGameObject()->AddComponent<OtherBehaviour>();
    Slots(inmates[3])->DoDefaultBehaviour.Add(lower, &OtherBehaviour::Run);
    Frames(1);
    engine::MemoryLogSink log;
    const engine::LogLevel level = engine::Log::GetMinimumLevel();
    // The note about the missing place is a debug message, so the minimum level is lowered for
    // these frames. It is global, and it is put back before the first expectation.
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    Begin(R::RollCall);
    // A second frame would show a note that is written on every frame: the count below would then
    // be 2.
    Frames(2);
    engine::Log::SetMinimumLevel(level);

    for (int i = 0; i < 3; ++i) {
        auto* rollCall = inmates[static_cast<size_t>(i)]->GetComponent<AIRollCall_Inmates>();
        EXPECT_EQ(rollCall->targPosition, Vector2(2.0f + 2.0f * static_cast<float>(i), 5))
            << "map order, asking order";
        EXPECT_TRUE(rollCall->movingToTarget);
    }
    EXPECT_FALSE(AIBehaviourController::IsSet(Slots(inmates[3])->DoBehaviour))
        << "the fourth gave its period up";
    EXPECT_GT(lower->runs, 0) << "its lower slots run again";
    EXPECT_EQ(paths.Open(), 3u) << "only three walk";
    // Counts the matching entries instead of asking whether there is one, since a repeated note
    // has to fail as well.
    int notes = 0;
    for (const engine::LogEntry& e : log.Entries())
        notes += e.message.find("Inmate3 has no place") != std::string::npos;
    EXPECT_EQ(notes, 1) << "said once in the developer log";

    ArriveAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(inmates[static_cast<size_t>(i)]->GetComponent<AIRollCall_Inmates>()->IsAtPlace()) << i;
    // No frame runs between the end of the period and the checks, so the slot and the place must
    // be given up inside the event itself. This holds for the fourth inmate too, which had no
    // place.
    AIWorldEventMan::TriggerRoutineEnded();
    for (Character* c : inmates) {
        EXPECT_FALSE(AIBehaviourController::IsSet(Slots(c)->DoBehaviour));
        EXPECT_FALSE(c->GetComponent<AIRollCall_Inmates>()->IsAtPlace());
    }
}

TEST_F(InmateRoutine, AtRollCallTheInmateFacesStraightTowardTheGuardsRow) {
    struct Case {
        const char* name;
        bool guardPlace;
        float guardY;
        Character::eDirection facing;
    };
    // The inmate's place is at y = -2 and only the vertical difference counts. A guard at -3 gives
    // -1, so Down; a guard at 4 gives 6, so Up even though it stands 30 units to the side; without
    // a guard place y = 0 gives 2, so Up.
    const Case cases[] = {
        {"guards below", true, -3.0f, Character::eDirection::Down},
        {"guards above, far to the side", true, 4.0f, Character::eDirection::Up},
        {"no guard place: toward y = 0", false, 0.0f, Character::eDirection::Up},
    };
    Character* inmate = MakeInmate("Inmate0", {0, 0});
    auto* rollCall = inmate->GetComponent<AIRollCall_Inmates>();
    Frames(1);
    for (const Case& c : cases) {
        // Drops the places of the previous case; a guard place left over from it would decide the
        // facing in the case that has none.
        RoutineWaypoints::ClearAll();
        RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Inmate, {0, -2}, false);
        if (c.guardPlace) RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Guard, {30, c.guardY}, false);
        // No case expects Left, so a facing that was never set cannot pass for a right answer.
        inmate->facingDirection = Character::eDirection::Left;
        Begin(R::RollCall);
        Frames(1);
        ArriveAll();
        EXPECT_TRUE(rollCall->IsAtPlace()) << c.name;
        EXPECT_EQ(inmate->facingDirection, c.facing) << c.name;
        // Ends the period so that the next case starts from a free slot and asks for its place
        // anew.
        AIWorldEventMan::TriggerRoutineEnded();
    }
    // A guard place level with the inmate: a zero vector still gives one of the four facings.
    RoutineWaypoints::ClearAll();
    RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Inmate, {0, -2}, false);
    RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Guard, {5, -2}, false);
    Begin(R::RollCall);
    Frames(1);
    ArriveAll();
    // Here the vertical difference is -2 - (-2) = 0, so no particular direction is required, only
    // a valid value from 0 to 3.
    const int facing = static_cast<int>(inmate->facingDirection);
    EXPECT_TRUE(facing >= 0 && facing <= 3) << facing;
}

TEST_F(InmateRoutine, ALockdownTakesABusySlotRollCallAndShowersDoNot) {
    // Both periods have a free place, so when no walk is opened below, the busy slot is the reason
    // and not a lack of places.
    RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Inmate, {3, 3}, false);
    RoutineWaypoints::AddRoutineWaypoint(R::ShowerTime, A::Inmate, {4, 4}, false);
    Own("Inmate0", "Bed", {6, 6});
    cells->Sort();
    Character* inmate = MakeInmate("Inmate0", {0, 0});
    auto* job = inmate->GetGameObject()->AddComponent<OtherBehaviour>();
    Frames(1);
    for (R period : {R::RollCall, R::ShowerTime}) {
        // The job must hold the slot before the period begins, because the test is about what the
        // event does with a slot already in use.
        AIBehaviourController::Assign(Slots(inmate)->DoBehaviour, job, &OtherBehaviour::Run);
        Begin(period);
        Frames(1);
        EXPECT_EQ(job->runs, 1) << "the slot stays with the job in period " << static_cast<int>(period);
        EXPECT_EQ(paths.Open(), 0u);
        // Each pass counts from zero. The last reset also prepares the lockdown check, as no frame
        // runs between it and Begin(R::Lockdown).
        job->runs = 0;
        AIWorldEventMan::TriggerRoutineEnded();
        RoutineManager::SetActiveRoutineType(R::NumRoutines);
    }
    AIBehaviourController::Assign(Slots(inmate)->DoBehaviour, job, &OtherBehaviour::Run);
    Begin(R::Lockdown);
    Frames(1);
    EXPECT_EQ(job->runs, 0) << "the lockdown replaced the job";
    ASSERT_EQ(paths.Open(), 1u);
    // The bed is the only target with x = 6; the roll call place has x = 3 and the shower place x
    // = 4, so x alone tells them apart.
    EXPECT_EQ(paths.Next()->end.x, 6.0f) << "to the own bed";
}

TEST_F(InmateRoutine, ALockdownSendsTheInmateToTheFirstOwnedBedOrEndsItsPeriod) {
    // Sorted by owner, then by name: Bed, Bed, Desk for Inmate1; the first bed registered first.
    Own("Inmate1", "Desk", {1, 1});
    // The desk at (1, 1) was registered before both beds, so taking the first owned object without
    // a look at its name would give the wrong target. The two beds differ in position to show
    // which of them was picked.
    Own("Inmate1", "Bed", {8, 2});
    Own("Inmate1", "Bed", {9, 3});
    Own("Inmate2", "BedSheet", {4, 4});
    // Sorting comes after the last object is registered and before the lockdown asks for a bed;
    // the expected target depends on this order.
    cells->Sort();
    Character* withBeds = MakeInmate("Inmate1", {0, 0});
    Character* noBed = MakeInmate("Inmate2", {0, 1});
    Frames(1);
    Begin(R::Lockdown);
    Frames(1);
    auto* lockdown = withBeds->GetComponent<AILockdown_Inmates>();
    EXPECT_EQ(lockdown->targPosition, Vector2(8, 2)) << "the first bed in the owner list";
    ASSERT_TRUE(lockdown->bed);
    EXPECT_FALSE(AIBehaviourController::IsSet(Slots(noBed)->DoBehaviour))
        << "an object named \"BedSheet\" is no bed";
    ArriveAll();
    EXPECT_TRUE(lockdown->IsAtPlace());
    // Ending the lockdown marks the inmate that had a bed for clearing its interaction and drops
    // the reference to the bed. The inmate without one must stay unmarked, as it had nothing to
    // clear.
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_TRUE(withBeds->autoClearInteractionHandler) << "the bed's offer goes when the lockdown ends";
    EXPECT_FALSE(lockdown->bed);
    EXPECT_FALSE(noBed->autoClearInteractionHandler);
}

TEST_F(InmateRoutine, AfterAFightAtRollCallTheInmateWalksBackToTheSamePlace) {
    RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Inmate, {4, 0}, false);
    // A second free place at x = 8 makes a fresh search visible: an inmate that asked again
    // instead of keeping its place could end up there.
    RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Inmate, {8, 0}, false);
    Character* inmate = MakeInmate("Inmate0", {0, 0});
    auto* fight = inmate->GetGameObject()->AddComponent<OtherBehaviour>();
    auto* rollCall = inmate->GetComponent<AIRollCall_Inmates>();
    Frames(1);
    Begin(R::RollCall);
    Frames(1);
    ArriveAll();
    ASSERT_TRUE(rollCall->IsAtPlace());

    AIBehaviourController* ai = Slots(inmate);
    AIBehaviourController::Assign(ai->DoCombatBehaviour, fight, &OtherBehaviour::Run);
    // Moves the inmate off its place, as a fight would, so that returning takes a real walk. From
    // here on being at the place depends on where it stands as well as on the fight.
    inmate->GetTransform()->SetPosition({2, 6, 0});
    Frames(1);
    EXPECT_FALSE(rollCall->IsAtPlace()) << "fighting";
    // The combat slot is emptied before the event says that the fight is over, so the roll call
    // can take up its walk in the next frame without the fight still holding the inmate.
    ai->DoCombatBehaviour.Clear();
    ai->TriggerCombatBehaviourfinished();
    Frames(1);
    ASSERT_EQ(paths.Open(), 1u);
    EXPECT_EQ(paths.Next()->end.x, 4.0f) << "the same place, not the next free one";
    ArriveAll();
    EXPECT_TRUE(rollCall->IsAtPlace());
    EXPECT_LT(engine::Vector2::Distance(At(inmate), {4, 0}), 0.1f);
}

TEST_F(InmateRoutine, WithTurnAndChatTimesOf0AShoweringInmateTurnsAndSpeaksEveryFrame) {
    RoutineWaypoints::AddRoutineWaypoint(R::ShowerTime, A::Inmate, {3, 0}, false);
    Character* inmate = MakeInmate("Inmate0", {0, 0});
    auto* shower = inmate->GetComponent<AIShower_Inmate>();
    auto* chat = inmate->GetComponent<AIChat>();
    Frames(1);
    Begin(R::ShowerTime);
    Frames(1);
    ArriveAll();
    ASSERT_TRUE(shower->IsAtPlace());
    // Forgets what was said on the way and on arrival, so the lines checked at the end come from
    // the frames with zeroed times.
    chat->saidLines.clear();
    // The times are set only after arrival, since it is the behaviour at the place that uses them.
    shower->spinTimer = 0.0f;
    shower->chatTimer = 0.0f;
    std::vector<bool> seen(4, false);
    // With four equally likely directions the chance that one is missing after 40 frames is about
    // 4 * 0.75^40, or 0.00004, and the fixed seed keeps the result the same on each run.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // The direction is used as an index, which relies on the four facings having the values 0
        // to 3.
        seen[static_cast<size_t>(inmate->facingDirection)] = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(4, true)) << "a random one of the four directions each frame";
    ASSERT_FALSE(chat->saidLines.empty());
    EXPECT_EQ(chat->saidLines.back().key, "Text.Inmates.Showers");
}

}  // namespace

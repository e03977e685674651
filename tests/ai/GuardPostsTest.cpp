// Guards' posts at meals, showers and exercise: taking a post and facing the inmates, too few
// posts, a roll-call search still going on, back to the post after a fight, and the period's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AITestUtil.h"
#include "TestPrimaryTask.h"
#include "ai/AIRoutines_Guard.h"
#include "ai/RoutineWaypoints.h"
#include "regime/RoutineManager.h"

namespace {

using R = RoutineManager::Routines;
using A = RoutineManager::AgentTypes;
using Dir = Character::eDirection;
using engine::Vector2;

// The tests share one order: register waypoints, make guards through Guard, run a frame, then call
// Begin and step on. Walks are seen through the path requests collected in paths, which nobody
// answers until ArriveAll is called.
class GuardPosts : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        engine::GameObject::Create("AIManagers")->AddComponent<RoutineWaypoints>()->StartManager();
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        MakePlayer({50.0f, 50.0f});
    }
    void TearDown() override {
        // The active period is a static that would outlive the fixture, so it is dropped here for
        // the next test.
        RoutineManager::c_ActiveRoutine.reset();
        AILevel::TearDown();
    }
    // Guards made here also go into the guards list, which ArriveAll polls; one made by another
    // way would not be waited for.
    AIRoutines_Guard* Guard(const std::string& name, Vector2 at) {
        Character* c = MakeAI(name, at);
        c->GetGameObject()->SetTag("Guard");
        c->GetComponent<AIMovement>()->SetPathService(&paths);
        AIRoutines_Guard* g = c->GetGameObject()->AddComponent<AIRoutines_Guard>();
        guards.push_back(g);
        return g;
    }
    // Sets the period's type before firing its event, so a handler that reads the active routine
    // finds the new one. Anything but a meal or shower falls through to the exercise event, so
    // another kind of period needs its own case.
    static void Begin(R period) {
        RoutineManager::SetActiveRoutineType(period);
        switch (period) {
            case R::MealTime:
                AIWorldEventMan::TriggerMealTime();
                break;
            case R::ShowerTime:
                AIWorldEventMan::TriggerShowerTime();
                break;
            default:
                AIWorldEventMan::TriggerExcercise();
                break;
        }
    }
    static AIBehaviourController* AI(const AIRoutines_Guard* g) {
        return g->GetComponent<AIBehaviourController>();
    }
    // Tells that something holds the routine slot, not what. A guard busy with a search counts
    // too, which is why the tests also ask IsPosted.
    static bool InSlot(const AIRoutines_Guard* g) { return AIBehaviourController::IsSet(AI(g)->DoBehaviour); }
    // Runs through the whole list without stopping, so the newest matching request wins. Requests
    // with length set are passed over, and a guard who asked for no walk yields a default vector.
    engine::Vector3 LastWalkTarget(const AIRoutines_Guard* g) const {
        engine::Vector3 to;
        for (const auto& r : paths.requests)
            if (!r.length && r.owner == g->GetComponent<AIMovement>()) to = r.end;
        return to;
    }
    // Answers the waiting path requests, then steps a frame, until no listed guard is moving. Call
    // it after the walk has begun, or it returns at once. The cap of 1500 frames turns an endless
    // walk into a failure, though FAIL leaves just this helper and the test runs on.
    void ArriveAll() {
        for (int i = 0; i < 1500; ++i) {
            while (paths.AnswerStraight()) {
            }
            bool walking = false;
            for (const AIRoutines_Guard* g : guards) walking |= g->movingToTarget;
            if (!walking) return;
            Frames(1);
        }
        FAIL() << "the walks never ended";
    }

    std::vector<AIRoutines_Guard*> guards;
};

struct FacingCase {
    const char* name;
    R period;
    Vector2 inmates;  // from the post at (0, 5)
    Dir facing;
};

class Facing : public GuardPosts, public testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, AtHisPostAGuardFacesTheInmatesPlaceOnBothAxes) {
    const FacingCase& c = GetParam();
    RoutineWaypoints::AddRoutineWaypoint(c.period, A::Guard, {0.0f, 5.0f}, false);
    // The case holds an offset, so MealUp's {1, 9} puts the inmates at (1, 14).
    RoutineWaypoints::AddRoutineWaypoint(c.period, A::Inmate, Vector2(0.0f, 5.0f) + c.inmates, false);
    AIRoutines_Guard* guard = Guard("Guard", {3.0f, 0.0f});
    Frames(1);
    Begin(c.period);
    Frames(2);
    ASSERT_TRUE(InSlot(guard));
    EXPECT_FLOAT_EQ(LastWalkTarget(guard).x, 0.0f);
    EXPECT_FLOAT_EQ(LastWalkTarget(guard).y, 5.0f);
    ArriveAll();
    EXPECT_EQ(guard->GetComponent<Character>()->facingDirection, c.facing);
    EXPECT_TRUE(InSlot(guard)) << "he stays until the period ends";
}

// The offsets are uneven on purpose of the check: the expected side follows the larger one. For
// {-10, 2}, 10 beats 2 and he faces left; for {-1, -8}, 8 beats 1 and he faces down.
INSTANTIATE_TEST_SUITE_P(Cases, Facing,
                         testing::Values(FacingCase{"MealLeft", R::MealTime, {-10.0f, 2.0f}, Dir::Left},
                                         FacingCase{"MealUp", R::MealTime, {1.0f, 9.0f}, Dir::Up},
                                         FacingCase{"ShowerRight", R::ShowerTime, {7.0f, -1.0f}, Dir::Right},
                                         FacingCase{"ExerciseDown", R::Excercise, {-1.0f, -8.0f}, Dir::Down}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GuardPosts, WithTooFewPostsTheSurplusEndsAtOnceAndABusyGuardIsNotPosted) {
    for (float x : {0.0f, 4.0f})
        RoutineWaypoints::AddRoutineWaypoint(R::MealTime, A::Guard, {x, 5.0f}, false);
    RoutineWaypoints::AddRoutineWaypoint(R::MealTime, A::Inmate, {2.0f, 10.0f}, false);
    AIRoutines_Guard* searching = Guard("Searching", {-5.0f, 0.0f});
    for (int i = 0; i < 3; ++i) Guard("Guard" + std::to_string(i), {static_cast<float>(i), 0.0f});
    Frames(1);
    // A roll-call search still holds the routine slot.
    auto* search = searching->GetGameObject()->AddComponent<test::TestPrimaryTask>();
    // Fills the slot directly, so the search's step count shows whether it kept running.
    AIBehaviourController::Assign(AI(searching)->DoBehaviour, search, &test::TestPrimaryTask::Step);

    Begin(R::MealTime);
    Frames(2);
    EXPECT_FALSE(searching->IsPosted());
    EXPECT_GT(search->steps, 0) << "his search goes on";
    int posted = 0;
    // Starts at 1 because guards[0] is the searcher.
    for (size_t i = 1; i < guards.size(); ++i) posted += guards[i]->IsPosted() && InSlot(guards[i]);
    EXPECT_EQ(posted, 2) << "two posts";
    EXPECT_FALSE(guards[3]->IsPosted()) << "the third, without a post, ends his part at once";
    EXPECT_FALSE(InSlot(guards[3]));
    EXPECT_EQ(AI(guards[3])->PrimaryBehaviourfinished.Count(), 0u);
}

TEST_F(GuardPosts, AfterAFightHeWalksBackToTheSamePostAndTheEndOfThePeriodFreesHim) {
    RoutineWaypoints::AddRoutineWaypoint(R::Excercise, A::Guard, {6.0f, 5.0f}, false);
    // A second post makes a wrong return visible, as the two differ in x, 6 against 12.
    RoutineWaypoints::AddRoutineWaypoint(R::Excercise, A::Guard, {12.0f, 5.0f}, false);
    RoutineWaypoints::AddRoutineWaypoint(R::Excercise, A::Inmate, {6.0f, 12.0f}, false);
    AIRoutines_Guard* guard = Guard("Guard", {0.0f, 0.0f});
    Frames(1);
    Begin(R::Excercise);
    Frames(2);
    ArriveAll();
    const engine::Vector3 post = LastWalkTarget(guard);

    // Moved off his post by hand, as a fight would do, so that going back takes a real walk.
    guard->GetTransform()->SetPosition({2.0f, 2.0f, 0.0f});
    AI(guard)->TriggerCombatBehaviourfinished();
    Frames(2);
    EXPECT_TRUE(guard->movingToTarget);
    EXPECT_FLOAT_EQ(LastWalkTarget(guard).x, post.x) << "the same post, not the next free one";
    EXPECT_FLOAT_EQ(LastWalkTarget(guard).y, post.y);
    ArriveAll();

    // No frame runs before the checks, so the event itself must free him.
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_FALSE(InSlot(guard));
    EXPECT_FALSE(guard->IsPosted());
    EXPECT_EQ(AI(guard)->PrimaryBehaviourfinished.Count(), 0u) << "nothing left to come back to";
    // The count is taken before a second combat end; an equal count afterwards proves that no new
    // walk was asked for.
    const size_t walks = paths.requests.size();
    AI(guard)->TriggerCombatBehaviourfinished();
    Frames(3);
    EXPECT_EQ(paths.requests.size(), walks);

    Begin(R::ShowerTime);
    Frames(2);
    EXPECT_FALSE(guard->IsPosted()) << "no shower posts here";
}

}  // namespace

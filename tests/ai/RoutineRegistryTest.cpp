// The standing-place and patrol-route registries: hand-out order, freeing at a period's end, and
// which routes a period offers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "AITestUtil.h"
#include "ai/Patrol.h"
#include "ai/RoutinePatrols.h"
#include "ai/RoutineWaypoints.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "regime/RoutineManager.h"

namespace {

using R = RoutineManager::Routines;
using A = RoutineManager::AgentTypes;
using engine::Vector2;

// Exercises two registries that hand out standing places and patrol routes for the active period
// and agent type. Places are taken from the front of a free list and return to its back, while a
// period's end frees the places of that period. Routes belong either to one period or to any time,
// and are drawn at random without being used up. Tests register entries, activate a period and
// then query, since the answers depend on the period active at that moment.
class RoutineRegistry : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        engine::Random::InitState(7);
        engine::GameObject* managers = engine::GameObject::Create("AIManagers");
        m_Places = managers->AddComponent<RoutineWaypoints>();
        managers->AddComponent<RoutinePatrols>();
        m_Places->StartManager();
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
    }
    void TearDown() override {
        RoutineManager::c_ActiveRoutine.reset();
        AILevel::TearDown();
    }
    static void Activate(R routine) { RoutineManager::SetActiveRoutineType(routine); }
    static std::vector<Vector2> TakeAll(A agent) {
        std::vector<Vector2> taken;
        // Takes places until none is free, so it uses up the list: a second call gives nothing
        // unless places were freed in between.
        for (Vector2 p; RoutineWaypoints::GetFreeWaypoint(agent, p);) taken.push_back(p);
        return taken;
    }

    RoutineWaypoints* m_Places = nullptr;
};

TEST_F(RoutineRegistry, AFreedPlaceGoesLastAndThePeriodsEndFreesEveryTypeInTakingOrder) {
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f})
        RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Inmate, {x, 0}, false);
    RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Guard, {9, 9}, false);
    RoutineWaypoints::AddRoutineWaypoint(R::MealTime, A::Inmate, {5, 5}, false);
    Activate(R::RollCall);

    Vector2 p;
    std::vector<Vector2> taken;
    for (int i = 0; i < 3 && RoutineWaypoints::GetFreeWaypoint(A::Inmate, p); ++i) taken.push_back(p);
    EXPECT_EQ(taken, (std::vector<Vector2>{{1, 0}, {2, 0}, {3, 0}})) << "first free first, in map order";
    // Free is now 4, taken 1 and 3, and the freed 2 goes behind 4. Place 4 was not taken, so
    // freeing it must not list it twice, and cell 9, 1 lies outside the grid.
    RoutineWaypoints::FreeWaypoint({2, 0}, static_cast<int>(R::RollCall), static_cast<int>(A::Inmate));
    RoutineWaypoints::FreeWaypoint({4, 0}, static_cast<int>(R::RollCall), static_cast<int>(A::Inmate));
    RoutineWaypoints::FreeWaypoint({2, 0}, 9, 1);
    EXPECT_EQ(TakeAll(A::Inmate), (std::vector<Vector2>{{4, 0}, {2, 0}}))
        << "the never-taken place first; a place not taken or a cell outside the grid changes nothing";
    ASSERT_TRUE(RoutineWaypoints::GetFreeWaypoint(A::Guard, p));

    // A meal place taken earlier stays taken: only the ending period is freed.
    Activate(R::MealTime);
    ASSERT_TRUE(RoutineWaypoints::GetFreeWaypoint(A::Inmate, p));
    // Made active again because the end event frees the places of whichever period is active at
    // that moment.
    Activate(R::RollCall);
    AIWorldEventMan::TriggerRoutineEnded();
    // 1 and 3 were still held from the first round, then 4 and 2 were taken, so they return as 1,
    // 3, 4, 2. The map order would have been 1, 2, 3, 4.
    EXPECT_EQ(TakeAll(A::Inmate), (std::vector<Vector2>{{1, 0}, {3, 0}, {4, 0}, {2, 0}}))
        << "in taking order";
    EXPECT_EQ(TakeAll(A::Guard), (std::vector<Vector2>{{9, 9}})) << "every agent type of the period";
    Activate(R::MealTime);
    EXPECT_FALSE(RoutineWaypoints::GetFreeWaypoint(A::Inmate, p));
}

TEST_F(RoutineRegistry, WithoutAnActivePeriodOrPlacesQueriesAnswerNothing) {
    RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Inmate, {1, 0}, false);
    // The last argument makes this a priority place: listed by its own query but kept out of the
    // free list.
    RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Inmate, {7, 7}, true);
    // A value that no place has, so any write by a failed query would show.
    Vector2 p{-1, -1};
    EXPECT_FALSE(RoutineWaypoints::GetFreeWaypoint(A::Inmate, p)) << "no active period";
    EXPECT_FALSE(RoutineWaypoints::GetRandomWaypoint(A::Inmate, p));
    EXPECT_TRUE(RoutineWaypoints::GetPriorityWaypoints(A::Inmate).empty());
    // Raised before any period was activated; it must pass without effect.
    AIWorldEventMan::TriggerRoutineEnded();
    Activate(R::RollCall);
    EXPECT_FALSE(RoutineWaypoints::GetFreeWaypoint(A::Guard, p)) << "an empty cell";
    // NumAgentTypes is one past the last valid type, so the query has to check its range before it
    // looks up a cell.
    EXPECT_FALSE(RoutineWaypoints::GetFreeWaypoint(A::NumAgentTypes, p));
    EXPECT_EQ(p, Vector2(-1, -1)) << "a failed query leaves the place alone";
    EXPECT_EQ(RoutineWaypoints::GetPriorityWaypoints(A::Inmate), (std::vector<Vector2>{{7, 7}}));
    EXPECT_EQ(TakeAll(A::Inmate), (std::vector<Vector2>{{1, 0}})) << "priority places are never handed out";
}

TEST_F(RoutineRegistry, ARandomPlaceIsDrawnAmongTheTakenOnesWhenAnyAreTaken) {
    for (float x : {1.0f, 2.0f, 3.0f})
        RoutineWaypoints::AddRoutineWaypoint(R::RollCall, A::Guard, {x, 0}, false);
    Activate(R::RollCall);
    std::set<float> drawn;
    Vector2 p;
    // Among three free places, 60 draws miss one practically never. Nothing is taken, or the next
    // GetFreeWaypoint would not find place 1 in front.
    for (int i = 0; i < 60; ++i)
        if (RoutineWaypoints::GetRandomWaypoint(A::Guard, p)) drawn.insert(p.x);
    EXPECT_EQ(drawn, (std::set<float>{1, 2, 3})) << "none taken: any free one";
    ASSERT_TRUE(RoutineWaypoints::GetFreeWaypoint(A::Guard, p));
    drawn.clear();
    for (int i = 0; i < 20; ++i)
        if (RoutineWaypoints::GetRandomWaypoint(A::Guard, p)) drawn.insert(p.x);
    EXPECT_EQ(drawn, (std::set<float>{1})) << "the one taken place; drawing takes nothing";
    // Three places less the one taken leave two, so the 80 random draws used up none.
    EXPECT_EQ(TakeAll(A::Guard).size(), 2u);
}

TEST_F(RoutineRegistry, APeriodsOwnRoutesHideTheAnyTimeRoutes) {
    RoutinePatrols::AddNonRoutinePatrolPoint(A::Guard, 1, {1, 1}, {1, 1}, 0);
    RoutinePatrols::AddNonRoutinePatrolPoint(A::Medic, 3, {2, 2}, {1, 1}, 0);
    // Two routes for the same period and group, so the draw has something to choose between;
    // neither may mix with route 1.
    RoutinePatrols::AddRoutinePatrolPoint(R::Lockdown, A::Guard, 5, {3, 3}, {1, 1}, 0);
    RoutinePatrols::AddRoutinePatrolPoint(R::Lockdown, A::Guard, 6, {4, 4}, {1, 1}, 0);
    struct Case {
        R active;
        A group;
        std::set<int> ids;
    };
    // Route ID 0 stands for "no route". It is expected for a group without routes and for a group
    // number outside the range.
    const Case cases[] = {
        {R::NumRoutines, A::Guard, {1}},
        {R::RollCall, A::Guard, {1}},
        {R::Lockdown, A::Guard, {5, 6}},
        // The medic has no lockdown routes of his own.
        {R::Lockdown, A::Medic, {3}},
        {R::RollCall, A::Jeep, {0}},
        {R::RollCall, A::NumAgentTypes, {0}},
    };
    for (const Case& c : cases) {
        Activate(c.active);
        std::set<int> ids;
        // With two routes in question, 40 draws miss one practically never, so the set shows every
        // route on offer.
        for (int i = 0; i < 40; ++i) {
            const Patrol route = RoutinePatrols::GetRandomPatrol(c.group);
            ids.insert(route.PatrolId);
            if (route.PatrolId == 0) EXPECT_TRUE(route.GetPatrol().empty()) << "no route is an empty one";
        }
        EXPECT_EQ(ids, c.ids) << "period " << static_cast<int>(c.active) << ", group "
                              << static_cast<int>(c.group);
    }
    Activate(R::RollCall);
    EXPECT_EQ(RoutinePatrols::GetPatrols(A::NumAgentTypes), nullptr);
    ASSERT_NE(RoutinePatrols::GetPatrols(A::Guard), nullptr);
    // Only the any-time route counts during a roll call; the two lockdown routes stay hidden.
    EXPECT_EQ(RoutinePatrols::GetPatrols(A::Guard)->size(), 1u);
}

TEST_F(RoutineRegistry, RoutesAreSortedByOrderOnceLoadingHasFinished) {
    // Added out of order to both kinds of route, any-time and lockdown, since the two are kept
    // apart and each needs its own sorting.
    for (int order : {3, 1, 2}) {
        RoutinePatrols::AddNonRoutinePatrolPoint(A::Guard, 1, {static_cast<float>(order), 0}, {1, 1}, order);
        RoutinePatrols::AddRoutinePatrolPoint(R::Lockdown, A::Guard, 2, {static_cast<float>(order), 0},
                                              {1, 1}, order);
    }
    LoadingManager::SetLoadingFinished();
    // The sorting happens in a frame after loading is marked as finished, so this frame must come
    // between the two calls.
    Frames(1);
    // The loading state is static and this fixture's TearDown does not reset it; left set, it
    // would carry over into the next test.
    LoadingManager::Reset();
    for (R active : {R::RollCall, R::Lockdown}) {
        Activate(active);
        const Patrol route = RoutinePatrols::GetRandomPatrol(A::Guard);
        std::vector<int> orders;
        for (const Patrol::PatrolPoint& point : route.GetPatrol()) orders.push_back(point.order);
        EXPECT_EQ(orders, (std::vector<int>{1, 2, 3})) << "route " << route.PatrolId;
    }
}

}  // namespace

// Path following against a scripted path service: callbacks, pauses, overshoot, tolerance,
// failures, distance queries and speeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "AITestUtil.h"
#include "ScriptedPathService.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/pathfinding/PathResult.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vector3;
using AILevel = aitest::AILevel;

// Callback target that counts each call, so a test can tell a callback that never ran from one
// that ran twice. The distance starts at -1, a value no path length can have, so it cannot be
// mistaken for an answer.
class Listener : public engine::Component {
public:
    int arrived = 0, arrivedOther = 0, cancelled = 0, distances = 0;
    float distance = -1.0f;
    void Arrived() { ++arrived; }
    void ArrivedOther() { ++arrivedOther; }
    void Cancelled() { ++cancelled; }
    void Distance(float d) {
        distance = d;
        ++distances;
    }
};

// One guard stands at the origin and the player far off at (50, 50). A travel request does nothing
// by itself: it stays open in the scripted service until the test answers or fails it, and then
// Frames runs the steps that walk the path. Tests therefore go in the order request, answer,
// frames, and can put a pause, a cancel or a second request at an exact point in between.
class MovementTest : public aitest::AILevel {
protected:
    void SetUp() override {
        AILevel::SetUp();
        MakePlayer({50.0f, 50.0f});
        npc = MakeAI("Guard", {0.0f, 0.0f});
        move = npc->GetComponent<AIMovement>();
        move->SetPathService(&paths);
        who = npc->GetGameObject()->AddComponent<Listener>();
        // The component has set up its own random speed by the end of this frame, so the fixed
        // speed has to be assigned after it. At 0.02 s a step, a speed of 10 gives the round step
        // length the expected positions are worked out from.
        Frames(1);
        // 0.2 a step.
        move->randomSpeed = 10.0f;
    }
    void TearDown() override {
        // Runs after every test of this fixture: a walker may hold one path result while it walks
        // and none otherwise. A result kept after a cancel, a replacement or a failure shows up
        // here even if the test itself looked only at positions. It has to come before the base
        // class tears the level down, because it still reads the walker.
        EXPECT_EQ(paths.HeldClaims(), move && move->IsWalkingAPath() ? 1 : 0)
            << "a path result was not released";
        AILevel::TearDown();
    }
    Vector3 At() const { return npc->GetTransform()->GetPosition(); }
    // Passes the same handler each time, so repeated calls count as one continuing walk. A test
    // that needs a change of owner calls TravelToPosition with ArrivedOther instead.
    void Travel(Vector3 to, float tolerance = 0.0f) {
        move->TravelToPosition(to, {who, &Listener::Arrived}, tolerance);
    }

    Character* npc = nullptr;
    AIMovement* move = nullptr;
    Listener* who = nullptr;
};

TEST_F(MovementTest, TheSameHandlerKeepsTheCancelCallbackAndANewOneRunsItOnce) {
    Travel({5, 0, 0});
    move->SetOnPathCancelled({who, &Listener::Cancelled});
    // Only the target differs here. The walk's identity is the pair of component and handler, so a
    // new target alone must not fire the cancel callback.
    Travel({6, 0, 0});
    EXPECT_EQ(who->cancelled, 0) << "the same handler of the same component is the same walk";
    move->TravelToPosition({7, 0, 0}, {who, &Listener::ArrivedOther}, 0.0f);
    EXPECT_EQ(who->cancelled, 1) << "a new handler takes the walk over and tells the old owner";
    // Going back to Arrived is another change of handler, which would raise the count to 2 if the
    // callback had survived its first run.
    Travel({8, 0, 0});
    EXPECT_EQ(who->cancelled, 1) << "the cancel callback was cleared";
    EXPECT_EQ(paths.Open(), 1u) << "each travel request drops the pending older one";
    ASSERT_TRUE(paths.AnswerStraight());
    // 60 steps of 0.2 allow 12 units, more than the 8 needed. Only the owner of the last request
    // may hear of the arrival.
    Frames(60);
    EXPECT_EQ(who->arrived, 1);
    EXPECT_EQ(who->arrivedOther, 0);
    EXPECT_NEAR(At().x, 8.0f, 1e-4f);
}

TEST_F(MovementTest, APauseStandsStillThatLongThenWalksOnTheSamePath) {
    Travel({20, 0, 0});
    paths.AnswerStraight();
    // The first step takes point 0 and the other four walk 0.2 each, so the guard is near x = 0.8
    // and well under way when it is paused.
    Frames(5);
    const Vector3 stop = At();
    ASSERT_GT(stop.x, 0.5f);
    move->PauseMovement(4.5f);
    // One step short of the full pause, so the exact comparison does not depend on how the timer
    // rounds at its end.
    Frames(224);
    EXPECT_EQ(At().x, stop.x) << "4.5 s is 225 steps of 0.02 s";
    // This makes 227 steps since the pause began. At most two of them come after the 225th, which
    // allows 0.4 of walking, and the limit below adds 0.01 for rounding.
    Frames(3);
    EXPECT_GT(At().x, stop.x);
    EXPECT_EQ(paths.Open(), 0u) << "no new request";
    EXPECT_LE(At().x - stop.x, 0.41f) << "at most two steps of walking";
}

TEST_F(MovementTest, AnOvershotPointIsTakenAndTheRestWalkedOnInTheSameStep) {
    Travel({0.95f, 1, 0});
    // The corner at 0.95 is deliberately not a multiple of the step. From 0.8 the next step would
    // reach 1.0, so 0.15 is spent getting to the corner and 0.05 remains for the second leg.
    paths.Answer({{0, 0, 0}, {0.95f, 0, 0}, {0.95f, 1, 0}});
    Frames(5);
    EXPECT_NEAR(At().x, 0.8f, 1e-4f) << "one step to take point 0, then four of 0.2";
    Frames(1);
    EXPECT_NEAR(At().x, 0.95f, 1e-4f) << "placed on the point passed";
    EXPECT_NEAR(At().y, 0.05f, 1e-4f) << "the 0.05 left over walked toward the next point";
}

TEST_F(MovementTest, TheEndToleranceStopsShortUnlessThePathEndsTooFarFromTheTarget) {
    struct Case {
        const char* name;
        Vector3 pathEnd;
        float stopAfter;  // x at arrival lies in (stopAfter, stopAfter + 0.2]
    };
    // The target is x = 5 with a tolerance of 1, so the first walk ends just past 4.0. The second
    // path ends exactly 1 from the target, which already counts as too far: the tolerance is
    // ignored and the guard walks to 4.0, arriving between 3.8 and 4.0. The third is walked to 3.5
    // in the same way.
    for (const Case& c : {Case{"reachable: within 1 of the end", {5, 0, 0}, 4.0f},
                          Case{"ends 1 away: walks to the end", {4, 0, 0}, 3.8f},
                          Case{"ends 1.5 away: walks to the end", {3.5f, 0, 0}, 3.3f}}) {
        SCOPED_TRACE(c.name);
        // All cases share one walker, so position and count go back to their start, or the second
        // case would begin where the first one stopped.
        npc->GetTransform()->SetPosition({0, 0, 0});
        who->arrived = 0;
        Travel({5, 0, 0}, 1.0f);
        paths.Answer({{0, 0, 0}, c.pathEnd});
        // Stops in the step that reports the arrival, so the position checked below is the one at
        // that moment. The limit of 100 steps only keeps a walker that never arrives from looping
        // on.
        for (int i = 0; i < 100 && who->arrived == 0; ++i) Frames(1);
        EXPECT_EQ(who->arrived, 1);
        EXPECT_GT(At().x, c.stopAfter);
        EXPECT_LE(At().x, c.stopAfter + 0.2001f);
        EXPECT_FALSE(move->IsWalkingAPath());
    }
}

// The player touching something he could use leaves a corner point early, but walks the last
// one in full: a tap's travel ends on the tile's centre, not about a third of a unit before it.
TEST_F(MovementTest, ThePlayerTouchingSomethingStillReachesTheLastPoint) {
    npc->role = Character::eRole::Player;
    // The target only has to be set for the early turn to apply. The desk stands at y = 5, clear
    // of a route that stays between 0 and 2, so it cannot block the walk.
    npc->interactionTarget = Box("Desk", {0.0f, 5.0f}, {1.0f, 1.0f});
    move->randomSpeed = 4.0f;  // 0.08 a step
    Travel({2, 2, 0});
    paths.Answer({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    float nearestToCorner = 10.0f;
    for (int i = 0; i < 200 && who->arrived == 0; ++i) {
        Frames(1);
        // Keeps the smallest distance to the corner (2, 0) over the whole walk. Positions 0.08
        // apart on a route through the corner would include one within 0.04 of it, so a minimum
        // above 0.05 proves that the corner was cut.
        nearestToCorner = std::min(nearestToCorner, std::hypot(At().x - 2.0f, At().y));
    }
    EXPECT_GT(nearestToCorner, 0.05f) << "the corner point is left within a third of a unit";
    EXPECT_EQ(who->arrived, 1);
    EXPECT_NEAR(At().x, 2.0f, 0.3f);
    EXPECT_NEAR(At().y, 2.0f, 0.1001f) << "the last point is reached within the walker's 0.1";
}

// A travel that ends before its path comes back (the player arriving at once, a cancel) must
// not walk that path when it comes.
TEST_F(MovementTest, AnAnswerToACancelledTravelIsNotWalked) {
    Travel({5, 0, 0});
    // The cancel comes while the request is still open, and the service can still answer it on the
    // next line. The walker itself has to turn the late result away, and also release it, which
    // TearDown checks.
    move->CancelCurrentPath();
    ASSERT_TRUE(paths.AnswerStraight());
    Frames(30);
    EXPECT_FALSE(move->IsWalkingAPath());
    EXPECT_EQ(who->arrived, 0);
    EXPECT_NEAR(At().x, 0.0f, 1e-4f);

    Travel({2, 0, 0});
    ASSERT_TRUE(paths.AnswerStraight());
    for (int i = 0; i < 60 && who->arrived == 0; ++i) Frames(1);
    EXPECT_EQ(who->arrived, 1) << "the next travel walks as usual";
}

TEST_F(MovementTest, ASinglePointPathArrivesAfterTheFirstStep) {
    Travel({0, 0, 0});
    // The only point is the first and the last at once, so the step that takes it also ends the
    // path, with no distance walked.
    paths.Answer({{0, 0, 0}});
    Frames(1);
    EXPECT_EQ(who->arrived, 1);
    EXPECT_FALSE(move->IsWalkingAPath());
}

TEST_F(MovementTest, AFailedAnswerKeepsTheOldPathAndIsLoggedOncePerTarget) {
    // Set up before any request fails, so that it holds every message of this test from the start.
    engine::MemoryLogSink log;
    Travel({10, 0, 0});
    paths.AnswerStraight();
    Frames(5);
    move->TravelToPosition({0, 10, 0}, {who, &Listener::ArrivedOther}, 0.0f);
    paths.Fail();
    // The same character asks for the same target again, so this second failure must add no
    // message.
    move->TravelToPosition({0, 10, 0}, {who, &Listener::ArrivedOther}, 0.0f);
    paths.Fail();
    // 60 steps of 0.2 are enough for what is left of the 10 units. The arrival handler changes
    // when the request is made, not when its path comes, so the end of the old path calls
    // ArrivedOther.
    Frames(60);
    EXPECT_NEAR(At().x, 10.0f, 1e-4f) << "walks the old path to its end";
    EXPECT_EQ(who->arrivedOther, 1) << "the new arrival callback was already in place";
    int logged = 0;
    for (const auto& e : log.Entries()) logged += e.message.find("found no path") != std::string::npos;
    EXPECT_EQ(logged, 1) << "once per character and target";
    move->TravelToPosition({0, 11, 0}, {who, &Listener::ArrivedOther}, 0.0f);
    paths.Fail();
    // The sink still holds the earlier entries, so the count starts again from zero and the
    // expected 2 is the total for both targets.
    logged = 0;
    for (const auto& e : log.Entries()) logged += e.message.find("found no path") != std::string::npos;
    EXPECT_EQ(logged, 2) << "a new target is reported again";
}

TEST_F(MovementTest, ANewPathWhileWalkingStartsAtItsSecondPoint) {
    Travel({10, 0, 0});
    paths.AnswerStraight();
    Frames(5);
    const Vector3 here = At();
    Travel({10, 0, 0});
    // The old path is walked on while the new request is open: from about x = 0.8, where the
    // request was made, to about 1.4. Taking point 0 of the answer first would turn the guard back
    // by 0.6.
    Frames(3);
    // Answered with the spot where the request was made as point 0: walking on, not back.
    paths.Answer({here, {here.x, 5, 0}});
    Frames(1);
    // One step of 0.2 from about (1.4, 0) toward (0.8, 5) is nearly all in y. It raises y at once
    // and leaves x well above 0.8.
    EXPECT_GT(At().y, 0.0f);
    EXPECT_GT(At().x, here.x) << "the new segment starts where the character then stood";
}

TEST_F(MovementTest, TheLatestDistanceQueryIsAnsweredWithItsOwnLength) {
    Travel({10, 0, 0});
    move->GetDistanceToPosition({3, 0, 0}, {who, &Listener::Distance});
    move->GetDistanceToPosition({0, 4, 0}, {who, &Listener::Distance});
    // A newer length query does not withdraw the older one from the service, unlike a travel
    // request. Both get an answer, and the walker has to tell by itself which one is current.
    EXPECT_EQ(paths.Open(), 3u) << "length queries and the travel request stand side by side";
    paths.AnswerStraight();  // the travel request
    paths.AnswerStraight();  // the replaced query
    EXPECT_EQ(who->distances, 0) << "a replaced query's answer is dropped";
    paths.AnswerStraight();
    EXPECT_EQ(who->distances, 1);
    EXPECT_FLOAT_EQ(who->distance, 4.0f);
    move->GetDistanceToPosition({0, 4, 0}, {who, &Listener::Distance});
    paths.Fail();
    // A failed query still runs the callback, with the largest float as the length, so a caller
    // comparing distances ranks the place last.
    EXPECT_EQ(who->distance, std::numeric_limits<float>::max()) << "unreachable";
}

TEST_F(MovementTest, SpeedsComeFromThePlayersFullSpeed) {
    // A fixed seed makes the random speed below the same in each run.
    engine::Random::InitState(7);
    Character* other = MakeAI("Inmate", {0.0f, 5.0f});
    Frames(1);
    const auto* m = other->GetComponent<AIMovement>();
    EXPECT_FLOAT_EQ(m->MinSpeed, 2.4f) << "60 % of F = 4";
    EXPECT_FLOAT_EQ(m->MaxSpeed, 3.2f) << "80 % of F";
    EXPECT_GE(m->randomSpeed, 2.4f);
    EXPECT_LE(m->randomSpeed, 3.2f);

    move->randomSpeed = 3.0f;
    // Far enough away that the guard is still walking during all three measurements.
    Travel({100, 0, 0});
    paths.AnswerStraight();
    // The first step is used up on point 0, so measuring starts only once full steps are being
    // walked.
    Frames(2);
    // Each call moves the whole level on by one step. The path runs along x, so the change in x is
    // the full step length.
    auto stepLength = [&] {
        const float x = At().x;
        Frames(1);
        return At().x - x;
    };
    EXPECT_NEAR(stepLength(), 3.0f * 0.02f, 1e-4f) << "its own speed";
    npc->combat->AddCombatant(other->GetGameObject());
    // 3.0 + 0.6 = 3.6, which is 0.072 a step. The bonus is a share of the player's full speed, not
    // of the guard's own.
    EXPECT_NEAR(stepLength(), (3.0f + 0.15f * 4.0f) * 0.02f, 1e-4f) << "in a fight, + 15 % of F";
    // The fight is ended first, so the follower's speed is measured without the bonus.
    npc->combat->RemoveAllCombatants();
    npc->isFollowingPlayer = true;
    EXPECT_NEAR(stepLength(), 4.0f * 0.02f, 1e-4f) << "a follower walks at F";
}

TEST_F(MovementTest, KnockedOutHoldsThePathAndEndOfPathRunsTheArrivalAgain) {
    Travel({10, 0, 0});
    paths.AnswerStraight();
    Frames(3);
    npc->isKnockedOut = true;
    npc->koTimer = 100.0f;  // stays out for the test
    const Vector3 down = At();
    Frames(10);
    EXPECT_EQ(At().x, down.x);
    EXPECT_TRUE(move->IsWalkingAPath());
    npc->isKnockedOut = false;
    // Called by hand with most of the 10 units still to go. Each call reports an arrival, so
    // calling it twice for one walk tells the listener twice.
    move->EndOfPath();
    move->EndOfPath();
    EXPECT_EQ(who->arrived, 2) << "the arrival callback stays set";
}

TEST_F(MovementTest, CancellingStopsWithoutArrivalAndARecalculationAsksAgain) {
    AIWorldEventMan::TriggerRecalcPaths();
    EXPECT_EQ(paths.Open(), 0u) << "nothing to plan again while standing";
    Travel({10, 0, 0});
    paths.AnswerStraight();
    Frames(3);
    // The event itself asks for a new path to the old target. The walker keeps its target and
    // handler, so no new travel call is needed.
    AIWorldEventMan::TriggerRecalcPaths();
    ASSERT_EQ(paths.Open(), 1u);
    EXPECT_NEAR(paths.Next()->start.x, At().x, 1e-4f) << "from where it stands";
    EXPECT_EQ(paths.Next()->end.x, 10.0f);
    paths.AnswerStraight();
    move->SetOnPathCancelled({who, &Listener::Cancelled});
    move->CancelCurrentPath();
    EXPECT_EQ(who->cancelled, 1);
    EXPECT_FALSE(move->IsWalkingAPath());
    // Gives an arrival that was wrongly still pending two steps in which to show itself.
    Frames(2);
    EXPECT_EQ(who->arrived, 0);
    EXPECT_FALSE(npc->isWalking);
}

// The speed curve scales each step by its value at the physics clock plus the character's phase,
// repeating after its last key; the animators' speed follows it only when animSpeedMin is below 1.
TEST_F(AILevel, TheSpeedCurveScalesTheStepAndTheAnimatorSpeed) {
    MakePlayer({50.0f, 50.0f});
    Character* npc = MakeAI("Inmate", {0.0f, 0.0f});
    auto* move = npc->GetComponent<AIMovement>();
    // A constant factor of 0.5 over a period of 1 s, whatever the phase.
    move->movementCurve = {{0.0f, 0.5f}, {1.0f, 0.5f}};
    move->animSpeedMin = 0.2f;
    // The animator sits on a child object, so the walker has to drive animators below the
    // character, not just one on it.
    engine::GameObject* skin = engine::GameObject::Create("Skin");
    skin->GetTransform()->SetParent(npc->GetTransform());
    auto* animator = skin->AddComponent<engine::Animator>();
    move->SetPathService(&paths);
    Frames(1);
    ASSERT_TRUE(move->hasMovementCurve);
    EXPECT_GE(move->animOffset, 0.0f);
    EXPECT_LE(move->animOffset, 1.0f);
    move->randomSpeed = 10.0f;
    // A travel may have no arrival handler, and ending it by hand further down must work without
    // one too.
    move->TravelToPosition({100, 0, 0}, nullptr, 0.0f);
    paths.AnswerStraight();
    Frames(3);
    const float x = npc->GetTransform()->GetPosition().x;
    Frames(1);
    EXPECT_NEAR(npc->GetTransform()->GetPosition().x - x, 10.0f * 0.02f * 0.5f, 1e-4f);
    // The curve value is spread over the range from animSpeedMin to 1: 0.5 of the remaining 0.8 on
    // top of 0.2 gives 0.6.
    EXPECT_NEAR(animator->GetSpeed(), 0.2f + 0.8f * 0.5f, 1e-4f) << "walking: the curve drives the animators";
    move->EndOfPath();
    Frames(2);
    EXPECT_NEAR(animator->GetSpeed(), 0.2f, 1e-4f) << "standing: the lowest speed";
}

// Walkers keep to tile centres: two meeting on one line, or one reaching a person standing on it,
// would push into each other for good. Bodies as the characters' own: dynamic, drag 10.
TEST_F(AILevel, PeopleInTheWayOnTheSameLineAreWalkedRound) {
    struct Case {
        const char* name;
        bool bothWalk;
    };
    MakePlayer({50.0f, 50.0f});
    for (const Case& c :
         {Case{"two walkers meeting head on", true}, Case{"a person standing on the line", false}}) {
        SCOPED_TRACE(c.name);
        auto body = [](Character* who) {
            auto* rb = who->GetGameObject()->AddComponent<engine::Rigidbody2D>();
            // Without gravity and rotation, only walking and contact with the other body move the
            // character.
            rb->SetGravityScale(0.0f);
            rb->SetFreezeRotation(true);
            rb->SetDrag(10.0f);
            return who->GetComponent<AIMovement>();
        };
        Character* east = MakeAI("Inmate", {0.0f, 0.0f});
        Character* west = MakeAI("Guard", {6.0f, 0.0f});
        AIMovement* eastMove = body(east);
        AIMovement* westMove = body(west);
        eastMove->SetPathService(&paths);
        westMove->SetPathService(&paths);
        Frames(1);
        eastMove->randomSpeed = 2.0f;
        westMove->randomSpeed = 2.0f;
        eastMove->TravelToPosition({6.0f, 0.0f, 0.0f}, nullptr, 0.0f);
        // Each request is answered before the next one is made, so only one is open at a time and
        // each path goes to the walker it was meant for.
        ASSERT_TRUE(paths.Answer({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}));
        if (c.bothWalk) {
            westMove->TravelToPosition({0.0f, 0.0f, 0.0f}, nullptr, 0.0f);
            // The mirror image of the first path. Both share the middle point (3, 0), so the two
            // must meet on the line.
            ASSERT_TRUE(paths.Answer({{6, 0, 0}, {3, 0, 0}, {0, 0, 0}}));
        } else {
            // Placed on the middle point of the other's path without any travel, so the walker
            // cannot take that point exactly without pushing.
            west->GetTransform()->SetPosition({3.0f, 0.0f, 0.0f});
        }
        // At 0.04 a step the straight 6 units take about 150 steps. Ten times that leaves room for
        // the way round, while a pair stuck for good still ends the loop and fails below.
        for (int i = 0; i < 1500 && (eastMove->IsWalkingAPath() || westMove->IsWalkingAPath()); ++i)
            Frames(1);
        EXPECT_FALSE(eastMove->IsWalkingAPath()) << "stuck at " << east->GetTransform()->GetPosition().x
                                                 << "," << east->GetTransform()->GetPosition().y;
        EXPECT_NEAR(east->GetTransform()->GetPosition().x, 6.0f, 0.2f) << "on the target tile";
        if (c.bothWalk) {
            EXPECT_FALSE(westMove->IsWalkingAPath());
            EXPECT_NEAR(west->GetTransform()->GetPosition().x, 0.0f, 0.2f);
        }
        // Both are removed and a frame is run before the next case puts a new pair on the same
        // spots.
        engine::Destroy(east->GetGameObject());
        engine::Destroy(west->GetGameObject());
        Frames(1);
    }
}

}  // namespace

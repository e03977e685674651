// Guards answering calls for a guard: who is chosen, who takes no part, restarts towards a new
// caller, a caller that is gone, calls repeated at every step, and the look round at the place.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "TestPrimaryTask.h"
#include "ai/AISnitchResponse.h"
#include "engine/core/GameObject.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Plays calls for a guard against a path service whose answers the tests give by hand, so path
// lengths and their order are under control. A call makes free guards ask for a path length; the
// shortest answer elects a responder, who asks for a walk, travels to the caller, looks round and
// gives up the role. The elected guard, his path length and the count of finished responses are
// static and shared by the guards, so the fixture resets them around each test. Guards have to be
// created and started before the call they are meant to hear.
class SnitchResponse : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        AISnitchResponse::ResetStatics();
        // Far from the scenes, so the player plays no part until a test moves him.
        player = MakePlayer({-40.0f, -40.0f});
    }
    // Clears the shared election so that a chosen guard or a stored length cannot carry over into
    // the next test.
    void TearDown() override {
        AISnitchResponse::ResetStatics();
        AILevel::TearDown();
    }
    // A guard at `at` with the call-answering component, started.
    AISnitchResponse* Guard(const std::string& name, Vector2 at) {
        Character* c = MakeAI(name, at);
        c->GetGameObject()->SetTag("Guard");
        // From here on the guard's path requests wait in the test's own service until the test
        // answers them.
        c->GetComponent<AIMovement>()->SetPathService(&paths);
        AISnitchResponse* r = c->GetGameObject()->AddComponent<AISnitchResponse>();
        // Starts the new guard before he is returned. It also advances guards created earlier by
        // one frame.
        Frames(1);
        return r;
    }
    // Something that calls for a guard (a camera, a snitch).
    engine::GameObject* Caller(Vector2 at, const std::string& name = "Camera") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        return go;
    }
    // The event is handled within this call: tests find the guards' length queries open right
    // after it, with no frame in between.
    static void Call(engine::GameObject* caller) { AIWorldEventMan::TriggerCallAGuard(caller); }
    // The path service records the movement component as the owner of a request, so this is the
    // key for looking up a guard's requests.
    const engine::Object* Mover(const AISnitchResponse* g) const { return g->GetComponent<AIMovement>(); }
    // Counts length queries ever made, answered or not, unlike OpenLengthQueries, which counts
    // those still waiting.
    size_t Queries(const AISnitchResponse* g) const { return paths.LengthQueries(Mover(g)); }
    // Travel requests the guard has sent, and the last one's target.
    size_t Walks(const AISnitchResponse* g) const {
        size_t n = 0;
        // The list holds both kinds of request; the length flag marks those that only measure and
        // must not count as a walk.
        for (const auto& r : paths.requests) n += !r.length && r.owner == Mover(g);
        return n;
    }
    Vector3 LastWalkTarget(const AISnitchResponse* g) const {
        Vector3 to;
        // Keeps overwriting, so the last match wins. With no walk requested the result is a
        // default vector, so check Walks first where that matters.
        for (const auto& r : paths.requests)
            if (!r.length && r.owner == Mover(g)) to = r.end;
        return to;
    }
    // Tells whether the controller's primary slot is taken at all, not by whom; another task in it
    // would also give true.
    static bool Holds(const AISnitchResponse* g) {
        return AIBehaviourController::IsSet(g->GetComponent<AIBehaviourController>()->DoPrimaryBehaviour);
    }
    // Answers every open travel request with a straight path and steps until the condition holds.
    bool WalkUntil(const std::function<bool()>& done, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames; ++i) {
            // Answers until the service has no travel request left open, so several guards, or a
            // walk planned anew, are served before the next step.
            while (paths.AnswerStraight()) {
            }
            // Tested before stepping, so a condition that already holds costs no frame.
            if (done()) return true;
            Frames(1);
        }
        // Looks once more after the last step; the default 1500 frames are 30 s at 0.02 s each.
        return done();
    }
    static Vector2 At(const AISnitchResponse* g) {
        const Vector3 p = g->GetTransform()->GetPosition();
        return {p.x, p.y};
    }

    Character* player = nullptr;
};

// ---------------------------------------------------------------- the election

class Election : public SnitchResponse, public testing::WithParamInterface<bool> {};

// The same two lengths, 12 and 7, arrive in either order and must give the same winner. If 12
// comes first, its guard sets off and is then displaced because 7 is lower; if 7 comes first, 12
// changes nothing.
TEST_P(Election, TheShorterPathRespondsWhicheverAnswersFirst) {
    const bool farFirst = GetParam();
    AISnitchResponse* far = Guard("Far", {0.0f, 0.0f});
    AISnitchResponse* near = Guard("Near", {4.0f, 0.0f});
    engine::GameObject* camera = Caller({10.0f, 0.0f});
    Call(camera);
    ASSERT_EQ(paths.OpenLengthQueries(Mover(far)), 1u) << "every free guard measures";
    ASSERT_EQ(paths.OpenLengthQueries(Mover(near)), 1u);

    ASSERT_TRUE(paths.AnswerLength(Mover(farFirst ? far : near), farFirst ? 12.0f : 7.0f));
    Frames(2);
    // Only in this order does the far guard ever hold the role, so only then is there a start to
    // check.
    if (farFirst) {
        EXPECT_TRUE(far->bImResponding) << "the first answer wins for now and sets off";
        EXPECT_EQ(Walks(far), 1u);
    }
    ASSERT_TRUE(paths.AnswerLength(Mover(farFirst ? near : far), farFirst ? 7.0f : 12.0f));
    Frames(2);

    EXPECT_EQ(AISnitchResponse::ResponseUnit.Get(), near->GetGameObject());
    EXPECT_FLOAT_EQ(AISnitchResponse::distance, 7.0f);
    EXPECT_TRUE(near->bImResponding);
    EXPECT_TRUE(Holds(near));
    EXPECT_FALSE(far->bImResponding) << "the longer path stops";
    EXPECT_FALSE(Holds(far));
    // Two frames use up at most 0.04 s of a one-second pause, which leaves about 0.96.
    if (farFirst) EXPECT_GT(far->GetComponent<AIMovement>()->pauseTime, 0.9f) << "stopped for a second";
    const Vector3 to = LastWalkTarget(near);
    EXPECT_FLOAT_EQ(to.x, 10.0f) << "to where the caller stood";
    EXPECT_FLOAT_EQ(to.y, 0.0f);

    ASSERT_TRUE(WalkUntil([near] { return near->IsLookingRound(); }));
    EXPECT_EQ(AISnitchResponse::responsesMade, 1);
    EXPECT_EQ(AISnitchResponse::ResponseUnit.Get(), nullptr) << "arrival opens the next call to all";
    // The largest float means that the first length answered for the next call wins whatever it
    // is.
    EXPECT_EQ(AISnitchResponse::distance, std::numeric_limits<float>::max());
    EXPECT_TRUE(near->IsLookingRound());
    // 60 frames are 1.2 s, enough to outlast the look round.
    Frames(60);
    EXPECT_FALSE(near->IsLookingRound()) << "a second's look round, then free";
    EXPECT_FALSE(Holds(near));
    // Lets the displaced guard use up any path he still has, to show that arriving without the
    // role does not count as a response.
    WalkUntil([far] { return !far->GetComponent<AIMovement>()->IsWalkingAPath(); });
    EXPECT_EQ(AISnitchResponse::responsesMade, 1) << "the guard who stopped walks on, but answers nothing";
}

INSTANTIATE_TEST_SUITE_P(AnswerOrder, Election, testing::Bool(),
                         [](const auto& info) { return info.param ? "LongerFirst" : "ShorterFirst"; });

struct BusyCase {
    const char* name;
    // Applied after both guards have started and before the call, so the guard is already busy
    // when he hears it.
    std::function<void(SnitchResponse&, Character&)> busy;
};

class NotFree : public SnitchResponse, public testing::WithParamInterface<BusyCase> {};

// The busy guard stands 1 unit from the caller and the free one 19, so the busy one would win if
// he took part.
TEST_P(NotFree, AGuardWhoIsNotFreeTakesNoPart) {
    AISnitchResponse* busy = Guard("Busy", {0.0f, 0.0f});
    AISnitchResponse* free = Guard("Free", {20.0f, 0.0f});
    GetParam().busy(*this, *busy->GetComponent<Character>());
    Call(Caller({1.0f, 0.0f}));
    // Zero queries shows that he is left out at the call itself, not merely beaten on length.
    EXPECT_EQ(Queries(busy), 0u);
    EXPECT_EQ(Queries(free), 1u);
    ASSERT_TRUE(paths.AnswerLength(Mover(free), 19.0f));
    Frames(2);
    EXPECT_TRUE(free->bImResponding) << "the free guard goes, however far";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotFree,
    testing::Values(BusyCase{"Fighting",
                             [](SnitchResponse& t, Character& c) {
                                 Character* inmate = t.MakeAI("Brawler", {0.5f, 0.5f});
                                 c.combat->AddCombatant(inmate->GetGameObject());
                             }},
                    BusyCase{"Asleep", [](SnitchResponse&, Character& c) { c.isAsleep = true; }},
                    BusyCase{"Bound", [](SnitchResponse&, Character& c) { c.isBound = true; }},
                    BusyCase{"KnockedOut", [](SnitchResponse&, Character& c) { c.isKnockedOut = true; }},
                    BusyCase{"OnAnotherTask",
                             [](SnitchResponse&, Character& c) {
                                 // Puts an unrelated primary task on the guard's controller, so he
                                 // is awake and unhurt but occupied.
                                 c.GetGameObject()->AddComponent<test::TestPrimaryTask>()->Begin(
                                     c.GetComponent<AIBehaviourController>());
                             }}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- a second call, a caller gone

TEST_F(SnitchResponse, ASecondCallerRestartsTheResponderWithoutMeasuringAndOnlyAShorterPathTakesOver) {
    AISnitchResponse* chosen = Guard("Chosen", {0.0f, 0.0f});
    AISnitchResponse* other = Guard("Other", {30.0f, 0.0f});
    Call(Caller({10.0f, 0.0f}, "First"));
    ASSERT_TRUE(paths.AnswerLength(Mover(chosen), 10.0f));
    ASSERT_TRUE(paths.AnswerLength(Mover(other), 20.0f));
    Frames(2);
    ASSERT_TRUE(chosen->bImResponding);
    ASSERT_TRUE(paths.AnswerStraight());
    // 0.2 s of walking, so the second call reaches him on his way.
    Frames(10);

    engine::GameObject* second = Caller({0.0f, 12.0f}, "Second");
    Call(second);
    Frames(2);
    EXPECT_EQ(Queries(chosen), 1u) << "no new measurement: he is still the one chosen";
    EXPECT_TRUE(chosen->bImResponding) << "restarted";
    EXPECT_EQ(chosen->TargetSnitch.Get(), second);
    EXPECT_FLOAT_EQ(LastWalkTarget(chosen).y, 12.0f) << "towards the new place";
    EXPECT_EQ(Queries(other), 2u) << "the other guard measures to the new place";

    // The stored 10 was measured to the first caller and is kept when the responder is redirected,
    // so 15 is compared with that and loses.
    ASSERT_TRUE(paths.AnswerLength(Mover(other), 15.0f));
    Frames(2);
    EXPECT_EQ(AISnitchResponse::ResponseUnit.Get(), chosen->GetGameObject())
        << "15 is not below the stored 10";
    EXPECT_TRUE(chosen->bImResponding);

    Call(Caller({30.0f, 5.0f}, "Third"));
    // 5 is below the stored 10, so the role changes hands in the middle of a response.
    ASSERT_TRUE(paths.AnswerLength(Mover(other), 5.0f));
    Frames(2);
    EXPECT_EQ(AISnitchResponse::ResponseUnit.Get(), other->GetGameObject()) << "5 is shorter";
    EXPECT_TRUE(other->bImResponding);
    EXPECT_FALSE(chosen->bImResponding);
    EXPECT_FALSE(Holds(chosen));
}

TEST_F(SnitchResponse, ACallerGoneBeforeTheStartEndsTheResponseWithoutMovingAndFreesTheRole) {
    AISnitchResponse* guard = Guard("Guard", {0.0f, 0.0f});
    AISnitchResponse* other = Guard("Other", {30.0f, 0.0f});
    engine::GameObject* snitch = Caller({5.0f, 0.0f}, "Snitch");
    Call(snitch);
    // Removed while the length query is still open, so the guard is elected for a caller who no
    // longer exists.
    engine::DestroyImmediate(snitch);
    ASSERT_TRUE(paths.AnswerLength(Mover(guard), 5.0f));
    // 0.6 s gives a repeated restart time to show itself.
    Frames(30);
    EXPECT_EQ(Walks(guard), 0u) << "no walk to a caller who is gone";
    EXPECT_FALSE(guard->bImResponding);
    EXPECT_FALSE(Holds(guard));
    EXPECT_EQ(AISnitchResponse::ResponseUnit.Get(), nullptr) << "not restarted at every step";
    EXPECT_EQ(AISnitchResponse::responsesMade, 0);

    Call(Caller({15.0f, 0.0f}, "Next"));
    // One query for each call, including the guard elected before. Had he kept the role he would
    // have been redirected without measuring, as in the test above.
    EXPECT_EQ(Queries(guard), 2u) << "the next call is open to all";
    EXPECT_EQ(Queries(other), 2u);
}

// ---------------------------------------------------------------- calls at every step

TEST_F(SnitchResponse, TwoCamerasCallingAtEveryStepCostTwoQueriesAGuardAndTheResponderArrives) {
    std::vector<AISnitchResponse*> guards = {Guard("A", {0.0f, 0.0f}), Guard("B", {20.0f, 0.0f}),
                                             Guard("C", {0.0f, 20.0f})};
    engine::GameObject* east = Caller({6.0f, 0.0f}, "Camera");
    engine::GameObject* north = Caller({0.0f, 6.0f}, "Camera");
    // Two calls a step make 1000 calls in all, yet a guard may measure only once for each camera.
    for (int step = 0; step < 500; ++step) {  // 10 s
        Call(east);
        Call(north);
        // Answers each query with the straight distance to the north camera: 6 for A at the start,
        // about 20.9 for B and 14 for C, so A is elected.
        for (AISnitchResponse* g : guards)
            while (paths.AnswerLength(Mover(g), Vector2::Distance(At(g), {0.0f, 6.0f}))) {
            }
        while (paths.AnswerStraight()) {
        }
        Frames(1);
    }
    for (AISnitchResponse* g : guards) EXPECT_LE(Queries(g), 2u) << g->GetGameObject()->GetName();
    EXPECT_EQ(AISnitchResponse::responsesMade, 1) << "the responder arrived";
    // North calls after east in each step, so his final target is the north camera.
    EXPECT_LT(Vector2::Distance(At(guards[0]), {0.0f, 6.0f}), 0.2f)
        << "the nearest guard, at the last camera to call";

    // A snitch: a call again within a second is the same call, one 3.5 s later a new one.
    engine::GameObject* snitch = Caller({10.0f, 10.0f}, "Snitch");
    Call(snitch);
    // Taken after the first call so that only repeats are counted. The queries in this part are
    // left unanswered, so nobody is elected and B stays free to measure.
    const size_t first = Queries(guards[1]);
    Frames(40);
    Call(snitch);
    EXPECT_EQ(Queries(guards[1]), first) << "0.8 s later";
    // 175 frames at 0.02 s make 3.5 s since the repeat.
    Frames(175);
    Call(snitch);
    EXPECT_EQ(Queries(guards[1]), first + 1) << "3.5 s later";
}

// ---------------------------------------------------------------- sight at the place

TEST_F(SnitchResponse, LookingRoundAtThePlaceHeSeesTenUnitsWalkingEight) {
    AISnitchResponse* guard = Guard("Guard", {0.0f, 0.0f});
    AIBehaviourController* eyes = guard->GetComponent<AIBehaviourController>();
    Call(Caller({0.0f, 20.0f}));
    ASSERT_TRUE(paths.AnswerLength(Mover(guard), 20.0f));
    Frames(2);
    ASSERT_TRUE(paths.AnswerStraight());
    Frames(5);
    ASSERT_TRUE(guard->bImResponding);
    // Level with the guard, so the distance is 9.5: outside the walking range of 8 but inside the
    // 10 used while looking round.
    player->GetTransform()->SetPosition({9.5f, guard->GetTransform()->GetPosition().y, 0.0f});
    EXPECT_FALSE(eyes->CanISeeThisObject(player->GetGameObject())) << "walking: 8 units";

    ASSERT_TRUE(WalkUntil([guard] { return guard->IsLookingRound(); }));
    // The guard has arrived near (0, 20), so this is again about 9.5 from him.
    player->GetTransform()->SetPosition({9.5f, 20.0f, 0.0f});
    EXPECT_TRUE(eyes->CanISeeThisObject(player->GetGameObject())) << "looking round: 10 units";
    player->GetTransform()->SetPosition({10.5f, 20.0f, 0.0f});
    EXPECT_FALSE(eyes->CanISeeThisObject(player->GetGameObject()));
    Frames(60);
    // The very spot that was visible during the look round, so only the end of the response
    // explains the change.
    player->GetTransform()->SetPosition({9.5f, 20.0f, 0.0f});
    EXPECT_FALSE(eyes->CanISeeThisObject(player->GetGameObject())) << "the response is over";
}

TEST_F(SnitchResponse, AFightOnTheWayIsFollowedByTheRestOfTheWalkAndAWorldResetFreesEveryone) {
    AISnitchResponse* guard = Guard("Guard", {0.0f, 0.0f});
    Call(Caller({10.0f, 0.0f}));
    ASSERT_TRUE(paths.AnswerLength(Mover(guard), 10.0f));
    Frames(2);
    ASSERT_TRUE(paths.AnswerStraight());
    Frames(5);
    AIBehaviourController* ai = guard->GetComponent<AIBehaviourController>();
    // Raises just the event that ends a fight; no opponent is needed to test the return to the
    // walk.
    ai->TriggerCombatBehaviourfinished();
    Frames(2);
    EXPECT_EQ(Walks(guard), 2u) << "plans the walk again from where he stands";

    // The checks that follow run without a frame, so the reset has to take effect within the event
    // itself.
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_EQ(AISnitchResponse::ResponseUnit.Get(), nullptr);
    EXPECT_FALSE(guard->bImResponding);
    EXPECT_EQ(guard->TargetSnitch.Get(), nullptr);
}

}  // namespace

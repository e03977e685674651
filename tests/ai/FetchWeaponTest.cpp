// Guards re-arming at the weapon rack: the walk once free, the baton half a second after arriving,
// a fight on the way, waiting while knocked out or tied up, and a level without a rack.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AITestUtil.h"
#include "TestPrimaryTask.h"
#include "ai/AIFetchWeapon_Guards.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace {

using engine::Vector2;

// Fixture for guards who re-arm at a rack. The rack is only an object named "Weapon_New", and the
// guards' walk requests land in the shared `paths` service, where Walks counts them and Arrive
// answers them. A test builds a rack and guards, steps frames of 0.02 s, then reads the walk count
// and the character's weapon. The component's static state outlives a level, so it is reset both
// before and after each test.
class FetchWeapon : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        AIFetchWeapon_Guards::ResetStatics();
        LoadingManager::SetLoadingFinished();
        registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        // Loaded before any guard is made, because Guard asks for a baton by name and the tests
        // expect one to be handed out at the rack.
        registry->LoadItemPrefabs();
        // Far from the guards and the rack, which all sit within a few units of the origin.
        MakePlayer({50.0f, 50.0f});
    }
    void TearDown() override {
        AIFetchWeapon_Guards::ResetStatics();
        LoadingManager::Reset();
        AILevel::TearDown();
    }
    engine::GameObject* Rack(Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create("Weapon_New");
        go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        return go;
    }
    AIFetchWeapon_Guards* Guard(const std::string& name, Vector2 at, bool armed) {
        Character* c = MakeAI(name, at);
        c->GetGameObject()->SetTag("Guard");
        c->GetComponent<AIMovement>()->SetPathService(&paths);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        if (armed) EXPECT_TRUE(c->GiveWeapon("Baton"));
        // Goes on last, so the tag, the path service and any baton are in place before the
        // component takes its first step.
        return c->GetGameObject()->AddComponent<AIFetchWeapon_Guards>();
    }
    size_t Walks(const AIFetchWeapon_Guards* g) const {
        size_t n = 0;
        // Adds the condition as 0 or 1. Requests that carry a length are left out, and answered
        // ones stay in the list, so the result is a running total for the test and not the walks
        // under way.
        for (const auto& r : paths.requests) n += !r.length && r.owner == g->GetComponent<AIMovement>();
        return n;
    }
    static Character* Char(const AIFetchWeapon_Guards* g) { return g->GetComponent<Character>(); }
    // Steps, answering walks straight, until the guard stops walking.
    void Arrive(const AIFetchWeapon_Guards* g) {
        // Gives up after 1500 frames, which is 30 s. Checking readyToStart as well keeps the loop
        // going while the walk is still waiting to be planned.
        for (int i = 0; i < 1500 && (g->movingToTarget || g->readyToStart); ++i) {
            // The call does the work: it is repeated until no request is left to answer, and only
            // then does a frame move the guard.
            while (paths.AnswerStraight()) {
            }
            Frames(1);
        }
        // A fatal failure leaves only this helper; the calling test carries on with its next line.
        ASSERT_FALSE(g->movingToTarget) << "never arrived";
    }

    ItemManager* registry = nullptr;
};

TEST_F(FetchWeapon, AnUnarmedGuardWalksToTheRackOnceFreeAndHoldsABatonHalfASecondAfterArriving) {
    Rack({8.0f, 0.0f});
    AIFetchWeapon_Guards* guard = Guard("Guard", {0.0f, 0.0f}, false);
    // The control: same level and same rack, but already armed, so his count must stay at zero to
    // the end.
    AIFetchWeapon_Guards* armed = Guard("Armed", {0.0f, 3.0f}, true);
    auto* task = guard->GetGameObject()->AddComponent<test::TestPrimaryTask>();
    auto* routine = guard->GetGameObject()->AddComponent<test::TestRoutine>();
    AIBehaviourController* ai = guard->GetComponent<AIBehaviourController>();
    ai->PrimaryBehaviourfinished.Add(routine, &test::TestRoutine::ReturnToRoutine);
    task->Begin(ai);
    Frames(5);
    EXPECT_EQ(Walks(guard), 0u) << "busy with another task";
    // Emptying the primary slot is what makes the guard free.
    ai->DoPrimaryBehaviour.Clear();
    // Emptied before the walk begins, so handlers already hooked to this event do not run when the
    // test raises it below.
    ai->CombatBehaviourfinished.Clear();
    Frames(2);
    ASSERT_EQ(Walks(guard), 1u) << "free: off to the rack";
    EXPECT_FLOAT_EQ(paths.requests.back().end.x, 8.0f);

    // A fight on the way; afterwards he plans the walk again.
    ai->TriggerCombatBehaviourfinished();
    Frames(2);
    EXPECT_EQ(Walks(guard), 2u);

    Arrive(guard);
    Frames(20);  // 0.4 s
    EXPECT_EQ(Char(guard)->weapon(), nullptr);
    // 30 frames since arriving, or 0.6 s, so the half second has passed; at 0.4 s it had not.
    Frames(10);
    ASSERT_NE(Char(guard)->weapon(), nullptr) << "0.5 s after arriving";
    EXPECT_EQ(Char(guard)->weapon()->GetGameObject()->GetName(), "Baton");
    EXPECT_FALSE(AIBehaviourController::IsSet(ai->DoPrimaryBehaviour));
    EXPECT_EQ(routine->returns, 1) << "back to his routine";
    Frames(20);
    EXPECT_EQ(Walks(guard), 2u) << "armed again: no more trips";
    EXPECT_EQ(Walks(armed), 0u) << "an armed guard stays";
}

struct DownCase {
    const char* name;
    // Sets the state through the character's fields, while `up` ends it through the character's
    // own method.
    std::function<void(Character&)> down;
    std::function<void(Character&)> up;
};

class WhileDown : public FetchWeapon, public testing::WithParamInterface<DownCase> {};

TEST_P(WhileDown, HeWaitsUntilHeIsUpAndFree) {
    Rack({8.0f, 0.0f});
    // Armed at first, so he has no reason to walk before he goes down.
    AIFetchWeapon_Guards* guard = Guard("Guard", {0.0f, 0.0f}, true);
    Frames(1);
    EXPECT_EQ(Walks(guard), 0u) << "armed";
    // Down, his baton is taken.
    GetParam().down(*Char(guard));
    // No frame runs between going down and losing the baton, so he is never stepped while unarmed
    // and still free.
    ItemObject* baton = Char(guard)->TakeWeapon();
    ASSERT_NE(baton, nullptr);
    engine::Destroy(baton->GetGameObject());
    // 0.6 s, far short of the 60 s timers below, so only `up` can end the state.
    Frames(30);
    EXPECT_EQ(Walks(guard), 0u);
    GetParam().up(*Char(guard));
    Frames(2);
    EXPECT_EQ(Walks(guard), 1u) << "up again: off to the rack";
}

INSTANTIATE_TEST_SUITE_P(Cases, WhileDown,
                         testing::Values(DownCase{"KnockedOut",
                                                  [](Character& c) {
                                                      c.isKnockedOut = true;
                                                      c.koTimer = 60.0f;
                                                  },
                                                  [](Character& c) { c.RegainConsciousness(false); }},
                                         DownCase{"Bound",
                                                  [](Character& c) {
                                                      c.isBound = true;
                                                      c.boundTimer = 60.0f;
                                                  },
                                                  [](Character& c) { c.ReleaseFromBondage(); }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FetchWeapon, ALevelWithoutARackWarnsOnceAndNobodyWalks) {
    // Created before the guards, so that a warning given at their start is caught too.
    engine::MemoryLogSink log;
    AIFetchWeapon_Guards* first = Guard("First", {0.0f, 0.0f}, false);
    // Two unarmed guards are needed: with one, a warning per guard would look the same as a
    // warning per level.
    AIFetchWeapon_Guards* second = Guard("Second", {2.0f, 0.0f}, false);
    Frames(30);
    EXPECT_EQ(Walks(first), 0u);
    EXPECT_EQ(Walks(second), 0u);
    EXPECT_EQ(Char(first)->weapon(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "once for the level";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Weapon_New"));
}

}  // namespace

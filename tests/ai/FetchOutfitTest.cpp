// NPCs without an outfit fetching one: where from, when, the dressing time, waiting for other
// tasks and for waking, and the walk that never arrives.
#include <gtest/gtest.h>

#include <string>

#include "AITestUtil.h"
#include "TestPrimaryTask.h"
#include "ai/AIFetchOutfit.h"
#include "engine/core/Instantiate.h"
#include "framework/LoadingManager.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace {

// Tests create the place to fetch from, then the NPC, run a frame so that he gets dressed, and
// strip him. His path requests wait in paths until the test answers or fails them, so each test
// decides whether he arrives. A frame lasts 0.02 s.
class FetchOutfit : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        // The loading state is static; TearDown resets it so that it does not carry over into the
        // next test.
        LoadingManager::SetLoadingFinished();
        registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        // The item prefabs have to be loaded before an NPC starts, as his outfit is made from one.
        registry->LoadItemPrefabs();
        MakePlayer({-20, -20});
    }
    void TearDown() override {
        LoadingManager::Reset();
        AILevel::TearDown();
    }

    engine::GameObject* Laundry(engine::Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create("Laundry_Clean");
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        return go;
    }
    // An inmate at the origin, dressed once started.
    AIFetchOutfit* Inmate() {
        // Points npc at the newest inmate, so after a second call Strip and the other helpers act
        // on that one.
        npc = MakeAI("Inmate", {0, 0}, false);
        npc->characterID = "Prisoner01";
        npc->currentOutfit = npc->appropriateOutfit = Character::eOutfit::Inmate;
        // Path requests go to the test's own service, where they stay open until answered.
        npc->GetComponent<AIMovement>()->SetPathService(&paths);
        auto* fetch = npc->GetGameObject()->AddComponent<AIFetchOutfit>();
        return fetch;
    }
    void Strip() {
        // Needs a frame after Inmate, since he only has an outfit once started.
        ASSERT_NE(npc->outfit(), nullptr);
        // The outfit is taken off and then destroyed, so he cannot simply put the same one on
        // again.
        engine::Destroy(npc->TakeOutfit()->GetGameObject());
    }
    AIBehaviourController* Controller() const { return npc->GetComponent<AIBehaviourController>(); }
    // Frames until the walk has arrived (answering its path straight); false when it has not.
    bool WalkThere(AIFetchOutfit* fetch, int maxFrames = 600) {
        // 600 frames are 12 s, well below the 30 s after which a walk is given up, so a success
        // here is a real arrival. If no walk has begun, the result is true at once, so a test
        // should check movingToTarget first.
        for (int i = 0; i < maxFrames && fetch->movingToTarget; ++i) {
            if (paths.Open() > 0) paths.AnswerStraight();
            Frames(1);
        }
        return !fetch->movingToTarget;
    }

    int GiveUps() const {
        int n = 0;
        // The comparison yields 1 for a message that contains the text and 0 otherwise, so the sum
        // is the number of such entries.
        for (const auto& e : log.Entries())
            n += e.message.find("could not reach its outfit") != std::string::npos;
        return n;
    }

    engine::MemoryLogSink log;
    ItemManager* registry = nullptr;
    Character* npc = nullptr;
};

TEST_F(FetchOutfit, TheOutfitGoesOnHalfASecondAfterComingWithinOneUnit) {
    Laundry({4, 0});
    AIFetchOutfit* fetch = Inmate();
    Frames(1);
    Strip();
    Frames(2);
    ASSERT_TRUE(fetch->movingToTarget);
    ASSERT_TRUE(WalkThere(fetch));
    const engine::Vector3 at = npc->GetTransform()->GetPosition();
    // The small extra allows for where the last step of the walk happens to end.
    EXPECT_LE(engine::Vector2::Distance({at.x, at.y}, {4, 0}), AIFetchOutfit::kArrivalTolerance + 0.05f);
    EXPECT_EQ(npc->outfit(), nullptr);
    // 24 frames are 0.48 s, just under the half second of dressing; two more make 0.52 s.
    Frames(24);
    EXPECT_EQ(npc->outfit(), nullptr) << "still dressing at 0.48 s";
    Frames(2);
    ASSERT_NE(npc->outfit(), nullptr);
    EXPECT_EQ(npc->outfit()->GetGameObject()->GetName(), "Inmates outfit");
    EXPECT_EQ(npc->currentOutfit, Character::eOutfit::Inmate);
    // Both slots must be empty again, or the finished errand would go on holding up his other
    // behaviour.
    EXPECT_FALSE(AIBehaviourController::IsSet(Controller()->DoPrimaryBehaviour));
    EXPECT_FALSE(AIBehaviourController::IsSet(Controller()->CombatBehaviourfinished));
}

TEST_F(FetchOutfit, StrippedOnTheWayToARoutinePlaceHeDressesFirstThenGoesOn) {
    Laundry({3, 0});
    AIFetchOutfit* fetch = Inmate();
    auto* routine = npc->GetGameObject()->AddComponent<test::TestRoutine>();
    Controller()->PrimaryBehaviourfinished.Add(routine, &test::TestRoutine::ReturnToRoutine);
    int routineSteps = 0;
    Controller()->DoBehaviour.Add([&routineSteps] { ++routineSteps; });
    Frames(3);
    ASSERT_GT(routineSteps, 0);
    Strip();
    Frames(2);
    // Read two frames after stripping, when the errand has taken over and the routine no longer
    // steps.
    const int before = routineSteps;
    ASSERT_TRUE(WalkThere(fetch));
    // Goes frame by frame, 0.8 s at most, and stops as soon as he is dressed, so the count below
    // is read before the routine can step again.
    for (int i = 0; i < 40 && !npc->outfit(); ++i) Frames(1);
    ASSERT_NE(npc->outfit(), nullptr);
    EXPECT_EQ(routine->returns, 1) << "the routine is handed back once";
    const int afterDressing = routineSteps;
    EXPECT_EQ(afterDressing, before) << "the routine waited while he fetched it";
    Frames(3);
    EXPECT_GT(routineSteps, afterDressing) << "and goes on";
}

TEST_F(FetchOutfit, AKnockedOutNpcStartsOnlyOnceHeWakes) {
    Laundry({3, 0});
    AIFetchOutfit* fetch = Inmate();
    Frames(1);
    npc->isKnockedOut = true;
    // Long enough that he cannot wake by himself during the ten frames; the test wakes him by
    // clearing the flag.
    npc->koTimer = 1000.0f;
    Strip();
    Frames(10);
    EXPECT_FALSE(fetch->readyToStart || fetch->movingToTarget);
    EXPECT_FALSE(AIBehaviourController::IsSet(Controller()->DoPrimaryBehaviour));
    npc->isKnockedOut = false;
    Frames(3);
    EXPECT_TRUE(fetch->movingToTarget);
}

TEST_F(FetchOutfit, AnotherTaskIsFinishedFirst) {
    Laundry({3, 0});
    AIFetchOutfit* fetch = Inmate();
    auto* task = npc->GetGameObject()->AddComponent<test::TestPrimaryTask>();
    Frames(1);
    // The other task holds the primary slot before he is stripped, so the errand has to wait for
    // it.
    task->Begin(Controller());
    Strip();
    Frames(10);
    EXPECT_FALSE(fetch->movingToTarget);
    EXPECT_GT(task->steps, 5);
    // Emptying the slot ends the other task, and the errand starts within three frames.
    Controller()->DoPrimaryBehaviour.Clear();
    Frames(3);
    EXPECT_TRUE(fetch->movingToTarget);
}

TEST_F(FetchOutfit, AFightOnTheWayStartsTheWalkAgainFromWhereHeStands) {
    Laundry({3, 0});
    AIFetchOutfit* fetch = Inmate();
    Frames(1);
    Strip();
    Frames(2);
    ASSERT_TRUE(fetch->movingToTarget);
    // Only the difference counts: the end of a fight must lead to exactly one new path request.
    const size_t requests = paths.requests.size();
    Controller()->TriggerCombatBehaviourfinished();
    Frames(1);
    EXPECT_EQ(paths.requests.size(), requests + 1) << "a new walk";
    EXPECT_TRUE(fetch->movingToTarget);
}

TEST_F(FetchOutfit, AnUnreachablePlaceIsGivenUpAfterThirtySecondsAndLoggedOnce) {
    Laundry({3, 0});
    AIFetchOutfit* fetch = Inmate();
    Frames(1);
    Strip();
    Frames(2);
    while (paths.Open() > 0) paths.Fail();
    // 30 s are 1500 frames, so this stops 10 short of the limit and the 40 frames below carry it
    // past.
    Frames(static_cast<int>(AIFetchOutfit::kGiveUpWalkTime / 0.02f) - 10);
    EXPECT_TRUE(fetch->movingToTarget) << "still trying";
    EXPECT_EQ(npc->outfit(), nullptr);
    Frames(40);
    ASSERT_NE(npc->outfit(), nullptr) << "dressed where he stands";
    EXPECT_EQ(GiveUps(), 1);

    // A second failed errand, run past the limit in one go: he is dressed again, but the number of
    // log entries stays at 1.
    Strip();
    Frames(3);
    while (paths.Open() > 0) paths.Fail();
    Frames(static_cast<int>(AIFetchOutfit::kGiveUpWalkTime / 0.02f) + 40);
    EXPECT_NE(npc->outfit(), nullptr);
    EXPECT_EQ(GiveUps(), 1) << "logged once";
}

TEST_F(FetchOutfit, WithoutAnyPlaceNothingHappensAndTheWeaponCrateComesLast) {
    AIFetchOutfit* fetch = Inmate();
    Frames(1);
    EXPECT_EQ(fetch->laundryBasket.Get(), nullptr);
    Strip();
    Frames(10);
    // Without a place to go he neither gets ready nor asks for a path, and stays undressed.
    EXPECT_FALSE(fetch->readyToStart || fetch->movingToTarget);
    EXPECT_EQ(paths.requests.size(), 0u);

    // A later NPC on a map with the weapon crate goes there.
    engine::GameObject* crate = engine::GameObject::Create("Weapon_New");
    // The place is looked up when an NPC starts, so a new one is made after the crate. There is no
    // laundry on this map, which leaves the crate as the choice.
    AIFetchOutfit* second = Inmate();
    Frames(1);
    EXPECT_EQ(second->laundryBasket.Get(), crate);
}

}  // namespace

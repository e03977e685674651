// The NPCs' world reset (spawn point, the walk's arrival handler, sleepers, the outfit, a dropped
// task's handlers) and the path-finding start hook.
#include <gtest/gtest.h>

#include "AITestUtil.h"
#include "TestPrimaryTask.h"
#include "ai/AIReset.h"
#include "ai/AStarControl.h"
#include "items/ItemManager.h"

namespace {

using engine::Vector3;

// Counts how often it is called, so a test can tell an arrival handler that ran once from one that
// was skipped or ran twice.
class Arrivals : public engine::Component {
public:
    int count = 0;
    void Arrived() { ++count; }
};

class WorldReset : public aitest::AILevel {
protected:
    // The NPC is made at (1, 2) and moved to (6, 2) only after a frame has run. The tests take the
    // first point as its spawn point, so a reset shows as x going from 6 to 1, and an NPC left
    // alone keeps x at 6.
    void SetUp() override {
        AILevel::SetUp();
        registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        registry->LoadItemPrefabs();
        npc = MakeAI("Inmate", {1, 2});
        npc->appropriateOutfit = Character::eOutfit::Inmate;
        npc->GetComponent<AIMovement>()->SetPathService(&paths);
        npc->GetGameObject()->AddComponent<AIReset>();
        Frames(1);
        npc->GetTransform()->SetPosition({6, 2, 0});
    }
    Vector3 At() const { return npc->GetTransform()->GetPosition(); }

    ItemManager* registry = nullptr;
    Character* npc = nullptr;
};

TEST_F(WorldReset, AWalkingNPCStandsAtItsSpawnPointAndItsArrivalHandlerHasRun) {
    auto* arrivals = npc->GetGameObject()->AddComponent<Arrivals>();
    npc->GetComponent<AIMovement>()->TravelToPosition({12, 2, 0}, {arrivals, &Arrivals::Arrived}, 0.0f);
    // The path request has to be answered before the frames run, or there would be no walk for the
    // reset to break off.
    ASSERT_TRUE(paths.AnswerStraight());
    Frames(3);
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_EQ(arrivals->count, 1);
    EXPECT_FLOAT_EQ(At().x, 1.0f);
    EXPECT_FLOAT_EQ(At().y, 2.0f);
    // A walk that was still alive would carry the NPC from x 1 towards 12 in these frames.
    Frames(20);
    EXPECT_FLOAT_EQ(At().x, 1.0f) << "the walk is over";
}

TEST_F(WorldReset, ASleepingNPCStaysInBed) {
    npc->isAsleep = true;
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_FLOAT_EQ(At().x, 6.0f);
}

TEST_F(WorldReset, AGuardOutfitOnAnInmateIsSwappedBack) {
    ASSERT_TRUE(npc->GiveOutfit(Character::eOutfit::Inmate));
    // As when the inmate fetched a uniform; only the appropriate outfit can be handed to an NPC.
    npc->appropriateOutfit = Character::eOutfit::Guard;
    ASSERT_TRUE(npc->GiveOutfit(Character::eOutfit::Guard));
    // Set back before the reset, so that the worn Guard outfit no longer matches the appropriate
    // one when the reset compares them.
    npc->appropriateOutfit = Character::eOutfit::Inmate;
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_EQ(npc->currentOutfit, Character::eOutfit::Inmate);
}

TEST_F(WorldReset, TheDroppedTaskLeavesNoHandlerForLaterFights) {
    auto* controller = npc->GetComponent<AIBehaviourController>();
    auto* routine = npc->GetGameObject()->AddComponent<test::TestRoutine>();
    auto* task = npc->GetGameObject()->AddComponent<test::TestPrimaryTask>();
    // The routine listens for the end of a primary behaviour before the task begins. The reset
    // must remove the task's handlers and keep this one, which the last two checks tell apart by
    // the separate return counts.
    controller->PrimaryBehaviourfinished.Add(routine, &test::TestRoutine::ReturnToRoutine);
    task->Begin(controller);
    Frames(1);
    ASSERT_EQ(task->steps, 1);

    AIWorldEventMan::TriggerWorldReset();
    EXPECT_FALSE(AIBehaviourController::IsSet(controller->DoPrimaryBehaviour));
    EXPECT_EQ(task->returns, 0) << "dropped without its end step";
    // One more frame would raise steps to 2 if the task were still being driven.
    Frames(1);
    EXPECT_EQ(task->steps, 1);

    controller->TriggerCombatBehaviourfinished();
    EXPECT_EQ(task->returns, 0) << "the dead task is not resumed";
    EXPECT_EQ(routine->returns, 1) << "the routine is";
}

TEST(AStarControlHook, RunsAtStartAndIsClearedWhenTheControlGoes) {
    test::TestApp app{0.02};
    int runs = 0;
    // The hook is static and captures a local by reference, so it must not outlive this test. It
    // is set before the control exists because the control runs it at its start.
    AStarControl::ActivatedCB = [&runs] { ++runs; };
    auto* control = engine::GameObject::Create("AStar")->AddComponent<AStarControl>();
    app.Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(control->needsAScan) << "the first frame scans";
    engine::DestroyImmediate(control->GetGameObject());
    EXPECT_FALSE(AStarControl::ActivatedCB);
}

}  // namespace

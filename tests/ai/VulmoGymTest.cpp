// The first prison's exercise hour: every gym place finds its machine, the inmates work out on
// them for show, the surplus sit the period out, and one pushed off a machine comes back to it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AIGym_Inmates.h"
#include "ai/RoutineWaypoints.h"
#include "ai/WaypointManager.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "characters/TimingWorkoutState.h"
#include "characters/WorkoutCommon.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "regime/GymManager.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

std::string Id(const Character& c) {
    return c.characterID ? *c.characterID : c.GetGameObject()->GetName();
}

class VulmoGym : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        for (Character* c : Character::allCharacters)
            if (c->GetComponent<AIGym_Inmates>()) inmates.push_back(c);
        ASSERT_EQ(inmates.size(), 11u) << "every inmate has the gym behaviour";
        gym = engine::GameObject::Find("Managers")->GetComponent<GymManager>();
        ASSERT_NE(gym, nullptr);
        // The player came to the roll calls: no lockdown follows.
        Player::GetInstance()->wentToRollCall = true;
        WorldTime::GetInstance()->SetTime(16, 2);
        level.Frames(1);
        ASSERT_EQ(RoutineManager::ActiveRoutineType(), RoutineManager::Routines::Excercise);
    }
    int AtPlace() const {
        int n = 0;
        for (const Character* c : inmates) n += c->GetComponent<AIGym_Inmates>()->IsAtPlace();
        return n;
    }
    // Runs until n inmates work out on machines (at most a minute); how many do.
    int RunUntilAtPlace(int n) {
        for (int frame = 0; frame < 50 * 60 && AtPlace() < n; ++frame) level.Frames(1);
        return AtPlace();
    }
    Character* OnMachine(const std::string& name) const {
        for (Character* c : inmates) {
            const auto* g = c->GetComponent<AIGym_Inmates>();
            if (g->IsAtPlace() && g->objInOut && g->objInOut->GetName() == name) return c;
        }
        return nullptr;
    }

    test::FirstPrisonLevel level{0.02};
    std::vector<Character*> inmates;
    GymManager* gym = nullptr;
};

TEST_F(VulmoGym, EveryPlaceFindsItsMachineAndTheSurplusSitOut) {
    // Two treadmills, two benches, two punch bags, two speed bags, each under its own key.
    std::map<std::string, int> kinds;
    for (const auto& [key, machine] : gym->GymEquipDict) {
        ASSERT_TRUE(machine) << key;
        ++kinds[machine->GetName()];
        ASSERT_NE(machine->GetComponent<WorkoutCommon>(), nullptr) << machine->GetName() << " has its tuning";
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"PunchBag", 2}, {"SpeedBag", 2}, {"Treadmill", 2}, {"WeightBench", 2}}));
    // Every inmate place of the period keys at a machine.
    const WaypointManager* places = RoutineWaypoints::GetWaypointManager(RoutineManager::Routines::Excercise,
                                                                         RoutineManager::AgentTypes::Inmate);
    ASSERT_NE(places, nullptr);
    std::vector<engine::Vector2> all = places->freeWaypoints;
    all.insert(all.end(), places->usedWaypoints.begin(), places->usedWaypoints.end());
    EXPECT_EQ(all.size(), 8u) << "one place per machine";
    for (const engine::Vector2 place : all) {
        EXPECT_EQ(gym->GymEquipDict.count(GymManager::GetIDString(place.x, place.y)), 1u)
            << "the place at " << place.x << ", " << place.y << " has no machine";
    }

    EXPECT_EQ(RunUntilAtPlace(8), 8) << "one inmate on each machine";
    std::set<const engine::GameObject*> used;
    for (const Character* c : inmates) {
        const auto* g = c->GetComponent<AIGym_Inmates>();
        if (!g->IsAtPlace()) continue;
        EXPECT_TRUE(used.insert(g->objInOut.Get()).second) << Id(*c) << " shares a machine";
        EXPECT_EQ(g->objInOut->GetComponent<ObjectInteraction>()->interactors.size(), 1u);
    }
    level.Frames(50);
    int outOfPeriod = 0;
    for (const Character* c : inmates) outOfPeriod += !c->GetComponent<AIGym_Inmates>()->IsAtPlace();
    EXPECT_EQ(outOfPeriod, 3) << "eleven inmates, eight machines";
}

TEST_F(VulmoGym, APunchBagInmateStrikesAboutOnceASecondAndGainsNothing) {
    ASSERT_EQ(RunUntilAtPlace(8), 8);
    Character* boxer = OnMachine("PunchBag");
    ASSERT_NE(boxer, nullptr);
    const float strength = boxer->stats->strength(), speed = boxer->stats->speed();
    int strikes = 0;
    bool wasAttacking = false;
    for (int frame = 0; frame < 50 * 10; ++frame) {
        level.Frames(1);
        const bool attacking = boxer->IsAttackAnimPlaying();
        strikes += attacking && !wasAttacking;
        wasAttacking = attacking;
    }
    EXPECT_GE(strikes, 8) << "every 0.8 to 1.2 s over 10 s";
    EXPECT_LE(strikes, 13);
    EXPECT_LE(boxer->stats->strength(), strength) << "no gains for show";
    EXPECT_LE(boxer->stats->speed(), speed);
}

TEST_F(VulmoGym, PushedOffAnInmateComesBackAfterTwoSecondsAndMovesOnWhenItIsTaken) {
    ASSERT_EQ(RunUntilAtPlace(8), 8);
    Character* runner = OnMachine("Treadmill");
    ASSERT_NE(runner, nullptr);
    auto* behaviour = runner->GetComponent<AIGym_Inmates>();
    engine::GameObject* treadmill = behaviour->objInOut.Get();
    const engine::Vector2 place = behaviour->targPosition;

    // Pushed off (as the player's Fight does): it gets off and stands 2 s before walking back.
    ASSERT_TRUE(runner->RequestEndInteraction(true, false));
    int frame = 0;
    for (; frame < 50 * 5 && runner->isInteracting(); ++frame) level.Frames(1);
    ASSERT_FALSE(runner->isInteracting()) << "it got off";
    level.Frames(3);
    EXPECT_TRUE(behaviour->pauseBeforeGo) << "told it was pushed off";
    const engine::Vector3 off = runner->GetTransform()->GetPosition();
    level.Frames(50 * 1);
    EXPECT_LT(engine::Vector3::Distance(runner->GetTransform()->GetPosition(), off), 0.05f)
        << "it stands still";
    // Back on the same machine.
    for (frame = 0; frame < 50 * 20 && !behaviour->IsAtPlace(); ++frame) level.Frames(1);
    EXPECT_TRUE(behaviour->IsAtPlace());
    EXPECT_EQ(behaviour->objInOut.Get(), treadmill);

    // Pushed off again while someone else takes the machine: it finds it taken, gives the place back
    // and, with every other machine in use, sits the period out.
    ASSERT_TRUE(runner->RequestEndInteraction(true, false));
    for (frame = 0; frame < 50 * 5 && runner->isInteracting(); ++frame) level.Frames(1);
    Character* other = nullptr;
    for (Character* c : inmates)
        if (!c->GetComponent<AIGym_Inmates>()->IsAtPlace() && c != runner) other = c;
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->SetObjectInteractionHandler(treadmill, "UsingTreadmillState", nullptr, nullptr));
    ASSERT_TRUE(other->Interact(false));
    for (frame = 0; frame < 50 * 20 && behaviour->movingToTarget; ++frame) level.Frames(1);
    level.Frames(5);
    EXPECT_FALSE(behaviour->IsAtPlace());
    EXPECT_NE(runner->interactionTarget.Get(), treadmill);
    EXPECT_EQ(behaviour->targPosition, place) << "it went back to its own place first";
}

}  // namespace

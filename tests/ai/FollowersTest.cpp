// The player's followers and team-mates, and the follower's side: walking behind the player,
// fighting for him, leaving after a fight unless he still loves the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIMinion.h"
#include "ai/AIOpinionHandler.h"
#include "characters/KOManager.h"
#include "engine/core/Random.h"
#include "framework/LoadingManager.h"

namespace {

// Fixture for the player's followers and team-mates. Inmate builds a character with the parts a
// follower needs, and Recruit sets his opinion and hands him to the player's AddMinion, which
// makes him follow. The tests then give orders or raise world events and look at the results in
// four places: the player's list, the combatants, the chase target and the lines said. A frame has
// to run between building an inmate and recruiting him, so that his components have started.
class Followers : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        AICharacter_Inmates::ResetStatics();
        AICharacter_Guards::ResetStatics();
        LoadingManager::SetLoadingFinished();
        // A fixed seed makes the drawn stop distances the same on each run, so the check on their
        // spread cannot fail by chance.
        engine::Random::InitState(11);
        engine::GameObject::Create("Managers")->AddComponent<KOManager>();
        me = MakePlayer({0, 0});
        player = me->GetComponent<Player>();
    }
    void TearDown() override {
        AICharacter_Inmates::ResetStatics();
        AICharacter_Guards::ResetStatics();
        LoadingManager::Reset();
        AILevel::TearDown();
    }

    // An inmate that can follow, at (x, 2), out of the player's way.
    AIMinion* Inmate(const std::string& id, float x) {
        Character* c = MakeAI(id, {x, 2});
        c->characterID = id;
        engine::GameObject* go = c->GetGameObject();
        // With no drift over time, only the fights change the opinion, and the tests can expect
        // figures such as 95 - 3 = 92.
        go->AddComponent<AIOpinionHandler>()->RateOfChangeOverTime = 0.0f;
        go->AddComponent<AIChase>();
        go->AddComponent<AIChat>();
        go->AddComponent<AICharacter_Inmates>();
        go->GetComponent<AIMovement>()->SetPathService(&paths);
        // Added last, when the chase, chat, opinion and movement parts are already on the object.
        return go->AddComponent<AIMinion>();
    }
    // Started, with that opinion of the player, following him.
    void Recruit(AIMinion* m, float opinion) {
        // Set at each call, so recruiting someone again also undoes what earlier fights cost him.
        m->GetComponent<AIOpinionHandler>()->SetOpinion(opinion);
        ASSERT_TRUE(player->AddMinion(m->GetGameObject(), true));
    }
    static float OpinionOf(const AIMinion* m) { return m->GetComponent<AIOpinionHandler>()->GetOpinion(); }
    static bool Fights(const AIMinion* m, const engine::GameObject* who) {
        const auto& list = m->GetComponent<Combat>()->combatants;
        // The list holds handles, so each is resolved to its object before the comparison.
        return std::any_of(list.begin(), list.end(), [who](const auto& r) { return r.Get() == who; });
    }
    static std::vector<std::string> Said(const AIMinion* m) {
        std::vector<std::string> keys;
        // Collects text keys, not the displayed text, so the checks do not depend on a language.
        for (const auto& line : m->GetComponent<AIChat>()->saidLines) keys.push_back(line.key);
        return keys;
    }
    static bool HasSaid(const AIMinion* m, const std::string& key) {
        const auto keys = Said(m);
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    Character* me = nullptr;
    Player* player = nullptr;
};

// ---------------------------------------------------------------- the player's lists

TEST_F(Followers, AFollowerIsListedOnceAndGreetsOnlyWhenAsked) {
    AIMinion* a = Inmate("Prisoner01", 1);
    AIMinion* b = Inmate("Prisoner02", 2);
    Frames(1);
    Recruit(a, 95);
    // A second add is refused and must leave the list as it was, hence the count of 1 on the next
    // line.
    EXPECT_FALSE(player->AddMinion(a->GetGameObject(), true)) << "already following";
    EXPECT_EQ(player->GetNumMinions(), 1);
    EXPECT_TRUE(HasSaid(a, "Text.Inmates.StartFollow"));
    EXPECT_TRUE(a->GetCharacter()->isFollowingPlayer);
    // A plain AI character has no AIMinion component and is turned away even though the greeting
    // is asked for.
    EXPECT_FALSE(player->AddMinion(MakeAI("NoFollower", {5, 5})->GetGameObject(), true)) << "no AIMinion";

    ASSERT_TRUE(player->AddMinion(b->GetGameObject(), false));
    EXPECT_FALSE(HasSaid(b, "Text.Inmates.StartFollow")) << "a follower taken back from a save is silent";

    player->RemoveMinion(a->GetGameObject(), true);
    EXPECT_TRUE(HasSaid(a, "Text.Inmates.StopFollow"));
    EXPECT_FALSE(a->GetCharacter()->isFollowingPlayer);
    // Only the other follower is left; removing one must not touch the rest.
    EXPECT_EQ(player->GetNumMinions(), 1);
}

TEST_F(Followers, OrderingAnAttackOnOneOfThemLetsHimGoAndSendsTheOthers) {
    AIMinion* a = Inmate("Prisoner01", 1);
    AIMinion* b = Inmate("Prisoner02", 2);
    AIMinion* c = Inmate("Prisoner03", 3);
    Frames(1);
    for (AIMinion* m : {a, b, c}) Recruit(m, 95);
    // The target is himself a follower. He has to leave the list, or he would be sent against
    // himself along with the others.
    player->MinionAttack(b->GetGameObject());
    EXPECT_FALSE(player->IsMinion(b->GetGameObject()));
    EXPECT_FALSE(HasSaid(b, "Text.Inmates.StopFollow")) << "released by the order, not by his own choice";
    EXPECT_FALSE(Fights(b, me->GetGameObject())) << "not turned on the player";
    for (AIMinion* m : {a, c}) {
        EXPECT_TRUE(Fights(m, b->GetGameObject()));
        // 95 - 3 = 92 for each of the two who were sent.
        EXPECT_NEAR(OpinionOf(m), 92.0f, 0.001f) << "each fight for the player costs 3";
    }
}

TEST_F(Followers, TheEventsThatReleaseEveryoneKeepTheTeamMates) {
    AIMinion* a = Inmate("Prisoner01", 1);
    AIMinion* b = Inmate("Prisoner02", 2);
    Character* mate = MakeAI("Mate", {4, 4});
    Frames(1);
    ASSERT_TRUE(player->AddTeamMate(mate->GetGameObject()));
    // Like followers, a team-mate is listed once and a second add returns false.
    EXPECT_FALSE(player->AddTeamMate(mate->GetGameObject()));

    Recruit(a, 95);
    Recruit(b, 95);
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_EQ(player->GetNumMinions(), 0) << "world reset";

    // The reset emptied the list, so both are recruited again to give the knockout something to
    // release.
    Recruit(a, 95);
    Recruit(b, 95);
    me->LoseConsciousness();
    EXPECT_EQ(player->GetNumMinions(), 0) << "knocked out";
    EXPECT_FALSE(a->GetCharacter()->isFollowingPlayer);
    EXPECT_TRUE(player->IsTeamMate(mate->GetGameObject())) << "team-mates stay";

    EXPECT_TRUE(player->RemoveTeamMate(mate->GetGameObject(), true));
    // The first removal succeeded, so the second finds nobody and reports false.
    EXPECT_FALSE(player->RemoveTeamMate(mate->GetGameObject(), true));
    EXPECT_EQ(player->GetNumTeamMates(), 0);
}

TEST_F(Followers, AFloorChangeLeavesThePlayerAlone) {
    auto upper = std::make_unique<GameFloor>();
    // The new floor uses the same prison and walkable layers the test level already has.
    upper->m_LayerIndexsForThisFloor = {m_Prison, m_Walkable};
    // The world takes ownership; `upper` is null from here on.
    m_World->Floors.push_back(std::move(upper));
    AIMinion* a = Inmate("Prisoner01", 1);
    Frames(1);
    Recruit(a, 95);
    ASSERT_TRUE(m_World->TransitionToFloor(1, {0, 0}, false));
    EXPECT_EQ(player->GetNumMinions(), 0);
}

TEST_F(Followers, AFollowerThatIsGoneIsNotCountedAndTakesNoOrders) {
    AIMinion* a = Inmate("Prisoner01", 1);
    AIMinion* b = Inmate("Prisoner02", 2);
    Character* foe = MakeAI("Foe", {6, 6});
    Frames(1);
    Recruit(a, 95);
    Recruit(b, 95);
    // The frame that follows lets the destruction take effect before the player's list is looked
    // at.
    engine::Destroy(a->GetGameObject());
    Frames(1);
    // Only the live follower counts here, before any order has been given.
    EXPECT_EQ(player->GetNumMinions(), 1);
    player->MinionAttack(foe->GetGameObject());
    EXPECT_TRUE(Fights(b, foe->GetGameObject()));
    // Reads the raw list, not the count: after the order, no stale handle may remain in it.
    EXPECT_EQ(player->NPCMinions.size(), 1u) << "the handle of the gone one is dropped";
}

// ---------------------------------------------------------------- the follower

struct AfterFightCase {
    const char* name;
    float opinion;
    bool stays;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const AfterFightCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowerAfterAFight : public Followers, public testing::WithParamInterface<AfterFightCase> {};

TEST_P(FollowerAfterAFight, StaysOnlyWhileHeStillLovesThePlayer) {
    const AfterFightCase& c = GetParam();
    AIMinion* m = Inmate("Prisoner01", 1);
    Character* foe = MakeAI("Foe", {-1, 0});
    Frames(1);
    Recruit(m, c.opinion);
    // The attacker comes first and the victim second, so this reports the foe hitting the player.
    AIWorldEventMan::TriggerFightHappening(foe->GetGameObject(), me->GetGameObject());
    ASSERT_TRUE(Fights(m, foe->GetGameObject())) << "someone hit the player";
    EXPECT_NEAR(OpinionOf(m), c.opinion - 3.0f, 0.001f);
    Frames(2);
    EXPECT_EQ(m->chase->GetTarget(), foe->GetGameObject()) << "the inmate kind chases the opponent";

    // Emptying the list of combatants is how a test ends a fight; the follower notices within the
    // next two frames.
    m->GetComponent<Combat>()->RemoveAllCombatants();
    Frames(2);
    EXPECT_EQ(player->IsMinion(m->GetGameObject()), c.stays);
    EXPECT_EQ(m->GetCharacter()->isFollowingPlayer, c.stays);
    EXPECT_EQ(HasSaid(m, "Text.Inmates.StopFollow"), !c.stays);
    // If he stays, the chase swings back to the player, since following is itself a chase; if he
    // leaves, it has no target.
    EXPECT_EQ(m->chase->GetTarget(), c.stays ? me->GetGameObject() : nullptr);
}
// The fight costs 3 before the decision is made: 92 drops to 89 and he leaves, 95 drops to 92 and
// he stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowerAfterAFight,
    testing::Values(AfterFightCase{.name = "At92FallsToLikeAndLeaves", .opinion = 92, .stays = false},
                    AfterFightCase{.name = "At95Stays", .opinion = 95, .stays = true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Followers, AFollowerHitByThePlayerIsDismissedNotTurnedOnHim) {
    AIMinion* a = Inmate("Prisoner01", 0.8f);
    AIMinion* b = Inmate("Prisoner02", 2);
    Frames(1);
    Recruit(a, 95);
    Recruit(b, 95);
    // The target is set by hand, so the attack lands on this follower without any player input.
    player->NPCInteractionTarget = a->GetGameObject();
    player->AttackNPC();
    EXPECT_FALSE(player->IsMinion(a->GetGameObject()));
    EXPECT_TRUE(Fights(b, a->GetGameObject()));
    EXPECT_FALSE(Fights(b, me->GetGameObject()));
}

TEST_F(Followers, AnAttackWhileFightingKeepsTheFirstTarget) {
    AIMinion* m = Inmate("Prisoner01", 1);
    Character* first = MakeAI("First", {-1, 0});
    Character* second = MakeAI("Second", {-2, 0});
    Frames(1);
    // 99 leaves room for the count: one fight gives 96, a second charge would give 93.
    Recruit(m, 99);
    m->Attack(first->GetGameObject());
    Frames(2);
    m->Attack(second->GetGameObject());
    // The same second foe arrives by the other route, the world event, and must be ignored as
    // well.
    AIWorldEventMan::TriggerFightHappening(second->GetGameObject(), me->GetGameObject());
    EXPECT_TRUE(Fights(m, first->GetGameObject()));
    EXPECT_FALSE(Fights(m, second->GetGameObject()));
    EXPECT_NEAR(OpinionOf(m), 96.0f, 0.001f) << "one fight, one cost";
    // An attack on himself adds no combatant.
    m->Attack(m->GetGameObject());
    EXPECT_FALSE(Fights(m, m->GetGameObject()));
}

TEST_F(Followers, RecruitingAWalkingInmateRunsHisArrivalOnceAndChasesThePlayer) {
    AIMinion* m = Inmate("Prisoner01", 1);
    Frames(1);
    int arrivals = 0;
    AIMovement* walker = m->GetComponent<AIMovement>();
    walker->TravelToPosition(
        {10, 2, 0}, [&arrivals] { ++arrivals; }, 0.1f);
    // The path is answered first, so that he is really walking, not merely waiting for a route,
    // when he is recruited.
    ASSERT_TRUE(paths.AnswerStraight());
    Frames(2);
    ASSERT_TRUE(walker->IsWalkingAPath());
    Recruit(m, 95);
    // No frame has run since Recruit, so the old walk's arrival callback was called during the
    // recruiting itself.
    EXPECT_EQ(arrivals, 1);
    // Following occupies the combat slot of the behaviour controller, not the primary one.
    EXPECT_TRUE(AIBehaviourController::IsSet(m->behaviourController->DoCombatBehaviour));
    Frames(5);
    EXPECT_EQ(arrivals, 1) << "the chase's walk replaces it";
    EXPECT_EQ(m->chase->GetTarget(), me->GetGameObject());
}

TEST_F(Followers, TheStopDistanceIsDrawnAnewInItsRangeAtEachStart) {
    AIMinion* m = Inmate("Prisoner01", 1);
    Frames(1);
    std::vector<float> drawn;
    for (int i = 0; i < 20; ++i) {
        Recruit(m, 95);
        drawn.push_back(m->chase->chaseDistance);
        player->RemoveMinion(m->GetGameObject(), true);
        // Letting him go frees the combat slot at once, without a frame in between.
        EXPECT_FALSE(AIBehaviourController::IsSet(m->behaviourController->DoCombatBehaviour));
    }
    for (float d : drawn) {
        EXPECT_GE(d, AIMinion::kMinFollowDistance);
        EXPECT_LE(d, AIMinion::kMaxFollowDistance);
    }
    // One fixed distance would pass the range checks above; the spread shows that the value really
    // is drawn anew.
    EXPECT_GT(*std::max_element(drawn.begin(), drawn.end()) - *std::min_element(drawn.begin(), drawn.end()),
              0.1f);
}

TEST_F(Followers, DismissedInAFightHeFinishesItThenGoesBackToHisRoutine) {
    AIMinion* m = Inmate("Prisoner01", 1);
    Character* foe = MakeAI("Foe", {-1, 0});
    Frames(1);
    int resumed = 0;
    // Counts how often he is told to go back to his routine.
    m->behaviourController->PrimaryBehaviourfinished.Add([&resumed] { ++resumed; });
    Recruit(m, 95);
    m->Attack(foe->GetGameObject());
    Frames(2);
    player->RemoveAllMinions();
    EXPECT_EQ(m->chase->GetTarget(), foe->GetGameObject()) << "the fight goes on";
    // The signal is held back while the fight lasts; sending it now would set his routine against
    // the chase.
    EXPECT_EQ(resumed, 0);
    m->GetComponent<Combat>()->RemoveAllCombatants();
    Frames(2);
    // Exactly one signal, although both the dismissal and the end of the fight lead to it.
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(AIBehaviourController::IsSet(m->behaviourController->DoCombatBehaviour));
    EXPECT_TRUE(player->AddMinion(m->GetGameObject(), true)) << "and can be recruited again";
}

}  // namespace

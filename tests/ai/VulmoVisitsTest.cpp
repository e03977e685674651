// Visits on the first prison: the visitor's walk, talk and way home in each look, cut short by the
// player getting up, by a fight or by a second visitor for the chair; the lists a visit leaves;
// and the prison worker's visits: home after a fight, back at the next roll call, saved both ways.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ScratchFolder.h"
#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Visitor.h"
#include "ai/AIChat.h"
#include "ai/AIPatrol.h"
#include "ai/AIVisit.h"
#include "ai/AIVisit_Wanderer.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "framework/SaveGame.h"
#include "platform/StatSystem.h"
#include "regime/Door.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

using State = AIVisit::VisitStates;

// Drives visits by firing world events and stepping frames, then reads the visitor's state, spoken
// lines, position and callback lists. The fixture loads the level and finds the people; Call
// starts a visit and marks where its lines begin, and RunUntil steps frames until a stage is
// reached. Most stages are recognised by the visit state or by Home. The save tests stand apart
// from the fixture, because they need one level to save in and a second one to load into.
// Distances here ignore z, since the walking is in the plane.
float Dist(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector2(a.x - b.x, a.y - b.y).Magnitude();
}

// Each test gets its own freshly loaded level with the clock at 14:05. The pointers belong to that
// level and are valid as long as it lives.
class VulmoVisits : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        visitor = Character::GetCharacterFromID("Visitor");
        worker = Character::GetCharacterFromID("JobOfficer");
        ASSERT_TRUE(visitor && worker) << "Vulmo places a visitor and a prison worker";
        visit = visitor->GetComponent<AIVisit>();
        kind = visitor->GetComponent<AICharacter_Visitor>();
        ai = visitor->GetComponent<AIBehaviourController>();
        chat = visitor->GetComponent<AIChat>();
        // The tests use these four components without further null checks.
        ASSERT_TRUE(visit && kind && ai && chat);
        // Taken before any visit, while the visitor still waits; the tests compare his final
        // position with it.
        spawn = visitor->GetTransform()->GetPosition();
        // Free time, so the chairs would call.
        WorldTime::GetInstance()->SetTime(14, 5);
        level.Frames(2);
    }
    // The keys the visitor said since the visit began.
    std::vector<std::string> Lines() const {
        std::vector<std::string> keys;
        // The chat keeps its lines from earlier visits, so reading starts at the mark set by Call.
        // With 7 old lines and 10 in total, it returns the last 3.
        for (size_t i = m_LinesBefore; i < chat->saidLines.size(); ++i)
            keys.push_back(chat->saidLines[i].key);
        return keys;
    }
    void Call() {
        // The mark has to be set before the event, or a line said on the visit's first frame would
        // be left out.
        m_LinesBefore = chat->saidLines.size();
        AIWorldEventMan::TriggerVisitation(1);
        level.Frames(1);
    }
    // Frames until the condition holds; false when it has not within the limit.
    template <class Cond>
    bool RunUntil(Cond cond, int limit) {
        // The condition is tested before each frame and once more after the last, so it runs once
        // a frame and up to limit + 1 times. Conditions that count time rely on this. If it holds
        // at the outset, no frame is run.
        for (int i = 0; i < limit; ++i) {
            if (cond()) return true;
            level.Frames(1);
        }
        return cond();
    }
    // Reads the flag, not the position; tests that care where someone vanished check the distance
    // as well.
    bool Home(const Character* c) const { return c->HasLeftPrison; }

    test::FirstPrisonLevel level{1.0 / 50.0};
    Character* visitor = nullptr;
    Character* worker = nullptr;
    AIVisit* visit = nullptr;
    AICharacter_Visitor* kind = nullptr;
    AIBehaviourController* ai = nullptr;
    AIChat* chat = nullptr;
    engine::Vector3 spawn;
    size_t m_LinesBefore = 0;
};

// One visitor look with the first and last line expected of it; the five lines between are the
// same for each look.
struct LookCase {
    const char* name;
    // The look's lines where it has its own, else the plain ones.
    const char* greet;
    const char* leave;
};

// Found by the test framework through its argument type, so failures show the look's name rather
// than raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

// The people from outside and the medic open the doors they walk through, as guards and inmates do.
TEST_F(VulmoVisits, ThePeopleFromOutsideOpenTheDoorsTheyWalkThrough) {
    for (const char* id : {"Visitor", "JobOfficer", "Warden", "Medic"}) {
        SCOPED_TRACE(id);
        const Character* c = Character::GetCharacterFromID(id);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(Door::ProcessNPC(c->GetGameObject()));
    }
}

// Joins the fixture's loaded level to a look as parameter, so each look runs on a level of its
// own.
class VisitLooks : public VulmoVisits, public testing::WithParamInterface<LookCase> {};

// The whole visit in one look: shown on the road, to the chair, seven lines 5.55 s apart (its own
// greeting and farewell where the look has them, plain lines otherwise), home, hidden; one count.
TEST_P(VisitLooks, TheVisitorWalksInTalksSevenLinesAndVanishesAtHome) {
    const LookCase& look = GetParam();
    for (const auto& l : kind->VisitorAnims)
        if (l.name == look.name) kind->VisitorAnims = {l};
    ASSERT_EQ(kind->VisitorAnims.size(), 1u);
    StatSystem* stats = StatSystem::TheInstance();
    // The statistics may not exist in this level; without the counter there would be nothing for
    // the visit to raise.
    if (!stats) {
        stats = engine::GameObject::Create("Stats")->AddComponent<StatSystem>();
        stats->InitStats(1, 0);
    }
    if (!stats->FindStat(StatSystem::Visits))
        stats->CreateStat("Visits", StatSystem::Visits, StatSystem::ST_COUNTER);
    ASSERT_NE(stats->FindStat(StatSystem::Visits), nullptr);
    // The count is compared with this starting value, so visits counted earlier do not matter.
    const float counted = stats->FindStat(StatSystem::Visits)->m_Value;

    EXPECT_TRUE(Home(visitor)) << "waits hidden";
    Call();
    EXPECT_FALSE(Home(visitor));
    EXPECT_EQ(visitor->characterName, look.name);
    // 3000 frames at 1/50 s allow a minute for the walk in.
    ASSERT_TRUE(RunUntil([&] { return visit->visitState == State::Talk; }, 3000)) << "never sat down";
    const engine::GameObject* chair = visit->chairObj.Get();
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->GetName(), "VisitorChair");
    EXPECT_EQ(visitor->interactionTarget.Get(), chair) << "on the chair opposite the player's";
    EXPECT_LT(Dist(visitor->GetTransform()->GetPosition(), spawn), 6.0f)
        << "in from the road through the visitors' door, not round through the yard";
    std::vector<float> at;
    // Time starts at the chair, not at the call, so the length of the walk does not affect the
    // first line's 5 s.
    float t = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The step equals the level's frame of 1/50 s and is added once per test of the
            // condition. The first test comes before the first frame, so t runs one step ahead,
            // well within the tolerance of 0.1 s.
            t += 0.02f;
            // Stores a time on the frame a new line appears. The seven entries should come near
            // 5.0, 10.55, 16.1 and so on up to 38.3 s.
            if (Lines().size() > at.size()) at.push_back(t);
            return Home(visitor);
        },
        6000))
        << "never went home";
    const std::vector<std::string> expected{look.greet,
                                            "Text.Visitor.Banter",
                                            "Text.Visitors.Thing",
                                            "Text.Visitor.Banter",
                                            "Text.Visitors.Something",
                                            "Text.Visitor.Banter",
                                            look.leave};
    EXPECT_EQ(Lines(), expected);
    ASSERT_EQ(at.size(), 7u);
    EXPECT_NEAR(at[0], 5.0f, 0.1f) << "the first line 5 s after sitting down";
    // Comparing neighbours keeps an early deviation from adding up; 0.05 s is two and a half
    // frames.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 5.55f, 0.05f) << i;
    EXPECT_LT(Dist(visitor->GetTransform()->GetPosition(), spawn), 0.01f) << "vanishes where it waited";
    // The primary slot must be free again, or the finished visit would still hold the controller.
    EXPECT_FALSE(AIBehaviourController::IsSet(ai->DoPrimaryBehaviour));
    EXPECT_FLOAT_EQ(stats->FindStat(StatSystem::Visits)->m_Value, counted + 1.0f) << "one count a visit";
}

// Mother and Lawyer have lines of their own; Friend covers the fallback to the plain ones.
INSTANTIATE_TEST_SUITE_P(
    Looks, VisitLooks,
    testing::Values(LookCase{"Mother", "Text.Visitor.Greet.Mother", "Text.Visitor.Leave.Mother"},
                    LookCase{"Lawyer", "Text.Visitor.Greet.Lawyer", "Text.Visitor.Leave.Lawyer"},
                    LookCase{"Friend", "Text.Visitor.Greet", "Text.Visitor.Leave"}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(VulmoVisits, ThePlayerGettingUpAfterTheThirdLineSendsTheVisitorHomeWithoutAnotherWord) {
    Call();
    // Stops on the frame the third line appears, so the fourth is still 5.55 s away when the
    // player gets up.
    ASSERT_TRUE(RunUntil([&] { return Lines().size() == 3; }, 6000));
    AIWorldEventMan::TriggerVisitLeave();
    level.Frames(1);
    EXPECT_EQ(visit->visitState, State::Leave) << "on the way home";
    EXPECT_FALSE(Home(visitor));
    ASSERT_TRUE(RunUntil([&] { return Home(visitor); }, 3000));
    // Still three: the walk home brought neither more banter nor the farewell.
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_LT(Dist(visitor->GetTransform()->GetPosition(), spawn), 0.01f);
}

TEST_F(VulmoVisits, AHitVisitorFightsBackThenGoesHome) {
    Call();
    ASSERT_TRUE(RunUntil([&] { return visit->visitState == State::Talk; }, 3000));
    Character* me = Player::GetInstance()->character.Get();
    // Beside it, in sight.
    me->GetTransform()->SetPosition(visitor->GetTransform()->GetPosition() +
                                    engine::Vector3(1.0f, 0.0f, 0.0f));
    Combat* fists = visitor->GetComponent<Combat>();
    // Registers the player as an opponent directly, so the fight starts without a blow having to
    // land.
    fists->AddCombatant(me->GetGameObject());
    level.Frames(2);
    ASSERT_FALSE(Lines().empty());
    // A search from the end limited to position 0 tests whether the key starts with this text, so
    // any numbered or named variant passes.
    EXPECT_EQ(Lines().back().rfind("Text.Inmates.Attacked", 0), 0u) << Lines().back();
    EXPECT_TRUE(AIBehaviourController::IsSet(ai->DoCombatBehaviour)) << "fights back";
    // Ends the fight by hand. The last-seen times are cleared with the combatants so the two
    // records stay in step.
    fists->combatants.clear();
    fists->combatantsLastSeenTime.clear();
    level.Frames(2);
    EXPECT_FALSE(AIBehaviourController::IsSet(ai->DoCombatBehaviour));
    EXPECT_EQ(visit->visitState, State::Leave) << "the fight over, home";
    ASSERT_TRUE(RunUntil([&] { return Home(visitor); }, 3000));
    // The visit's callback for the end of a fight must be gone once he is home.
    EXPECT_EQ(ai->CombatBehaviourfinished.Count(), 0u);
}

TEST_F(VulmoVisits, TwoVisitorsForOneChairSendEachOtherHome) {
    const auto* t = engine::Resources::Load<engine::Template>("Prefabs/Characters/Visitor");
    ASSERT_NE(t, nullptr);
    // A second visitor from the same prefab, one unit beside the first, answers the same
    // visitation event.
    engine::GameObject* second = engine::Instantiate(t);
    second->GetTransform()->SetPosition(spawn + engine::Vector3(1.0f, 0.0f, 0.0f));
    // Lets the new object start up; it must already count as outside before the call, or the check
    // that both come would prove nothing.
    level.Frames(2);
    Character* other = second->GetComponent<Character>();
    ASSERT_TRUE(other && Home(other));
    Call();
    EXPECT_FALSE(Home(other)) << "both come";
    ASSERT_TRUE(RunUntil([&] { return Home(visitor) && Home(other); }, 6000)) << "both go home";
    for (const std::string& key : Lines())
        EXPECT_NE(key.rfind("Text.Visitor.Greet", 0), 0u) << "nobody talked";
}

// A visit leaves the lists of the visitor's controller as it found them, however it ends.
TEST_F(VulmoVisits, TwentyVisitsLeaveTheCallbackListsAsTheyWere) {
    // Counts taken before the first visit; one callback left behind per visit would put a list 20
    // higher at the end.
    const size_t primary = ai->PrimaryBehaviourfinished.Count(), combat = ai->CombatBehaviourfinished.Count(),
                 passive = ai->DoPassiveBehaviour.Count();
    for (int i = 0; i < 20; ++i) {
        Call();
        level.Frames(5);
        // Odd rounds end with the player leaving and a walk home, even rounds with the visit's end
        // event, so both ways are tried ten times, in turn.
        if (i % 2) {
            AIWorldEventMan::TriggerVisitLeave();
            ASSERT_TRUE(RunUntil([&] { return Home(visitor); }, 3000)) << i;
        } else {
            AIWorldEventMan::TriggerVisitEnded();
            level.Frames(1);
        }
    }
    EXPECT_EQ(ai->PrimaryBehaviourfinished.Count(), primary);
    EXPECT_EQ(ai->CombatBehaviourfinished.Count(), combat);
    EXPECT_EQ(ai->DoPassiveBehaviour.Count(), passive);
}

// The worker: hit by the player he walks home and vanishes, and comes in again at the next roll
// call; outside, his routine slot is held so no period takes him; three roll calls add nothing to
// his passive list.
TEST_F(VulmoVisits, AWorkerHitWalksHomeAndComesBackAtTheNextRollCall) {
    auto* wander = worker->GetComponent<AIVisit_Wanderer>();
    AIBehaviourController* his = worker->GetComponent<AIBehaviourController>();
    ASSERT_TRUE(wander && his);
    // The worker may be inside at this hour. Lights out sends him home, so the baseline below is
    // taken with him outside.
    if (!Home(worker)) {
        AIWorldEventMan::TriggerLightsOut();
        ASSERT_TRUE(RunUntil([&] { return Home(worker); }, 6000));
    }
    EXPECT_TRUE(AIBehaviourController::IsSet(his->DoBehaviour)) << "outside the routine slot is held";
    const size_t passive = his->DoPassiveBehaviour.Count();
    // He does not go home between these roll calls, so the second and third reach a worker already
    // visiting. Adding a sensor each time would give passive + 3 instead of passive + 1.
    for (int i = 0; i < 3; ++i) {
        AIWorldEventMan::TriggerRollCall();
        level.Frames(2);
    }
    EXPECT_FALSE(Home(worker));
    EXPECT_TRUE(wander->isVisiting);
    EXPECT_FALSE(AIBehaviourController::IsSet(his->DoBehaviour)) << "patrolling";
    EXPECT_EQ(his->DoPassiveBehaviour.Count(), passive + 1) << "one fight sensor for the visit";

    worker->GetComponent<Combat>()->AddCombatant(Player::GetInstance()->GetGameObject());
    level.Frames(2);
    EXPECT_TRUE(AIBehaviourController::IsSet(his->DoBehaviour)) << "stops patrolling";
    ASSERT_TRUE(RunUntil([&] { return Home(worker); }, 6000)) << "never got home";
    EXPECT_LT(Dist(worker->GetTransform()->GetPosition(), wander->spawnPos), 0.6f);
    // Going home takes the visit's fight sensor off again, back to the count taken outside.
    EXPECT_EQ(his->DoPassiveBehaviour.Count(), passive);
    // Clears the fight by hand so it is not still open when the next roll call brings him in.
    worker->GetComponent<Combat>()->combatants.clear();
    worker->GetComponent<Combat>()->combatantsLastSeenTime.clear();
    AIWorldEventMan::TriggerRollCall();
    level.Frames(2);
    EXPECT_FALSE(Home(worker)) << "in again at the next roll call";
}

// One save format paired with where the worker is when saving: on his round or outside.
struct SaveCase {
    const char* name;
    SaveGame::SaveType format;
    bool visiting;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

// Has no level of its own, since the test must build and drop one before loading the next.
class WorkerSaves : public testing::TestWithParam<SaveCase> {};

TEST_P(WorkerSaves, LoadAsSaved) {
    const SaveCase& c = GetParam();
    // Declared before both levels, so it is destroyed after them and the second finds what the
    // first saved.
    test::ScratchFolder folder;
    SaveGame::SetRunSaveType(c.format);
    {
        // The inner block ends the first level before the second is built, so the characters found
        // later come from the loaded one.
        test::FirstPrisonLevel level(1.0 / 50.0, folder.Path());
        ASSERT_TRUE(level.Start(500));
        Character* worker = Character::GetCharacterFromID("JobOfficer");
        ASSERT_NE(worker, nullptr);
        if (c.visiting) {
            // Saved in the midday roll call, the worker on his round.
            WorldTime::GetInstance()->SetTime(11, 59);
            // The clock starts a minute before noon and runs on until he has come in, for at most
            // 3000 frames or 60 s.
            for (int i = 0; i < 3000 && worker->HasLeftPrison; ++i) level.Frames(1);
        }
        level.Frames(2);
        // Confirms the starting state; a save made in the wrong one would make the comparison
        // after loading meaningless.
        ASSERT_EQ(worker->HasLeftPrison, !c.visiting);
        ASSERT_TRUE(SaveGame::Instance()->SAVE(RoutineManager::GetCurrentRoutinePeriod()));
        level.Frames(3);
    }
    test::FirstPrisonLevel fresh(1.0 / 50.0, folder.Path());
    ASSERT_TRUE(fresh.Continue(600)) << "loading never finished";
    fresh.Frames(2);
    // The save type is static and outlives the level, so it is reset once the load is done and
    // later tests do not inherit it.
    SaveGame::SetRunSaveType(std::nullopt);
    Character* worker = Character::GetCharacterFromID("JobOfficer");
    ASSERT_NE(worker, nullptr);
    auto* wander = worker->GetComponent<AIVisit_Wanderer>();
    // Three records must agree after loading: the visit flag, the left-prison flag and the routine
    // slot. For a saved visit they read true, false and free; outside, false, true and held.
    EXPECT_EQ(wander->isVisiting, c.visiting);
    EXPECT_EQ(worker->HasLeftPrison, !c.visiting);
    EXPECT_EQ(AIBehaviourController::IsSet(worker->GetComponent<AIBehaviourController>()->DoBehaviour),
              !c.visiting)
        << "patrolling while visiting, the routine slot held outside";
}

// Two formats times two whereabouts, as each format has to restore both.
INSTANTIATE_TEST_SUITE_P(Formats, WorkerSaves,
                         testing::Values(SaveCase{"XmlVisiting", SaveGame::SaveType::Original, true},
                                         SaveCase{"XmlOutside", SaveGame::SaveType::Original, false},
                                         SaveCase{"TypedTextVisiting", SaveGame::SaveType::BasicJSon, true},
                                         SaveCase{"TypedTextOutside", SaveGame::SaveType::BasicJSon, false}),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

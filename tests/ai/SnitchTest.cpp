// Snitching inmates: what they report and when they keep quiet, the call itself (standing still,
// the line, the call for a guard), its pause, the dark and a fight.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "ai/AIChat.h"
#include "ai/AIOpinionHandler.h"
#include "ai/AISnitch.h"
#include "framework/LoadingManager.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/VentCover.h"
#include "regime/WorldTime.h"

namespace {

// The steps at which a guard was called, counted from 1.
class GuardCalls : public engine::Component {
public:
    // Subscribes on start, so calls are recorded only after a first frame; Snitch() runs one
    // before any scene is set up.
    void Start() override { AIWorldEventMan::CallAGuard.Subscribe(this, &GuardCalls::Called); }
    void Called(engine::GameObject* from) {
        steps.push_back(step);
        caller = from;
    }
    std::vector<int> steps;
    // Advanced by Snitching::Step before each frame. Frames run directly are not counted and would
    // distort the gaps between recorded calls.
    int step = 0;
    engine::GameObject* caller = nullptr;
};

// Puts one snitch at the origin with holes and vents registered in the solitary manager, and reads
// the result from the call recorder. Time should advance through Step so that the recorder's
// numbers match the frames.
class Snitching : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        AISnitch::ResetStatics();
        LoadingManager::SetLoadingFinished();
        engine::GameObject::Create("Routine")->AddComponent<RoutineManager>();
        m_Solitary = engine::GameObject::Create("Solitary")->AddComponent<SolitaryManager>();
        m_Solitary->StartManager();
        // Far out of the snitch's sight, so he reports what he finds and not the player himself.
        MakePlayer({30.0f, 30.0f});
        m_Calls = engine::GameObject::Create("Calls")->AddComponent<GuardCalls>();
    }
    // Undoes the static state that SetUp or a test changes, including the active routine and the
    // hour, which the lights-out test leaves at 23.
    void TearDown() override {
        AISnitch::ResetStatics();
        RoutineManager::c_ActiveRoutine.reset();
        LoadingManager::Reset();
        WorldTime::hours = 0;
        AILevel::TearDown();
    }
    // A started snitch at the origin with the given opinion of the player.
    AISnitch* Snitch(float opinion) {
        Character* c = MakeAI("Snitch", {0.0f, 0.0f});
        c->characterID = "Prisoner99";
        engine::GameObject* go = c->GetGameObject();
        // Added along with the chat before the first frame, so both are present when the snitch
        // starts.
        go->AddComponent<AIOpinionHandler>();
        go->AddComponent<AIChat>();
        AISnitch* snitch = go->AddComponent<AISnitch>();
        Step(1);
        // Set after the start, so nothing done while starting can replace it. The scene is still
        // empty in that first step, so no call is made early.
        snitch->opinion->SetOpinion(opinion);
        return snitch;
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the frame runs, so a call made during the first frame is recorded as
            // step 1.
            ++m_Calls->step;
            Frames(1);
        }
    }
    VentCover* RemovedVent(engine::Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create("VentCover");
        go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        VentCover* cover = go->AddComponent<VentCover>();
        cover->m_currentVentState = VentCover::VentStateEnum::Destroyed;
        // The cover is registered by hand so that the manager knows it; it is returned so that a
        // case can change its state afterwards.
        m_Solitary->AddVentCover(cover);
        return cover;
    }
    void Desk(engine::Vector2 at) {
        engine::GameObject* desk = Box("Desk", at, {1.0f, 1.0f});
        (void)desk;
    }

    SolitaryManager* m_Solitary = nullptr;
    GuardCalls* m_Calls = nullptr;
};

TEST_F(Snitching, ADislikingInmateBesideAnOpenHoleCallsEveryThreeAndAHalfSeconds) {
    AISnitch* snitch = Snitch(35.0f);
    m_Solitary->AddHole({1.5f, 0.0f});
    Step(1);
    ASSERT_EQ(m_Calls->steps.size(), 1u) << "called at once";
    EXPECT_EQ(m_Calls->caller, snitch->GetGameObject()) << "a guard is sent to him";
    // The tolerance allows for one step of 0.02 s already taken off the pause.
    EXPECT_NEAR(snitch->aiMovement->pauseTime, 2.0f, 0.021f) << "he stands still 2 s";
    ASSERT_FALSE(snitch->chat->saidLines.empty());
    EXPECT_EQ(snitch->chat->saidLines.back().key, "Text.Inmate.CallGuard");
    EXPECT_EQ(AISnitch::callsMade, 1);

    // 600 steps after the first call leave room for three more, at about 3.5, 7 and 10.5 s; a
    // fifth would come at about 14 s.
    Step(600);  // 12 s
    ASSERT_EQ(m_Calls->steps.size(), 4u);
    for (size_t i = 1; i < m_Calls->steps.size(); ++i) {
        const int gap = m_Calls->steps[i] - m_Calls->steps[i - 1];
        // 175 steps at 0.02 s are 3.5 s; up to two more are allowed.
        EXPECT_GE(gap, 175) << "3.5 s";
        EXPECT_LE(gap, 177) << "3.5 s and the step in which he looks";
    }
    EXPECT_EQ(AISnitch::callsMade, 4);

    m_Solitary->RemoveHole({1.5f, 0.0f});
    // 8 s, longer than two pauses, so silence cannot be mere waiting.
    Step(400);
    EXPECT_EQ(m_Calls->steps.size(), 4u) << "the hole filled in, nothing more to tell";
}

struct QuietCase {
    const char* name;
    float opinion;
    // Runs after the snitch has started and his opinion is set, and may change the snitch as well
    // as the scene.
    std::function<void(Snitching&, AISnitch&)> scene;
    bool calls;
};

class WhatIsReported : public Snitching, public testing::WithParamInterface<QuietCase> {};

TEST_P(WhatIsReported, OverTenSeconds) {
    const QuietCase& c = GetParam();
    AISnitch* snitch = Snitch(c.opinion);
    c.scene(*this, *snitch);
    // 10 s spans more than two pauses between calls, so a quiet case is not just a late one.
    Step(500);
    EXPECT_EQ(!m_Calls->steps.empty(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatIsReported,
    testing::Values(
        QuietCase{"HoleUnderADesk", 35.0f,
                  [](Snitching& s, AISnitch&) {
                      // The hole is at the same spot that is reported in the test above; only the
                      // box over it differs.
                      s.Desk({1.5f, 0.0f});
                      s.m_Solitary->AddHole({1.5f, 0.0f});
                  },
                  false},
        QuietCase{"RemovedVentCover", 35.0f,
                  [](Snitching& s, AISnitch&) {
                      s.RemovedVent({2.0f, 0.0f});
                  },
                  true},
        QuietCase{"IntactVentCover", 35.0f,
                  [](Snitching& s, AISnitch&) {
                      // Same cover and place as the case before, so the state alone decides.
                      s.RemovedVent({2.0f, 0.0f})->m_currentVentState = VentCover::VentStateEnum::Normal;
                  },
                  false},
        QuietCase{"HoleOutOfSight", 35.0f,
                  [](Snitching& s, AISnitch&) {
                      // 12 units is beyond the normal sight range of 8.
                      s.m_Solitary->AddHole({12.0f, 0.0f});
                  },
                  false},
        QuietCase{"HatingInmate", 10.0f,
                  [](Snitching& s, AISnitch&) {
                      // Same hole for opinions 10, 70 and 95: together with 35 above, they show
                      // that low opinions call and high ones do not.
                      s.m_Solitary->AddHole({1.5f, 0.0f});
                  },
                  true},
        QuietCase{"LikingInmate", 70.0f,
                  [](Snitching& s, AISnitch&) {
                      s.m_Solitary->AddHole({1.5f, 0.0f});
                  },
                  false},
        QuietCase{"LovingInmate", 95.0f,
                  [](Snitching& s, AISnitch&) {
                      s.m_Solitary->AddHole({1.5f, 0.0f});
                  },
                  false},
        QuietCase{"AsleepInmate", 35.0f,
                  [](Snitching& s, AISnitch& snitch) {
                      // Keeps the disliking opinion of 35 and the visible hole, so only sleep can
                      // silence him.
                      snitch.character->isAsleep = true;
                      s.m_Solitary->AddHole({1.5f, 0.0f});
                  },
                  false}),
    [](const testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

TEST_F(Snitching, InTheFullLightsOutHeSeesFourUnits) {
    AISnitch* snitch = Snitch(35.0f);
    RoutineManager::c_ActiveRoutine->RoutineSubType = RoutineManager::RoutineSubTypes::LightsOut;
    RoutineManager::c_ActiveRoutine->TimeOfRoutine = {22, 7};
    WorldTime::hours = 23;
    // Within the day range of 8 but past the 4 of full lights out, so darkness is what hides it.
    m_Solitary->AddHole({5.0f, 0.0f});
    Step(50);
    EXPECT_TRUE(m_Calls->steps.empty()) << "5 units off in the dark";
    m_Solitary->AddHole({3.5f, 0.0f});
    // One step is enough: no call was made before, so no pause is running.
    Step(1);
    EXPECT_EQ(m_Calls->steps.size(), 1u) << "3.5 units off";
    (void)snitch;
}

TEST_F(Snitching, InAFightTheCallWaitsUntilTheFightIsOver) {
    AISnitch* snitch = Snitch(35.0f);
    Character* foe = MakeAI("Foe", {1.0f, 1.0f});
    // Starts the foe before the fight begins.
    Step(1);
    snitch->character->combat->AddCombatant(foe->GetGameObject());
    // Added after the combatant, so there is no step in which he could see the hole while free.
    m_Solitary->AddHole({1.5f, 0.0f});
    for (int i = 0; i < 20; ++i) {
        Step(1);
        // If the fight ended by itself, silence would prove nothing, so the test stops there.
        ASSERT_TRUE(snitch->character->combat->HasCombatants()) << "still fighting at step " << i;
        EXPECT_TRUE(m_Calls->steps.empty()) << "no call in a fight";
    }
    snitch->character->combat->RemoveCombatant(foe->GetGameObject());
    // The hole has been in view all along, so the first step without an opponent must bring the
    // call.
    Step(1);
    EXPECT_EQ(m_Calls->steps.size(), 1u) << "the hole is found again once the fight is over";
}

}  // namespace

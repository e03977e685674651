// The player's workouts on the first prison's gym machines at exercise time: the punch bag's timing
// game, the speed bag's drifting hot spot, the treadmill's repetitions and the bench's lift, the
// gym HUD they drive, being too tired, and the map's "Exercise_" overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "QuietLog.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "characters/TimingWorkoutState.h"
#include "characters/UsingTreadmillState.h"
#include "characters/UsingWeightsState.h"
#include "characters/WorkoutCommon.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "hud/UIPlayerAttributeController.h"
#include "hud/UIWorkoutController.h"
#include "hud/UIWorkoutProgressController.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "regime/GymManager.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "world/Pellan/PropertyCollection.h"

namespace {

constexpr int kSecond = 50;

class VulmoWorkout : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        Player::GetInstance()->wentToRollCall = true;
        me = Player::GetInstance()->character.Get();
        ASSERT_TRUE(me && me->stats);
        WorldTime::GetInstance()->SetTime(16, 1);
        level.Frames(1);
        ASSERT_EQ(RoutineManager::ActiveRoutineType(), RoutineManager::Routines::Excercise);
        hud = UIWorkoutController::Instance();
        ASSERT_NE(hud, nullptr) << "the level's UI root holds the gym HUD";
        me->stats->fatigue(0.0f);
        // What he trains stays put while he trains.
        me->stats->strengthDecayRate = me->stats->speedDecayRate = 0.0f;
    }
    // The depth he stood at before he got on.
    float stoodAtZ = 0.0f;
    // The first machine of that name; the player is put beside it and gets on.
    WorkoutCommon* Mount(const std::string& name, const std::string& state) {
        engine::GameObject* machine = engine::GameObject::Find(name);
        EXPECT_NE(machine, nullptr) << name;
        if (!machine) return nullptr;
        const engine::Vector3 at = machine->GetTransform()->GetPosition();
        stoodAtZ = me->GetTransform()->GetPosition().z;
        me->GetTransform()->SetPosition({at.x - 1.0f, at.y, stoodAtZ});
        level.Frames(1);
        EXPECT_TRUE(me->SetObjectInteractionHandler(machine, state, nullptr, nullptr));
        EXPECT_TRUE(me->Interact(false));
        return machine->GetComponent<WorkoutCommon>();
    }
    template <typename S>
    S* State() const {
        return dynamic_cast<S*>(me->state.Get());
    }
    // Frames until the condition holds (at most the seconds); whether it does.
    template <typename F>
    bool Until(F condition, double seconds = 5) {
        for (int i = 0; i < seconds * kSecond && !condition(); ++i) level.Frames(1);
        return condition();
    }
    // One press of Space (Exercise), down for a frame.
    void Press() {
        std::vector<engine::SourceError> errors;
        engine::InputModule::Get()->PlayScript(
            engine::InputScript::Parse("version 1\nat 1 press space\nat 2 release space\n", errors));
        ASSERT_TRUE(errors.empty());
        level.Frames(2);
    }
    std::string LabelOf(const std::string& path) const {
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        const auto* label = t ? t->GetGameObject()->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->GetText() : "(no label " + path + ")";
    }

    test::FirstPrisonLevel level{1.0 / kSecond};
    Character* me = nullptr;
    UIWorkoutController* hud = nullptr;
};

TEST_F(VulmoWorkout, ThePunchBagHitsInItsHotSpotRewardsEverySecondHitAndFoulsAMiss) {
    engine::GameObject* bag = engine::GameObject::Find("PunchBag");
    ASSERT_NE(bag, nullptr);
    WorkoutCommon* m = bag->GetComponent<WorkoutCommon>();
    // The table's machine: 0.5 a second up to 3, hot spot [2.5, 3], a reward every second hit.
    m->progressIncrement = 0.5f;
    m->progressTarget = 3.0f;
    m->hotSpotRangeMin = 2.5f;
    m->hotSpotRangeMax = 3.0f;
    m->rewardRepsCount = 2;
    m->fatigueIncrease = 1.0f;
    m->strengthIncrease = 0.1f;
    ASSERT_EQ(Mount("PunchBag", "TimingWorkoutState"), m);
    auto* s = State<TimingWorkoutState>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Until([&] { return s->CurrentStep() == TimingWorkoutState::Step::WaitingToStart; }));
    EXPECT_EQ(hud->GetCurrentWorkout(), WorkoutEnum::PunchBag);
    level.Frames(kSecond);
    EXPECT_EQ(s->CurrentStep(), TimingWorkoutState::Step::WaitingToStart) << "the bar waits for a press";
    Press();
    ASSERT_EQ(s->CurrentStep(), TimingWorkoutState::Step::TimingMain);

    const float strength = me->stats->strength();
    // Hits at 5.5 s: the 2nd, 4th and 6th earn strength; the hot spot's end moves down once, to half
    // its width, and no further.
    const float ends[] = {3.0f, 2.75f, 2.75f, 2.75f, 2.75f, 2.75f};
    for (int hit = 1; hit <= 6; ++hit) {
        SCOPED_TRACE(hit);
        level.Frames(kSecond * 55 / 10 - 2);
        Press();
        EXPECT_EQ(s->numReps, hit);
        EXPECT_NEAR(m->hotSpotEnd(), ends[hit - 1], 1e-4f);
        EXPECT_NEAR(me->stats->strength(), strength + 0.1f * (hit / 2), 1e-3f);
        EXPECT_NEAR(me->stats->fatigue(), static_cast<float>(hit), 1e-3f) << "each hit tires";
    }
    // A press too early (at 2 s) and no press by 6 s: each a foul, the count and the hot spot reset.
    level.Frames(2 * kSecond);
    Press();
    EXPECT_EQ(s->numReps, 0);
    EXPECT_NEAR(m->hotSpotEnd(), 3.0f, 1e-4f);
    EXPECT_NEAR(me->stats->fatigue(), 7.0f, 1e-3f);
    ++s->numReps;
    level.Frames(6 * kSecond + 5);
    EXPECT_EQ(s->numReps, 0);
    EXPECT_NEAR(me->stats->fatigue(), 8.0f, 0.05f) << "the miss tires too (recovery aside)";
    EXPECT_NEAR(me->stats->strength(), strength + 0.3f, 1e-3f);

    // Once the strength it trains is at 100 the game stops, whatever the speed.
    me->stats->strength(100.0f);
    me->stats->speed(10.0f);
    level.Frames(kSecond);
    EXPECT_TRUE(Until([&] { return me->state.Get() == nullptr; }))
        << "off the bag: step " << static_cast<int>(s->CurrentStep()) << " exit " << s->bExit << " strength "
        << me->stats->strength();
    EXPECT_FALSE(hud->GetCurrentWorkout().has_value()) << "the HUD is gone";
}

TEST_F(VulmoWorkout, TheSpeedBagsHotSpotDriftsOnlyWhileTheBarIsInItAndTurnsInsideItsBounds) {
    WorkoutCommon* m = Mount("SpeedBag", "TimingWorkoutState");
    ASSERT_NE(m, nullptr);
    auto* s = State<TimingWorkoutState>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Until([&] { return s->CurrentStep() == TimingWorkoutState::Step::RhythmMain; }));
    const float start = m->hotSpotStart();
    level.Frames(kSecond);
    EXPECT_FLOAT_EQ(m->hotSpotStart(), start) << "the bar is below it: it stays";
    // Presses bring the bar up into the hot spot, then keep it there: it drifts, never below a third
    // of the target nor above nine tenths.
    float lowest = start, highest = m->hotSpotEnd();
    bool moved = false;
    for (int i = 0; i < 400; ++i) {
        if (m->m_progress < 0.5f * (m->hotSpotStart() + m->hotSpotEnd()))
            Press();
        else
            level.Frames(1);
        moved |= m->hotSpotStart() != start;
        lowest = std::min(lowest, m->hotSpotStart());
        highest = std::max(highest, m->hotSpotEnd());
    }
    EXPECT_TRUE(moved);
    EXPECT_GE(lowest, m->progressTarget * 0.33f - 0.05f);
    EXPECT_LE(highest, m->progressTarget * 0.9f + 0.05f);
    EXPECT_GT(s->numReps, 0) << "presses inside count";
    EXPECT_GT(me->stats->speed(), 30.0f) << "every eighth in a row earns speed";
}

TEST_F(VulmoWorkout, TheTreadmillTakesSixPressesARepetitionAndRewardsEverySecond) {
    WorkoutCommon* m = Mount("Treadmill", "UsingTreadmillState");
    ASSERT_NE(m, nullptr);
    auto* s = State<UsingTreadmillState>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Until([&] { return s->CurrentStep() == UsingTreadmillState::Step::Using; }));
    EXPECT_EQ(hud->GetCurrentWorkout(), WorkoutEnum::Treadmill);
    EXPECT_EQ(LabelOf("UI Workout Progress/Background/Text"), "Distance") << "Text.Gym.Distance";
    EXPECT_EQ(LabelOf("UI Player Attribute/Background/Name"), "Speed") << "the attribute bar shows speed";
    // Without its decay, six presses of 0.5 fill the target of 3.
    m->m_decayRate = 0.0f;
    const float speed = me->stats->speed();
    for (int press = 1; press <= 24; ++press) {
        SCOPED_TRACE(press);
        Press();
        EXPECT_EQ(s->numReps, press / 6);
        EXPECT_NEAR(me->stats->speed(), speed + 0.1f * (press / 12), 1e-3f);
    }
    // Left alone the bar runs down.
    m->ResetDecay();
    Press();
    const float filled = m->m_progress;
    level.Frames(kSecond / 5);
    EXPECT_LT(m->m_progress, filled);

    // Space is Exercise here, never the Action slot's end of the workout.
    level.Frames(kSecond);
    EXPECT_EQ(State<UsingTreadmillState>(), s) << "still running";
    // Too tired: the message and off.
    me->stats->fatigue(99.5f);
    Press();
    level.Frames(2);
    bool told = false;
    for (const MessageBox* box : engine::FindObjectsOfType<MessageBox>(false))
        told |= box->m_label_message && box->m_label_message->GetText() == "You are too tired to do that.";
    EXPECT_TRUE(told) << "Text.Message.Fatigued";
    // The box holds the game; once it is closed he gets off.
    UIPanelManager::Instance()->PopPanel();
    EXPECT_TRUE(Until([&] { return me->state.Get() == nullptr; }));
    EXPECT_FALSE(hud->GetCurrentWorkout().has_value());
}

TEST_F(VulmoWorkout, TheBenchHoldsAQuarterSecondLowersAtTwiceTheDecayAndIgnoresPresses) {
    WorkoutCommon* m = Mount("WeightBench", "UsingWeightsState");
    ASSERT_NE(m, nullptr);
    auto* s = State<UsingWeightsState>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Until([&] { return s->CurrentStep() == UsingWeightsState::Step::Lifting; }));
    const float strength = me->stats->strength();
    const int presses = static_cast<int>(m->progressTarget / m->progressIncrement + 0.5f);
    // Lifted without the bar's decay; it lowers at twice the decay.
    m->m_decayRate = 0.0f;
    for (int i = 0; i < presses; ++i) Press();
    m->ResetDecay();
    ASSERT_EQ(s->CurrentStep(), UsingWeightsState::Step::Hold);
    EXPECT_EQ(s->numReps, 1);
    EXPECT_NEAR(me->stats->strength(), strength + m->strengthIncrease, 1e-3f) << "every lift earns";
    Press();
    EXPECT_EQ(s->numReps, 1) << "a press in the hold is ignored";
    ASSERT_TRUE(Until([&] { return s->CurrentStep() == UsingWeightsState::Step::Lowering; }, 0.3));
    const float top = m->m_progress;
    level.Frames(kSecond / 5);
    EXPECT_NEAR(top - m->m_progress, 2.0f * m->decayRateInitial / 5.0f, 0.05f) << "twice the decay";
    Press();
    EXPECT_EQ(s->numReps, 1);
    ASSERT_TRUE(Until([&] { return s->CurrentStep() == UsingWeightsState::Step::Lifting; }));

    // Stepping off in the hold: a walk to a free side ends the lift.
    m->m_decayRate = 0.0f;
    for (int i = 0; i < presses; ++i) Press();
    ASSERT_EQ(s->CurrentStep(), UsingWeightsState::Step::Hold);
    s->Walk({-1.0f, 0.0f});
    EXPECT_TRUE(Until([&] { return me->state.Get() == nullptr; })) << "off the bench";
    EXPECT_EQ(me->GetTransform()->GetPosition().z, stoodAtZ) << "among the others of his floor again";
}

// The map's "Exercise_" properties override the machine; a missing one keeps its value, a target or
// increment of 0 or less is refused, each told once.
TEST_F(VulmoWorkout, TheMapsExercisePropertiesOverrideTheMachineAndBadOnesAreRefused) {
    engine::GameObject* go = engine::GameObject::Find("Treadmill");
    ASSERT_NE(go, nullptr);
    WorkoutCommon* m = go->GetComponent<WorkoutCommon>();
    EXPECT_FLOAT_EQ(m->progressIncrement, 0.5f) << "Vulmo's own";
    EXPECT_FLOAT_EQ(m->progressTarget, 3.0f);
    struct Case {
        const char* name;
        WorkoutEnum kind;  // one of its own per case: each property is told once
        std::vector<std::pair<std::string, std::string>> properties;
        float increment, target, decay;
        const char* told;
    };
    const Case cases[] = {
        {"all given",
         WorkoutEnum::Jogging,
         {{"ProgressIncrement", "0.25"}, {"ProgressTarget", "5"}, {"DecayRateInitial", "4"}},
         0.25f,
         5.0f,
         4.0f,
         nullptr},
        {"a missing target keeps the machine's",
         WorkoutEnum::Skipping,
         {{"ProgressIncrement", "1"}},
         1.0f,
         3.0f,
         1.5f,
         "the map has no usable \"Exercise_Skipping_ProgressTarget\""},
        {"a target of 0 is refused",
         WorkoutEnum::PushUps,
         {{"ProgressTarget", "0"}},
         0.5f,
         3.0f,
         1.5f,
         "the map's \"Exercise_PushUps_ProgressTarget\" of 0 is refused"},
        {"a negative increment is refused",
         WorkoutEnum::LogLifting,
         {{"ProgressIncrement", "-1"}},
         0.5f,
         3.0f,
         1.5f,
         "the map's \"Exercise_LogLifting_ProgressIncrement\" of -1 is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->workoutType = c.kind;
        m->progressIncrement = 0.5f;
        m->progressTarget = 3.0f;
        m->decayRateInitial = 1.5f;
        Pellan::PropertyCollection properties;
        for (const auto& [suffix, value] : c.properties)
            properties.Set(m->PropertyName(("_" + suffix).c_str()), value);
        engine::MemoryLogSink log;
        m->UpdateStatsFrom(&properties);
        EXPECT_FLOAT_EQ(m->progressIncrement, c.increment);
        EXPECT_FLOAT_EQ(m->progressTarget, c.target);
        EXPECT_FLOAT_EQ(m->decayRateInitial, c.decay);
        if (c.told) {
            EXPECT_TRUE(log.Contains(c.told)) << c.told;
        }
        if (std::string(c.name).find("refused") != std::string::npos) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        }
        // Told once: the same again says nothing.
        engine::MemoryLogSink again;
        m->UpdateStatsFrom(&properties);
        EXPECT_EQ(again.Entries().size(), 0u);
    }
    m->workoutType = WorkoutEnum::Treadmill;
    // No reward count: never a reward (and no division by it).
    m->rewardRepsCount = 0;
    for (int reps : {0, 1, 2, 7}) EXPECT_FALSE(m->IsRewardRepetition(reps)) << reps;
}

// The timing state on a machine of another kind ends at once (told once) instead of mounting it
// again and again; two machines whose joined keys collide are told, the second left out.
TEST_F(VulmoWorkout, ATimingGameOnATreadmillEndsAtEntryAndCollidingKeysAreTold) {
    engine::MemoryLogSink log;
    Mount("Treadmill", "TimingWorkoutState");
    level.Frames(2);
    EXPECT_EQ(me->state.Get(), nullptr) << "no timing game on a treadmill";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no timing game"));
    // Asked again: ended again, not told again.
    me->SetObjectInteractionHandler(engine::GameObject::Find("Treadmill"), "TimingWorkoutState", nullptr,
                                    nullptr);
    me->Interact(false);
    level.Frames(2);
    EXPECT_EQ(me->state.Get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "told once";

    GymManager gym;
    engine::GameObject* a = engine::GameObject::Create("BagA");
    engine::GameObject* b = engine::GameObject::Create("BagB");
    a->GetTransform()->SetPosition({1.5f, 23.5f, 0.0f});
    b->GetTransform()->SetPosition({12.5f, 3.5f, 0.0f});
    ASSERT_EQ(GymManager::GetIDString(1.5f, 23.5f), GymManager::GetIDString(12.5f, 3.5f)) << "both \"123\"";
    gym.AddGymEquipment(a);
    gym.AddGymEquipment(b);
    EXPECT_EQ(gym.GymEquipDict.size(), 1u);
    EXPECT_EQ(gym.GymEquipDict.begin()->second.Get(), a) << "the first keeps the key";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BagA") &&
                log.Contains(engine::LogLevel::Error, "BagB"))
        << "the error names both";
}

// The attribute bar's value: strength and speed rounded, halves to the even neighbour; intellect cut.
TEST(PlayerAttributeValue, RoundsStrengthAndSpeedAndCutsIntellect) {
    using A = UIPlayerAttributeController::AttributeType;
    const struct {
        A type;
        float value;
        const char* shown;
    } cases[] = {{A::Strength, 44.5f, "44"},  {A::Speed, 45.5f, "46"}, {A::Strength, 44.6f, "45"},
                 {A::Intellect, 44.9f, "44"}, {A::Speed, 0.0f, "0"},   {A::Strength, 100.0f, "100"}};
    for (const auto& c : cases)
        EXPECT_EQ(UIPlayerAttributeController::FormatValue(c.type, c.value), c.shown) << c.value;
    EXPECT_FLOAT_EQ(UIPlayerAttributeController::SliderValue(45.0f), 0.45f);
    EXPECT_FLOAT_EQ(UIPlayerAttributeController::SliderValue(130.0f), 1.0f);
    EXPECT_EQ(UIWorkoutController::AttributeTrainedBy(WorkoutEnum::PunchBag), A::Strength);
    EXPECT_EQ(UIWorkoutController::AttributeTrainedBy(WorkoutEnum::SpeedBag), A::Speed);
    EXPECT_EQ(UIWorkoutController::AttributeTrainedBy(WorkoutEnum::Treadmill), A::Speed);
    EXPECT_EQ(UIWorkoutController::AttributeTrainedBy(WorkoutEnum::Weights), A::Strength);
}

}  // namespace

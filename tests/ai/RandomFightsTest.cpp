// Random fights between inmates: the one shared countdown, the volunteer lottery, who attacks whom,
// lights out and the map's frequencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "ai/AIRandomFights_Inmates.h"
#include "engine/core/Random.h"
#include "framework/LoadingManager.h"
#include "regime/RoutineManager.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

namespace {

using Fights = AIRandomFights_Inmates;

// Tests fights that inmates start among themselves, which run on static state shared by every
// inmate: a countdown, a list of volunteers and a count of started fights. When the countdown runs
// out a volunteer is listed and a new countdown is drawn; an inmate who sees a listed volunteer
// attacks him and takes him off the list. Because statics outlive a test, the fixture resets them
// before and after. A map, where a test needs one, must exist before the inmates' first frame,
// since their time limits are taken from it.
class RandomFights : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        Fights::ResetStatics();
        LoadingManager::SetLoadingFinished();
        Period(RoutineManager::Routines::FreeTime);
    }
    void TearDown() override {
        Fights::ResetStatics();
        RoutineManager::c_ActiveRoutine.reset();
        LoadingManager::Reset();
        AILevel::TearDown();
    }
    void Period(RoutineManager::Routines type) {
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        RoutineManager::c_ActiveRoutine->RoutineType = type;
    }
    void Map(FightFrequency frequency) {
        // LevelIndex 0 selects the single entry pushed here, which makes it the current map.
        auto* maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
        MapData map;
        map.MapID = 0;
        map.eAIFightFreq = frequency;
        maps->MapsInfo.push_back(map);
        maps->LevelIndex = 0;
    }
    Fights* Inmate(const std::string& name, engine::Vector2 at) {
        return MakeAI(name, at)->GetGameObject()->AddComponent<Fights>();
    }
    // n inmates 20 units apart on one row: none sees another.
    std::vector<Fights*> Apart(int n) {
        std::vector<Fights*> all;
        for (int i = 0; i < n; ++i) all.push_back(Inmate("Inmate" + std::to_string(i), {20.0f * i, 0.0f}));
        return all;
    }
    // Steps until a volunteer is listed, at most `limit`; -1 when none is.
    int StepsToAVolunteer(int limit) {
        // Counts from 1, so a volunteer listed in the very first frame gives 1 and -1 stays free
        // for "none".
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!Fights::PeepsWhoWantABeating.empty()) return i;
        }
        return -1;
    }
    static bool Fighting(const Fights* f, const Fights* other) {
        const auto& list = f->combat->combatants;
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& c) { return c.Get() == other->GetGameObject(); });
    }
};

TEST_F(RandomFights, TwentyInmatesCountTheSharedTimerDownOnceAStep) {
    Apart(20);
    Frames(1);
    // High enough that the 2 s counted here cannot reach zero, which would draw a new countdown
    // and spoil the difference.
    Fights::fightTimer = 50.0f;
    Frames(1);  // the counting inmate is elected: the first to see the new value
    const float before = Fights::fightTimer;
    Frames(100);
    // 100 steps of 0.02 s are 2 s. If all twenty inmates counted, the timer would drop by 40 s.
    // The tolerance covers rounding in repeated float subtraction.
    EXPECT_NEAR(before - Fights::fightTimer, 100 * 0.02f, 1e-3f) << "one physics step a step, not twenty";
}

TEST_F(RandomFights, ForceFightListsAVolunteerSoonButNotInLightsOut) {
    const std::vector<Fights*> inmates = Apart(6);
    Frames(1);
    Period(RoutineManager::Routines::LightsOut);
    Fights::ForceFight();
    // 200 steps are 4 s, ten times the 20 steps that suffice once free time begins.
    EXPECT_EQ(StepsToAVolunteer(200), -1) << "nothing in lights out";
    EXPECT_FLOAT_EQ(Fights::fightTimer, 0.0f) << "the countdown stands still";

    Period(RoutineManager::Routines::FreeTime);
    const int steps = StepsToAVolunteer(50);
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, 20) << "within a few steps";
    ASSERT_EQ(Fights::PeepsWhoWantABeating.size(), 1u);
    EXPECT_GE(Fights::fightTimer, 60.0f) << "the volunteer drew the next countdown (Low without a map)";
    EXPECT_EQ(Fights::fightsStarted, 0) << "nobody sees him";
}

TEST_F(RandomFights, TheNextInmateWhoSeesAVolunteerAttacksHimButNeverHimself) {
    Fights* early = Inmate("Early", {0.0f, 0.0f});
    Fights* late = Inmate("Late", {30.0f, 0.0f});
    Fights* attacker = Inmate("Attacker", {2.0f, 0.0f});
    Frames(1);
    // Keeps the countdown from running out, so the list holds only what the test puts there.
    Fights::fightTimer = 1000.0f;
    // The order is the point: the attacker sees early at 2 units but not late at 28. A search that
    // looked only at the last entry would find nobody.
    Fights::PeepsWhoWantABeating = {engine::Ref<engine::GameObject>(early->GetGameObject()),
                                    engine::Ref<engine::GameObject>(late->GetGameObject())};
    Frames(1);
    EXPECT_TRUE(Fighting(attacker, early)) << "the last volunteer is out of sight: an earlier one";
    EXPECT_FALSE(Fighting(early, early));
    ASSERT_EQ(Fights::PeepsWhoWantABeating.size(), 1u);
    EXPECT_EQ(Fights::PeepsWhoWantABeating[0].Get(), late->GetGameObject()) << "nobody sees him";
    EXPECT_EQ(Fights::fightsStarted, 1);

    // Alone with himself on the list, the volunteer does not attack himself.
    Fights::PeepsWhoWantABeating = {engine::Ref<engine::GameObject>(late->GetGameObject())};
    Frames(5);
    EXPECT_FALSE(late->combat->HasCombatants());
    EXPECT_EQ(Fights::PeepsWhoWantABeating.size(), 1u);

    // A volunteer that no longer exists is dropped.
    engine::Destroy(late->GetGameObject());
    // Two inmates are still there to go through the list and notice the entry whose object is
    // gone.
    Frames(2);
    EXPECT_TRUE(Fights::PeepsWhoWantABeating.empty());
}

TEST_F(RandomFights, OnHighTheFirstVolunteerComesTenToFortySecondsAfterTheStart) {
    Map(FightFrequency::High);
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // Reset after the previous round's inmates are gone, so no leftover timer or volunteer
        // reaches the next seed.
        Fights::ResetStatics();
        engine::Random::InitState(seed);
        std::vector<Fights*> inmates = Apart(5);
        // The limit of 2500 steps is 50 s, beyond the longest allowed 40.5 s. With no volunteer
        // the result is -0.02 s, which fails the lower bound.
        const float seconds = StepsToAVolunteer(2500) * 0.02f;
        EXPECT_GE(seconds, 10.0f) << "seed " << seed;
        // The countdown ends after 40 s at most; the extra half second, 25 steps, is for the
        // lottery to find a volunteer.
        EXPECT_LE(seconds, 40.5f) << "seed " << seed;
        for (Fights* f : inmates) engine::Destroy(f->GetGameObject());
        // Lets the destruction take effect before the next five are placed at the same spots.
        Frames(1);
    }
}

// One row of the frequency table. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct FrequencyCase {
    const char* name;
    FightFrequency frequency;
    float min, max;
};

// WithParamInterface only adds the parameter; the fixture already brings the gtest base class, and
// TestWithParam would bring it in a second time.
class FightFrequencies : public RandomFights, public testing::WithParamInterface<FrequencyCase> {};

TEST_P(FightFrequencies, TheMapSetsTheBounds) {
    const FrequencyCase& c = GetParam();
    Map(c.frequency);
    Fights* f = Inmate("Inmate", {0.0f, 0.0f});
    // Values that no known frequency uses. Low, Medium and High must overwrite them, while the
    // unknown value 9 must leave 1 and 2 standing.
    f->MinFightTime = 1.0f;
    f->MaxFightTime = 2.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(f->MinFightTime, c.min);
    EXPECT_FLOAT_EQ(f->MaxFightTime, c.max);
    // The frame that draws the countdown may also count one step of 0.02 s off it, so a draw at
    // the minimum can read slightly lower.
    EXPECT_GE(Fights::fightTimer, c.min - 0.02f);
    EXPECT_LE(Fights::fightTimer, c.max);
}

INSTANTIATE_TEST_SUITE_P(Cases, FightFrequencies,
                         testing::Values(FrequencyCase{"Low", FightFrequency::Low, 60.0f, 120.0f},
                                         FrequencyCase{"Medium", FightFrequency::Medium, 30.0f, 90.0f},
                                         FrequencyCase{"High", FightFrequency::High, 10.0f, 40.0f},
                                         FrequencyCase{"Unknown", static_cast<FightFrequency>(9), 1.0f,
                                                       2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

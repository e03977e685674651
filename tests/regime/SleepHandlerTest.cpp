// Sleeping through the night: when the player wakes, what the reset raises, the fade and the save.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "regime/SleepHandler.h"
#include "regime/WorldDayNight.h"
#include "regime/WorldTime.h"
#include "world/CameraFade.h"

namespace {

using Save = SaveGame::SaveState;

// Tenth-of-a-second frames: the two-second fade takes 20 of them.
class SleepHandlerTest : public ::testing::Test {
protected:
    // Every manager exists before the single frame that follows, and loading is declared finished
    // only after that frame. The subscriptions come last, so the counters record only what is
    // raised from then on.
    SleepHandlerTest() : m_App(0.1) {
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        engine::GameObject::Create("Managers")->AddComponent<AIWorldEventMan>();
        clock = engine::GameObject::Create("WorldTime")->AddComponent<WorldTime>();
        fade = engine::GameObject::Create("ScreenEffects")->AddComponent<CameraFade>();
        fade->bEnableLoadingFadeIn = false;
        light = engine::GameObject::Create("WorldLight")->AddComponent<WorldDayNight>();
        saves = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
        // The registry's own frame would write the file: it stays off so the request can be read.
        saves->SetEnabled(false);
        engine::GameObject* p = engine::GameObject::Create("Player");
        p->SetTag("Player");
        stats = p->AddComponent<CharacterStats>();
        p->AddComponent<Character>();
        player = p->AddComponent<Player>();
        sleeper = engine::GameObject::Create("SleepHandler")->AddComponent<SleepHandler>();
        m_App.Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
        AIWorldEventMan::WorldReset.Subscribe(this, &SleepHandlerTest::OnReset);
        AIWorldEventMan::LightsOut.Subscribe(this, &SleepHandlerTest::OnLightsOut);
        // Copied at the moment the day changes, because SleepThrough keeps running frames
        // afterwards and the clock may have moved on by the time a test looks.
        WorldTime::NextDay.Add([this] {
            wokeDay = WorldTime::day;
            wokeHour = WorldTime::hours;
            wokeMinute = WorldTime::minutes;
        });
        player->EnableInput();
    }
    // The hour is kept to show the order of reset and jump: a 23:30 bedtime must give 23 here,
    // whereas a reset after the jump would give 7.
    void OnReset() {
        ++resets;
        resetHour = WorldTime::hours;
    }
    // Each LightsOut overwrites the flag, so one raised before the reset leaves it false and a
    // later one can still turn it true.
    void OnLightsOut() { lightsOutAfterReset = resets > 0; }
    // Frames until the sequence has given the input back (at most limit); false when it has not.
    bool SleepThrough(int limit = 200) {
        // At 0.1 s a frame the default limit is 20 seconds of game time, ample for two-second
        // fades.
        for (int i = 0; i < limit; ++i) {
            m_App.Frames(1);
            // Enabled input alone does not prove the night is over, so a reset must have been
            // counted too. A test that sleeps more than once has to zero resets before each night.
            if (resets > 0 && player->IsInputEnabled()) return true;
        }
        return false;
    }

    test::QuietLog m_Quiet;
    test::TestApp m_App;
    WorldTime* clock = nullptr;
    CameraFade* fade = nullptr;
    WorldDayNight* light = nullptr;
    SaveGame* saves = nullptr;
    CharacterStats* stats = nullptr;
    Player* player = nullptr;
    SleepHandler* sleeper = nullptr;
    int resets = 0, resetHour = -1;
    // The clock as the jump left it.
    int wokeDay = -1, wokeHour = -1, wokeMinute = -1;
    bool lightsOutAfterReset = false;
};

// A bedtime (h:m) and the day number expected on waking.
struct WakeCase {
    const char* name;
    int h, m;
    int day;
};

// GoogleTest finds this by argument lookup and prints it for a failing case in place of raw bytes.
void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.h << ":" << c.m << " wakes on day " << c.day;
}

class SleepAndSave : public SleepHandlerTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(SleepAndSave, WakesAtTheDaysStartAndSaves) {
    clock->SetTime(GetParam().h, GetParam().m);
    m_App.Frames(1);
    // Fatigue starts high and the saved routine starts as JobTime, so the checks below can only
    // pass if the night changes both.
    stats->fatigue(90.0f);
    saves->m_SavedInRoutine = RoutineManager::RoutineSubTypes::JobTime;
    sleeper->SaveAndSleep();
    // No frame has run since the call: input is taken and the fade begun inside SaveAndSleep
    // itself.
    EXPECT_FALSE(player->IsInputEnabled());
    EXPECT_TRUE(fade->isFading());
    ASSERT_TRUE(SleepThrough());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(resetHour, GetParam().h) << "the world resets before the clock moves";
    EXPECT_TRUE(lightsOutAfterReset);
    EXPECT_EQ(wokeDay, GetParam().day);
    EXPECT_EQ(wokeHour, 7);
    EXPECT_EQ(wokeMinute, 50);
    EXPECT_FALSE(light->m_IsNight) << "the day event follows the jump";
    EXPECT_LE(stats->fatigue(), stats->fatigueBaseline);
    EXPECT_EQ(saves->m_SaveState, Save::Save);
    EXPECT_EQ(saves->m_SavedInRoutine, RoutineManager::RoutineSubTypes::LightsOut) << "a start-of-day save";
    EXPECT_LT(fade->currentFade(), SleepHandler::kCoveredFade) << "the screen is clear again";
}

// From 23:30 the jump to 7:50 crosses midnight, so day 1 becomes 2. At 2:00 the day has already
// turned and stays 1. 7:55 is past the waking time, yet the clock goes back five minutes on the
// same day instead of on to day 2.
INSTANTIATE_TEST_SUITE_P(Bedtimes, SleepAndSave,
                         testing::Values(WakeCase{.name = "BeforeMidnight", .h = 23, .m = 30, .day = 2},
                                         WakeCase{.name = "AfterMidnight", .h = 2, .m = 0, .day = 1},
                                         WakeCase{.name = "AfterTheStart", .h = 7, .m = 55, .day = 1}),
                         [](const testing::TestParamInfo<WakeCase>& i) { return std::string(i.param.name); });

TEST_F(SleepHandlerTest, AnInfirmaryNightOnABlackScreenHasNoSecondFadeAndNoSave) {
    clock->SetTime(23, 10);
    // One frame's worth of fade, so the two frames below finish it and the screen is fully covered
    // before the sleep starts.
    fade->fadeTime = 0.1f;
    fade->FadeToTexture();
    m_App.Frames(2);
    ASSERT_FALSE(fade->isFading());
    ASSERT_GT(fade->currentFade(), SleepHandler::kCoveredFade) << "the knock-out's black screen";
    sleeper->SleepNoSave();
    EXPECT_FALSE(fade->isFading()) << "no second fade";
    // With the screen already covered there is no fade to wait for, so a single frame reaches the
    // reset.
    m_App.Frames(1);
    EXPECT_EQ(resets, 1) << "the reset runs at once";
    EXPECT_EQ(wokeDay, 2);
    EXPECT_EQ(wokeHour, 7);
    EXPECT_EQ(wokeMinute, 57) << "the infirmary's time";
    EXPECT_NE(saves->m_SaveState, Save::Save);
    ASSERT_TRUE(SleepThrough());
}

TEST_F(SleepHandlerTest, NoSaveIsAskedWhileOneRunsOrWhenSavingIsOff) {
    for (const Save running : {Save::Save, Save::Load}) {
        resets = 0;
        clock->SetTime(23, 0);
        saves->m_SaveState = running;
        // While a save is running, the state would read Save whether or not a second request was
        // made. The routine tells them apart, since a request would turn JobTime into LightsOut.
        saves->m_SavedInRoutine = RoutineManager::RoutineSubTypes::JobTime;
        sleeper->SaveAndSleep();
        ASSERT_TRUE(SleepThrough());
        EXPECT_EQ(saves->m_SaveState, running);
        EXPECT_EQ(saves->m_SavedInRoutine, RoutineManager::RoutineSubTypes::JobTime) << "untouched";
    }
    resets = 0;
    // With the state Inactive nothing else is in progress, so only the disabled flag can hold the
    // request back.
    saves->m_SaveState = Save::Inactive;
    saves->SetSaveEnabled(false);
    sleeper->SaveAndSleep();
    ASSERT_TRUE(SleepThrough());
    EXPECT_EQ(saves->m_SaveState, Save::Inactive);
}

}  // namespace

// The game clock: midnight, setting and advancing, the text forms, pausing, the lockdown
// countdown, and time stamps.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "TestApp.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIRoot.h"
#include "framework/AIWorldEventMan.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "regime/LockdownTimer.h"
#include "regime/SolitaryManager.h"
#include "regime/TimeStamp.h"
#include "regime/WorldTime.h"

namespace {

// Each test gets a fresh fixture, so nextDays starts from zero. The app member is built before the
// constructor body, which needs it running to create the manager and clock objects. One frame has
// already passed when a test body begins.
class WorldTimeTest : public ::testing::Test {
protected:
    explicit WorldTimeTest(double dt = 1.0 / 60.0) : app(dt) {
        engine::GameObject::Create("Managers")->AddComponent<AIWorldEventMan>();
        clock = engine::GameObject::Create("WorldTime")->AddComponent<WorldTime>();
        // NextDay is reached through the class, not the clock instance, and the handler only
        // counts, so tests can tell one raise from several.
        WorldTime::NextDay.Add([this] { ++nextDays; });
        app.Frames(1);
    }
    test::TestApp app;
    WorldTime* clock = nullptr;
    int nextDays = 0;
};

// From 23:59 there are 60 game seconds left, and a frame adds 86 / 60, about 1.43, so the 42nd
// frame crosses midnight with a fraction to spare.
TEST_F(WorldTimeTest, AFrameAcrossMidnightLandsOnMidnightOfTheNextDay) {
    clock->SetTime(23, 59);
    int frames = 0;
    // The cap of 100 frames turns a clock that never crosses into a failed assertion instead of an
    // endless loop.
    while (WorldTime::day == 1 && frames < 100) {
        app.Frames(1);
        ++frames;
    }
    ASSERT_EQ(WorldTime::day, 2) << "a minute is 42 frames at 86 game seconds a second";
    EXPECT_EQ(clock->GetTotalGameSeconds(), 0.0f) << "the rest of the crossing frame is dropped";
    EXPECT_EQ(WorldTime::seconds, 0);
    EXPECT_EQ(WorldTime::hours, 0);
    EXPECT_EQ(WorldTime::minutes, 0);
    EXPECT_EQ(nextDays, 1);
    // One more frame brings the total to about 1.43 game seconds, which the whole-number field
    // shows as 1. A second raise of NextDay here would mean midnight was handled twice.
    app.Frames(1);
    EXPECT_EQ(WorldTime::seconds, 1);
    EXPECT_EQ(nextDays, 1);
}

TEST_F(WorldTimeTest, SettingTheTimeRaisesNothingAdvancingRaisesNextDayEvenForNoDays) {
    clock->SetTime(12, 37);
    EXPECT_EQ(WorldTime::seconds, 12 * 3600 + 37 * 60);
    EXPECT_EQ(nextDays, 0);
    // The first argument is added to the day, while the other two replace the time. With zero days
    // the clock goes back from 12:37 to 08:00 on day 1, and NextDay is still raised.
    clock->AdvanceTime(0, 8, 0);
    EXPECT_EQ(WorldTime::day, 1);
    EXPECT_EQ(WorldTime::hours, 8);
    EXPECT_EQ(WorldTime::minutes, 0);
    EXPECT_EQ(nextDays, 1);
    // Skipping three days moves day 1 to day 4 but raises NextDay once for the call, not once per
    // day.
    clock->AdvanceTime(3, 7, 50);
    EXPECT_EQ(WorldTime::day, 4);
    EXPECT_EQ(WorldTime::GetAsString(), "07:50");
    EXPECT_EQ(nextDays, 2);
}

// Both parts are padded to two digits and nothing is carried over: 60 minutes stay "10:60" and do
// not become "11:00".
TEST_F(WorldTimeTest, TextForms) {
    struct Case {
        int hours, minutes;
        const char* text;
    } cases[] = {{5, 7, "05:07"}, {12, 0, "12:00"}, {0, 0, "00:00"}, {23, 59, "23:59"}, {10, 60, "10:60"}};
    for (const Case& c : cases) EXPECT_EQ(WorldTime::GetAsString(c.hours, c.minutes), c.text);
    WorldTime::LockdownTimer = 2 * 3600 + 59 * 60 + 40;
    EXPECT_EQ(WorldTime::GetLockdownTimerAsString(), "02:59") << "the seconds are cut, not rounded";
    WorldTime::LockdownTimer = 0;
    EXPECT_EQ(WorldTime::GetLockdownTimerAsString(), "00:00");
}

TEST_F(WorldTimeTest, PauseTimeSetsTheRateFromItsArgument) {
    clock->SetTime(10, 0);
    // Two pauses followed by one resume must leave the clock running, so the pause is a state and
    // not a count.
    clock->PauseTime(true);
    clock->PauseTime(true);
    app.Frames(60);
    EXPECT_TRUE(clock->isTimePaused()) << "a second pause keeps the clock stopped";
    EXPECT_EQ(WorldTime::seconds, 36000);
    clock->PauseTime(false);
    app.Frames(60);
    // Sixty frames of 1/60 make one real second, worth 86 game seconds at the normal rate.
    EXPECT_NEAR(clock->GetTotalGameSeconds(), 36000 + 86, 0.1);
    clock->FastForwardTime(true);
    app.Frames(60);
    // The fast second is expected to add 86 + 2800 game seconds to the 36086 already reached. The
    // wider tolerance allows for float error summed over larger steps.
    EXPECT_NEAR(clock->GetTotalGameSeconds(), 36000 + 86 + 86 + 2800, 1.0);
}

TEST(WorldTimeConversions, RealSecondsAndGameTime) {
    // One game hour is 3600 / 86, about 41.86 real seconds.
    EXPECT_FLOAT_EQ(WorldTime::ConvertGameTimeToSeconds(1, 0, 0), 3600.0f / 86.0f);
    int h = 0, m = 0, s = 0;
    // The fraction is cut before scaling: 8600 is 2 * 3600 + 23 * 60 + 20. Scaling 100.9 first
    // would give about 8677 game seconds, or 02:24:37.
    WorldTime::ConvertSecondsToGameTime(100.9f, h, m, s);  // 100 real seconds: 8600 game seconds
    EXPECT_EQ(h, 2);
    EXPECT_EQ(m, 23);
    EXPECT_EQ(s, 20);
}

// Quarter-second frames: 21.5 game seconds each, so a lockdown lasts about 500 frames.
class LockdownCountdownTest : public WorldTimeTest {
protected:
    LockdownCountdownTest() : WorldTimeTest(0.25) {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        engine::UIRoot::Create("UI Root", 720);
        UIPanelManager::Instance()->m_MessageBoxTemplate =
            engine::Resources::Load<engine::Template>(MessageBox::kTemplatePath);
        solitary = engine::GameObject::Create("Solitary")->AddComponent<SolitaryManager>();
        solitary->StartManager();
        engine::GameObject* label = engine::GameObject::Create("LockdownTimer");
        clock->ldTimer = label->AddComponent<LockdownTimer>();
        // The label starts hidden so that the tests can see the lockdown itself show it.
        label->SetActive(false);
        AIWorldEventMan::RoutineEnded.Subscribe(this, &LockdownCountdownTest::Ended);
    }
    void Ended() { ++routineEnded; }
    // Answers the box so the game runs on; false when none is shown.
    static bool DismissBox() {
        auto boxes = engine::FindObjectsOfType<MessageBox>();
        if (boxes.empty()) return false;
        boxes.front()->YesButtonPressed();
        return true;
    }
    test::QuietLog quiet;
    SolitaryManager* solitary = nullptr;
    int routineEnded = 0;
};

// At 21.5 game seconds a frame, 10800 falls below 1800 after 419 frames, at 1791.5, and runs out
// after 503. The limit of 700 frames leaves room for both.
TEST_F(LockdownCountdownTest, WarnsOnceWithHalfAnHourLeftThenEndsTheRoutineAndSendsToSolitary) {
    AIWorldEventMan::TriggerLockdown();
    EXPECT_EQ(WorldTime::LockdownTimer, 10800.0f);
    EXPECT_EQ(WorldTime::LockdownWarningTime, 1800.0f);
    EXPECT_TRUE(clock->ldTimer->GetGameObject()->ActiveSelf()) << "the countdown label shows";
    clock->PauseTime(true);  // the countdown runs at the base rate whatever the clock does
    int warnings = 0;
    for (int frame = 0; frame < 700 && routineEnded == 0; ++frame) {
        app.Frames(1);
        // Boxes count as warnings only while time is left, so one shown at the expiry is not
        // counted. Every box found is answered and counted, so a repeated warning would fail the
        // check for exactly one.
        if (WorldTime::LockdownWarned && WorldTime::LockdownTimer > 0 && DismissBox()) {
            ++warnings;
            EXPECT_LT(WorldTime::LockdownTimer, 1800.0f);
            // The margin of 22 is just over one frame's 21.5 game seconds, so a warning even one
            // frame late falls outside it.
            EXPECT_GT(WorldTime::LockdownTimer, 1800.0f - 22.0f) << "warned in the frame it fell below";
        }
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(routineEnded, 1) << "the expiry ends the routine";
    EXPECT_EQ(solitary->cause, SolitaryManager::SolitaryCause::Lockdown);
    // The last step would overshoot to about -14.5, so an exact zero shows the timer does not stay
    // negative.
    EXPECT_EQ(WorldTime::LockdownTimer, 0.0f);
    EXPECT_FALSE(clock->ldTimer->GetGameObject()->ActiveSelf());
    app.Frames(10);
    EXPECT_EQ(routineEnded, 1) << "a countdown that has ended stays ended";
}

TEST_F(LockdownCountdownTest, AnyRoutineEndEndsTheCountdownQuietly) {
    AIWorldEventMan::TriggerLockdown();
    app.Frames(5);
    // Five frames take 107.5 game seconds, leaving 10692.5, which is 2 hours, 58 minutes and 12.5
    // seconds.
    EXPECT_EQ(clock->ldTimer->strTimer, "02:58") << "the label reads the time left";
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(WorldTime::LockdownTimer, 0.0f);
    EXPECT_FALSE(clock->ldTimer->GetGameObject()->ActiveSelf());
    // This is longer than the 503 frames a full countdown needs, so one still running unseen would
    // have expired and set the cause.
    app.Frames(600);
    EXPECT_EQ(solitary->cause, SolitaryManager::SolitaryCause::INVALID);
    EXPECT_FALSE(DismissBox()) << "no warning after the end";
}

TEST(TimeStamps, PeriodsAndElapsedTime) {
    // A single argument is a total in seconds, split into whole days and a remainder; two
    // arguments are the day and its seconds.
    const TimeStamp period(86400 + 3600);
    EXPECT_EQ(period.day, 1);
    EXPECT_EQ(period.seconds, 3600);
    EXPECT_FALSE(TimeStamp().IsSet());
    EXPECT_TRUE(TimeStamp(0, 1).IsSet());

    // Across midnight, 3600 seconds before it and 3600 after make 7200. From day 1 at 100 to day 3
    // at 50 is two days less 50 seconds, so one day and 86350 seconds. An end before the start
    // gives zero, never a negative period.
    struct Case {
        const char* name;
        TimeStamp start, end;
        int day, seconds;
    } cases[] = {
        {"across midnight", {2, 23 * 3600}, {3, 3600}, 0, 7200},
        {"over two days", {1, 100}, {3, 50}, 1, 86350},
        {"the same day ignores the days", {5, 1000}, {5, 4000}, 0, 3000},
        {"an end on an earlier day is empty", {3, 100}, {2, 5000}, 0, 0},
    };
    for (const Case& c : cases) {
        const TimeStamp d = TimeStamp::GetElapsedTime(c.start, c.end);
        EXPECT_EQ(d.day, c.day) << c.name;
        EXPECT_EQ(d.seconds, c.seconds) << c.name;
    }
}

}  // namespace

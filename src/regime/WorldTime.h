// The game clock: day and time of day, read directly by every subsystem, midnight, bed time, the
// lockdown countdown and the clock's save record.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "framework/Saveable.h"
#include "regime/RoutineManager.h"

class LockdownTimer;

// One component on the level object "WorldTime". The readings are class-wide. The clock runs from
// its creation (it does not wait for the level to load) on the scaled frame time, so it stands
// while a panel pauses the game; in the tutorial level it never moves by itself.
class WorldTime : public engine::Component, public Saveable {
public:
    // Game seconds per real second.
    static float gameSecondsPerSecond;
    // Raised at midnight and by AdvanceTime. Emptied when a clock is created.
    static engine::Event<> NextDay;

    // Game seconds left of the running lockdown; 0 when there is none.
    static float LockdownTimer;
    // Below this many seconds left the lockdown warning is shown.
    static float LockdownWarningTime;
    static bool LockdownWarned;

    // Whole game seconds since midnight, 0 to 86399 (not the seconds of the minute).
    static int seconds;
    // Minute of the hour, 0 to 59.
    static int minutes;
    // Hour of the day, 0 to 23.
    static int hours;
    // Day counter; 1 on a new level.
    static int day;

    // The countdown label, shown only during a lockdown (scene data).
    engine::Ref<::LockdownTimer> ldTimer;
    int LockdownLengthInGameHours = 3;
    // How long after a lockdown began its warning comes.
    int LockdownWarningGameHour = 2;
    int LockdownWarningGameMinute = 30;

    // The map's schedule, taken from the routine manager on "AIManagers" at first use (looked up
    // again while there is none). Null without one.
    static const RoutineManager::RoutineConfigClass* routineConfigClass();
    // The start hour of the schedule's last period (lights out) and the schedule's start hour,
    // cached; -1 while not known (IsPastBedTime then looks for the schedule).
    static int LightsOutHour;
    static int StartHour;

    // False until the level has finished loading; then hours >= LightsOutHour or hours <
    // StartHour + 1. Without a schedule (-1) every hour counts as bed time.
    static bool IsPastBedTime();

    // The level's clock; null when there is none.
    static WorldTime* GetInstance() { return s_Instance; }

    // targetHours:targetMins:00 of the current day; no event. Hours wrap into 0..23 and minutes
    // into 0..59 (negative values from the top).
    void SetTime(int targetHours, int targetMins);
    // SetTime, then targetDays added to the day and NextDay raised (also for 0 days).
    void AdvanceTime(int targetDays, int targetHours, int targetMins);
    // Real seconds the game duration takes at the base rate.
    static float ConvertGameTimeToSeconds(int iGameHours, int iGameMinutes, int iGameSeconds);
    // The game duration of whole real seconds (the fraction dropped).
    static void ConvertSecondsToGameTime(float seconds, int& iGameHours, int& iGameMinutes,
                                         int& iGameSeconds);
    float GetCurrentHour() const { return static_cast<float>(hours); }
    // "HH:MM" of the clock, and of any hours and minutes from 0 to 60 (other values are shown
    // clamped to that range).
    static const std::string& GetAsString();
    static const std::string& GetAsString(int inHours, int inMinutes);
    // "HH:MM" of the lockdown time left (whole seconds, rounded down).
    static const std::string& GetLockdownTimerAsString();
    // Stops (true) or restarts (false) the clock.
    void PauseTime(bool bPaused);
    void FastForwardTime(bool bFF) { m_fastForward = bFF; }
    bool isTimePaused() const { return m_currGameSecondsPerSecond == 0.0f; }
    bool isFastForward() const { return m_fastForward; }
    // Game seconds since midnight with their fraction.
    float GetTotalGameSeconds() const { return m_fTotalGameSeconds; }

    // Handlers of the bus: Lockdown starts the countdown, the next RoutineEnded ends it.
    void LockdownBegin();
    void LockdownEnd();

    // Save id "WorldTime". Typed text: "Day", "Routine" (the active period), and "Hours" and
    // "Minutes": the active period's start hour and 0 for a save made in a period, the schedule's
    // start time for a start-of-day save (left out when there is none). XML: only "Day". A day
    // that is missing or not positive gives day 1; a missing time or one outside the day gives
    // the schedule's start (both logged unless simply missing).
    std::string GetSID() override { return "WorldTime"; }
    void DescribeRecord(SaveArchive& record) override;

    static void DescribeFields(engine::FieldTable<WorldTime>& f);

    WorldTime();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One frame of the clock: fast-forward, the rate, midnight, the readings.
    void Advance(float dt);
    void RunLockdownCountdown(float dt);
    // The readings from m_fTotalGameSeconds.
    void ComputeReadings();
    // The schedule's start time, or the time the clock starts with when there is none.
    static void ScheduleStart(int& h, int& m);
    void ReadTimeOfSave(SaveArchive& record, int savedDay);
    static int CheckedDay(int savedDay);
    static void ShowLockdownLabel(bool show);

    static WorldTime* s_Instance;
    static std::shared_ptr<RoutineManager::RoutineConfigClass> s_RoutineConfig;

    float m_fTotalGameSeconds = 0.0f;
    float m_currGameSecondsPerSecond = 86.0f;
    bool m_fastForward = false;
    bool m_LockdownEndSubscribed = false;
    // A loaded save's lockdown: the time it had left and whether its warning had shown, taken by
    // the lockdown the routine manager starts again.
    struct ResumedLockdown {
        float left = 0.0f;
        bool warned = false;
    };
    std::optional<ResumedLockdown> m_ResumedLockdown;
};

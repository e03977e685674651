// The prison's daily routine: the schedules, the period of the hour, its events, lockdowns and music.
#pragma once

#include <memory>
#include <string>

#include <vector>

#include "characters/PlayerLocation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "framework/BaseManager.h"
#include "framework/Saveable.h"

// The level's routine manager, on the object "AIManagers". Each frame after loading it finds the
// period of the schedule that holds the clock's hour; when that changes it raises RoutineEnded,
// then the new period's event, then charges the guards' heat when the player skipped the period
// before. A lockdown request raises RoutineEnded, makes the lockdown period active and raises
// Lockdown; the next RoutineEnded ends it and the period of the hour begins again.
class MapData;

class RoutineManager : public BaseManager, public Saveable {
public:
    enum class Routines : int {
        RollCall = 0,
        MealTime = 1,
        JobTime = 2,
        FreeTime = 3,
        Excercise = 4,
        ShowerTime = 5,
        LightsOut = 6,
        Lockdown = 7,
        NumRoutines = 8,  // also: no period
    };
    enum class RoutineSubTypes : int {
        NoRoutine = 0,
        MorningRollCall = 1,
        MidDayRollCall = 2,
        EveningRollCall = 3,
        BreakfastTime = 4,
        LunchTime = 5,
        DinnerTime = 6,
        JobTime = 7,
        MorningFreeTime = 8,
        AfternoonFreeTime = 9,
        EveningFreeTime = 10,
        ExcerciseTime = 11,
        ShowerTime = 12,
        LightsOut = 13,
    };
    // The kinds of agents that routine places and patrols are kept for; NumAgentTypes is "none".
    enum class AgentTypes : int {
        Guard = 0,
        Inmate = 1,
        JobOfficer = 2,
        Medic = 3,
        RoofSpotlight = 4,
        Jeep = 5,
        Zombie = 6,
        ZombieGuard = 7,
        NumAgentTypes = 8,
    };

    // An hour that is no time of day.
    static constexpr int kInvalidTime = 25;

    // Hours h with start <= h < end; end < start wraps past midnight.
    struct TimeSpan {
        static constexpr const char* kRecordName = "TimeSpan";
        int start = kInvalidTime;
        int end = kInvalidTime;
        // Whether the span holds the hour h (0 to 23).
        bool Holds(int h) const;
        static void DescribeFields(engine::FieldTable<TimeSpan>& f);
    };

    // One period of a schedule.
    class RoutinePeriod {
    public:
        static constexpr const char* kRecordName = "RoutinePeriod";
        Routines RoutineType = Routines::NumRoutines;
        RoutineSubTypes RoutineSubType = RoutineSubTypes::NoRoutine;
        std::string TextKey = "Text.";
        TimeSpan TimeOfRoutine;
        bool CanBeUsedForQuests = false;
        engine::AudioClip* RoutineMusic = nullptr;
        float MusicVolume = 1.0f;
        float FadeInTime = 1.0f;   // seconds
        float FadeOutTime = 1.0f;  // seconds
        // Index in the distraction-favour periods; -1 when not one of them.
        int ID = -1;

        int GetID() const { return ID; }
        void SetID(int iID) { ID = iID; }
        static void DescribeFields(engine::FieldTable<RoutinePeriod>& f);
    };

    // One map's schedule: its periods in day order (each starts at or after the end of the one
    // before; only the last, lights out, may wrap past midnight) covering every hour once.
    class RoutineConfigClass {
    public:
        static constexpr const char* kRecordName = "RoutineConfigClass";
        std::string RoutineName;
        // When a day starts: a new game, waking up, after solitary.
        int startHour = 7;
        int startMin = 50;
        // When a night in the infirmary ends.
        int startHourInfirm = 7;
        int startMinInfirm = 57;
        engine::AudioClip* defaultMusic = nullptr;
        std::vector<RoutinePeriod> routines;
        static void DescribeFields(engine::FieldTable<RoutineConfigClass>& f);
    };

    // The schedules by RoutineConfig value (scene data; 12 empty ones by default). The scene lists
    // them in RoutineConfig order; a map whose entry is missing or empty has no routine.
    std::vector<RoutineConfigClass> CustomRoutines;
    // The period of a lockdown (scene data; its kind is Lockdown).
    RoutinePeriod m_Lockdown;

    // The active period: a copy of the schedule's period (or of the lockdown period), so changing
    // it leaves the schedule alone. A default one (NumRoutines, no hours) once a manager is
    // created and after a lockdown; none before and after a level.
    static std::shared_ptr<RoutinePeriod> c_ActiveRoutine;
    // The map's schedule, checked; none before the manager starts, or when the map's schedule is
    // missing or broken (the clock runs, no period begins).
    static std::shared_ptr<RoutineConfigClass> c_MapRoutine;
    // Played in job time by a player without a job, when set.
    static engine::AudioClip* m_DefaultMusic;
    // A lockdown was asked for.
    static bool m_bNeedToLockDown;
    // The schedule's periods with CanBeUsedForQuests, in schedule order, and those of them that
    // are not free time (each one's ID is its index here). They point into c_MapRoutine.
    static std::vector<RoutinePeriod*> QuestValidRoutines;
    static std::vector<RoutinePeriod*> DistractionQuestValidRoutines;

    // The active period's kind; NumRoutines when there is none.
    static Routines ActiveRoutineType();
    // Overwrites the active period's kind (nothing without an active period).
    static void SetActiveRoutineType(Routines type);
    // The active period's named period; NoRoutine when there is none.
    static RoutineSubTypes GetCurrentRoutinePeriod();
    static std::shared_ptr<RoutinePeriod> GetActiveRoutine() { return c_ActiveRoutine; }
    // The active period's text key; "" when there is none or its kind is NumRoutines.
    static std::string GetActiveRoutineTextKey();
    static std::shared_ptr<RoutineConfigClass> GetMapRoutine() { return c_MapRoutine; }
    // Game minutes since the active period's start hour: (hours - start) x 60 + minutes, plus 24
    // hours when the span wraps past midnight and the clock is before its end hour; 10000 when no
    // period is active or it is a lockdown.
    static int HowManyMinutesAreWeIntoTheRoutine();
    // Lights out after its first hour: the active period is LightsOut and the clock's hour is not
    // the period's start hour.
    static bool IsSuperLightsOut();
    // The clock text key of a period ("Text.Clock.RollCall" for MorningRollCall...);
    // "GetSubRoutineString:NoRoutine" for NoRoutine, "GetSubRoutineString:Unknown" above 13.
    static std::string GetSubRoutineString(RoutineSubTypes period);
    // Where the player must be in a period: roll calls Rollcall, meals MealHall, job time Job,
    // exercise Gym, showers Shower, lights out PlayerCell; free time, NoRoutine and values above 13
    // NowhereSpecial.
    static PlayerLocation GetRoutinePeriodLocation(RoutineSubTypes period);
    // The active period's music clip, volume and fade times; in job time the default music
    // instead when it is set and the player has no job. Without an active period: no clip,
    // volume 1, fades of 1 s. No side effect.
    static void GetActiveRoutineMusicSettings(engine::AudioClip*& clip, float& volume, float& fadeInTime,
                                              float& fadeOutTime);
    // Asks for a lockdown, applied at the manager's next frame; ignored in the tutorial level and
    // during a lockdown.
    static void LockdownStarted();
    // The period the schedule gives the clock's hour, whatever is active (a lockdown keeps the
    // period it interrupted here); NoRoutine without a schedule.
    static RoutineSubTypes GetScheduledRoutinePeriod();
    // That period itself; null without a schedule or a period for the hour.
    static const RoutinePeriod* GetScheduledRoutine();
    // A lockdown is under way or asked for (it begins in the manager's next frame).
    // The class-wide period state back to a fresh process's (GameWideState).
    static void ResetStatics();
    static bool IsLockdownUnderWay() {
        return ActiveRoutineType() == Routines::Lockdown || m_bNeedToLockDown;
    }
    // A random favour period (of the distraction periods when asked); null when there is none.
    static RoutinePeriod* GetRandomQuestValidRoutinePeriod(bool isDistractionQuest);
    // The distraction period with that ID, else the first one; null when there are none.
    static RoutinePeriod* GetDistractionPeriodByID(int iID);
    // The index of the first period of the schedule whose span holds the hour; -1 for none.
    static int FindPeriodIndex(const RoutineConfigClass& schedule, int hour);
    // What is wrong with a schedule: periods out of day order, hours held by no period or by two,
    // a period of no known kind. Empty when it is sound.
    static std::vector<std::string> CheckSchedule(const RoutineConfigClass& schedule);

    // Save id "RoutineManager": an empty record (the clock's record holds the period); XML
    // writes Dummy="Yaya".
    std::string GetSID() override { return "RoutineManager"; }
    void DescribeRecord(SaveArchive& record) override;

    static void DescribeFields(engine::FieldTable<RoutineManager>& f);

    RoutineManager();
    void Awake() override;
    void OnDestroy() override;
    void StartManager() override;
    void UpdateManager() override;

    // Handler of the RoutineEnded that follows a lockdown.
    void LockdownEnded();

private:
    // Takes the map's schedule, its music and favour lists.
    void TakeMapSchedule();
    void TakeMapMusic(const MapData& map);
    static void HandleEventTriggers(Routines type);
    // The map's skipped-period heat when the period that ended ran and the player never was at
    // its place (a period spent in solitary excepted).
    static void ChargeSkippedRoutine(bool periodRan);

    // The index in c_MapRoutine of the active period; -1 for none.
    static int s_ActiveIndex;
};

ENGINE_ENUM_NAMES(RoutineManager::Routines, RollCall, MealTime, JobTime, FreeTime, Excercise, ShowerTime,
                  LightsOut, Lockdown, NumRoutines)
ENGINE_ENUM_NAMES(RoutineManager::RoutineSubTypes, NoRoutine, MorningRollCall, MidDayRollCall,
                  EveningRollCall, BreakfastTime, LunchTime, DinnerTime, JobTime, MorningFreeTime,
                  AfternoonFreeTime, EveningFreeTime, ExcerciseTime, ShowerTime, LightsOut)
ENGINE_ENUM_NAMES(RoutineManager::AgentTypes, Guard, Inmate, JobOfficer, Medic, RoofSpotlight, Jeep, Zombie,
                  ZombieGuard, NumAgentTypes)

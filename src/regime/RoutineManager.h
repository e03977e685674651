// The prison's daily routine: the kinds of period, the active period and its music.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldCodec.h"
#include "framework/BaseManager.h"

// So far the shared enumerations, the active period and its music; the schedules, the clock
// search and the lockdown come with the rest of the regime.
class RoutineManager : public BaseManager {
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
        int start = kInvalidTime;
        int end = kInvalidTime;
    };

    // One period of a schedule.
    class RoutinePeriod {
    public:
        Routines RoutineType = Routines::NumRoutines;
        RoutineSubTypes RoutineSubType = RoutineSubTypes::NoRoutine;
        std::string TextKey = "Text.";
        TimeSpan TimeOfRoutine;
        bool CanBeUsedForQuests = false;
        engine::AudioClip* RoutineMusic = nullptr;
        float MusicVolume = 1.0f;
        float FadeInTime = 1.0f;   // seconds
        float FadeOutTime = 1.0f;  // seconds
        int ID = -1;

        int GetID() const { return ID; }
        void SetID(int iID) { ID = iID; }
    };

    // The active period; a default one (NumRoutines) once a manager is created, none before and
    // after.
    static std::shared_ptr<RoutinePeriod> c_ActiveRoutine;
    // Played in job time by a player without a job, when set.
    static engine::AudioClip* m_DefaultMusic;

    // The active period's kind; NumRoutines when there is none.
    static Routines ActiveRoutineType();
    // Overwrites the active period's kind (nothing without an active period).
    static void SetActiveRoutineType(Routines type);
    // The active period's named period; NoRoutine when there is none.
    static RoutineSubTypes GetCurrentRoutinePeriod();
    static std::shared_ptr<RoutinePeriod> GetActiveRoutine() { return c_ActiveRoutine; }
    // Lights out after its first hour: the active period is LightsOut and the clock's hour is not
    // the period's start hour.
    static bool IsSuperLightsOut();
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
    // The active period's music clip, volume and fade times; in job time the default music
    // instead when it is set and the player has no job (no job exists yet, so whenever it is
    // set). Without an active period: no clip, volume 1, fades of 1 s. No side effect.
    static void GetActiveRoutineMusicSettings(engine::AudioClip*& clip, float& volume, float& fadeInTime,
                                              float& fadeOutTime);

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override {}
    void UpdateManager() override {}
};

ENGINE_ENUM_NAMES(RoutineManager::Routines, RollCall, MealTime, JobTime, FreeTime, Excercise, ShowerTime,
                  LightsOut, Lockdown, NumRoutines)
ENGINE_ENUM_NAMES(RoutineManager::RoutineSubTypes, NoRoutine, MorningRollCall, MidDayRollCall,
                  EveningRollCall, BreakfastTime, LunchTime, DinnerTime, JobTime, MorningFreeTime,
                  AfternoonFreeTime, EveningFreeTime, ExcerciseTime, ShowerTime, LightsOut)
ENGINE_ENUM_NAMES(RoutineManager::AgentTypes, Guard, Inmate, JobOfficer, Medic, RoofSpotlight, Jeep, Zombie,
                  ZombieGuard, NumAgentTypes)

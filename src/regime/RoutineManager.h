// The daily routine: kinds and names of the routine periods and the queries about the active one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"

// So far the shared enumerations, the period record and the class-wide queries of the active
// period. The schedule itself (the per-frame step that finds the period of the hour and raises
// the routine events, lockdowns, music, favour periods) comes with the prison regime; until then
// whoever drives the routine sets c_ActiveRoutine.
class RoutineManager {
public:
    // Kind of period.
    enum class Routines : int32_t {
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

    // Named period of the day; values are stored in saves.
    enum class RoutineSubTypes : int32_t {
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

    // An hour that is no time of day.
    static constexpr int kInvalidTime = 25;

    // Hours h with start <= h < end; when end < start the span wraps past midnight.
    struct TimeSpan {
        int start = kInvalidTime;
        int end = kInvalidTime;
    };

    // One period of a schedule (the fields needed so far).
    struct RoutinePeriod {
        Routines RoutineType = Routines::NumRoutines;
        RoutineSubTypes RoutineSubType = RoutineSubTypes::NoRoutine;
        std::string TextKey = "Text.";
        TimeSpan TimeOfRoutine;
    };

    // The active period; none outside a level.
    static std::optional<RoutinePeriod> c_ActiveRoutine;

    // The active period's kind; NumRoutines when there is none.
    static Routines ActiveRoutineType();
    // Overwrites the active period's kind (nothing when there is none).
    static void SetActiveRoutineType(Routines type);
    // The active period's name; NoRoutine when there is none.
    static RoutineSubTypes GetCurrentRoutinePeriod();
    // Game minutes since the active period's start hour: (hours - start) x 60 + minutes, plus 24
    // hours when the span wraps past midnight and the clock is before its end hour; 10000 when no
    // period is active or it is a lockdown.
    static int HowManyMinutesAreWeIntoTheRoutine();
    // The clock text key of a period ("Text.Clock.RollCall" for MorningRollCall...);
    // "GetSubRoutineString:NoRoutine" for NoRoutine, "GetSubRoutineString:Unknown" above 13.
    static std::string GetSubRoutineString(RoutineSubTypes period);
};

ENGINE_ENUM_NAMES(RoutineManager::Routines, RollCall, MealTime, JobTime, FreeTime, Excercise, ShowerTime,
                  LightsOut, Lockdown, NumRoutines)
ENGINE_ENUM_NAMES(RoutineManager::RoutineSubTypes, NoRoutine, MorningRollCall, MidDayRollCall,
                  EveningRollCall, BreakfastTime, LunchTime, DinnerTime, JobTime, MorningFreeTime,
                  AfternoonFreeTime, EveningFreeTime, ExcerciseTime, ShowerTime, LightsOut)

// The game clock: day and time of day, read directly by every subsystem, bed time, and the level's clock
// object.
#pragma once

#include "engine/core/Component.h"

// The class-wide readings are the clock; the component is the level's clock object, so far only
// setting the time. Advancing the clock, its events, the lockdown countdown and the save record
// come with the prison regime.
class WorldTime : public engine::Component {
public:
    // Whole game seconds since midnight, 0 to 86399 (not the seconds of the minute).
    static int seconds;
    // Minute of the hour, 0 to 59.
    static int minutes;
    // Hour of the day, 0 to 23.
    static int hours;
    // Day counter; 1 on a new level.
    static int day;

    // The start hour of the schedule's last period (lights out) and the schedule's start hour;
    // -1 while not known. The clock fills them from the map's schedule once it runs.
    static int LightsOutHour;
    static int StartHour;

    // False until the level has finished loading; then hours >= LightsOutHour or hours <
    // StartHour + 1. While the hours are not known (-1) every hour counts as bed time.
    static bool IsPastBedTime();

    // The level's clock object; null when there is none.
    static WorldTime* GetInstance() { return s_Instance; }

    // The clock reads that time of the current day: seconds = hours x 3600 + minutes x 60.
    // Hours wrap into 0..23 and minutes into 0..59 (negative values from the top).
    void SetTime(int targetHours, int targetMins);

    void Awake() override;
    void OnDestroy() override;

private:
    static WorldTime* s_Instance;
};

// The game clock's readings: day and time of day, read directly by every subsystem; and bed time.
#pragma once

// So far only the class-wide readings exist; the clock component that advances them, its
// events, lockdown countdown and save record come with the prison regime.
class WorldTime {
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
};

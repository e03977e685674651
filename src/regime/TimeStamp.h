// A point of game time: a day and the seconds into it.
#pragma once

// Day 0 at second 0 means unset.
class TimeStamp {
public:
    static constexpr int kSecondsPerDay = 86400;

    int day = 0;
    int seconds = 0;

    TimeStamp() = default;
    TimeStamp(int day_, int seconds_) : day(day_), seconds(seconds_) {}

    void Reset() {
        day = 0;
        seconds = 0;
    }
    int AsSeconds() const { return seconds + day * kSecondsPerDay; }
    // The clock's current day and seconds.
    void SetToCurrentTime();
    bool IsSet() const { return day != 0 || seconds != 0; }

    static TimeStamp TimeNow();
    // The span from start to end as whole days and the seconds left over.
    static TimeStamp GetElapsedTime(const TimeStamp& start, const TimeStamp& end);
};

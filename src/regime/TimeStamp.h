// A point of game time: a day and the seconds into it.
#pragma once

// Day 0 at second 0 means unset; the clock's days start at 1, so a reading is never unset.
class TimeStamp {
public:
    static constexpr int kSecondsIn24Hrs = 86400;

    int day = 0;
    int seconds = 0;

    TimeStamp() = default;
    TimeStamp(int dayVal, int secondsVal) : day(dayVal), seconds(secondsVal) {}
    // A span of seconds as whole days and the seconds left over.
    explicit TimeStamp(int periodInSeconds)
        : day(periodInSeconds / kSecondsIn24Hrs), seconds(periodInSeconds % kSecondsIn24Hrs) {}

    void Reset() {
        day = 0;
        seconds = 0;
    }
    void Set(int setDay, int setSeconds) {
        day = setDay;
        seconds = setSeconds;
    }
    int AsSeconds() const { return seconds + day * kSecondsIn24Hrs; }
    // The clock's current day and seconds.
    void SetToCurrentTime();
    bool IsSet() const { return day != 0 || seconds != 0; }

    static TimeStamp TimeNow();
    // The time from start to end as days and seconds. Across days the whole span counts; on the
    // same day only the seconds (the days are ignored); an end on an earlier day than the start
    // gives an empty stamp.
    static TimeStamp GetElapsedTime(const TimeStamp& start, const TimeStamp& end);
};

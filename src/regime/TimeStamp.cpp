// Game time stamps.
#include "regime/TimeStamp.h"

#include "regime/WorldTime.h"

// Copies the game clock into stamps and subtracts them; across days it compares total seconds, so
// day 1 at 86000 to day 2 at 100 gives 500 seconds.
void TimeStamp::SetToCurrentTime() {
    day = WorldTime::day;
    seconds = WorldTime::seconds;
}

TimeStamp TimeStamp::TimeNow() {
    TimeStamp t;
    t.SetToCurrentTime();
    return t;
}

TimeStamp TimeStamp::GetElapsedTime(const TimeStamp& start, const TimeStamp& end) {
    if (end.day < start.day) return TimeStamp();
    const int span = start.day < end.day ? end.AsSeconds() - start.AsSeconds() : end.seconds - start.seconds;
    return TimeStamp(span);
}

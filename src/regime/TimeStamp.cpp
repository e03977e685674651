// Game time stamps.
#include "regime/TimeStamp.h"

#include "regime/WorldTime.h"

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
    const int span = end.AsSeconds() - start.AsSeconds();
    return TimeStamp(span / kSecondsPerDay, span % kSecondsPerDay);
}

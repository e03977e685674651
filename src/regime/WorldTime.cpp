// The game clock's class-wide readings and the bed-time test.
#include "regime/WorldTime.h"

#include "framework/LoadingManager.h"

int WorldTime::seconds = 0;
int WorldTime::minutes = 0;
int WorldTime::hours = 0;
int WorldTime::day = 1;
int WorldTime::LightsOutHour = -1;
int WorldTime::StartHour = -1;

bool WorldTime::IsPastBedTime() {
    if (!LoadingManager::IsLoadingFinished()) return false;
    return hours >= LightsOutHour || hours < StartHour + 1;
}

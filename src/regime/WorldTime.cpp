// The game clock's class-wide readings, the level's clock object and the bed-time test.
#include "regime/WorldTime.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/LoadingManager.h"

ENGINE_REGISTER_COMPONENT(WorldTime)

int WorldTime::seconds = 0;
int WorldTime::minutes = 0;
int WorldTime::hours = 0;
int WorldTime::day = 1;
int WorldTime::LightsOutHour = -1;
int WorldTime::StartHour = -1;
WorldTime* WorldTime::s_Instance = nullptr;

bool WorldTime::IsPastBedTime() {
    if (!LoadingManager::IsLoadingFinished()) return false;
    return hours >= LightsOutHour || hours < StartHour + 1;
}

void WorldTime::SetTime(int targetHours, int targetMins) {
    hours = ((targetHours % 24) + 24) % 24;
    minutes = ((targetMins % 60) + 60) % 60;
    seconds = hours * 3600 + minutes * 60;
}

void WorldTime::Awake() {
    s_Instance = this;
}

void WorldTime::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

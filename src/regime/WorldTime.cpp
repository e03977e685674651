// The game clock's class-wide readings and the level's clock object.
#include "regime/WorldTime.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(WorldTime)

int WorldTime::seconds = 0;
int WorldTime::minutes = 0;
int WorldTime::hours = 0;
int WorldTime::day = 1;
WorldTime* WorldTime::s_Instance = nullptr;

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

// The active routine period and its music settings.
#include "regime/RoutineManager.h"

#include "engine/core/ComponentRegistry.h"
#include "regime/WorldTime.h"

ENGINE_REGISTER_COMPONENT(RoutineManager)

std::shared_ptr<RoutineManager::RoutinePeriod> RoutineManager::c_ActiveRoutine;
engine::AudioClip* RoutineManager::m_DefaultMusic = nullptr;

RoutineManager::Routines RoutineManager::ActiveRoutineType() {
    return c_ActiveRoutine ? c_ActiveRoutine->RoutineType : Routines::NumRoutines;
}

void RoutineManager::SetActiveRoutineType(Routines type) {
    if (c_ActiveRoutine) c_ActiveRoutine->RoutineType = type;
}

RoutineManager::RoutineSubTypes RoutineManager::GetCurrentRoutinePeriod() {
    return c_ActiveRoutine ? c_ActiveRoutine->RoutineSubType : RoutineSubTypes::NoRoutine;
}

bool RoutineManager::IsSuperLightsOut() {
    return c_ActiveRoutine && c_ActiveRoutine->RoutineSubType == RoutineSubTypes::LightsOut &&
           WorldTime::hours != c_ActiveRoutine->TimeOfRoutine.start;
}

int RoutineManager::HowManyMinutesAreWeIntoTheRoutine() {
    if (!c_ActiveRoutine || c_ActiveRoutine->RoutineType == Routines::Lockdown) return 10000;
    const TimeSpan& span = c_ActiveRoutine->TimeOfRoutine;
    int h = WorldTime::hours;
    if (span.end < span.start && h < span.end) h += 24;
    return (h - span.start) * 60 + WorldTime::minutes;
}

bool RoutineManager::IsSuperLightsOut() {
    return c_ActiveRoutine && c_ActiveRoutine->RoutineSubType == RoutineSubTypes::LightsOut &&
           WorldTime::hours != c_ActiveRoutine->TimeOfRoutine.start;
}

std::string RoutineManager::GetSubRoutineString(RoutineSubTypes period) {
    static const char* const kKeys[] = {
        "GetSubRoutineString:NoRoutine",
        "Text.Clock.RollCall",
        "Text.Clock.RollCall2",
        "Text.Clock.RollCall3",
        "Text.Clock.Breakfast",
        "Text.Clock.Lunch",
        "Text.Clock.Dinner",
        "Text.Clock.Job",
        "Text.Clock.Morn.Free",
        "Text.Clock.Aft.Free",
        "Text.Clock.Eve.Free",
        "Text.Clock.Exercise",
        "Text.Clock.Showers",
        "Text.Clock.LightsOut",
    };
    const auto i = static_cast<int>(period);
    if (i < 0 || i > 13) return "GetSubRoutineString:Unknown";
    return kKeys[i];
}

void RoutineManager::GetActiveRoutineMusicSettings(engine::AudioClip*& clip, float& volume, float& fadeInTime,
                                                   float& fadeOutTime) {
    const RoutinePeriod none;
    const RoutinePeriod& active = c_ActiveRoutine ? *c_ActiveRoutine : none;
    // The player has no job until jobs exist.
    const bool playerHasNoJob = true;
    clip = active.RoutineType == Routines::JobTime && playerHasNoJob && m_DefaultMusic ? m_DefaultMusic
                                                                                       : active.RoutineMusic;
    volume = active.MusicVolume;
    fadeInTime = active.FadeInTime;
    fadeOutTime = active.FadeOutTime;
}

void RoutineManager::Awake() {
    c_ActiveRoutine = std::make_shared<RoutinePeriod>();
    m_DefaultMusic = nullptr;
}

void RoutineManager::OnDestroy() {
    c_ActiveRoutine.reset();
}

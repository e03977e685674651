// The active routine period and its music settings.
#include "regime/RoutineManager.h"

#include "engine/core/ComponentRegistry.h"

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

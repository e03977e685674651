// The job hints' checks.
#include "tutorial/JobHints.h"

#include "engine/core/ComponentRegistry.h"
#include "jobs/JobCommon.h"
#include "regime/RoutineLocationsManager.h"
#include "tutorial/HintQueries.h"

// Polls the routine and the player's job each frame and asks for the matching bubble or clipboard.
ENGINE_REGISTER_COMPONENT(JobHint)
ENGINE_REGISTER_COMPONENT(LosingJobHint)
ENGINE_REGISTER_COMPONENT(GenericJobTutorial)

void JobHint::Update() {
    const RoutineManager::RoutineSubTypes now = RoutineManager::GetCurrentRoutinePeriod();
    constexpr auto kJobTime = RoutineManager::RoutineSubTypes::JobTime;
    // Acts only on the change into job time. The previous routine starts as NoRoutine, so a hint
    // created during job time reacts on its first Update. A job taken later in the period waits
    // for the next start.
    if (now == kJobTime && m_previous_routine != kJobTime && hints::PlayerJob())
        AskBubble("Text.Tutorial.JobQuota");
    m_previous_routine = now;
}

void LosingJobHint::Update() {
    // The character check keeps a missing player from passing for a lost job.
    if (!m_bActive || m_bShown || hints::PlayerJob() || !hints::PlayerCharacter()) return;
    m_bShown = true;
    AskBubble();
}

void GenericJobTutorial::DescribeFields(engine::FieldTable<GenericJobTutorial>& f) {
    ENGINE_FIELD(f, SelectedJob);
    ENGINE_FIELD(f, Tutorial);
}

void GenericJobTutorial::Initialise() {
    const int slot = static_cast<int>(SelectedJob);
    // Guards the array index; a job outside the range leaves m_location empty, and Update then
    // never asks.
    if (slot < 0 || slot >= RoutineLocationsManager::numJobs) return;
    m_location = hints::BoxArea(RoutineLocationsManager::JobLocations[static_cast<size_t>(slot)].Get());
}

void GenericJobTutorial::Update() {
    if (m_bShown || !m_location || RoutineManager::ActiveRoutineType() != RoutineManager::Routines::JobTime)
        return;
    const auto at = hints::PlayerPosition();
    if (!at || !hints::Inside(*m_location, *at)) return;
    const JobCommon* job = hints::PlayerJob();
    if (!job || job->jobId != SelectedJob) return;
    m_bShown = true;
    AskClipboard();
}

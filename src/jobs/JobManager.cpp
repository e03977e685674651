// Job area queries.
#include "jobs/JobManager.h"

#include "characters/Character.h"
#include "jobs/JobCommon.h"

bool JobManager::InLastJobArea(const Character* charScript) {
    const JobCommon* job = charScript ? charScript->lastJob.Get() : nullptr;
    if (!job || job->jobId == eJobEnum::None) return false;
    // No job place holds a location trigger yet.
    return false;
}

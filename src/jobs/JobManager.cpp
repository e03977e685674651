// Job area queries.
#include "jobs/JobManager.h"

#include "characters/Character.h"
#include "engine/core/Find.h"
#include "jobs/JobCommon.h"

bool JobManager::InLastJobArea(const Character* charScript) {
    const JobCommon* job = charScript ? charScript->lastJob.Get() : nullptr;
    if (!job || job->jobId == eJobEnum::None) return false;
    // No job place holds a location trigger yet.
    return false;
}

JobCommon* JobManager::GetJobFromJobID(eJobEnum jobID) {
    if (jobID == eJobEnum::None) return nullptr;
    for (JobCommon* job : engine::FindObjectsOfType<JobCommon>()) {
        if (job->jobId == jobID) return job;
    }
    return nullptr;
}

JobCommon* JobManager::GetCharactersJob(const Character* charScript) {
    if (!charScript) return nullptr;
    for (JobCommon* job : engine::FindObjectsOfType<JobCommon>()) {
        if (job->employee.Get() == charScript) return job;
    }
    return nullptr;
}

eJobEnum JobManager::GetCharactersJobId(const Character* charScript) {
    const JobCommon* job = GetCharactersJob(charScript);
    return job ? job->jobId : eJobEnum::None;
}

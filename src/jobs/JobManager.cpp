// Job area queries.
#include "jobs/JobManager.h"

#include <algorithm>

#include "characters/Character.h"
#include "jobs/JobCommon.h"

std::vector<JobCommon*> JobManager::s_Jobs;

void JobManager::AddJob(JobCommon* job) {
    if (job && std::find(s_Jobs.begin(), s_Jobs.end(), job) == s_Jobs.end()) s_Jobs.push_back(job);
}

void JobManager::RemoveJob(JobCommon* job) {
    std::erase(s_Jobs, job);
}

bool JobManager::InLastJobArea(const Character* charScript) {
    const JobCommon* job = charScript ? charScript->lastJob.Get() : nullptr;
    if (!job || job->jobId == eJobEnum::None) return false;
    // No job place holds a location trigger yet.
    return false;
}

JobCommon* JobManager::GetJobFromJobID(eJobEnum jobID) {
    if (jobID == eJobEnum::None) return nullptr;
    for (JobCommon* job : s_Jobs) {
        if (job->jobId == jobID && !job->IsDestroyRequested()) return job;
    }
    return nullptr;
}

JobCommon* JobManager::GetCharactersJob(const Character* charScript) {
    if (!charScript) return nullptr;
    for (JobCommon* job : s_Jobs) {
        if (job->employee.Get() == charScript && !job->IsDestroyRequested()) return job;
    }
    return nullptr;
}

eJobEnum JobManager::GetCharactersJobId(const Character* charScript) {
    const JobCommon* job = GetCharactersJob(charScript);
    return job ? job->jobId : eJobEnum::None;
}

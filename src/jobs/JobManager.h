// The level's jobs: the table of jobs (and so who holds which), and whether a character still
// stands in its last job's area.
#pragma once

#include <vector>

#include "jobs/eJobEnum.h"

class Character;
class JobCommon;

// Class-wide queries over the table of jobs: a job enters it when it wakes and leaves it when it
// is destroyed, so no look-up searches the scene (the player asks for his job every frame).
// Hiring and quitting come with the jobs.
class JobManager {
public:
    // False when the character has no last job or its id is None; otherwise whether the location
    // trigger of that job's place holds the player. The level registers no job places yet, so a
    // last job's area is never found and the answer is false.
    static bool InLastJobArea(const Character* charScript);
    // The first job of that kind in the table, or none.
    static JobCommon* GetJobFromJobID(eJobEnum jobID);
    // The first job of the table whose employee is that character, or none.
    static JobCommon* GetCharactersJob(const Character* charScript);
    // The id of the job the character holds; None without one.
    static eJobEnum GetCharactersJobId(const Character* charScript);

    // The jobs of the level in the order they woke (jobs on their way to destruction included).
    static const std::vector<JobCommon*>& GetJobs() { return s_Jobs; }
    // Internal: called by the jobs' own hooks.
    static void AddJob(JobCommon* job);
    static void RemoveJob(JobCommon* job);

private:
    static std::vector<JobCommon*> s_Jobs;
};

// The level's jobs: so far the question whether a character still stands in its last job's area.
#pragma once

#include "jobs/eJobEnum.h"

class Character;
class JobCommon;

// Class-wide queries; the job table, hiring and quitting come with the jobs.
class JobManager {
public:
    // False when the character has no last job or its id is None; otherwise whether the location
    // trigger of that job's place holds the player. The level registers no job places yet, so a
    // last job's area is never found and the answer is false.
    static bool InLastJobArea(const Character* charScript);
    // The first active job of that kind in the level, or none.
    static JobCommon* GetJobFromJobID(eJobEnum jobID);
    // The first job of the level whose employee is that character, or none.
    static JobCommon* GetCharactersJob(const Character* charScript);
    // The id of the job the character holds; None without one.
    static eJobEnum GetCharactersJobId(const Character* charScript);
};

// The level's jobs: building them from their templates, the table of jobs, hiring, quitting and
// the look-ups of who holds which.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "framework/BaseManagerNoUpdate.h"
#include "jobs/eJobEnum.h"

class Character;
class JobCommon;

// One on "Managers". At the level's start it makes one job object per template of jobPrefabs
// under "Jobs" (the first template of a job id wins). A job enters the table when it wakes and
// leaves it when it is destroyed, so no look-up searches the scene (the player asks for his job
// every frame); a look-up by id answers the first job of that id in the table.
class JobManager : public BaseManagerNoUpdate {
public:
    static constexpr int kNumJobs = 11;

    // The manager of the scene; null when there is none.
    static JobManager* GetInstance() { return theInstance; }

    // ---- Scene data.
    std::vector<engine::Template*> jobPrefabs;

    // ---- State.
    engine::Ref<engine::GameObject> jobsObject;

    // The job with that id, or none (also for None).
    JobCommon* GetJobFromJobID(eJobEnum jobID) const;
    // In the table and offered by the map.
    bool IsJobPresentInLevel(eJobEnum jobId) const;
    // Present and without an employee.
    bool IsJobAvailable(eJobEnum jobId) const;
    // False for no applicant or a job that is not available; else the job's interview.
    bool ApplyForJob(Character* applicant, eJobEnum jobId);
    // The job the character holds, if any, lets him go.
    void QuitMyJob(Character* employee);
    // The job whose employee is that character, or none.
    JobCommon* GetCharactersJob(const Character* character) const;
    // That job's id; None without one.
    eJobEnum GetCharactersJobId(const Character* character) const;
    // The id of the character's last job; None without one.
    eJobEnum GetCharactersLastJobId(const Character* character) const;
    Character* GetEmployee(eJobEnum jobId) const;
    // False without a last job; else whether the location trigger of that job's place
    // (RoutineLocationsManager::JobLocations) holds the player. The trigger tracks the player
    // only, whoever is asked about.
    bool InLastJobArea(const Character* charScript) const;
    // Name key: "Text.Jobs.Unemployed" for None, "*INVALID* : <id>" for a job not in the table.
    std::string GetJobName(eJobEnum jobId) const;
    // Description key: empty for None, "*INVALID*" for a job not in the table.
    std::string GetJobDescription(eJobEnum jobId) const;
    // Jobs of the table held by somebody.
    int NumJobsHeld() const;

    // The table, in the order the jobs woke.
    const std::vector<JobCommon*>& Jobs() const { return jobs; }
    // Internal: called by the jobs' own hooks.
    void AddJob(JobCommon* job);
    void RemoveJob(JobCommon* job);

    static void DescribeFields(engine::FieldTable<JobManager>& f);

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override;

private:
    static JobManager* theInstance;
    std::vector<JobCommon*> jobs;
};

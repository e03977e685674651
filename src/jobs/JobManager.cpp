// The job manager: building the jobs, the table, hiring and quitting, look-ups.
#include "jobs/JobManager.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "jobs/JobCommon.h"
#include "regime/RoutineLocationsManager.h"
#include "world/GenericPlayerLocationTrigger.h"

// Builds the level's jobs from templates and answers who holds which. StartManager creates the job
// objects, but the table is filled by the jobs themselves, which call AddJob when they wake and
// RemoveJob when they are destroyed. Look-ups scan that table and pass over jobs marked for
// destruction. ApplyForJob hands over to JobCommon::InterviewApplicant, which calls back into
// QuitMyJob to release the applicant's old job. The employee is stored only in the job, so there
// is no second list of holders to keep in step.
JobManager* JobManager::theInstance = nullptr;

namespace {

constexpr const char* kLog = "JobManager";

// The job part of a template's root, as the file sets it; null for none.
const JobCommon* TemplateJob(const engine::Template* t) {
    if (!t || t->GetTree().nodes.empty()) return nullptr;
    for (const auto& c : t->GetTree().nodes.front().components) {
        if (const auto* j = dynamic_cast<const JobCommon*>(c.prototype.get())) return j;
    }
    return nullptr;
}

// Turns a job id into an array index, or -1 when it falls outside 0 to kNumJobs - 1; an id equal
// to kNumJobs already gives -1.
int Slot(eJobEnum id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < JobManager::kNumJobs ? i : -1;
}

// A job can still be in the table after its destruction was requested, since it leaves only in
// OnDestroy. Without this test a look-up could return a job on its way out.
bool Live(const JobCommon* job) {
    return job && !job->IsDestroyRequested();
}

}  // namespace

void JobManager::DescribeFields(engine::FieldTable<JobManager>& f) {
    ENGINE_FIELD(f, jobPrefabs);
}

ENGINE_REGISTER_COMPONENT(JobManager)

void JobManager::Awake() {
    theInstance = this;
}

void JobManager::OnDestroy() {
    if (theInstance == this) theInstance = nullptr;
}

void JobManager::StartManager() {
    // Jobs left from an earlier start go with their parent object, so starting again does not pile
    // up a second set.
    if (engine::GameObject* old = engine::GameObject::Find("Jobs")) engine::Destroy(old);
    jobsObject = engine::GameObject::Create("Jobs");
    for (engine::Template* t : jobPrefabs) {
        const JobCommon* proto = TemplateJob(t);
        if (!proto) {
            // An empty entry in the list is passed over silently; only a template without a job is
            // worth a warning.
            if (t) engine::Log::Warning("the job template " + t->GetName() + " has no JobCommon", kLog);
            continue;
        }
        // Skips ids out of range and ids already in the table. If two templates share an id, the
        // first one in jobPrefabs is used, because its copy has entered the table by waking.
        if (Slot(proto->jobId) < 0 || GetJobFromJobID(proto->jobId)) continue;
        engine::InstantiateOptions options;
        options.parent = jobsObject->GetTransform();
        engine::GameObject* copy = engine::Instantiate(t, options);
        if (!copy) continue;
        copy->SetName(t->GetName());
    }
}

void JobManager::AddJob(JobCommon* job) {
    // Adding a job twice leaves one entry, so look-ups and RemoveJob need not deal with repeats.
    if (job && std::find(jobs.begin(), jobs.end(), job) == jobs.end()) jobs.push_back(job);
}

void JobManager::RemoveJob(JobCommon* job) {
    std::erase(jobs, job);
}

JobCommon* JobManager::GetJobFromJobID(eJobEnum jobID) const {
    if (Slot(jobID) < 0) return nullptr;
    for (JobCommon* job : jobs)
        if (Live(job) && job->jobId == jobID) return job;
    return nullptr;
}

bool JobManager::IsJobPresentInLevel(eJobEnum jobId) const {
    const JobCommon* job = GetJobFromJobID(jobId);
    return job && job->isPresentInLevel;
}

bool JobManager::IsJobAvailable(eJobEnum jobId) const {
    const JobCommon* job = GetJobFromJobID(jobId);
    return job && job->isPresentInLevel && !job->employee();
}

bool JobManager::ApplyForJob(Character* applicant, eJobEnum jobId) {
    if (!applicant || !IsJobAvailable(jobId)) return false;
    // The second look-up cannot be null, as IsJobAvailable has just found the same job.
    return GetJobFromJobID(jobId)->InterviewApplicant(applicant);
}

void JobManager::QuitMyJob(Character* employee) {
    if (!employee) return;
    // The job is found by its holder, so someone without a job changes nothing.
    if (JobCommon* job = GetCharactersJob(employee)) job->QuitJob(employee);
}

JobCommon* JobManager::GetCharactersJob(const Character* character) const {
    if (!character) return nullptr;
    for (JobCommon* job : jobs)
        if (Live(job) && job->employee() == character) return job;
    return nullptr;
}

eJobEnum JobManager::GetCharactersJobId(const Character* character) const {
    const JobCommon* job = GetCharactersJob(character);
    return job ? job->jobId : eJobEnum::None;
}

eJobEnum JobManager::GetCharactersLastJobId(const Character* character) const {
    // lastJob is a reference to the job object, so no last job, or one that no longer resolves,
    // gives None.
    const JobCommon* job = character ? character->lastJob.Get() : nullptr;
    return job ? job->jobId : eJobEnum::None;
}

Character* JobManager::GetEmployee(eJobEnum jobId) const {
    const JobCommon* job = GetJobFromJobID(jobId);
    return job ? job->employee() : nullptr;
}

bool JobManager::InLastJobArea(const Character* charScript) const {
    const int slot = Slot(GetCharactersLastJobId(charScript));
    // The id doubles as the index into JobLocations, so the range test has to come before the
    // subscript.
    if (slot < 0) return false;
    const engine::GameObject* place = RoutineLocationsManager::JobLocations[static_cast<size_t>(slot)].Get();
    const auto* trigger = place ? place->GetComponent<GenericPlayerLocationTrigger>() : nullptr;
    return trigger && trigger->ContainsPlayer();
}

std::string JobManager::GetJobName(eJobEnum jobId) const {
    // The result is normally a text key to be localised; the "*INVALID*" form for an id without a
    // job is plain text for display as it is.
    if (jobId == eJobEnum::None) return "Text.Jobs.Unemployed";
    if (const JobCommon* job = GetJobFromJobID(jobId)) return job->nameKey;
    return "*INVALID* : " + engine::FieldCodec<eJobEnum>::Format(jobId);
}

std::string JobManager::GetJobDescription(eJobEnum jobId) const {
    if (jobId == eJobEnum::None) return {};
    if (const JobCommon* job = GetJobFromJobID(jobId)) return job->descriptionKey;
    return "*INVALID*";
}

int JobManager::NumJobsHeld() const {
    int n = 0;
    // Counts up by numeric value, so the job ids must run without gaps from Laundry to None, with
    // None directly after the last job. An id placed after None would not be counted.
    for (eJobEnum id = eJobEnum::Laundry; id != eJobEnum::None;
         id = static_cast<eJobEnum>(static_cast<int>(id) + 1)) {
        const JobCommon* job = GetJobFromJobID(id);
        // The condition adds 1 for a job that is offered and held, otherwise 0.
        n += job && job->isPresentInLevel && job->employee();
    }
    return n;
}

// The job seeker: applying at load and each day, dispatching job time to the right worker.
#include "ai/AIJobHandler.h"

#include <vector>

#include "ai/AIJobWorker.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "jobs/JobManager.h"
#include "regime/WorldTime.h"

// Finds the inmate a job and makes sure that the worker for its mechanic hears JobTime. Start and
// NextDay only raise bReadyToSetup; Update waits for loading to finish and then runs SetUp once.
// SetUp applies for a job and subscribes the matching worker, while OnJobTime catches a job whose
// mechanic has changed since.
ENGINE_REGISTER_COMPONENT(AIJobHandler)

void AIJobHandler::DescribeFields(engine::FieldTable<AIJobHandler>& f) {
    ENGINE_FIELD(f, character);
}

void AIJobHandler::Start() {
    if (!character) character = GetComponent<Character>();
    bReadyToSetup = true;
    if (!m_onNextDay) WorldTime::NextDay.Add(this, &AIJobHandler::ReApplyForAJob);
    m_onNextDay = true;
}

void AIJobHandler::OnDestroy() {
    if (m_onNextDay) WorldTime::NextDay.Remove(this, &AIJobHandler::ReApplyForAJob);
    if (m_onJobTime) AIWorldEventMan::JobTime.Unsubscribe(this, &AIJobHandler::OnJobTime);
    m_onNextDay = m_onJobTime = false;
}

void AIJobHandler::ReApplyForAJob() {
    if (character) bReadyToSetup = true;
}

void AIJobHandler::Update() {
    if (!bReadyToSetup || !LoadingManager::IsLoadingFinished()) return;
    bReadyToSetup = false;
    SetUp();
}

AIJobWorker* AIJobHandler::WorkerFor(eJobTypeEnum jobType) const {
    if (jobType == eJobTypeEnum::typeCount) return nullptr;
    std::vector<AIJobWorker*> workers;
    GetGameObject()->GetComponents<AIJobWorker>(workers);
    for (AIJobWorker* w : workers)
        if (w->Mechanic() == jobType) return w;
    return nullptr;
}

void AIJobHandler::Subscribe(eJobTypeEnum jobType, bool callNow) {
    AIJobWorker* worker = WorkerFor(jobType);
    if (!worker) return;
    worker->SubscribeJobTime();
    if (callNow) worker->OnJobTime();
}

void AIJobHandler::LoadAJob(eJobTypeEnum jobType) {
    JobType = jobType;
    Subscribe(jobType, false);
}

void AIJobHandler::SetUp() {
    JobManager* jobs = JobManager::GetInstance();
    if (!m_onJobTime) AIWorldEventMan::JobTime.Subscribe(this, &AIJobHandler::OnJobTime);
    m_onJobTime = true;
    // Only this record is reset. A worker subscribed earlier stays subscribed, so an inmate that
    // gets no new job here can go on working the old one.
    JobType = eJobTypeEnum::typeCount;
    Character* self = character.Get();
    if (!jobs || !self) return;
    for (int i = 0; i < static_cast<int>(eJobEnum::None); ++i) {
        const auto id = static_cast<eJobEnum>(i);
        if (!jobs->IsJobAvailable(id)) continue;
        // With job 3 as the last one and jobs 3 and 5 vacant, 3 is skipped and forgotten and 5 is
        // applied for; at the next set-up 3 is open to the inmate again. If job 2 is vacant and
        // granted, the loop returns before it reaches 3, and 3 stays remembered.
        if (const JobCommon* last = self->lastJob.Get(); last && last->jobId == id) {
            self->lastJob = nullptr;
            continue;
        }
        // A refused application moves on to the next id.
        if (!jobs->ApplyForJob(self, id)) continue;
        const JobCommon* job = jobs->GetCharactersJob(self);
        JobType = job ? job->jobType : eJobTypeEnum::typeCount;
        Subscribe(JobType, false);
        return;
    }
}

void AIJobHandler::OnJobTime() {
    if (JobType == eJobTypeEnum::typeCount) return;
    const JobManager* jobs = JobManager::GetInstance();
    const JobCommon* job = jobs ? jobs->GetCharactersJob(character.Get()) : nullptr;
    if (!job || job->jobType == JobType) return;
    JobType = job->jobType;
    // Called at once so that the new worker does not miss the current JobTime. Should the event
    // reach it as well, the second call finds the routine slot taken and returns.
    Subscribe(JobType, true);
}

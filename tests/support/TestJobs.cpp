// Jobs for tests: freeing a job for the player, watching the ticker.
#include "TestJobs.h"

#include "characters/Character.h"
#include "hud/InformationTicker.h"
#include "regime/RoutineManager.h"

namespace test {

// Lets a test take over a job and read the ticker text from job time. The text is static, so it
// outlasts the watching component and carries over until overwritten.
std::string TickerWatch::seenInJobTime;

void TickerWatch::Update() {
    const InformationTicker* ticker = InformationTicker::Instance();
    if (ticker && RoutineManager::ActiveRoutineType() == RoutineManager::Routines::JobTime)
        seenInJobTime = ticker->Text();
}

bool FreeJobForThePlayer(eJobEnum id) {
    JobManager* jobs = JobManager::GetInstance();
    JobCommon* job = jobs ? jobs->GetJobFromJobID(id) : nullptr;
    if (!job) return false;
    // Added before the job is failed, and only when missing, so a real mechanic stays.
    if (!job->mechanic) job->GetGameObject()->AddComponent<TestJobShift>();
    job->JobFailed();
    // The list can hold null entries, hence the check.
    for (Character* c : Character::allCharacters)
        if (c && c->role == Character::eRole::Inmate) c->lastJob = job;
    return true;
}

}  // namespace test

// Jobs for tests: a job manager when the scene has none, and a mechanic driven by hand.
#pragma once

#include <string>

#include "ai/AIJobWorker.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "jobs/JobCommon.h"
#include "jobs/JobManager.h"
#include "jobs/JobShift.h"

namespace test {

// The scene's job manager, made on an object of its own when there is none.
inline JobManager* EnsureJobManager() {
    if (JobManager* jobs = JobManager::GetInstance()) return jobs;
    return engine::GameObject::Create("TestJobManager")->AddComponent<JobManager>();
}

// A bare job on an object of that name, in the scene's job table.
inline JobCommon* MakeJob(const char* name = "Job") {
    EnsureJobManager();
    return engine::GameObject::Create(name)->AddComponent<JobCommon>();
}

// A mechanic whose units of work the test does (UnitDone), of the kind it is given.
class TestJobShift : public JobShift {
public:
    eJobTypeEnum kind = eJobTypeEnum::deliverItemJob;
    bool atLeastOne = false;

protected:
    eJobTypeEnum MechanicType() const override { return kind; }
    bool QuotaAtLeastOne() const override { return atLeastOne; }
};

// An inmate's worker of the kind it is given that does nothing of its own: the shared shift.
class TestAIJobWorker : public AIJobWorker {
public:
    eJobTypeEnum kind = eJobTypeEnum::deliverItemJob;
    // Names of items that are the job's own.
    std::string jobItem;
    int shiftsStarted = 0;
    int returns = 0;
    eJobTypeEnum Mechanic() const override { return kind; }

protected:
    bool IsJobItem(const std::string& itemName) const override {
        return !jobItem.empty() && itemName == jobItem;
    }
    // Two phases at once: the second's return handler replaces the first's.
    void StartShift() override {
        ++shiftsStarted;
        SetPhaseReturn([this] { returns += 100; });
        SetPhaseReturn([this] { ++returns; });
    }
};

// Frees a job for the player: its holder is fired, and every inmate takes it for the job he was
// last fired from, so no job seeker takes it before the next day. A test mechanic joins the job
// when it has none, so its shifts run. False when the level has no such job.
bool FreeJobForThePlayer(eJobEnum id);

// The ticker's text as last seen during job time (empty before).
class TickerWatch : public engine::Component {
public:
    static std::string seenInJobTime;
    void Update() override;
};

}  // namespace test

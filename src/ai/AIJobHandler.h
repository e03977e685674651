// The inmate's job seeker: applies for a vacant job once loading has finished and at the start
// of every day, and hands each JobTime to the worker of its job's mechanic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "jobs/JobCommon.h"

class AIJobWorker;
class Character;
class JobManager;

// Set-up (the frame after loading has finished, and after each NextDay): for job ids 0 to 10,
// the first vacant one is applied for, except the one the inmate was last fired from, which it
// forgets instead (it may take it at a later set-up). An inmate that holds a job moves to the
// lowest vacant one; with none vacant it keeps its job.
class AIJobHandler : public engine::Component {
public:
    engine::Ref<Character> character;
    // The mechanic of the job dispatched last; typeCount for none.
    eJobTypeEnum JobType = eJobTypeEnum::typeCount;
    bool bReadyToSetup = false;

    // A loaded job names this inmate: its worker for that mechanic takes the next JobTime.
    void LoadAJob(eJobTypeEnum jobType);
    // NextDay: set up again at the next frame.
    void ReApplyForAJob();
    // JobTime: a job of another mechanic than the last dispatched one gets its worker at once.
    void OnJobTime();
    // The inmate's worker for a mechanic; null when it has none.
    AIJobWorker* WorkerFor(eJobTypeEnum jobType) const;

    static void DescribeFields(engine::FieldTable<AIJobHandler>& f);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    void Subscribe(eJobTypeEnum jobType, bool callNow);
    bool m_onJobTime = false;
    bool m_onNextDay = false;
};

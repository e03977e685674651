// The shift every job mechanic works by: from the work period's JobTime to the next RoutineEnded,
// a quota to reach, pay once when it is reached and firing when the shift ends below it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "jobs/JobCommon.h"

class Character;

// Base of the mechanic components (cleaning, delivery, processing) on a job object.
//
// 1. At start the mechanic subscribes OnJobTime to JobTime, offered by the map or not.
// 2. JobTime: OnShiftStarting runs first whatever happens (a processing job refills its
//    machines); with no employee nothing more. Otherwise the counter and progress go to 0, the
//    quota is chosen (ShiftQuota), the player sees the quota bar with that many steps, and the
//    end of the shift is awaited on RoutineEnded.
// 3. Quota: PlayerJobQuota for the player. For an inmate AIJobQuota, but in a work period of 2
//    hours or less AIJobQuota / 3 x hours, truncated (raised to at least 1 when
//    QuotaAtLeastOne). A quota of 0 reads as done: progress 1, nobody is paid or fired.
// 4. UnitDone: the counter rises by 1, progress = counter / quota (the player's bar follows);
//    when the counter reaches the quota exactly, the job pays (JobCommon::JobDone).
// 5. RoutineEnded: the player's bar hides; below the quota, unless the player is in solitary,
//    the employee is fired (JobCommon::JobFailed); the shift's handlers go.
class JobShift : public engine::Component {
public:
    struct Progress {
        bool inShift = false;
        int done = 0;
        int quota = 0;
    };

    int PlayerJobQuota = 10;
    int AIJobQuota = 10;

    // The shift's counter and quota, and whether a shift is being worked.
    Progress Shift() const { return {m_inShift, m_counter, m_quota}; }
    // The job beside the mechanic; null without one.
    JobCommon* Job() const { return m_job.Get(); }

    // One unit of work done by the employee.
    void UnitDone();
    // The quota of a shift for that worker (rule 3).
    int ShiftQuota(const Character* worker) const;
    // Rule 3 for an inmate, for a work period of the given hours.
    static int AIQuotaFor(int aiJobQuota, int periodHours, bool atLeastOne);

    void OnJobTime();
    void OnRoutineEnded();

    static void DescribeFields(engine::FieldTable<JobShift>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // The mechanic's kind, written into the job's jobType.
    virtual eJobTypeEnum MechanicType() const = 0;
    // The cleaning job works at least one spot per shift.
    virtual bool QuotaAtLeastOne() const { return false; }
    // Runs at every JobTime before the employee is looked at.
    virtual void OnShiftStarting() {}
    // Runs when a shift with an employee has begun, and when it ends.
    virtual void OnShiftBegun() {}
    virtual void OnShiftEnded() {}

private:
    void SetProgress();

    engine::Ref<JobCommon> m_job;
    bool m_inShift = false;
    int m_counter = 0;
    int m_quota = 0;
    bool m_subscribed = false;
};

// The shift: start at JobTime, the quota, units of work, pay and firing at the period's end.
#include "jobs/JobShift.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "framework/AIWorldEventMan.h"
#include "hud/UIJobQuotaController.h"
#include "regime/RoutineManager.h"

// Ties a job's mechanic to the game's routine events and scores the worker's output against a
// quota. Awake links the mechanic and the JobCommon beside it, and Start listens for JobTime. A
// shift then runs from OnJobTime, through UnitDone calls from the derived mechanic, to
// OnRoutineEnded. m_inShift is true exactly while the RoutineEnded handler is subscribed, so the
// two must change together. Subclasses act through the OnShift hooks and can leave the counting
// alone.
void JobShift::DescribeFields(engine::FieldTable<JobShift>& f) {
    ENGINE_FIELD(f, PlayerJobQuota);
    ENGINE_FIELD(f, AIJobQuota);
}

void JobShift::Awake() {
    m_job = GetComponent<JobCommon>();
    if (JobCommon* job = m_job.Get()) {
        job->jobType = MechanicType();
        job->mechanic = this;
    }
}

void JobShift::Start() {
    if (m_subscribed) return;
    AIWorldEventMan::JobTime.Subscribe(this, &JobShift::OnJobTime);
    m_subscribed = true;
}

void JobShift::OnDestroy() {
    if (m_subscribed) AIWorldEventMan::JobTime.Unsubscribe(this, &JobShift::OnJobTime);
    if (m_inShift) AIWorldEventMan::RoutineEnded.Unsubscribe(this, &JobShift::OnRoutineEnded);
    m_subscribed = false;
    m_inShift = false;
}

// The division is done in float and only the product is truncated: a quota of 10 gives 6 for 2
// hours (6.67) and 3 for 1 hour, while 3 hours keep all 10. A quota of 1 over 1 hour truncates to
// 0, which atLeastOne lifts to 1.
int JobShift::AIQuotaFor(int aiJobQuota, int periodHours, bool atLeastOne) {
    int quota = aiJobQuota;
    if (periodHours <= 2)
        quota = static_cast<int>(static_cast<float>(aiJobQuota) / 3.0f * static_cast<float>(periodHours));
    return atLeastOne && quota < 1 ? 1 : quota;
}

int JobShift::ShiftQuota(const Character* worker) const {
    if (worker && worker->role == Character::eRole::Player) return PlayerJobQuota;
    const auto period = RoutineManager::GetActiveRoutine();
    // Without a period the shift is a long one; a period past midnight wraps.
    int hours = period ? period->TimeOfRoutine.end - period->TimeOfRoutine.start : 24;
    // A period from 22 to 2 gives -20, which becomes 4 hours.
    if (hours < 0) hours += 24;
    return AIQuotaFor(AIJobQuota, hours, QuotaAtLeastOne());
}

void JobShift::SetProgress() {
    JobCommon* job = m_job.Get();
    if (!job) return;
    job->progress = m_quota > 0 ? static_cast<float>(m_counter) / static_cast<float>(m_quota) : 1.0f;
    const Character* worker = job->employee();
    if (worker && worker->role == Character::eRole::Player) {
        if (UIJobQuotaController* bar = UIJobQuotaController::Instance()) {
            // By step, so the bar's step is the counter itself.
            if (m_quota > 0) {
                bar->CurrentStep(m_counter);
            } else {
                bar->Progress(1.0f);
            }
        }
    }
}

void JobShift::OnJobTime() {
    OnShiftStarting();
    JobCommon* job = m_job.Get();
    Character* worker = job ? job->employee() : nullptr;
    if (!worker) return;
    m_counter = 0;
    m_quota = ShiftQuota(worker);
    job->progress = 0.0f;
    if (worker->role == Character::eRole::Player) {
        if (UIJobQuotaController* bar = UIJobQuotaController::Instance()) {
            bar->Show();
            bar->TotalSteps = m_quota;
            bar->Progress(0.0f);
        }
    }
    // Must follow the bar's reset and TotalSteps: with a quota of 0 it moves progress and bar
    // straight from 0 to full.
    SetProgress();
    // A JobTime that comes while a shift still runs restarts the counting but keeps the one
    // subscription.
    if (!m_inShift) AIWorldEventMan::RoutineEnded.Subscribe(this, &JobShift::OnRoutineEnded);
    m_inShift = true;
    OnShiftBegun();
}

void JobShift::UnitDone() {
    JobCommon* job = m_job.Get();
    if (!m_inShift || !job || !job->employee()) return;
    ++m_counter;
    if (m_quota > 0) SetProgress();
    // Equality, not "at least", makes the pay a single event: with a quota of 10 the 10th unit
    // pays and the 11th only raises the counter. With a quota of 0 the first unit already makes 1,
    // so nothing is paid.
    if (m_counter == m_quota) job->JobDone();
}

void JobShift::OnRoutineEnded() {
    // The handler serves one shift only; the next JobTime with an employee subscribes it again.
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &JobShift::OnRoutineEnded);
    m_inShift = false;
    JobCommon* job = m_job.Get();
    Character* worker = job ? job->employee() : nullptr;
    if (worker && worker->role == Character::eRole::Player) {
        if (UIJobQuotaController* bar = UIJobQuotaController::Instance()) bar->Hide();
    }
    const Player* player = Player::GetInstance();
    const Character* playerChar = player ? player->character.Get() : nullptr;
    const bool inSolitary = playerChar && playerChar->sentToSolitary;
    if (worker && m_counter < m_quota && !inSolitary) job->JobFailed();
    OnShiftEnded();
}

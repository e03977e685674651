// Job identity.
#include "jobs/JobCommon.h"

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/core/ComponentRegistry.h"

void JobCommon::DescribeFields(engine::FieldTable<JobCommon>& f) {
    ENGINE_FIELD(f, jobId);
    ENGINE_FIELD(f, intellectRequired);
}

bool JobCommon::InterviewApplicant(Character* applicant) {
    if (!applicant) return false;
    if (applicant->role == Character::eRole::Player) {
        const CharacterStats* stats = applicant->stats.Get();
        if (stats && stats->intellect() < intellectRequired) return false;
    }
    if (JobCommon* old = applicant->lastJob.Get(); old && old != this && old->employee.Get() == applicant)
        old->employee = nullptr;
    employee = applicant;
    applicant->lastJob = this;
    return true;
}

ENGINE_REGISTER_COMPONENT(JobCommon)

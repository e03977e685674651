// What every prison job has: so far its id.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "jobs/eJobEnum.h"

class Character;

// On a job object made from a job template; pay, shifts and quotas come with the jobs.
class JobCommon : public engine::Component {
public:
    eJobEnum jobId = eJobEnum::None;
    // The player needs at least this intellect to be hired.
    float intellectRequired = 0.0f;
    // Who holds the job, or none.
    engine::Ref<Character> employee;

    // False for none, and for the player when his intellect is below intellectRequired.
    // Otherwise the applicant leaves the job he holds and holds this one; true.
    bool InterviewApplicant(Character* applicant);

    static void DescribeFields(engine::FieldTable<JobCommon>& f);
};

// What every prison job has: so far its id.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "jobs/eJobEnum.h"

// On a job object made from a job template; pay, employee and shifts come with the jobs.
class JobCommon : public engine::Component {
public:
    eJobEnum jobId = eJobEnum::None;

    static void DescribeFields(engine::FieldTable<JobCommon>& f);
};

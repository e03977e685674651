// Job identity.
#include "jobs/JobCommon.h"

#include "engine/core/ComponentRegistry.h"

void JobCommon::DescribeFields(engine::FieldTable<JobCommon>& f) {
    ENGINE_FIELD(f, jobId);
}

ENGINE_REGISTER_COMPONENT(JobCommon)

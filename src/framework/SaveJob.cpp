// The job's record.
#include "framework/SaveJob.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "framework/SaveGame.h"
#include "jobs/JobCommon.h"

// Gives a job a record by passing the work on to the JobCommon beside it.
ENGINE_REGISTER_COMPONENT(SaveJob)

std::string SaveJob::GetSID() {
    const JobCommon* job = GetComponent<JobCommon>();
    // Without a job the id is empty, which SaveGame::Register refuses.
    if (!job) return {};
    return SaveGame::SanitiseSaveID("Job_" + engine::FieldCodec<eJobEnum>::Format(job->jobId));
}

bool SaveJob::HasRecord() {
    return GetComponent<JobCommon>() != nullptr;
}

// Relies on HasRecord: the job is used without a null check.
void SaveJob::DescribeRecord(SaveArchive& record) {
    GetComponent<JobCommon>()->DescribeContents(record);
}

// The save record of a prison job: who holds it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Saveable.h"

// Beside the job's JobCommon; registers itself when it starts. Id "Job_" + the name of the job's
// id. The job's values are its own (JobCommon::DescribeContents).
class SaveJob : public engine::Component, public Saveable {
public:
    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    bool HasRecord() override;
    bool RegistersItself() const override { return true; }

    void Start() override { Register(); }
};

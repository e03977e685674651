// The save record of a mission object: how far its mission has come.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Saveable.h"

// Beside the MissionObject; registers itself when it starts. Id: the current map's name +
// "_MissionState" + the mission object's id. "MissionProgress" (int): a missing or empty value
// changes nothing, one that is no number reads 0; a value that indexes no objective is refused
// (logged with the record's id) and the progress stays. A value taken rebuilds the object's look.
class SaveMissionProgress : public engine::Component, public Saveable {
public:
    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    bool HasRecord() override;
    bool RegistersItself() const override { return true; }

    void Start() override { Register(); }
};

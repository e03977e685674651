// The save record of a toilet: blocked or not, and what it holds.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Saveable.h"

// Beside the toilet's ToiletInteraction; registered through the map loader's queue. Id "Toilet_"
// + the toilet's owner id; none without a ToiletInteraction or an owner. "Blocked" (XML: the
// first attribute, read by position), then the contents without item positions.
class SaveToilet : public engine::Component, public Saveable {
public:
    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    bool HasRecord() override;
};

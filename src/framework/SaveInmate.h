// The save record of an inmate.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Saveable.h"

// Registered through the map loader's queue. Id "Inmate_" + the character id. With both the
// character and the part "InmateAI": those two parts; then, in typed text only, the part
// "LastFightTimer" when the object has it. XML: a record only with both; typed text: always a
// record node.
class SaveInmate : public engine::Component, public Saveable {
public:
    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    bool HasRecordIn(SaveFormat format) override;

private:
    bool HasBoth() const;
};

// The save record of a guard, of staff in a guard's role (medic, warden) and of a visitor.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Saveable.h"

// Registered through the map loader's queue. Id "Guard_" + the character id. Parts in this order,
// each when the object has it: the character, "GuardAI", "Shakedown" (typed text only) and
// "VisitWandererAI". XML: a record only when the object has the character, the guard AI or the
// visitor part; typed text: always a record node.
class SaveGuard : public engine::Component, public Saveable {
public:
    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    bool HasRecordIn(SaveFormat format) override;
};

// The save record of a desk: where it stands and what it holds.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Saveable.h"

class ItemContainer;

// Beside the desk's item container; registered through the map loader's queue. Id "Desk_" + the
// container's owner id; an ownerless desk has none. XML: the child "DeskPos" with "X" then "Y"
// (read by position), then the contents without item positions; a record without "DeskPos"
// changes nothing. Typed text: "Position" (x, y), then the contents; a record without
// "Position" leaves the desk where it is and still reads the contents. A move keeps the desk's z.
class SaveDesk : public engine::Component, public Saveable {
public:
    static constexpr const char* sDeskPosElement = "DeskPos";

    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    bool HasRecord() override;

private:
    // Looked up afresh for each use.
    ItemContainer* container = nullptr;
    ItemContainer* FindContainer();
};

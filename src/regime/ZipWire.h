// One end of a zip wire, tagged "ZipWire": its id, the id of the far end and that end's floor.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// So far the ids the map gives it; the ride comes with the regime.
class ZipWire : public engine::Component {
public:
    std::string id;
    std::string destinationId;
    // The floor of the far end; below 0: no floor change.
    int floorIndex = -1;

    static void DescribeFields(engine::FieldTable<ZipWire>& f);
};

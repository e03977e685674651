// One end of a zip wire, tagged "ZipWire": its id, the id of the far end and that end's floor.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ItemObject;

// The map gives the ids and the floor; when it starts the end finds its far end among the objects
// tagged "ZipWire". The ride itself is the rider's OnZipWireState. An end with a LineRenderer
// draws the wire to its far end.
class ZipWire : public engine::Component {
public:
    // Units a second.
    float travelSpeed = 10.0f;
    std::string id;
    std::string destinationId;
    // The floor of this end; below 0: no floor change.
    int floorIndex = -1;
    engine::Ref<engine::GameObject> endPoint;
    // The name of the item a rider must have selected.
    std::string requiredItem;

    // The item has the required item's id (false without a required item or a known template).
    bool isRequiredItem(const ItemObject* obj) const;

    void Start() override;

    static void DescribeFields(engine::FieldTable<ZipWire>& f);
};

// A map marker whose box becomes an indoor area of the location manager.
#pragma once

#include "engine/core/Component.h"

// When it starts it registers the box collider on its own object as an indoor area
// (LocationManager::RegisterIndoorArea; any other collider, or none, registers nothing), then
// destroys its own object.
class IndoorTriggerArea : public engine::Component {
public:
    void Start() override;
};

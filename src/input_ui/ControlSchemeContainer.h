// The object that holds the control-scheme choice; hidden on a TV box.
#pragma once

#include "engine/core/Component.h"

class ControlSchemeContainer : public engine::Component {
public:
    // On a TV box the object is deactivated.
    void Start() override;
};

// A land mine: a trigger with a picture, hidden when the map draws it as a larger field.
#pragma once

#include "engine/core/Component.h"

// So far hiding; the blast comes with the regime.
class LandMine : public engine::Component {
public:
    // Hides the renderer of the mine's object (nothing without one).
    void SetNotVisible();
};

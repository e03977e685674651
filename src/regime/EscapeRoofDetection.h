// An escape zone on a roof edge over the perimeter.
#pragma once

#include "regime/EscapeDetection.h"

// Entering does nothing by itself; on every physics step while the player's solid collider stays
// inside, the level ends as escaped.
class EscapeRoofDetection : public EscapeDetection {
public:
    void OnTriggerEnter2D(engine::Collider2D* /*other*/) override {}
    void OnTriggerStay2D(engine::Collider2D* other) override;
};

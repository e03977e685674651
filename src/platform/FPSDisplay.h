// A frame-rate display that shows nothing: it switches itself off when it starts.
#pragma once

#include "engine/core/Component.h"

class FPSDisplay : public engine::Component {
public:
    // Nothing writes or reads it.
    float deltaTime = 0.0f;

    void Start() override { SetEnabled(false); }
    void Update() override {}
};

// Objects only the TV box shows, and objects it hides.
#pragma once

#include "engine/core/Component.h"

// Each time it is enabled, away from the TV box, deactivates its object.
class EnableOnAmazonPlatform : public engine::Component {
public:
    void OnEnable() override;
};

// Each time it is enabled, on the TV box, deactivates its object.
class DisableOnAmazonPlatform : public engine::Component {
public:
    void OnEnable() override;
};

// Each time it is enabled, on the TV box, switches off the animation on its object (an animator or
// a UI sprite animation).
class DisableAnimatorOnAmazonPlatform : public engine::Component {
public:
    void OnEnable() override;
};

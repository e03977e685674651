// Starts the scan of every path-finding graph once the level's path-finding object is switched on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The level's step list switches the path-finding object on once the graphs are configured and
// the map is active. When it starts it raises OnActivated; in its first frame it scans every
// graph (the path finder then raises its post-scan notification). Later frames do nothing.
class AStarControl : public engine::Component {
public:
    engine::Event<> OnActivated;
    bool m_bScanned = false;

    void Start() override;
    void Update() override;
};

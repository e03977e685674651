// Starts the scan of every path-finding graph once the level's path-finding object is switched on.
#pragma once

#include <functional>

#include "engine/core/Component.h"

// The level's step list switches the path-finding object on once the graphs are configured and
// the map is active. When it starts it runs the class-wide ActivatedCB hook (nothing sets it by
// default); in its first frame it scans every graph (the path finder then raises its post-scan
// notification). Later frames do nothing. Destroying a control clears the hook.
class AStarControl : public engine::Component {
public:
    using ActivatedCallback = std::function<void()>;
    static ActivatedCallback ActivatedCB;

    bool needsAScan = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

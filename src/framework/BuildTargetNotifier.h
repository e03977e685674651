// Writes the store target the game was built for to the log when it starts.
#pragma once

#include "engine/core/Component.h"

class BuildTargetNotifier : public engine::Component {
public:
    // "Build Target is: " + the build's target name (BuildInfo::BuildTarget, e.g. "DESKTOP_LINUX").
    void Start() override;
};

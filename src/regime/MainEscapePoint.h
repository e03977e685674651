// The map's marker of where the escape to aim for lies.
#pragma once

#include "engine/core/Component.h"

// A marker with no fields. When created it offers itself to the illegal-activity monitor, which
// keeps the first one offered.
class MainEscapePoint : public engine::Component {
public:
    void Awake() override;
};

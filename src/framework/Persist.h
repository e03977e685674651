// The root object that survives scene changes; a second one removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Persist : public engine::Component {
public:
    // The first Persist created. A weak handle, so a new application (a test run) gets its
    // own first instance once the old one is gone.
    static engine::Ref<Persist> m_theInstance;

    void Awake() override;
};

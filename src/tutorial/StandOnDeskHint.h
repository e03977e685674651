// The passive hint shown the first time the player stands on a desk.
#pragma once

#include "engine/core/Component.h"

// On a hint object under the hint manager; the passive hint panel comes with the hints, until
// then showing is logged.
class StandOnDeskHint : public engine::Component {
public:
    static constexpr const char* kHintKey = "Text.Help.StandOnDesk";

    // While the hint exists and is pending: shows it (once; it is no longer pending). False
    // otherwise.
    static bool Show();

    void Start() override;
};

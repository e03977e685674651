// The passive hint shown after the player has closed a desk for the first time.
#pragma once

#include "engine/core/Component.h"

// On a hint object under the hint manager; the passive hint panel comes with the hints, until
// then showing is logged.
class DeskTutorial : public engine::Component {
public:
    static constexpr const char* kHintKey = "Text.Help.Desks";

    // While the hint exists and is pending: shows it (once; it is no longer pending). False
    // otherwise.
    static bool Show();

    void Start() override;
};

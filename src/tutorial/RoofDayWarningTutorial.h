// The hint that warns against climbing onto the roof by day, for maps with roof spotlights.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// On a hint object under the hint manager. The clipboard panel it shows on comes with the hints;
// until then showing is logged.
class RoofDayWarningTutorial : public engine::Component {
public:
    // Shows the warning on the blocking hint panel: false when there is no hint manager or no
    // hint object, else true (whatever the panel answers).
    static bool Show();

    // The hint's own object; set when the component is created, cleared when it is destroyed.
    static engine::GameObject* m_game_object;

    void Awake() override;
    void OnDestroy() override;
};

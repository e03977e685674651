// The level's guard towers: so far whether the map has roof spotlights.
#pragma once

#include "engine/core/Component.h"

// The towers, their guards, the spotlight patrols over the roofs and their record come with the
// prison regime; this answers the one question the floor change asks.
class GuardTowersManager : public engine::Component {
public:
    // The level's manager, or null.
    static GuardTowersManager* GetInstance() { return s_Instance; }

    // The map has roof-spotlight patrols (authored until the patrols exist).
    bool m_bHasRoofSpotlights = false;

    bool AreThereSpotlights() const { return m_bHasRoofSpotlights; }

    void Awake() override;
    void OnDestroy() override;

private:
    static GuardTowersManager* s_Instance;
};

// The level's guard towers: tower positions from the map and the roof-spotlight question.
// spotlights.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "framework/BaseManager.h"
#include "regime/SolitaryManager.h"

// One per level, on the "Managers" object. So far the tower positions and the spotlight
// question the floor change asks; the shooting, the spotlight patrols and the evidence rules
// come with the regime.
class GuardTowersManager : public BaseManager {
public:
    // The level's manager, or null.
    static GuardTowersManager* GetInstance() { return m_sInstance; }

    // World positions, in registration order.
    std::vector<engine::Vector2> m_GuardTowers;
    // The map has roof-spotlight patrols (authored until the patrols exist).
    bool m_bHasRoofSpotlights = false;

    // Set by an escape attempt: the towers may shoot at the player.
    bool m_bShootableOffense = false;
    // The inmates are rising (set by the takeover): the towers stand down.
    bool IsPrisonInTakeover = false;

    void RegisterGuardTower(engine::Vector2 position) { m_GuardTowers.push_back(position); }
    // The last solitary offence reported to the towers (a chipped wall, a cut fence).
    SolitaryManager::SolitaryCause m_eSolitaryOffense = SolitaryManager::SolitaryCause::INVALID;

    void InformOfShootableOffense() { m_bShootableOffense = true; }
    // Recorded only, until the towers act on it.
    void InformOfSolitaryOffense(SolitaryManager::SolitaryCause eReason) { m_eSolitaryOffense = eReason; }
    bool AreThereSpotlights() const { return m_bHasRoofSpotlights; }

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override {}
    void UpdateManager() override {}

private:
    static GuardTowersManager* m_sInstance;
};

// The level's guard towers: who they shoot at by day and night, the bursts with their falling aim
// offset, the tracer from the nearest tower, the roof spotlights' routes and the outdoor evidence.
#pragma once

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/BaseManager.h"
#include "regime/SolitaryManager.h"

namespace engine {
class AudioClip;
class GameObject;
class Template;
}  // namespace engine
class Patrol;

// One per level, on the "Managers" object. By day the towers shoot at a player on a roof, and at
// one outdoors after an escape offence or at heat 90 or more; at night only where a roof
// spotlight has caught him, one shot per catch. A burst starts with misses (the aim offset falls
// by one a shot) and ends when he goes indoors. By day, escape evidence outdoors while he is
// outdoors or on a roof sends him to solitary. Nothing is saved. A map with neither a tower nor a
// roof-spotlight route has no towers: the manager stands down when it starts.
class GuardTowersManager : public BaseManager {
public:
    static GuardTowersManager* GetInstance() { return m_sInstance; }

    // The shot: a copy of this template (its line renderer is the tracer), its sound, how long
    // it lasts and what a hit costs.
    engine::Template* ShootProjectileAnimation = nullptr;
    engine::AudioClip* ShootProjectileSound = nullptr;
    float ShootProjectileSoundVolume = 1.0f;
    float ShootProjectTileTimeOnScreen = 0.5f;
    float GuardTowerDamage = 20.0f;
    // Set while the inmates hold the prison: the towers do nothing.
    bool IsPrisonInTakeover = false;

    float m_fShotTimer = 0.0f;
    bool m_bShootableOffense = false;
    bool m_bSolitaryOffense = false;
    SolitaryManager::SolitaryCause m_eSolitaryReason = SolitaryManager::SolitaryCause::INVALID;
    bool m_bSpotLightSpotted = false;
    bool m_bShoot = false;
    int m_AimOffset = 0;
    bool m_StartedShooting = false;
    int m_iSpotlightIndex = 0;
    bool bCanDamage = true;
    // World positions, in registration order.
    std::vector<engine::Vector2> m_GuardTowers;

    void RegisterGuardTower(engine::Vector2 position) { m_GuardTowers.push_back(position); }
    void InformOfShootableOffense() { m_bShootableOffense = true; }
    void InformOfSolitaryOffense(SolitaryManager::SolitaryCause eReason);
    void InformOfSpottingInspotLight() { m_bSpotLightSpotted = true; }
    // The map has a roof-spotlight patrol.
    bool AreThereSpotlights() const;
    // The roof-spotlight patrols one by one, in list order; null once all are handed out.
    const Patrol* GetSpotlightPatrol();
    // Nothing for INVALID or NumCauses.
    void SendToSolitary(SolitaryManager::SolitaryCause evidence);
    void SetStartedShoot(bool bStarted, int offset);

    // The shots in flight (each goes when its shot ends).
    const std::vector<engine::Ref<engine::GameObject>>& GetShots() const { return m_Shots; }
    // Where the last shot was aimed and where it came from.
    engine::Vector2 GetLastAim() const { return m_vLastAim; }
    engine::Vector2 GetLastOrigin() const { return m_vLastOrigin; }
    int GetShotsFired() const { return m_iShotsFired; }

    void Awake() override;
    void OnDestroy() override;
    // On a map without towers or roof spotlights the manager stands down: switched off, and
    // GetInstance answers null.
    void StartManager() override;
    void UpdateManager() override;

    static void DescribeFields(engine::FieldTable<GuardTowersManager>& f);

private:
    void ShootPlayer();
    void EvidenceStep();
    void ClearShots();

    static GuardTowersManager* m_sInstance;
    std::vector<engine::Ref<engine::GameObject>> m_Shots;
    engine::Vector2 m_vLastAim{};
    engine::Vector2 m_vLastOrigin{};
    int m_iShotsFired = 0;
};

// Guard towers: the day and night rules, bursts, shots and their tracers, and the evidence step.
#include "regime/GuardTowersManager.h"

#include "ai/AICharacter_Guards.h"
#include "ai/Patrol.h"
#include "ai/RoutinePatrols.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "regime/WorldTime.h"
#include "world/LocationManager.h"

// Fires the towers' shots at the player and turns outdoor escape evidence into solitary. While no
// shot is running, UpdateManager decides from the player's location and the time of day whether to
// start one; m_bShoot then holds that decision until the shot's time is up, and m_fShotTimer tells
// firing from waiting. ShootPlayer places the shot and starts the timer, and damage follows in a
// later update. The InformOf methods only leave flags for the next update to read.
// m_StartedShooting spans a whole burst, until an update finds him neither on a roof nor outdoors.
ENGINE_REGISTER_COMPONENT(GuardTowersManager)

GuardTowersManager* GuardTowersManager::m_sInstance = nullptr;

namespace {
constexpr float kHeatToShoot = 90.0f;
// Start value of the nearest-tower search in ShootPlayer; a tower this far away or farther would
// not be picked.
constexpr float kSearchStart = 1000000.0f;
constexpr int kTracerSortingOrder = 22000;

using Cause = SolitaryManager::SolitaryCause;
}  // namespace

void GuardTowersManager::DescribeFields(engine::FieldTable<GuardTowersManager>& f) {
    ENGINE_FIELD(f, ShootProjectileAnimation);
    ENGINE_FIELD(f, ShootProjectileSound);
    ENGINE_FIELD(f, ShootProjectileSoundVolume);
    ENGINE_FIELD(f, ShootProjectTileTimeOnScreen);
    ENGINE_FIELD(f, GuardTowerDamage);
}

void GuardTowersManager::Awake() {
    m_sInstance = this;
}

void GuardTowersManager::OnDestroy() {
    ClearShots();
    // Only the current holder clears the pointer, so a manager destroyed after another one's Awake
    // leaves that one reachable.
    if (m_sInstance == this) m_sInstance = nullptr;
}

void GuardTowersManager::StartManager() {
    // The map has been placed: a prison without a tower or a roof spotlight has no towers, and
    // its level answers none (its yard and roofs are watched by the guards alone).
    if (!m_GuardTowers.empty() || AreThereSpotlights()) return;
    engine::Log::Info("the map has no guard towers or roof spotlights: the towers stand down",
                      "GuardTowersManager");
    if (m_sInstance == this) m_sInstance = nullptr;
    SetEnabled(false);
}

void GuardTowersManager::InformOfSolitaryOffense(Cause eReason) {
    m_bSolitaryOffense = true;
    m_eSolitaryReason = eReason;
}

bool GuardTowersManager::AreThereSpotlights() const {
    const std::vector<Patrol>* patrols =
        RoutinePatrols::GetPatrols(RoutineManager::AgentTypes::RoofSpotlight);
    return patrols && !patrols->empty();
}

const Patrol* GuardTowersManager::GetSpotlightPatrol() {
    const std::vector<Patrol>* patrols =
        RoutinePatrols::GetPatrols(RoutineManager::AgentTypes::RoofSpotlight);
    // The index moves on only when a patrol is handed out: with two routes the calls give route 0,
    // route 1, then null from there on. The pointer leads into the list kept by RoutinePatrols, so
    // it is good only while that list stays unchanged.
    if (!patrols || m_iSpotlightIndex < 0 || m_iSpotlightIndex >= static_cast<int>(patrols->size()))
        return nullptr;
    return &(*patrols)[static_cast<size_t>(m_iSpotlightIndex++)];
}

void GuardTowersManager::SendToSolitary(Cause evidence) {
    if (evidence == Cause::INVALID || evidence == Cause::NumCauses) return;
    m_eSolitaryReason = evidence;
    if (SolitaryManager* solitary = SolitaryManager::GetInstance()) solitary->SendToSolitary(evidence);
}

void GuardTowersManager::SetStartedShoot(bool bStarted, int offset) {
    // Only a change of state counts. The callers draw a new offset for each daytime shot, but
    // within a burst it is dropped here, so the aim keeps improving instead of starting over.
    if (m_StartedShooting == bStarted) return;
    m_StartedShooting = bStarted;
    m_AimOffset = bStarted ? offset : 0;
}

void GuardTowersManager::UpdateManager() {
    if (IsPrisonInTakeover) return;
    const bool night = WorldTime::IsPastBedTime();
    // A running shot is not judged again: if the player gets indoors halfway, it still runs to its
    // end, and the following update ends the burst.
    if (!m_bShoot) {
        const LocationManager* locations = LocationManager::GetInstance();
        const LocationTypeEnum where =
            locations ? locations->GetPlayersLocation() : LocationTypeEnum::UNKNOWN;
        const auto startAtNight = [&] {
            if (!m_bSpotLightSpotted) return;
            m_bShoot = true;
            SetStartedShoot(true, 0);
        };
        if (where == LocationTypeEnum::Roof) {
            if (!night) {
                m_bShoot = true;
                SetStartedShoot(true, engine::Random::Range(3, 5));
            } else {
                startAtNight();
            }
        } else if (where == LocationTypeEnum::Outdoors) {
            if (!night) {
                if (m_bShootableOffense || AICharacter_Guards::GetHeat() >= kHeatToShoot ||
                    m_bSolitaryOffense) {
                    m_bShoot = true;
                    SetStartedShoot(true, engine::Random::Range(1, 3));
                }
            } else {
                startAtNight();
            }
        } else {
            // Indoors, or with the location unknown, open offences are forgotten and the burst
            // ends, so the next one gets a fresh offset.
            m_bShootableOffense = false;
            m_bSolitaryOffense = false;
            m_bShoot = false;
            SetStartedShoot(false, 0);
            return;
        }
        if (!m_bShoot) {
            if (!night) EvidenceStep();
            return;
        }
    }
    if (m_fShotTimer > 0.0f) {
        // ShootPlayer has already lowered the offset for this shot. A burst starting at 3 aims
        // within 3, 2 and 1 units; the third shot leaves 0, so it and the later ones hurt.
        // bCanDamage limits this to one hit per shot, although the branch runs on each update of
        // the shot's 0.5 s.
        if (bCanDamage && m_AimOffset <= 0) {
            const Player* player = Player::GetInstance();
            if (Character* character = player ? player->character.Get() : nullptr)
                character->TakeDamage(GuardTowerDamage, GetGameObject());
            bCanDamage = false;
        }
        m_fShotTimer -= engine::Time::DeltaTime();
        // The shot is over: dropping m_bShoot makes the next update check the location and the
        // offences anew, and the next shot may hurt again.
        if (m_fShotTimer < 0.0f) {
            m_bShoot = false;
            bCanDamage = true;
            ClearShots();
        }
    } else {
        ShootPlayer();
    }
    // A shootable offence is good for one shot, and reports made while a shot runs are dropped
    // too. m_bSolitaryOffense stays set, so by day outdoors it keeps starting shots until he goes
    // indoors or EvidenceStep clears it.
    m_bShootableOffense = false;
    if (!night) EvidenceStep();
}

void GuardTowersManager::EvidenceStep() {
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    if (!solitary) return;
    const Cause cause = solitary->GetEvidenceOfEscape(LocationTypeEnum::Outdoors);
    if (cause == Cause::INVALID) return;
    SendToSolitary(cause);
    // Being sent to solitary settles the offence; left set, it would start another shot at the
    // next daytime check outdoors.
    m_bSolitaryOffense = false;
}

void GuardTowersManager::ClearShots() {
    for (engine::Ref<engine::GameObject>& shot : m_Shots) {
        if (engine::GameObject* go = shot.Get()) engine::Destroy(go);
    }
    m_Shots.clear();
}

void GuardTowersManager::ShootPlayer() {
    const Player* player = Player::GetInstance();
    // The timer is not started without a player, so the next update comes straight back here and
    // tries again.
    if (!player) return;
    ClearShots();
    engine::GameObject* shot = nullptr;
    if (ShootProjectileAnimation) {
        shot = engine::Instantiate(ShootProjectileAnimation, engine::InstantiateOptions{});
        if (shot) m_Shots.emplace_back(shot);
    }
    if (ShootProjectileSound) {
        if (auto* source = GetGameObject()->GetComponent<engine::AudioSource>())
            source->PlayOneShot(ShootProjectileSound, ShootProjectileSoundVolume);
    }
    const engine::Vector3 at = player->GetTransform()->GetPosition();
    engine::Vector2 aim{at.x, at.y};
    if (m_AimOffset > 0) {
        aim.x += static_cast<float>(engine::Random::Range(-m_AimOffset, m_AimOffset));
        aim.y += static_cast<float>(engine::Random::Range(-m_AimOffset, m_AimOffset));
        --m_AimOffset;
    }
    engine::Vector2 origin{};
    float best = kSearchStart;
    for (const engine::Vector2& tower : m_GuardTowers) {
        // Measured to the aim point, not to the player, so a wide miss may come from another
        // tower. Of two equally near, the one registered first wins. With no tower registered the
        // origin stays (0, 0).
        const float d = engine::Vector2::Distance(tower, aim);
        if (d < best) {
            best = d;
            origin = tower;
        }
    }
    m_vLastAim = aim;
    m_vLastOrigin = origin;
    ++m_iShotsFired;
    if (auto* tracer = shot ? shot->GetComponent<engine::LineRenderer>() : nullptr) {
        tracer->SetPositions({{origin.x, origin.y, 0.0f}, {aim.x, aim.y, at.z}});
        const Character* character = player->character.Get();
        if (const engine::SpriteRenderer* sprite = character ? character->characterSprite.Get() : nullptr) {
            // A sorting order only compares within one layer, so the tracer takes the layer of the
            // player's sprite before its high order can count.
            tracer->SetSortingLayerName(sprite->GetSortingLayerName());
            tracer->SetSortingOrder(kTracerSortingOrder);
        }
    }
    // Uses up the catch: at night another shot needs the spotlight to find him again.
    m_bSpotLightSpotted = false;
    m_fShotTimer = ShootProjectTileTimeOnScreen;
}

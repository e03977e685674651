// Roof spotlight: its route, its sweep and the player caught in it.
#include "regime/SpotlightMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/LoadingManager.h"
#include "regime/GuardTowersManager.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"

// Moves the light by giving its physics body a velocity and leaving the travel to it. FixedUpdate
// waits for loading, spends one step on TakeRoute, and after that either picks a new point on
// arrival or blends the scale on the way. TargetPoint records the starting scale, the goal and the
// length of the leg, and UpdateScale reads all three, so a new leg has to begin in TargetPoint.
// The trigger reports nothing until a route is taken.
ENGINE_REGISTER_COMPONENT(SpotlightMovement)

namespace {
constexpr float kScaleTolerance = 0.0001f;
}

void SpotlightMovement::DescribeFields(engine::FieldTable<SpotlightMovement>& f) {
    ENGINE_FIELD(f, Movement_Speed);
    ENGINE_FIELD(f, Next_Waypoint_Chance);
    ENGINE_FIELD(f, m_fTargetHitTolerance);
}

engine::Vector2 SpotlightMovement::Position2D() const {
    const engine::Vector3 p = GetTransform()->GetPosition();
    return {p.x, p.y};
}

void SpotlightMovement::FixedUpdate() {
    if (!LoadingManager::IsLoadingFinished()) return;
    if (!m_bInitialised) {
        if (GameWorldManager* world = GameWorldManager::GetInstance(); world && !world->Floors.empty())
            MapMaterials::SetObjectsMaterial(GetGameObject(), world->Floors.back()->GetLayerName(),
                                             MaterialType::MT_Light, false);
        TakeRoute();
        return;
    }
    const engine::Vector2 at = Position2D();
    // Arrival is tested per axis, so the goal is a small square: with a tolerance of 0.05, a light
    // at (1.04, 2.04) has reached (1, 2). Nothing else in this method ends a leg.
    if (std::fabs(at.x - m_vTargetPos.x) <= m_fTargetHitTolerance &&
        std::fabs(at.y - m_vTargetPos.y) <= m_fTargetHitTolerance) {
        TargetPoint(engine::Random::Value() >= Next_Waypoint_Chance ? 1 : -1);
        return;
    }
    const engine::Vector3 s = GetTransform()->GetLocalScale();
    if (std::fabs(s.x - m_vTargetSize.x) > kScaleTolerance ||
        std::fabs(s.y - m_vTargetSize.y) > kScaleTolerance)
        UpdateScale();
}

void SpotlightMovement::TakeRoute() {
    GuardTowersManager* towers = GuardTowersManager::GetInstance();
    const Patrol* route = towers ? towers->GetSpotlightPatrol() : nullptr;
    if (!route || route->GetPatrol().empty()) {
        // Destroys the component, not its object, so the light itself stays where it is.
        engine::Destroy(this);
        return;
    }
    // Works on a copy, so raising the flag and sorting leave the tower manager's own route as it
    // was.
    Patrol sorted = *route;
    sorted.m_bNeedsSorting = true;
    sorted.SortPatrols();
    m_PatrolPoints = sorted.GetPatrol();
    const Patrol::PatrolPoint& first = m_PatrolPoints.front();
    engine::Transform* t = GetTransform();
    const engine::Vector3 p = t->GetPosition();
    t->SetPosition({first.position.x, first.position.y, p.z});
    const engine::Vector3 s = t->GetLocalScale();
    t->SetLocalScale({first.size.x, first.size.y, s.z});
    m_iPatrolPointIndex = 0;
    m_bInitialised = true;
    // The light already stands on point 0, so the first leg goes to point 1. On a route of one
    // point the index wraps back to 0 and the velocity is zero.
    TargetPoint(1);
    UpdateScale();
}

void SpotlightMovement::TargetPoint(int step) {
    if (m_PatrolPoints.empty()) return;
    const engine::Vector3 s = GetTransform()->GetLocalScale();
    // The blend starts from the scale the light really has, so a leg cut short causes no jump in
    // size.
    m_vOrginSize = {s.x, s.y};
    const int n = static_cast<int>(m_PatrolPoints.size());
    m_iPatrolPointIndex += step;
    // Wraps a single step only: of four points, 3 + 1 gives 0 and 0 - 1 gives 3.
    if (m_iPatrolPointIndex >= n) m_iPatrolPointIndex = 0;
    if (m_iPatrolPointIndex < 0) m_iPatrolPointIndex = n - 1;
    const Patrol::PatrolPoint& target = m_PatrolPoints[static_cast<size_t>(m_iPatrolPointIndex)];
    m_vTargetPos = target.position;
    m_vTargetSize = target.size;
    const engine::Vector2 at = Position2D();
    m_fTargetDist = engine::Vector2::Distance(at, m_vTargetPos);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        const engine::Vector2 d = m_vTargetPos - at;
        const float length = d.Magnitude();
        // Scales the offset to Movement_Speed: (3, 4) has length 5, so at 3.5 the velocity is
        // (2.1, 2.8). A zero offset would divide by zero, so it stops the body instead.
        body->SetVelocity(length > 0.0f ? d * (Movement_Speed / length) : engine::Vector2{});
    }
}

void SpotlightMovement::UpdateScale() {
    const float left = engine::Vector2::Distance(Position2D(), m_vTargetPos);
    // The share of the leg already covered: with 4 left of 10 it is 0.6. A leg of no length counts
    // as finished, which also avoids the division.
    const float t = m_fTargetDist > 0.0f ? std::clamp(1.0f - left / m_fTargetDist, 0.0f, 1.0f) : 1.0f;
    engine::Transform* tr = GetTransform();
    const engine::Vector3 s = tr->GetLocalScale();
    tr->SetLocalScale({m_vOrginSize.x + (m_vTargetSize.x - m_vOrginSize.x) * t,
                       m_vOrginSize.y + (m_vTargetSize.y - m_vOrginSize.y) * t, s.z});
}

void SpotlightMovement::OnEnable() {
    // Begins a new leg from wherever the light stands, which also sets the body's velocity again.
    // Before a route is taken there are no points to choose from.
    if (m_bInitialised) TargetPoint(engine::Random::Value() >= Next_Waypoint_Chance ? 1 : -1);
}

void SpotlightMovement::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!m_bInitialised || !other || other->IsTrigger() || !other->CompareTag("Player")) return;
    if (GuardTowersManager* towers = GuardTowersManager::GetInstance()) towers->InformOfSpottingInspotLight();
}

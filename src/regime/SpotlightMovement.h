// A roof spotlight sweeping along one of the map's roof-spotlight routes.
#pragma once

#include <vector>

#include "ai/Patrol.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
}

// On a light with a trigger collider and a kinematic body. The first physics step after loading
// it takes the next route the tower manager hands out (with none left it removes itself), starts
// at the route's first point and moves on, point to point: at each point it goes one point
// forward on a draw at or above Next_Waypoint_Chance, else one back, wrapping at the ends; its
// scale follows from one point's size to the next. The player walking into the light tells the
// towers.
class SpotlightMovement : public engine::Component {
public:
    float Movement_Speed = 3.5f;
    float Next_Waypoint_Chance = 0.75f;
    std::vector<Patrol::PatrolPoint> m_PatrolPoints;
    engine::Vector2 m_vTargetPos{};
    engine::Vector2 m_vTargetSize{};
    engine::Vector2 m_vOrginSize{};
    float m_fTargetDist = 0.0f;
    float m_fTargetHitTolerance = 0.05f;
    int m_iPatrolPointIndex = 0;
    bool m_bInitialised = false;

    // Steps the index by +1 or -1 (wrapping) and heads for that point.
    void TargetPoint(int step);
    // The scale between the last point's size and the target's, by the distance still to go.
    void UpdateScale();

    void FixedUpdate() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<SpotlightMovement>& f);

private:
    void TakeRoute();
    engine::Vector2 Position2D() const;
};

// Path following of one character: NPCs, and the player's tap-to-walk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/MovementCallback.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class PathResult;
class Transform;
}  // namespace engine

class AIPathService;
class Character;

// One path, one arrival callback and one cancel callback at a time: a new request replaces the
// old one, and the path being walked is walked on until the new one arrives. A failed answer
// changes nothing (the asker waits; logged once per character and target). Speeds are
// percentages of the player's full speed F (the player character's maxWalkSpeed / 1000); the
// speed is drawn once, in [MinSpeed, MaxSpeed], at start.
//
// movementCurve holds the keys (time, factor) of an optional periodic speed factor, linear between
// keys and repeating after the last key's time.
//
// An NPC walker that a person in front of it has held back for three seconds turns aside, to its
// right and then, still blocked, to its left, until it has passed him. Fighters, followers,
// NPCs walking to what they interact with and the player's own travel walk straight; nobody
// steers round the player.
class AIMovement : public engine::Component {
public:
    using PathCallback = MovementCallback<>;
    using PathDistCallback = MovementCallback<float>;

    float MinSpeed = 4.0f;
    float MaxSpeed = 6.0f;
    float minWalkSpeedPercentage = 60.0f;
    float maxWalkSpeedPercentage = 80.0f;
    float chaseWalkSpeedPercentageModifier = 15.0f;
    // Taken from the own object at start when not set.
    engine::Ref<Character> character;
    std::vector<engine::Vector2> movementCurve;
    float animSpeedMin = 1.0f;
    float nextWaypointDistance = 0.1f;
    float randomSpeed = 0.0f;
    engine::PathResult* path = nullptr;
    engine::Vector3 targetPosition;
    int currentWaypoint = 0;
    float distanceToNextWaypoint = 0.0f;
    float endPointModifier = 0.0f;
    engine::Vector3 previousWaypointPos;
    PathCallback OnTargetReached;
    PathCallback OnPathCancelled;
    PathDistCallback OnDistanceCalculated;
    float pauseTime = 0.0f;
    std::vector<engine::Ref<engine::Animator>> animators;
    int animatorCount = 0;
    bool hasMovementCurve = false;
    bool adjustAnimSpeed = false;
    float animOffset = 0.0f;

    // F: the player character's maxWalkSpeed / 1000; 0 without a player.
    static float PlayerFullSpeed();

    void TravelToPosition(engine::Vector3 tPos, PathCallback callback, float endPointModifierIn);
    // Drops the answer of a travel request still pending; only while a path is walked, it also
    // stops and runs (then clears) the cancel callback.
    void CancelCurrentPath();
    void SetOnPathCancelled(PathCallback callback) { OnPathCancelled = std::move(callback); }
    // Stands still for that long; the same path goes on afterwards.
    void PauseMovement(float fTimeToWait) { pauseTime = fTimeToWait; }
    // Stops as if arrived; the arrival callback stays set, so a later stop runs it again.
    void EndOfPath();
    // The answer (the largest float when unreachable) arrives later; a second query replaces the
    // first one's callback.
    void GetDistanceToPosition(engine::Vector3 tPos, PathDistCallback distCallback);
    // Plans the current walk again from here (the walkable area changed).
    void RecalcPath();
    bool IsWalkingAPath() const { return path != nullptr; }

    void OnPathComplete(engine::PathResult& result);
    // Answers the pending query; the answer of a replaced query is dropped.
    void OnPathDistComplete(engine::PathResult& result);
    void AdvancePath();

    // Where requests go; the engine's path finder unless set (tests set a stand-in).
    void SetPathService(AIPathService* service) { m_PathService = service; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AIMovement>& f);

    // The graph of the floor the character is on: 0 underground -> 3, 1 the main floor -> 0, the
    // vents -> 1, a roof -> 2; -1 (by depth) off the floors.
    int GraphIndex() const;

private:
    AIPathService& Service();
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 p);
    // Moves without physics; false when the character refuses the step.
    bool Step(engine::Vector2 movement);
    // Walks on from the current point: overshoot, end tolerance, next point.
    void FollowSegments();
    void ReleasePath();
    void RequestTravel();
    float CurveValue(float t) const;
    void ReportFailure(const engine::PathResult& result);
    void OnPathDistComplete(engine::PathResult& result, uint32_t query);
    // Draws the speed once the player's full speed is known; forced, without a player, from the
    // authored MinSpeed and MaxSpeed.
    void EnsureSpeed(bool force);
    // The direction to walk in this step: dir, or turned aside round a person in the way (the last
    // step, held back by the physics step, tells).
    engine::Vector2 SteerRoundPeople(engine::Vector3 pos, engine::Vector2 dir, engine::Vector2 lastStep,
                                     float dt);
    // Another character on this floor touching this one in front of it (dir).
    bool PersonAhead(engine::Vector3 pos, engine::Vector2 dir) const;

    AIPathService* m_PathService = nullptr;
    engine::Ref<engine::Transform> m_Transform;
    bool m_Subscribed = false;
    bool m_SpeedSet = false;
    uint32_t m_DistanceQuery = 0;
    // Counts travel requests and cancels: an answer to an older count came too late to be walked.
    uint32_t m_TravelRequest = 0;
    bool m_ReportedFailure = false;
    engine::Vector3 m_ReportedTarget;
    // Where the last step left the character before physics, and that step.
    engine::Vector3 m_PlacedAt;
    engine::Vector2 m_LastStep;
    float m_BlockedTime = 0.0f;
    // 1 turns to the walker's right, -1 to its left, 0 walks straight; how long it has turned.
    float m_SteerSide = 0.0f;
    float m_SteerTime = 0.0f;
};

// Requests, path answers, the physics step and the speed curve of AI movement.
#include "ai/AIMovement.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "ai/AIPathService.h"
#include "characters/Character.h"
#include "characters/CharacterGrid.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pathfinding/PathResult.h"
#include "engine/pathfinding/Pathfinder.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LogUtil.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

// Walks a character along paths that the path service delivers later. TravelToPosition stores
// target and handlers and sends a numbered request; OnPathComplete accepts only the newest answer
// and claims it as path. FixedUpdate then takes one step per physics tick toward currentWaypoint,
// and FollowSegments or AdvancePath moves on to the next point until EndOfPath calls the arrival
// handler. Whether path is set decides if there is a walk at all, so code that may end it has to
// test it again afterwards. Distance queries run beside this with a counter of their own.
ENGINE_REGISTER_COMPONENT(AIMovement)

namespace {

float Distance2D(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

// Two characters whose centres are this close touch (two 0.3 circles, and a little slack).
constexpr float kPersonReach = 0.7f;
// Pushed back for this long by a person in front, a walker turns aside.
constexpr float kBlockedSeconds = 3.0f;
// Still in the way after turning one way this long, it tries the other side.
constexpr float kSteerSideSeconds = 1.0f;

std::string PositionText(engine::Vector3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

}  // namespace

void AIMovement::DescribeFields(engine::FieldTable<AIMovement>& f) {
    ENGINE_FIELD(f, minWalkSpeedPercentage);
    ENGINE_FIELD(f, maxWalkSpeedPercentage);
    ENGINE_FIELD(f, chaseWalkSpeedPercentageModifier);
    ENGINE_FIELD(f, character);
    ENGINE_FIELD(f, movementCurve);
    ENGINE_FIELD(f, animSpeedMin);
    ENGINE_FIELD(f, nextWaypointDistance);
}

float AIMovement::PlayerFullSpeed() {
    const Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    // A maxWalkSpeed of 3500 gives 3.5 units per second. Zero means there is no player yet, and
    // EnsureSpeed waits on that.
    return c ? c->maxWalkSpeed / 1000.0f : 0.0f;
}

AIPathService& AIMovement::Service() {
    return m_PathService ? *m_PathService : AIPathService::Default();
}

engine::Vector3 AIMovement::Position() const {
    const engine::Transform* t = m_Transform.Get();
    return t ? t->GetPosition() : engine::Vector3{};
}

void AIMovement::SetPosition(engine::Vector3 p) {
    // Path points are followed in x and y only; the object keeps its own depth.
    if (engine::Transform* t = m_Transform.Get()) t->SetPosition({p.x, p.y, t->GetPosition().z});
}

bool AIMovement::Step(engine::Vector2 movement) {
    // With a character the walk goes through Walk, whose result tells whether it moved; the
    // transform is shifted directly only without one.
    if (Character* c = character.Get()) return c->Walk(movement, false);
    if (engine::Transform* t = m_Transform.Get()) t->Translate({movement.x, movement.y, 0.0f});
    return movement.SqrMagnitude() > 0.0f;
}

int AIMovement::GraphIndex() const {
    GameWorldManager* world = GameWorldManager::GetInstance();
    const GameFloor* floor = world ? world->GetFloorObjectIsOn(GetGameObject()) : nullptr;
    if (!floor) return -1;
    const int index = floor->m_GeneralLayerIndex;
    const std::string name = floor->GetLayerName();
    if (index == 0) return engine::Pathfinder::kUnderground;
    if (index == 1) return engine::Pathfinder::kMainFloor;
    // The first two floors are known by index, the others by name. Vent is tested first, so a name
    // containing both words counts as vents.
    if (name.find("Vent") != std::string::npos) return engine::Pathfinder::kVents;
    if (name.find("Roof") != std::string::npos) return engine::Pathfinder::kRoof;
    return -1;
}

// ---------------------------------------------------------------- start and end

void AIMovement::Start() {
    m_Transform = GetTransform();
    if (!character) character = GetComponent<Character>();
    // Without a player the speed stays open, and the first tick with a path settles it.
    EnsureSpeed(false);
    if (!m_Subscribed) {
        AIWorldEventMan::RecalcPath.Subscribe(this, &AIMovement::RecalcPath);
        m_Subscribed = true;
    }
    OnTargetReached = nullptr;
    OnPathCancelled = nullptr;
    OnDistanceCalculated = nullptr;
    pauseTime = 0.0f;
    hasMovementCurve = !movementCurve.empty();
    if (hasMovementCurve) {
        const engine::GameObject* root = character ? character->GetGameObject() : GetGameObject();
        std::vector<engine::Animator*> found;
        root->GetComponentsInChildren(found, true);
        animators.assign(found.begin(), found.end());
        animatorCount = static_cast<int>(animators.size());
        // A random start within the curve's time span keeps walkers from speeding up and slowing
        // down in step.
        animOffset = engine::Random::Range(0.0f, movementCurve.back().x);
    }
}

void AIMovement::EnsureSpeed(bool force) {
    if (m_SpeedSet) return;
    // The player's tap-to-walk always goes at his full speed: no draw, so adding the walker to
    // him leaves every other random draw of the level as it was.
    if (const Character* c = character.Get(); c && c->role == Character::eRole::Player) {
        m_SpeedSet = true;
        return;
    }
    const float F = PlayerFullSpeed();
    // Unforced, the draw waits for the player's speed. Forced, it goes ahead with whatever
    // MinSpeed and MaxSpeed hold.
    if (F <= 0.0f && !force) return;
    if (F > 0.0f) {
        // With a full speed of 4, percentages of 60 and 80 give a draw between 2.4 and 3.2.
        MinSpeed = minWalkSpeedPercentage * F / 100.0f;
        MaxSpeed = maxWalkSpeedPercentage * F / 100.0f;
    }
    randomSpeed = engine::Random::Range(MinSpeed, MaxSpeed);
    m_SpeedSet = true;
}

void AIMovement::OnDestroy() {
    ReleasePath();
    if (m_Subscribed) AIWorldEventMan::RecalcPath.Unsubscribe(this, &AIMovement::RecalcPath);
    m_Subscribed = false;
}

void AIMovement::ReleasePath() {
    // Gives back the claim taken in OnPathComplete. The member is cleared first, so nothing
    // reached through Release can find the old path.
    engine::PathResult* old = path;
    path = nullptr;
    if (old) old->Release();
}

// ---------------------------------------------------------------- requests

void AIMovement::TravelToPosition(engine::Vector3 tPos, PathCallback callback, float endPointModifierIn) {
    // Asking again with the same handler only changes the target, as a chaser does repeatedly. A
    // different handler replaces the old travel, whose cancel handler is told; it is moved out
    // first so that it runs once.
    if (!callback.SameHandler(OnTargetReached)) {
        OnTargetReached = std::move(callback);
        if (OnPathCancelled) {
            const PathCallback cancelled = std::move(OnPathCancelled);
            OnPathCancelled = nullptr;
            cancelled();
        }
    }
    // The old path is not dropped here: the character keeps walking it until the new answer
    // arrives.
    targetPosition = tPos;
    pauseTime = 0.0f;
    RequestTravel();
    endPointModifier = endPointModifierIn;
    previousWaypointPos = Position();
}

void AIMovement::RequestTravel() {
    if (!m_Transform) m_Transform = GetTransform();
    // Answers may come late or out of order. If request 5 goes out while 4 is pending, the answer
    // to 4 no longer matches the counter and is ignored.
    const uint32_t request = ++m_TravelRequest;
    Service().RequestPath(
        Position(), targetPosition,
        [this, request](engine::PathResult& r) {
            if (request == m_TravelRequest) OnPathComplete(r);
        },
        this, GraphIndex());
}

void AIMovement::RecalcPath() {
    // Without a path there is no walk to renew. Otherwise target and handlers stay, and only the
    // route is asked for again.
    if (!path) return;
    RequestTravel();
    previousWaypointPos = Position();
}

void AIMovement::GetDistanceToPosition(engine::Vector3 tPos, PathDistCallback distCallback) {
    if (!m_Transform) m_Transform = GetTransform();
    // One query is open at a time; a new one replaces the callback of the last, which then gets no
    // answer.
    OnDistanceCalculated = std::move(distCallback);
    const uint32_t query = ++m_DistanceQuery;
    Service().RequestPathLength(
        Position(), tPos, [this, query](engine::PathResult& r) { OnPathDistComplete(r, query); }, this,
        GraphIndex());
}

void AIMovement::OnPathDistComplete(engine::PathResult& result) {
    OnPathDistComplete(result, m_DistanceQuery);
}

void AIMovement::OnPathDistComplete(engine::PathResult& result, uint32_t query) {
    // The answer of a replaced query would report another target's length.
    if (query != m_DistanceQuery || !OnDistanceCalculated) return;
    // An unreachable target reports the largest float, so it loses any comparison for the nearest.
    float d = std::numeric_limits<float>::max();
    if (!result.HasError()) {
        result.Claim();
        d = result.GetLength();
        result.Release();
    }
    // Moved out and cleared before the call, so the callback may start the next query at once.
    const PathDistCallback callback = std::move(OnDistanceCalculated);
    OnDistanceCalculated = nullptr;
    callback(d);
}

void AIMovement::ReportFailure(const engine::PathResult& result) {
    // A caller may retry an unreachable target over and over, so one target is logged once until a
    // different one fails.
    if (m_ReportedFailure && Distance2D(m_ReportedTarget, targetPosition) < 1e-4f) return;
    m_ReportedFailure = true;
    m_ReportedTarget = targetPosition;
    const Character* c = character.Get();
    const std::string who = c && c->characterID ? *c->characterID : GetGameObject()->GetName();
    LogUtil::LogWarning(who + " found no path from " + PositionText(Position()) + " to " +
                            PositionText(targetPosition) + " (error " +
                            std::to_string(static_cast<int>(result.GetError())) + "); it waits",
                        LogUser::AStar);
}

void AIMovement::OnPathComplete(engine::PathResult& result) {
    if (result.HasError() || result.GetPoints().empty()) {
        // A failed answer leaves the handlers waiting and an older path in use; arrival is not
        // reported.
        ReportFailure(result);
        return;
    }
    // The claim keeps the result alive for as long as path points to it.
    result.Claim();
    size_t start = 0;
    if (path) {
        ReleasePath();
        // A path that replaces another begins where the walker was when it asked. Skipping that
        // first point keeps it from turning back, unless it is the only one.
        start = result.GetPoints().size() <= 1 ? 0 : 1;
    }
    path = &result;
    currentWaypoint = static_cast<int>(start);
    const auto& points = result.GetPoints();
    distanceToNextWaypoint = Distance2D(previousWaypointPos, points[start]);
    // An early stop makes sense only if the path really ends near the target. With a modifier of
    // 0.5, a path ending 0.7 away is walked to its last point, while one ending 0.2 away keeps the
    // early stop.
    if (Distance2D(points.back(), targetPosition) >= endPointModifier) endPointModifier = 0.0f;
}

// ---------------------------------------------------------------- walking

void AIMovement::EndOfPath() {
    // Released before the handler runs, because the handler may start the next travel.
    ReleasePath();
    if (OnTargetReached) {
        // Called through a copy, since the handler may replace OnTargetReached while it runs. The
        // member itself stays set, so a repeated request with the same handler still reports its
        // arrival.
        const PathCallback arrived = OnTargetReached;
        arrived();
    }
}

void AIMovement::CancelCurrentPath() {
    // A travel that ended before its path came back must not start walking that path later.
    ++m_TravelRequest;
    if (!path) return;
    // Arrival is not reported for a cancelled path; only the cancel handler runs, once.
    ReleasePath();
    if (OnPathCancelled) {
        const PathCallback cancelled = std::move(OnPathCancelled);
        OnPathCancelled = nullptr;
        cancelled();
    }
}

// Moves on to the next point, or ends the path after the last one. Ending it runs the arrival
// handler, so callers must not rely on path or its points afterwards.
void AIMovement::AdvancePath() {
    if (!path) return;
    const auto& points = path->GetPoints();
    // The next segment is measured from the waypoint itself, not from where the walker stands.
    previousWaypointPos = points[static_cast<size_t>(currentWaypoint)];
    ++currentWaypoint;
    if (currentWaypoint >= static_cast<int>(points.size())) {
        EndOfPath();
        return;
    }
    distanceToNextWaypoint = Distance2D(previousWaypointPos, points[static_cast<size_t>(currentWaypoint)]);
}

// Reads the curve as a loop with straight lines between its keys. Without keys the value is 1,
// which leaves a speed unchanged.
float AIMovement::CurveValue(float t) const {
    if (movementCurve.empty()) return 1.0f;
    if (movementCurve.size() == 1) return movementCurve[0].y;
    const float first = movementCurve.front().x;
    const float period = movementCurve.back().x - first;
    // The second fmod brings negative times into range. For keys from 0 to 2, a time of 5 becomes
    // 1 and -0.5 becomes 1.5.
    if (period > 0.0f) t = first + std::fmod(std::fmod(t - first, period) + period, period);
    if (t <= first) return movementCurve.front().y;
    for (size_t i = 1; i < movementCurve.size(); ++i) {
        const engine::Vector2 a = movementCurve[i - 1];
        const engine::Vector2 b = movementCurve[i];
        // Two keys at the same time would divide by zero, so the later key's value is taken.
        if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
    }
    return movementCurve.back().y;
}

bool AIMovement::PersonAhead(engine::Vector3 pos, engine::Vector2 dir) const {
    GameWorldManager* world = GameWorldManager::GetInstance();
    const GameFloor* floor = world ? world->GetFloorObjectIsOn(GetGameObject()) : nullptr;
    const Character* self = character.Get();
    for (const Character* other : CharacterGrid::Near({pos.x, pos.y}, kPersonReach)) {
        if (!other || other == self || other->GetGameObject() == GetGameObject()) continue;
        // The player steps aside by himself.
        if (other->role == Character::eRole::Player) continue;
        const engine::Vector3 p = other->GetTransform()->GetPosition();
        const engine::Vector2 to{p.x - pos.x, p.y - pos.y};
        // The dot product keeps only people in the half plane ahead; someone beside or behind does
        // not block the way.
        if (to.SqrMagnitude() > kPersonReach * kPersonReach || engine::Vector2::Dot(to, dir) <= 0.0f)
            continue;
        // People on another floor can have the same x and y without being in the way.
        if (world && world->GetFloorObjectIsOn(other->GetGameObject()) != floor) continue;
        return true;
    }
    return false;
}

engine::Vector2 AIMovement::SteerRoundPeople(engine::Vector3 pos, engine::Vector2 dir,
                                             engine::Vector2 lastStep, float dt) {
    // Walkers follow tile centres, so two meeting in a corridor, or one reaching a person standing
    // on his line, push straight into each other for good; each turns to its own right instead,
    // and they pass.
    const float pushed =
        lastStep.SqrMagnitude() > 0.0f
            ? engine::Vector2::Dot({pos.x - m_PlacedAt.x, pos.y - m_PlacedAt.y}, lastStep.Normalized())
            : 0.0f;
    // Compares the position with where the last step put the walker. For a step of 0.06, being
    // pushed back 0.04 passes the limit of 0.03 and counts as held back, while 0.02 does not.
    const bool heldBack = pushed < -0.5f * lastStep.Magnitude();
    if (m_SteerSide == 0.0f) {
        // A single tick without a push starts the count again, so brushing past someone does not
        // trigger a turn.
        m_BlockedTime = heldBack && PersonAhead(pos, dir) ? m_BlockedTime + dt : 0.0f;
        if (m_BlockedTime < kBlockedSeconds) return dir;
        m_SteerSide = 1.0f;
        m_SteerTime = 0.0f;
    } else if (!PersonAhead(pos, dir)) {
        m_SteerSide = 0.0f;
        m_BlockedTime = 0.0f;
        return dir;
    }
    m_SteerTime += dt;
    if (m_SteerTime > kSteerSideSeconds) {
        // Changes sides each second for as long as somebody stays ahead, which helps when one side
        // is a wall.
        m_SteerSide = -m_SteerSide;
        m_SteerTime = 0.0f;
    }
    // For a heading of (0, 1) the right is (1, 0), and the result is the diagonal (0.71, 0.71),
    // with its length back at 1 so the speed stays the same.
    const engine::Vector2 right{dir.y, -dir.x};
    return (dir + right * m_SteerSide).Normalized();
}

void AIMovement::FixedUpdate() {
    Character* c = character.Get();
    const engine::Vector2 lastStep = m_LastStep;
    // Cleared before the early returns, so a tick without a step cannot be taken for being held
    // back later.
    m_LastStep = engine::Vector2::zero();
    // The path is kept, and the walk goes on once the character is up or untied.
    if (c && (c->isKnockedOut || c->isBound)) return;
    if (!path) {
        // The player walks by his own input between travels.
        if (c && c->role != Character::eRole::Player) c->isWalking = false;
        m_SteerSide = 0.0f;
        m_BlockedTime = 0.0f;
        return;
    }
    const float dt = engine::Time::FixedDeltaTime();
    pauseTime -= dt;
    // While the pause lasts the path stays claimed and no step is taken.
    if (pauseTime > 0.0f) return;
    const auto& points = path->GetPoints();
    if (currentWaypoint >= static_cast<int>(points.size())) {
        EndOfPath();
        return;
    }
    // Forced, because a step is due now, with or without a player to measure against.
    EnsureSpeed(true);
    const engine::Vector3 pos = Position();
    const engine::Vector3 point = points[static_cast<size_t>(currentWaypoint)];
    const engine::Vector2 toPoint{point.x - pos.x, point.y - pos.y};
    const engine::Vector2 dir = toPoint.Normalized();
    const float F = PlayerFullSpeed();
    // A follower ignores its own draw, or it would fall behind the player.
    const float speed = c && c->isFollowingPlayer ? F : randomSpeed;
    engine::Vector2 step;
    const Combat* combat = c ? c->combat.Get() : nullptr;
    // Fighters and followers walk at someone on purpose, and the player's travel is his own.
    const bool steers = c && c->role != Character::eRole::Player && !c->isFollowingPlayer &&
                        !c->interactionTarget && !(combat && combat->HasCombatants());
    const engine::Vector2 heading = steers ? SteerRoundPeople(pos, dir, lastStep, dt) : dir;
    if (combat && combat->HasCombatants()) {
        // The chase bonus is a share of the player's speed: speed 2 with a modifier of 50 and a
        // full speed of 4 gives 4 units per second. The movement curve is left out in a fight.
        step = heading * (dt * (speed + chaseWalkSpeedPercentageModifier * F / 100.0f));
        adjustAnimSpeed = false;
    } else {
        step = heading * (speed * dt);
        adjustAnimSpeed = hasMovementCurve;
        if (hasMovementCurve) step = step * CurveValue(engine::Time::FixedTime() + animOffset);
    }
    const bool walked = Step(step);
    if (c) c->isWalking = walked;
    // A step that Walk refused counts as none, so SteerRoundPeople measures no push from it.
    m_LastStep = walked ? step : engine::Vector2::zero();
    m_PlacedAt = Position();

    if (c && c->interactionTarget) {
        const bool zero = dir.SqrMagnitude() == 0.0f;
        if (c->role != Character::eRole::Player) {
            // With an interaction target, a character other than the player moves on only when it
            // stood exactly on the point.
            if (zero) AdvancePath();
            return;
        }
        const bool carriesTarget = c->isCarryingObject && c->carriedObject == c->interactionTarget;
        // The early skip is for corners only: the last point is walked to in full, or a travel
        // would end about a third of a unit short of the tile it was sent to.
        const bool lastPoint = currentWaypoint + 1 >= static_cast<int>(points.size());
        if (!carriesTarget && !lastPoint) {
            // The limit is a squared distance, so 0.1 means about 0.32 units, measured before this
            // tick's step.
            if (zero || toPoint.SqrMagnitude() < 0.1f) AdvancePath();
            return;
        }
    }
    FollowSegments();
}

void AIMovement::FollowSegments() {
    // Repeats because what is left of a step may reach past the next, shorter segment as well.
    while (path) {
        const auto& points = path->GetPoints();
        const engine::Vector3 pos = Position();
        const float fromPrevious = Distance2D(pos, previousWaypointPos);
        if (fromPrevious > distanceToNextWaypoint) {
            // On a segment 1.0 long, a walker 1.05 from its start is put on the waypoint and walks
            // the remaining 0.05 toward the next one, so corners cost no speed.
            const float overshoot = fromPrevious - distanceToNextWaypoint;
            SetPosition(points[static_cast<size_t>(currentWaypoint)]);
            // May release the path that points refers to, so the next point is read from path
            // again below.
            AdvancePath();
            if (!path) return;
            const engine::Vector3 here = Position();
            const engine::Vector3 next = path->GetPoints()[static_cast<size_t>(currentWaypoint)];
            const engine::Vector2 dir = engine::Vector2{next.x - here.x, next.y - here.y}.Normalized();
            Step(dir * overshoot);
            continue;
        }
        // An early stop near the end counts as a full arrival.
        if (Distance2D(pos, points.back()) < endPointModifier) {
            EndOfPath();
        } else if (Distance2D(pos, points[static_cast<size_t>(currentWaypoint)]) < nextWaypointDistance) {
            AdvancePath();
        }
        return;
    }
}

void AIMovement::Update() {
    if (!adjustAnimSpeed) return;
    const Character* c = character.Get();
    const bool walking = c && c->isWalking;
    // A standing character animates at animSpeedMin, a walking one between that and 1 for curve
    // values up to 1: a minimum of 0.6 and a curve value of 0.5 give 0.8.
    const float speed =
        animSpeedMin + (walking ? (1.0f - animSpeedMin) * CurveValue(engine::Time::FixedTime()) : 0.0f);
    for (const auto& a : animators) {
        if (engine::Animator* animator = a.Get()) animator->SetSpeed(speed);
    }
}

// The player's frame and physics-step orders: walking, the holds, knock-back, the desk-top move,
// stuck detection and the walk to a fight.
#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/ClimbableObject.h"
#include "regime/Door.h"
#include "regime/ObjectInteraction.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/TransitionDirection.h"

namespace {
// Turns input and orders into motion in two beats: the frame builds walkVector, and the physics
// step spends it through Character::Walk. Update first settles the desk move, the carried
// character, the knock-back and sleep, then reads the input unless the player is down, on the desk
// move or has input switched off. FixedUpdate walks, limits the body's speed and acts on
// m_MovementState: a travel is advanced, or cancelled when stuck, and under user control a fight
// out of reach starts a new travel.
constexpr const char* kLog = "Player";
using Op = Player::InteractionOperation;

}  // namespace

bool Player::GameInputActive() {
    const UIPanelManager* panels = UIPanelManager::Instance();
    // Without a panel manager the game input counts as active.
    return !panels || panels->IsGameInputActive();
}

engine::Rigidbody2D* Player::Body() const {
    return GetComponent<engine::Rigidbody2D>();
}

engine::Vector3 Player::Position() const {
    return GetTransform()->GetPosition();
}

float Player::Speed() const {
    const Character* c = character.Get();
    if (!c) return 0.0f;
    const CharacterStats* stats = c->stats.Get();
    const float speedStat = stats ? stats->speed() : 0.0f;
    // A speed stat at half of maxStatsLevel gives the pace midway between minWalkSpeed and
    // maxWalkSpeed; missing stats count as 0 and give the minimum.
    return engine::Mathf::Lerp(c->minWalkSpeed, c->maxWalkSpeed, speedStat / CharacterStats::maxStatsLevel);
}

float Player::DeadZone(float a) const {
    if (std::fabs(a) < m_deadZoneValue) return 0.0f;
    // The range from the dead zone to 1 is stretched back over 0 to 1, so the pace grows from zero
    // instead of jumping at the edge. With a dead zone of 0.2, an input of 0.6 gives 0.5 and -0.6
    // gives -0.5.
    if (a > m_deadZoneValue) return engine::Mathf::InverseLerp(m_deadZoneValue, 1.0f, a);
    return -engine::Mathf::InverseLerp(m_deadZoneValue, 1.0f, -a);
}

// ---------------------------------------------------------------- the frame

void Player::Update() {
    if (!LoadingManager::IsLoadingFinished()) return;
    Character* c = character.Get();
    if (!c) return;
    const float dt = engine::Time::DeltaTime();

    if (m_bMovingOnTopOfDesk) UpdateDeskMove();
    PruneMinions();
    UpdateCarriedCharacter();
    if (m_bBeingKnockedBack) {
        m_fKnockBackTimer -= dt;
        // This is the other half of KnockBackPlayerInDirection, which switched the input off;
        // without it the player would stay without control.
        if (m_fKnockBackTimer <= 0.0f) {
            m_bBeingKnockedBack = false;
            EnableInput();
        }
    }
    if (bStartSleeping) {
        StartPlayerSleeping();
        bStartSleeping = false;
    }
    const bool down = c->isKnockedOut || c->isBound;
    // Without input nothing would build the vector again, and the last one would keep walking.
    if (down || bForceStationary || m_bMovingOnTopOfDesk || !bBoolInputEnabled) walkVector = {};
    if (!down && !m_bMovingOnTopOfDesk) {
        UpdateNextTileHighlight();
        ReachInFront();
        UpdateInteractionOperations();
        // While targetting, no new NPC target is searched for here, so the one already found
        // stays.
        if (!m_bTargetting) UpdateNPCInteractionTarget();
        if (bBoolInputEnabled && m_bTargetting) {
            ProcessTargettingInput();
        } else if (bBoolInputEnabled) {
            ProcessInput2();
            ProcessTouchInput();
        }
    }
    UpdateInAppropriateRoutineLocation();
    m_statsPublishTimer -= dt;
    if (m_statsPublishTimer <= engine::Mathf::Epsilon) {
        m_statsPublishTimer = kStatsPublishInterval;
        PublishStats();
    }
    UpdateContextInteractButtons();
    UpdatePendingInteract();
}

void Player::MoveOnTopOfDesk(engine::GameObject* desk) {
    Character* c = character.Get();
    if (!desk || !c) return;
    m_bMovingOnTopOfDesk = true;
    progress = 0.0f;
    // UpdateDeskMove counts these frames down before the first step, so the move begins a little
    // after the order.
    waitFrames = kDeskMoveWaitFrames;
    if (auto* climbable = desk->GetComponent<ClimbableObject>()) climbable->SetCharacterAsOnMe(c, true);
    deskExitPos = desk->GetTransform()->GetPosition() + engine::Vector3{0.0f, 0.15f, 0.0f};
    // Start and end are both fixed now, since UpdateDeskMove interpolates between them; a desk
    // that moves later does not shift the end.
    characterStartPos = Position();
    const engine::Vector3 d = deskExitPos - characterStartPos;
    c->FaceDirection(engine::Vector2{d.x, d.y});
}

void Player::UpdateDeskMove() {
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    const Character* c = character.Get();
    // A state that takes the player over ends the move where he is, without finishing the way to
    // the desk top.
    if (c->isKnockedOut || c->isAsleep || c->sentToSolitary || c->sentToInfirmary || c->isInteracting()) {
        EndDeskMove();
        return;
    }
    // With a transitionTime of 0.5 s and frames of 0.125 s, each frame adds 0.25 and the fourth
    // lands on deskExitPos. The clamp keeps a long frame from overshooting.
    progress = engine::Mathf::Clamp(progress + engine::Time::DeltaTime() / transitionTime, 0.0f, 1.0f);
    GetTransform()->SetPosition(engine::Vector3::Lerp(characterStartPos, deskExitPos, progress));
    if (progress >= 1.0f) EndDeskMove();
}

void Player::EndDeskMove() {
    m_bMovingOnTopOfDesk = false;
    progress = 0.0f;
    waitFrames = kDeskMoveWaitFrames;
}

void Player::UpdateCarriedCharacter() {
    Character* carried = m_CarryingCharacter.Get();
    if (!carried) return;
    // Put down already (a knock-out puts down what is carried): only the record is left.
    if (character->carriedObject.Get() != carried->GetGameObject()) {
        m_CarryingCharacter = nullptr;
        return;
    }
    // The carrying goes on only while the carried character is knocked out or bound and the player
    // has no opponents; a change in either puts him down.
    const bool stillDown = carried->isKnockedOut || carried->isBound;
    const bool fighting = combat && combat->HasCombatants();
    if (stillDown && !fighting) return;
    character->ForcePutDownObject(carried->GetGameObject());
    AIWorldEventMan::TriggerRecalcPaths();
    m_CarryingCharacter = nullptr;
    character->isCarryingObject = false;
}

void Player::KnockBackPlayerInDirection(engine::Vector2 vKnockDirection, float fScala, float fDelay) {
    m_fKnockBackTimer = fDelay;
    m_bBeingKnockedBack = true;
    engine::Rigidbody2D* body = Body();
    if (body) body->AddForce(vKnockDirection * fScala);
    DisableInput();
    // A vector left from the last frame would otherwise go on walking him in FixedUpdate during
    // the knock-back.
    walkVector = {};
    if (body) body->SetVelocity({});
}

void Player::OnDamageTaken() {
    CancelTravelToPosition(true);
}

// ---------------------------------------------------------------- walking

// Touch 0 is read in every control scheme (the raw touches), so on a desktop a click on the world
// is a tap whichever scheme is chosen; a press that begins on an on-screen control never counts.
void Player::ProcessTouchInput() {
    // The vector is built afresh each time: a touch sets a direction here, and UpdateWalkVector
    // adds the axes to it.
    walkVector = {};
    if (PlatformInput::GetRawTouchCount() >= 2) {
        // Zero means that no press is being followed. After a second finger, the one that stays
        // down does nothing until a new press begins.
        m_TouchBeginTime = 0.0f;
    } else {
        const engine::Vector3 here = Position();
        engine::Vector3 touched = here;
        if (const engine::Camera* camera = m_mainCamera.Get()) {
            const engine::Vector2 screen = PlatformInput::GetRawTouchPosition(0);
            touched = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
            touched.z = here.z;
        }
        const bool active = GameInputActive();
        const float now = engine::Time::ScaledTime();
        float duration = 0.0f;
        bool released = false;
        if (active) {
            if (PlatformInput::GetRawTouchPressed(0)) {
                m_TouchBeginTime = now;
            } else if (PlatformInput::GetRawTouchReleased(0) && m_TouchBeginTime != 0.0f) {
                duration = now - m_TouchBeginTime;
                m_TouchBeginTime = 0.0f;
                released = true;
            } else if (m_TouchBeginTime != 0.0f) {
                duration = now - m_TouchBeginTime;
            }
        } else {
            // A press begun before a panel took the input is forgotten, so its later release
            // orders no walk.
            m_TouchBeginTime = 0.0f;
        }
        // A held touch walks straight towards the finger and ends both the travel and the fight.
        // On the frame of the press the duration is still 0, so nothing happens yet.
        if (active && duration > 0.0f && m_mainCamera) {
            CancelTravelToPosition(true);
            if (combat) combat->RemoveAllCombatants();
            walkVector = engine::Vector2{touched.x - here.x, touched.y - here.y}.Normalized();
        }
        // The bounds hold to within a millisecond: the duration is a difference of two large float
        // clock readings, so a hold of exactly a bound would otherwise fall either side of it
        // depending on how long the game has run.
        constexpr float kClockSlack = 0.001f;
        // Only a release of middling length orders a travel: with bounds of 0.1 and 0.3 s, a hold
        // of 0.2 s does, while 0.05 s and 0.5 s do not. The order has to come after the cancel
        // above, which would otherwise end the new travel at once.
        if (released && m_mainCamera && duration > kSingleTapTime + kClockSlack &&
            duration <= kSingleClickTime + kClockSlack)
            TravelToPositionRequested(touched);
    }
    UpdateWalkVector();
}

void Player::UpdateWalkVector() {
    const float speed = Speed();
    const float h = PlatformInput::GetAxis("Horizontal");
    const float v = PlatformInput::GetAxis("Vertical");
    // A direction still held when the suspension began must be let go on both axes first. The
    // frame that sees the release does not walk yet.
    if (m_SuspendWalkUntilInputReleased) {
        walkVector = {};
        if (std::fabs(h) < m_deadZoneValue && std::fabs(v) < m_deadZoneValue)
            m_SuspendWalkUntilInputReleased = false;
    } else {
        walkVector.x += h;
        walkVector.y += v;
    }
    // Speed times the fixed step is the distance for one physics step, which is why the frame's
    // own delta time is not used here.
    walkVector = engine::Vector2{DeadZone(walkVector.x), DeadZone(walkVector.y)} * speed *
                 engine::Time::FixedDeltaTime();
    if (!m_SuspendWalkUntilInputReleased) TurnOnTap();

    Combat* fight = combat.Get();
    if (!fight || !fight->HasCombatants() || walkVector.SqrMagnitude() <= 0.0f) return;
    const engine::Vector3 here = Position();
    float nearest = std::numeric_limits<float>::max();
    for (const auto& other : fight->combatants) {
        if (const engine::GameObject* go = other.Get()) {
            const engine::Vector3 d = go->GetTransform()->GetPosition() - here;
            nearest = std::min(nearest, engine::Vector2{d.x, d.y}.Magnitude());
        }
    }
    const engine::GameObject* first = fight->combatants.front().Get();
    // An opponent within reach keeps the fight going whichever way the player walks.
    if (!first || nearest <= fight->attackReach) return;
    const engine::Vector3 toFirst = first->GetTransform()->GetPosition() - here;
    // A negative dot product means the walk leads away from the first opponent. With him 2 units
    // to the right, a walk to the left gives -2 and ends the fight; a walk straight up gives 0 and
    // keeps it.
    if (engine::Vector2::Dot({toFirst.x, toFirst.y}, walkVector.Normalized()) < 0.0f) {
        engine::Log::Info("WALKING AWAY", kLog);
        CancelTravelToPosition(true);
        fight->RemoveAllCombatants();
    }
}

void Player::TurnOnTap() {
    Character* c = character.Get();
    if (!c || walkVector.SqrMagnitude() > 0.0f || c->isInteracting() || c->isAsleep) return;
    const engine::Vector2 raw{PlatformInput::GetAxisRaw("Horizontal"), PlatformInput::GetAxisRaw("Vertical")};
    // The raw axes can already be past the dead zone while the built walk is still zero, as on a
    // short tap; then he turns without taking a step.
    if (std::fabs(raw.x) < m_deadZoneValue && std::fabs(raw.y) < m_deadZoneValue) return;
    c->FaceDirection(raw);
}

bool Player::BodyBlockedAt(engine::Vector2 centre, float radius, const engine::GameObject** blocker) const {
    const Character* c = character.Get();
    const GameFloor* floor = c ? c->GetCharactersFloor() : nullptr;
    // Without a floor every spot counts as blocked, so CornerAssist finds no way round and hands
    // the walk back unchanged. The blocker is then left as the caller set it.
    if (!floor) return true;
    for (engine::Collider2D* hit :
         engine::Physics2D::OverlapCircleAll(centre, radius, floor->GetLayerMask(false, true))) {
        if (!hit || hit->IsTrigger()) continue;
        const engine::GameObject* owner = hit->GetGameObject();
        // A door opens for whoever may pass; its gap counts as open.
        if (!owner || owner->GetComponent<Door>()) continue;
        bool own = false;
        // The climb through the parents also rules out colliders on the player's child objects,
        // which would otherwise block him everywhere.
        for (const engine::Transform* t = owner->GetTransform(); t && !own; t = t->GetParent())
            own = t->GetGameObject() == GetGameObject();
        if (own) continue;
        if (blocker) *blocker = owner;
        return true;
    }
    return false;
}

engine::Vector2 Player::CornerAssist(engine::Vector2 walk) const {
    // Only a push along one axis: a diagonal walk already slides along the wall.
    if ((walk.x == 0.0f) == (walk.y == 0.0f)) return walk;
    const engine::CircleCollider2D* body = MainCollider.Get();
    if (!body || !body->IsEnabled()) return walk;
    const engine::Vector2 forward = walk.Normalized();
    // This is forward turned a quarter clockwise: a push up (0, 1) gives a side of (1, 0), to the
    // right.
    const engine::Vector2 side{forward.y, -forward.x};
    const engine::Vector3 here = Position();
    const engine::Vector2 centre = engine::Vector2{here.x, here.y} + body->GetOffset();
    // Slightly smaller, so merely touching a wall along the way does not count.
    const float radius = body->GetRadius() * 0.95f;
    constexpr float kProbe = 0.08f;
    const engine::GameObject* blocker = nullptr;
    // With the way ahead free there is no corner to round, and the search below is spared.
    if (!BodyBlockedAt(centre + forward * kProbe, radius, &blocker)) return walk;
    // Pushing into a person pushes him, and into something usable (a desk, a chair, a tray) faces
    // it: he is slid past neither.
    if (blocker &&
        (blocker->GetComponentInParent<Character>() || blocker->GetComponentInParent<ObjectInteraction>()))
        return walk;
    // The reach counts from the gap's edge; a one-tile gap leaves the body this much room beside.
    const float reach = kCornerAssistReach + std::max(0.0f, 0.5f - body->GetRadius());
    constexpr float kStep = 0.04f;
    // Shifts are tried from the smallest up, so the shortest slide wins, and at equal distance the
    // side vector goes before its opposite. The extra 0.001 keeps rounding from dropping the last
    // step.
    for (float shift = kStep; shift <= reach + 0.001f; shift += kStep) {
        for (const float sign : {1.0f, -1.0f}) {
            const engine::Vector2 beside = centre + side * (sign * shift);
            // Both the spot beside and the one ahead of it must be free; otherwise he would slide
            // along a wall without finding a gap.
            if (BodyBlockedAt(beside, radius) || BodyBlockedAt(beside + forward * kProbe, radius)) continue;
            // The slide there must be clear as well.
            bool clear = true;
            for (float s = kStep; s < shift && clear; s += kStep)
                clear = !BodyBlockedAt(centre + side * (sign * s), radius);
            // The whole pace goes sideways for this step. The next step probes again, and once the
            // way ahead is free the walk passes unchanged through the gap.
            if (clear) return side * (sign * walk.Magnitude());
        }
    }
    return walk;
}

// ---------------------------------------------------------------- the physics step

void Player::FixedUpdate() {
    // UpdateDeskMove sets the position itself, and walking or a new travel would pull against it.
    if (m_bMovingOnTopOfDesk) return;
    Character* c = character.Get();
    if (!c) return;
    if (walkVector.SqrMagnitude() > engine::Mathf::Epsilon) {
        // Only a push by the user is bent round corners; in the other movement states the vector
        // is used as it is.
        const engine::Vector2 walk =
            m_MovementState == MovementState::UserControlled ? CornerAssist(walkVector) : walkVector;
        c->isWalking = c->Walk(walk, true);
        // Sliding round a corner he still faces the way he pushes.
        if (c->isWalking && walk != walkVector) c->FaceDirection(walkVector);
    } else if (!m_bBeingKnockedBack && !IsTravelling()) {
        // On a travel the path walker moves the character and says whether it walks.
        c->isWalking = false;
    }
    // While walking, speed above velocityLimiter is cut back with its direction kept; when not
    // walking, the body is stopped so that it does not drift.
    if (engine::Rigidbody2D* body = Body()) {
        if (c->isWalking) {
            const engine::Vector2 velocity = body->GetVelocity();
            const float limit = c->velocityLimiter;
            if (velocity.SqrMagnitude() > limit * limit) body->SetVelocity(velocity.Normalized() * limit);
        } else {
            body->SetVelocity({});
        }
    }
    switch (m_MovementState) {
        case MovementState::TravellingToUserPosition:
        case MovementState::TravellingToCalculatedPosition:
            // The stuck check comes first, so a travel that has got nowhere is dropped along with
            // its fight instead of being advanced again.
            if (IsStuck()) {
                CancelTravelToPosition(true);
                if (combat) combat->RemoveAllCombatants();
            } else {
                UpdateTravelling();
            }
            break;
        case MovementState::PendingExitInteraction:
            if (!c->isInteracting()) TravelToPositionRequested_Part2();
            break;
        case MovementState::UserControlled:
            AutoCombatUpdate();
            break;
    }
}

bool Player::IsStuck() {
    m_NextStuckCheckTimer -= engine::Time::DeltaTime();
    if (m_NextStuckCheckTimer > 0.0f) return false;
    const engine::Vector3 here = Position();
    const engine::Vector2 moved{here.x - m_PrevStuckPositionCheck.x, here.y - m_PrevStuckPositionCheck.y};
    // The left side is a squared length, so kStuckDistance is in squared units: a value of 0.04
    // would stand for 0.2 units moved.
    if (moved.SqrMagnitude() < kStuckDistance) return true;
    ResetStuckCheck();
    return false;
}

void Player::ResetStuckCheck() {
    // Position and timer are renewed together, so that the next check measures the way covered in
    // one full interval.
    m_PrevStuckPositionCheck = Position();
    m_NextStuckCheckTimer = kStuckCheckInterval;
}

// ---------------------------------------------------------------- the fight

void Player::AutoCombatUpdate() {
    Character* c = character.Get();
    Combat* fight = c ? c->combat.Get() : nullptr;
    // A walk by the user takes precedence; the approach to an opponent starts only once he stands
    // still.
    if (!fight || c->isWalking || !fight->HasCombatants()) return;
    const engine::Vector3 here = Position();
    engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (const auto& ref : fight->combatants) {
        engine::GameObject* obj = ref.Get();
        if (!obj) continue;
        const float d = engine::Vector3::Distance(here, obj->GetTransform()->GetPosition());
        if (!nearest || d < best) {
            nearest = obj;
            best = d;
        }
    }
    // With the nearest opponent in reach no travel is needed. Forgetting the target lets the same
    // opponent be approached again if he moves off.
    if (!nearest || best <= fight->attackReach) {
        m_AutoFightTarget.Reset();
        return;
    }
    // Without a path walker nothing moves, so the message would come every step.
    if (!AIMover && m_AutoFightTarget.Raw() == nearest) return;
    m_AutoFightTarget = nearest;
    engine::Log::Info("------> Auto fight: pathing to " + nearest->GetName());
    TravelToPosition(nearest->GetTransform()->GetPosition(), false);
}

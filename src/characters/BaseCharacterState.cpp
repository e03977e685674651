// Character state base: the step runner, the slots' base behaviour, the glides on and off the
// object, the exit search and the owner's colliders.
#include "characters/BaseCharacterState.h"

#include <cmath>
#include <vector>

#include "characters/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/VedudevedaPhysics2D.h"

namespace {
// The object is go itself or one of its descendants.
bool IsPartOf(const engine::GameObject* object, const engine::GameObject* go) {
    // Without this test a null target would be dereferenced below; a missing object counts as not
    // belonging.
    if (!object || !go) return false;
    return object == go || object->GetTransform()->IsChildOf(go->GetTransform());
}
}  // namespace

void BaseCharacterState::Update() {
    if (!updateFunc) return;
    // A step may install the next one; the copy keeps the running one alive until it returns.
    const UpdateState step = updateFunc;
    step();
}

// ---------------------------------------------------------------- the slots

void BaseCharacterState::EnterMainState(Character* theOwner) {
    if (!theOwner) return;
    theOwner->bIsEnteringState = true;
    SetEnabled(true);
    owner = theOwner;
    // The position is read once, so a target that moves later is not followed. Without a target
    // the character's own position is used, which makes the glide on a glide on the spot.
    const engine::GameObject* target = theOwner->interactionTarget.Get();
    characterInteractingPos =
        target ? target->GetTransform()->GetPosition() : theOwner->GetTransform()->GetPosition();
}

void BaseCharacterState::LeaveMainState() {
    // The entering mark sits on the owner, so it is cleared before the reference is dropped. A
    // step may end up here while it is still running, since Update calls a copy of it.
    if (Character* c = owner.Get()) c->bIsEnteringState = false;
    updateFunc = nullptr;
    owner.Reset();
    SetEnabled(false);
}

bool BaseCharacterState::UseObject(bool /*simulate*/) {
    return false;
}

void BaseCharacterState::GetInteractLabel(std::string& /*contextLabel*/, std::string& /*contextIcon*/) {}

void BaseCharacterState::GetAltInteractLabel(std::string& /*label*/, std::string& /*icon*/) {}

bool BaseCharacterState::GetEndInteractLabel(std::string& /*contextLabel*/, std::string& /*contextIcon*/) {
    return false;
}

engine::Vector2 BaseCharacterState::Walk(engine::Vector2 movement) {
    return movement;
}

void BaseCharacterState::RequestEndInteraction() {}

void BaseCharacterState::AbortInteractionNow() {}

bool BaseCharacterState::CanInteract() {
    return !isRunning();
}

bool BaseCharacterState::CanAltInteract() {
    return !isRunning();
}

// ---------------------------------------------------------------- the glides

void BaseCharacterState::TransitionCharacterToInteractionTarget() {
    // Overwrites characterExitPos, so a tile chosen through SetExitTile has to be set after this
    // call, not before.
    if (const Character* c = owner.Get()) characterExitPos = c->GetTransform()->GetPosition();
    progress = 0.0f;
    bTransitionBack = false;
}

void BaseCharacterState::TransitionCharacterFromInteractionTarget() {
    bTransitionBack = true;
    // Starts from the object's end of the path, so the glide on is expected to have finished;
    // otherwise the owner would first be placed close to the object.
    progress = 1.0f;
    if (Character* c = owner.Get()) {
        // The direction is taken before the glide moves the owner; at the exit position the vector
        // would be zero.
        const engine::Vector3 toExit = characterExitPos - c->GetTransform()->GetPosition();
        c->FaceDirection(c->GetDirectionFromVector(toExit));
    }
}

bool BaseCharacterState::CharacterTransitionDone() {
    // Without a duration the glide arrives at once (and never divides by zero).
    const float step = transitionTime > 0.0f ? engine::Time::DeltaTime() / transitionTime : 1.0f;
    // Both glides use the same path and differ only in the sign of the step. With transitionTime
    // 0.3 and a frame of 0.03 s, each call covers a tenth of the way. The clamp cuts the overshoot
    // of the last frame, so the owner ends exactly on an end point.
    progress = engine::Mathf::Clamp01(bTransitionBack ? progress - step : progress + step);
    if (Character* c = owner.Get())
        c->GetTransform()->SetPosition(
            engine::Vector3::Lerp(characterExitPos, characterInteractingPos, progress));
    return bTransitionBack ? progress < engine::Mathf::Epsilon : progress >= 1.0f;
}

// ---------------------------------------------------------------- stepping off

bool BaseCharacterState::CanExitInteractionObject(engine::Vector2 d, engine::Vector2& exitLocation) {
    exitLocation = engine::Vector2::zero();
    Character* c = owner.Get();
    engine::GameObject* target = c ? c->interactionTarget.Get() : nullptr;
    const engine::BoxCollider2D* box = target ? target->GetComponent<engine::BoxCollider2D>() : nullptr;
    // A zero direction has no dominant axis, and the scaling further down would divide by zero.
    if (!box || d.SqrMagnitude() <= engine::Mathf::Epsilon * engine::Mathf::Epsilon) return false;

    const bool alongX = std::fabs(d.x) > std::fabs(d.y);
    const float along = alongX ? d.x : d.y;
    // Dividing by the dominant component makes the offset reach the full distance along that axis.
    // A box 2 units high and direction (0, 1) give halfSize 1 and offset (0, 1.5); a box 1 unit
    // wide and (-1, 0) give (-1, 0).
    const float halfSize = (alongX ? box->GetSize().x : box->GetSize().y) * 0.5f;
    // Half the object plus half a tile: the probe lands just past the object's edge.
    const engine::Vector2 offset = d * ((halfSize + 0.5f) / std::fabs(along));
    const engine::Vector3 t = target->GetTransform()->GetPosition();
    const engine::Vector2 origin{t.x, t.y + box->GetOffset().y};
    const engine::Vector2 probe = origin + offset;

    GameWorldManager* world = GameWorldManager::GetInstance();
    engine::Vector3 centre;
    // The probe may land anywhere within a tile, so the tile's centre is looked up and becomes the
    // place to stand.
    if (!world || !world->GetTileCentreAtWorldPos(engine::Vector3{probe.x, probe.y, 0.0f}, centre))
        return false;
    const GameFloor* floor = world->GetFloorObjectIsOn(c->GetGameObject());
    if (!floor) return false;

    const engine::Vector2 toCentre = engine::Vector2{centre.x, centre.y} - origin;
    // The ray ends at the tile centre, so an obstacle beyond it does not count against this side.
    const int hits = VedudevedaPhysics2D::RaycastAll(origin, toCentre, toCentre.Magnitude(),
                                                     floor->GetLayerMask(false, false));
    for (int i = 0; i < hits; ++i) {
        const engine::Collider2D* hit = VedudevedaPhysics2D::RaycastHitList[static_cast<size_t>(i)].collider;
        if (!hit || hit->IsTrigger()) continue;
        const engine::GameObject* go = hit->GetGameObject();
        // The ray starts inside the target, where the owner is as well, so without this exception
        // their own colliders would block every side. Children are included because a collider may
        // sit on a child object.
        if (IsPartOf(go, target) || IsPartOf(go, c->GetGameObject())) continue;
        return false;
    }
    exitLocation = {centre.x, centre.y};
    return true;
}

engine::Vector3 BaseCharacterState::GetPossibleExitLocation() {
    static constexpr engine::Vector2 kSides[] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
    for (engine::Vector2 side : kSides) {
        engine::Vector2 exit;
        // The first success ends the search, so left wins over right when both are free.
        if (CanExitInteractionObject(side, exit)) return {exit.x, exit.y, 0.0f};
    }
    return engine::Vector3::zero();
}

void BaseCharacterState::SetOwnersCollisionEnabled(bool bEnabled) {
    const Character* c = owner.Get();
    if (!c) return;
    std::vector<engine::Collider2D*> colliders;
    c->GetGameObject()->GetComponentsInChildren<engine::Collider2D>(colliders, true);
    for (engine::Collider2D* collider : colliders) {
        // Triggers keep their state, so overlap detection through them goes on while the solid
        // body is switched off.
        if (!collider->IsTrigger()) collider->SetEnabled(bEnabled);
    }
}

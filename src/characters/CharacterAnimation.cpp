// Character: facing, walking, the animator parameters of every layer, the attack animation, the
// map's animation sets and the drawing order.
#include <algorithm>
#include <cmath>

#include "characters/BaseCharacterState.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "regime/ProximityDetector.h"
#include "world/MapsConfiguration.h"

namespace {
// One full turn in radians, needed because acos covers only half a turn.
constexpr float kTwoPi = 2.0f * engine::Mathf::PI;
}  // namespace

// ---------------------------------------------------------------- facing and walking

Character::eDirection Character::GetDirectionFromVector(engine::Vector2 vector) const {
    // upDownFacingArc is the width, in degrees, of the down sector and of the up sector; left and
    // right share what remains. With 60, down and up get 60 degrees each and left and right 120
    // each; with 90 all four are equal.
    const float arc = upDownFacingArc * engine::Mathf::Deg2Rad;
    const engine::Vector2 n = vector.Normalized();
    // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos would
    // return NaN, so it is clamped.
    const float d = std::clamp(engine::Vector2::Dot(n, engine::Vector2::down()), -1.0f, 1.0f);
    // The angle from straight down, growing through left, up and right.
    float a = n.x < 0.0f ? std::acos(d) : kTwoPi - std::acos(d);
    // Half an arc is added so that the down sector starts at 0 instead of straddling it, which
    // lets the tests below run as one rising chain. Straight down has n.x equal to 0 and so starts
    // at 360 degrees; with an arc of 90 it becomes 405, wraps to 45 and is Down. Straight left
    // goes from 90 to 135 and is Left.
    a += arc / 2.0f;
    if (a > kTwoPi) a -= kTwoPi;
    if (a <= arc) return eDirection::Down;
    if (a <= engine::Mathf::PI) return eDirection::Left;
    if (a <= engine::Mathf::PI + arc) return eDirection::Up;
    return eDirection::Right;
}

// A sleeper keeps his direction, and an unchanged direction returns early, so the animators and
// the torch are touched only on a real turn.
void Character::FaceDirection(eDirection direction) {
    if (isAsleep || direction == facingDirection) return;
    facingDirection = direction;
    // The controllers receive the enum's number, so reordering eDirection changes which animation
    // plays.
    SetIntegerOnAllLayers("Direction", static_cast<int>(direction));
    if (engine::GameObject* torch = torchLight.Get())
        torch->GetTransform()->SetLocalRotation(GetAngleFromDirection(direction));
}

// Degrees counter-clockwise from up, used as the local rotation of the torch.
float Character::GetAngleFromDirection(eDirection direction) {
    switch (direction) {
        case eDirection::Down:
            return 180.0f;
        case eDirection::Left:
            return 90.0f;
        case eDirection::Up:
            return 0.0f;
        case eDirection::Right:
            return 270.0f;
    }
    return 0.0f;
}

// Returns true only when the character was really moved. Facing and vDir change only in that case,
// so a refused or empty step leaves the last direction in place.
bool Character::Walk(engine::Vector2 movement, bool usePhysics) {
    if (isKnockedOut || isBound) return false;
    // During an interaction the state has the last word: what it returns replaces the movement,
    // and a zero vector from it ends the walk at the next test.
    if (isInteracting()) movement = state->Walk(movement);
    // The squared length is compared, which saves a root and keeps a near-zero vector from being
    // normalised into a facing.
    if (movement.SqrMagnitude() < engine::Mathf::Epsilon) return false;
    FaceDirection(movement);
    vDir = movement.Normalized();
    engine::Rigidbody2D* body = m_Body.Get();
    // The movement is used as given, as a force or as a shift in position, with no frame time
    // applied here. A character without a body is shifted even when physics was asked for.
    if (usePhysics && body) {
        body->AddForce(movement);
    } else {
        GetTransform()->Translate({movement.x, movement.y, 0.0f});
    }
    return true;
}

// ---------------------------------------------------------------- animator parameters

std::vector<engine::Animator*> Character::AllLayers() const {
    // The current outfit's animator may also be one of the three outfit layers, so duplicates are
    // dropped: a character whose current outfit is the inmate one yields four entries, not five.
    // The list is built anew on each call and holds plain pointers, so it should not be kept
    // across frames.
    std::vector<engine::Animator*> out;
    auto add = [&](engine::Animator* a) {
        if (a && std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
    };
    add(characterAnimator.Get());
    add(currentOutfitAnimator.Get());
    add(inmateOutfitAnimator.Get());
    add(guardOutfitAnimator.Get());
    add(medicOutfitAnimator.Get());
    return out;
}

void Character::SetIntegerOnAllLayers(std::string_view name, int value) {
    for (engine::Animator* a : AllLayers()) a->SetInteger(name, value);
}

void Character::SetBoolOnAllLayers(std::string_view name, bool value) {
    for (engine::Animator* a : AllLayers()) a->SetBool(name, value);
}

void Character::SetTriggerOnAllLayers(std::string_view name) {
    for (engine::Animator* a : AllLayers()) a->SetTrigger(name);
}

// Unlike SetBoolOnAllLayers this goes to the body and the three outfit layers only; a current
// outfit animator that is none of these is not told. The carrying code sets isCarrying through it.
void Character::SetAnimationBools(std::string_view sBoolName, bool bBool) {
    for (engine::Animator* a : {characterAnimator.Get(), inmateOutfitAnimator.Get(),
                                guardOutfitAnimator.Get(), medicOutfitAnimator.Get()}) {
        if (a) a->SetBool(sBoolName, bBool);
    }
}

// The name is taken by value because the coroutine outlives the call; a view or reference could
// dangle after the wait.
engine::Routine Character::SetThenClearRoutine(std::string paramName) {
    SetBoolOnAllLayers(paramName, true);
    // The value has to stay true for a frame so that the animators can see it before it is
    // cleared.
    co_await engine::NextFrame{};
    // The layers are gathered again here, so an outfit changed during the wait is cleared too.
    SetBoolOnAllLayers(paramName, false);
}

// LoseConsciousness starts StartKO this way, one frame after the other changes it makes in the
// same call.
engine::Routine Character::DelayedTriggerRoutine(std::string paramName) {
    co_await engine::NextFrame{};
    SetTriggerOnAllLayers(paramName);
}

// Returns without waiting for the clearing, which happens a frame later.
void Character::SetThenClearAnimationParameter(std::string paramName) {
    StartCoroutine(SetThenClearRoutine(std::move(paramName)));
}

void Character::OneFrameDelayTriggerAnimation(std::string paramName) {
    StartCoroutine(DelayedTriggerRoutine(std::move(paramName)));
}

// ---------------------------------------------------------------- attack animation

void Character::PlayAttackAnimation() {
    // An attack already under way is neither restarted nor given a second sound.
    if (IsAttackAnimPlaying()) return;
    SetBoolOnAllLayers("isAttacking", true);
    // This timer is the sole mark of a playing attack: IsAttackAnimPlaying reads it and not the
    // animators, so it must be set and cleared together with isAttacking.
    attackAnimOffTimer = attackAnimDuration;
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source && !AttackSound.empty()) {
        // The index stays in bounds because Range leaves out its upper end and the list is known
        // not to be empty. A single entry may still be null.
        engine::AudioClip* clip = AttackSound[engine::Random::Range(0, static_cast<int>(AttackSound.size()))];
        if (clip) source->PlayOneShot(clip);
    }
}

bool Character::IsAttackAnimPlaying() const {
    return attackAnimOffTimer > engine::Mathf::Epsilon;
}

void Character::StopAttackAnimation() {
    SetBoolOnAllLayers("isAttacking", false);
    attackAnimOffTimer = 0.0f;
}

// ---------------------------------------------------------------- animation sets

namespace {
// The controller of the first animator in a template, root first; null when it has none.
engine::AnimatorController* ControllerOfTemplate(const engine::Template* t) {
    // The first animator found ends the search, even if its controller is null. The template
    // itself must not be null, which the caller checks.
    for (const auto& node : t->GetTree().nodes) {
        for (const auto& spec : node.components) {
            if (auto* a = dynamic_cast<engine::Animator*>(spec.prototype.get())) return a->GetController();
        }
    }
    return nullptr;
}

void ReplaceController(engine::Animator* layer, const std::string& path) {
    // An empty path means the map brings no replacement, and the layer keeps its controller.
    if (layer && !path.empty()) layer->SetController(path);
}
}  // namespace

// The order gives precedence: the map's player body goes on first, then the character's own
// customBodyAnimator may replace it, and the outfit layers follow.
void Character::SetCustomisedAnimators() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (role == eRole::Player && map && !map->customPlayerBodyAnimator.empty() && characterAnimator) {
        // The body no longer comes from the recorded path, so the path is dropped, but only if the
        // new controller was accepted.
        if (characterAnimator->SetController(map->customPlayerBodyAnimator)) animationPath.clear();
    }
    if (!customBodyAnimator.empty()) {
        // This path names a template, not a controller as in SetAnimation, so the controller is
        // taken from the animator inside it.
        const engine::Template* t = engine::Resources::Load<engine::Template>(customBodyAnimator);
        engine::AnimatorController* controller = t ? ControllerOfTemplate(t) : nullptr;
        if (controller && characterAnimator) {
            characterAnimator->SetController(controller);
            animationPath = customBodyAnimator;
        }
    }
    // Only the outfit layers are skipped here; the body has been dealt with above.
    if (!map || role == eRole::Invalid || role == eRole::Visitor) return;
    ReplaceController(inmateOutfitAnimator.Get(), map->customInmateOutfitAnimator);
    ReplaceController(guardOutfitAnimator.Get(), map->customGuardOutfitAnimator);
    ReplaceController(medicOutfitAnimator.Get(), map->customMedicOutfitAnimator);
}

// The map's controller goes on the body layer, not on an outfit layer.
void Character::SetCustomisedWardenAnimators() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (map) ReplaceController(characterAnimator.Get(), map->customWardenAnimator);
}

void Character::SetCustomisedMedicAnimators() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (map) ReplaceController(characterAnimator.Get(), map->customMedicAnimator);
}

// The path is recorded before the load, so animationPath keeps it even when no controller is
// found.
void Character::SetAnimation(const std::string& path) {
    if (path.empty()) return;
    animationPath = path;
    engine::AnimatorController* controller = engine::Resources::Load<engine::AnimatorController>(path);
    if (controller && characterAnimator) characterAnimator->SetController(controller);
}

// Only the animator, the sprite and the colliders are switched; the game object stays active.
void Character::ShowInPrison(bool shown) {
    if (engine::Animator* body = characterAnimator.Get()) body->SetEnabled(shown);
    if (engine::SpriteRenderer* sprite = characterSprite.Get()) sprite->SetEnabled(shown);
    HasLeftPrison = !shown;
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(shown);
    // Nobody touches one who has left.
    if (engine::Transform* touch = GetTransform()->Find(ProximityDetector::kTouchTriggerName)) {
        if (auto* circle = touch->GetGameObject()->GetComponent<engine::CircleCollider2D>())
            circle->SetEnabled(shown);
    }
}

// ---------------------------------------------------------------- drawing order

int Character::SortingOrderAt(engine::Vector3 position) {
    // Lower on the map means a higher order and so drawn in front; x shifts it by 10 per unit. At
    // (2, 5) the order is -150 + 500 + 20 = 370, at (2, 4) it is 400.
    return static_cast<int>(std::trunc(position.y * -30.0f + 500.0f + position.x * 10.0f));
}

namespace {
void SetOrder(engine::Renderer* r, int order) {
    if (r) r->SetSortingOrder(order);
}
}  // namespace

engine::Renderer* Character::RendererOf::Get(engine::GameObject* go) {
    // The component is looked up again when the object changes or the cached renderer is gone. An
    // object that has no renderer is searched on each call.
    if (go != object || (go && !renderer)) {
        object = go;
        renderer = go ? go->GetComponent<engine::Renderer>() : nullptr;
    }
    return renderer.Get();
}

void Character::UpdateSpritesSortOrder(int iUseThisBaseOrder) {
    const Player* player = Player::GetInstance();
    int base = iUseThisBaseOrder;
    // -1 asks for the order to be worked out from the character's condition; another value is
    // taken as it stands.
    if (base == -1) {
        if (isHiding) {
            base = -10;
        } else if (isBound || isKnockedOut) {
            // A carried body gets its order from the carrier, at the end of this method, so
            // working one out here would overwrite it.
            if (player && player->AmIBeingCarried(this)) return;
            base = 4;
        } else {
            base = SortingOrderAt(GetTransform()->GetPosition());
        }
    }
    m_BaseSortingOrder = base;
    // The indicator references have to be filled before their renderers are fetched below.
    LookUpIndicators();
    SetOrder(characterSprite.Get(), base);
    // Outfits lie one above the body so that they cover it.
    SetOrder(inmateSprite.Get(), base + 1);
    SetOrder(guardSprite.Get(), base + 1);
    SetOrder(medicSprite.Get(), base + 1);
    SetOrder(m_SortedRenderers[0].Get(m_IndicatorQuest.Get()), base);
    SetOrder(m_SortedRenderers[1].Get(m_IndicatorItem.Get()), base);
    SetOrder(m_SortedRenderers[2].Get(m_IndicatorFollower.Get()), base);
    // The torch keeps a fixed order wherever the character stands.
    SetOrder(m_SortedRenderers[3].Get(torchLight.Get()), kTorchSortingOrder);
    if (player && player->character.Get() == this) {
        if (Character* carried = player->m_CarryingCharacter.Get()) {
            // The carrier uses base and base + 1, so base + 5 puts the body clearly in front: a
            // carrier at 370 gives 375, and 376 for its outfit. Passing an order also skips the
            // carried check above, and the comparison before it prevents endless recursion.
            if (carried != this) carried->UpdateSpritesSortOrder(base + 5);
        }
    }
}
